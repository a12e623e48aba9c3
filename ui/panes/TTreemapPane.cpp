/*
 * Puts a path bar, the treemap and a legend of file types together and keeps them in step. Zooming
 * in the map moves the path bar, and a part chosen in the path bar zooms the map. The map sends
 * Drawn with a new picture and Counted once the totals are ready; both refill the legend and lay
 * out the pane again, since the number of types sets the legend's height. TreeClearing has to come
 * before the tree's nodes go, TreeChanged once they can be read again.
 */
#include "ui/panes/TTreemapPane.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>
#include <numeric>

#include "ui/base/BytesText.h"
#include "ui/base/Contrast.h"
#include "ui/base/CoreTexts.h"
#include "ui/base/EnterKey.h"
#include "ui/panes/TPathBar.h"

namespace varnelok {

namespace {

// Between the path bar, the map and the legend.
constexpr int Spacing = 2;

// A type's colour in a frame that stands out from the legend's background, in the pixels
// of the screen (ratio).
QIcon Swatch(uint32_t colour, const QColor& background, qreal ratio) {
  // At a ratio of 1.5 the pixmap is 18 pixels wide but is still painted in units of 12. The
  // outline of a rectangle of 11 reaches from 0 to 11, which is the whole edge.
  QPixmap pixmap(qRound(12 * ratio), qRound(12 * ratio));
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(QColor::fromRgb(colour));
  QPainter painter(&pixmap);
  painter.setPen(OnBackground(QColor(60, 60, 60), background, MarkContrast));
  painter.drawRect(0, 0, 11, 11);
  return QIcon(pixmap);
}

}  // namespace

TTreemapPane::TTreemapPane(TTreemapHost host, QWidget* parent) : QWidget(parent) {
  setObjectName("TreemapPane");
  setAccessibleName(tr("Treemap pane"));
  Path = new TPathBar(this);
  Path->setObjectName("TreemapPathBar");
  View = new TTreemapView(std::move(host), this);
  Types = new QTreeWidget(this);
  Types->setObjectName("TreemapLegend");
  Types->setAccessibleName(tr("File types"));
  Types->setRootIsDecorated(false);
  Types->setUniformRowHeights(true);
  Types->setSelectionMode(QAbstractItemView::SingleSelection);
  Types->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Types->setHeaderLabels({tr("Type"), tr("Size"), tr("Files"), tr("Share")});
  for (int column : {LegendSize, LegendFiles, LegendShare}) Types->headerItem()->setTextAlignment(column, Qt::AlignRight);
  Types->header()->setStretchLastSection(false);
  Types->header()->setSectionResizeMode(LegendType, QHeaderView::Stretch);
  // The legend shows the last totals counted while those of the same root are counted
  // again (after a sort or a measure); a map of another root empties it until its own come.
  connect(View, &TTreemapView::Drawn, this, [this](const TCategoryTotals& totals) {
    // After a zoom Drawn comes with empty totals and clears the legend, and Counted fills it.
    // After a new highlight the totals are still known, so Drawn brings them along.
    if (View->Counting() && LegendRoot == View->Root()) return;
    LegendRoot = View->Counting() ? nullptr : View->Root();
    FillLegend(totals);
    Arrange();
  });
  connect(View, &TTreemapView::Counted, this, [this](const TCategoryTotals& totals) {
    LegendRoot = View->Root();
    FillLegend(totals);
    Arrange();
  });
  connect(View, &TTreemapView::RootChanged, Path, &TPathBar::SetFolder);
  // The two connections do not chase each other: ZoomTo returns at once when the folder is already
  // the map's root.
  connect(Path, &TPathBar::Chosen, View, &TTreemapView::ZoomTo);
  connect(Types, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TypeClicked(item); });
  OnEnterKey(*Types, [this](const QModelIndex&) {
    if (QTreeWidgetItem* item = Types->currentItem()) TypeClicked(item);
  });
}

void TTreemapPane::TreeChanged(const TFolderTree& tree) {
  Tree = &tree;
  View->ShowTree(&tree);
  // ShowTree may choose a root without sending RootChanged, so the path bar is told here.
  Path->SetFolder(View->Root());
}

void TTreemapPane::TreeClearing() {
  // The path bar lets go of its folder first. Clear then ends the drawing and sends empty totals,
  // which empty the legend.
  Path->SetFolder(nullptr);
  View->Clear();
}

