#include "ui/panes/TTreemapPane.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace varnelok {

namespace {

QIcon Swatch(uint32_t colour) {
  QPixmap pixmap(12, 12);
  pixmap.fill(QColor::fromRgb(colour));
  QPainter painter(&pixmap);
  painter.setPen(QColor(60, 60, 60));
  painter.drawRect(0, 0, 11, 11);
  return QIcon(pixmap);
}

}  // namespace

TTreemapPane::TTreemapPane(TTreemapHost host, QWidget* parent) : QWidget(parent) {
  setObjectName("TreemapPane");
  View = new TTreemapView(std::move(host), this);
  Types = new QTreeWidget(this);
  Types->setObjectName("TreemapLegend");
  Types->setRootIsDecorated(false);
  Types->setUniformRowHeights(true);
  Types->setSelectionMode(QAbstractItemView::SingleSelection);
  Types->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Types->setHeaderLabels({"Type", "Size", "Files", "Share"});
  for (int column : {LegendSize, LegendFiles, LegendShare}) Types->headerItem()->setTextAlignment(column, Qt::AlignRight);
  Types->header()->setStretchLastSection(false);
  Types->header()->setSectionResizeMode(LegendType, QHeaderView::Stretch);
  Types->setMaximumHeight(Types->sizeHintForRow(0) > 0 ? Types->sizeHintForRow(0) * 7 : 150);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(View, 1);
  layout->addWidget(Types);
  connect(View, &TTreemapView::Drawn, this, [this](const TCategoryTotals& totals) { FillLegend(totals); });
  connect(Types, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TypeClicked(item); });
}

void TTreemapPane::TreeChanged(const TFolderTree& tree) {
  Tree = &tree;
  View->ShowTree(&tree);
}

void TTreemapPane::TreeClearing() { View->Clear(); }

void TTreemapPane::FolderSelected(TNode* folder) { View->SetOutlined(folder); }

void TTreemapPane::FillLegend(const TCategoryTotals& totals) {
  const int32_t measure = Tree != nullptr ? Tree->Measure() : ShowBytes;
  std::vector<int> order;
  for (int c = 0; c < CategoryCount; ++c) {
    if (totals.Count[c] > 0) order.push_back(c);
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return totals.Size[a] > totals.Size[b]; });
  const double all = std::accumulate(totals.Size.begin(), totals.Size.end(), 0.0);
  Types->clear();
  for (const int c : order) {
    auto* item = new QTreeWidgetItem(Types);
    item->setData(LegendType, Qt::UserRole, c);
    item->setIcon(LegendType, Swatch(CategoryInfo(static_cast<uint8_t>(c)).Colour));
    item->setText(LegendType, CategoryInfo(static_cast<uint8_t>(c)).Name);
    item->setText(LegendSize, SizeText(totals.Size[c], measure));
    item->setText(LegendFiles, QString::number(totals.Count[c]));
    item->setText(LegendShare, all > 0 ? QString::number(100.0 * static_cast<double>(totals.Size[c]) / all, 'f', 1) + "%"
                                       : QString("0.0%"));
    for (int column : {LegendSize, LegendFiles, LegendShare}) item->setTextAlignment(column, Qt::AlignRight);
    if (c == View->Highlight()) item->setSelected(true);
  }
  for (int column : {LegendSize, LegendFiles, LegendShare}) Types->resizeColumnToContents(column);
}

void TTreemapPane::TypeClicked(QTreeWidgetItem* item) {
  const int category = item->data(LegendType, Qt::UserRole).toInt();
  if (category == View->Highlight()) {
    View->SetHighlight(-1);
    Types->clearSelection();
  } else {
    View->SetHighlight(category);
  }
}

}  // namespace varnelok