int TTreemapPane::LegendHeight(int rows) const {
  // An empty legend has no row to measure, so the font's height stands in. With a header of 24,
  // rows of 20 and a frame of 1, three rows need 24 + 60 + 2 = 86, twelve count as seven and need
  // 166, and none counts as one.
  const int row = Types->sizeHintForRow(0) > 0 ? Types->sizeHintForRow(0) : fontMetrics().height() + 4;
  const int header = Types->header()->sizeHint().height();
  return header + std::clamp(rows, 1, LegendRows) * row + 2 * Types->frameWidth();
}

QSize TTreemapPane::sizeHint() const {
  return {256, Path->sizeHint().height() + Spacing + MapMinHeight + Spacing + LegendHeight(LegendRows)};
}

QSize TTreemapPane::minimumSizeHint() const {
  // Leaves the legend out, because Arrange can hide it.
  return {View->minimumWidth(), Path->sizeHint().height() + Spacing + MapMinHeight};
}

void TTreemapPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

void TTreemapPane::Arrange() {
  const int w = width(), h = height();
  const int bar = Path->sizeHint().height();
  Path->setGeometry(0, 0, w, bar);
  const int below = std::max(0, h - bar - Spacing);
  // The legend takes what the map can spare beyond its minimum; below one row it goes.
  const int room = below - MapMinHeight - Spacing;
  // With a path bar of 24, a pane 300 high has 274 below it and room for 274 - 160 - 2 = 112 of
  // legend; the map gets 160. At 230 the room is 42: if one row needs 46, the legend goes and the
  // map takes all 204.
  int legend = std::min(LegendHeight(Types->topLevelItemCount()), room);
  if (legend < LegendHeight(1)) legend = 0;
  Types->setVisible(legend > 0);
  const int map = legend > 0 ? below - legend - Spacing : below;
  View->setGeometry(0, bar + Spacing, w, map);
  if (legend > 0) Types->setGeometry(0, bar + Spacing + map + Spacing, w, legend);
}

void TTreemapPane::FolderSelected(TNode* folder) { View->SetOutlined(folder); }

void TTreemapPane::FillLegend(const TCategoryTotals& totals) {
  const int32_t measure = Tree != nullptr ? Tree->Measure() : ShowBytes;
  std::vector<int> order;
  for (int c = 0; c < CategoryCount; ++c) {
    // Chosen by count and not by size, so a type whose files are all empty still has its row.
    if (totals.Count[static_cast<size_t>(c)] > 0) order.push_back(c);
  }
  // Largest first; the stable sort leaves types of equal size in category order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return totals.Size[static_cast<size_t>(a)] > totals.Size[static_cast<size_t>(b)]; });
  const double all = std::accumulate(totals.Size.begin(), totals.Size.end(), 0.0);
  // Deletes the old items, so no pointer to one may be kept across a refill.
  Types->clear();
  for (const int c : order) {
    auto* item = new QTreeWidgetItem(Types);
    // TypeClicked reads the category from here, as the row's position depends on the sizes.
    item->setData(LegendType, Qt::UserRole, c);
    item->setIcon(LegendType, Swatch(CategoryInfo(static_cast<uint8_t>(c)).Colour, Types->palette().color(QPalette::Base),
                                      Types->devicePixelRatioF()));
    item->setText(LegendType, CategoryText(static_cast<uint8_t>(c)));
    item->setText(LegendSize, TileSizeText(totals.Size[static_cast<size_t>(c)], measure));
    item->setText(LegendFiles, QString::number(totals.Count[static_cast<size_t>(c)]));
    // With sizes 300 and 100 the shares are 75 and 25; where everything is empty the test avoids
    // dividing by zero.
    item->setText(LegendShare, PercentText(all > 0 ? 100.0 * static_cast<double>(totals.Size[static_cast<size_t>(c)]) / all : 0.0));
    for (int column : {LegendSize, LegendFiles, LegendShare}) item->setTextAlignment(column, Qt::AlignRight);
    // The refill dropped the selection; this marks the highlighted type again.
    if (c == View->Highlight()) item->setSelected(true);
  }
  for (int column : {LegendSize, LegendFiles, LegendShare}) Types->resizeColumnToContents(column);
}

void TTreemapPane::TypeClicked(QTreeWidgetItem* item) {
  const int category = item->data(LegendType, Qt::UserRole).toInt();
  if (category == View->Highlight()) {
    // -1 is no category, so no type stands out.
    View->SetHighlight(-1);
    Types->clearSelection();
  } else {
    View->SetHighlight(category);
  }
}

}  // namespace varnelok
