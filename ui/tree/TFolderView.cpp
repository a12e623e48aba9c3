#include "ui/tree/TFolderView.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QToolTip>
#include <algorithm>

#include "ui/base/BytesText.h"
#include "ui/tree/TFolderModel.h"
#include "ui/tree/TLabelDelegate.h"

namespace varnelok {

namespace {

// The label column keeps at least this width (or its widest label's, when less) however
// narrow the view: below it the view scrolls sideways.
constexpr int LeastLabelWidth = 120;

// Rows whose cells are measured for a column's width: those in view and then those nearest
// them, up to these numbers, so that a fit costs little however many rows are open. Labels
// differ most from row to row; a detail column's widest cells are mostly those of the
// larger folders, which sit near the top of each folder's rows.
constexpr int LabelRowsMeasured = 1000;
constexpr int DetailRowsMeasured = 200;

// Of a name cut to fit, at least this much stays in sight beside the whole size or percent.
constexpr char LeastNameShown[] = "nnnnnnnnnnnnnnnn";

}  // namespace

TFolderView::TFolderView(TFolderModel& model, QWidget* parent) : QTreeView(parent), Folders(model) {
  setObjectName("Tree");
  setAccessibleName(tr("Folders"));
  setModel(&model);
  setItemDelegateForColumn(TFolderModel::ColumnLabel, new TLabelDelegate(this));
  setHeaderHidden(true);
  header()->setStretchLastSection(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setIndentation(19);
  setRootIsDecorated(true);
  setItemsExpandable(true);
  setDragEnabled(false);
  setSortingEnabled(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setContextMenuPolicy(Qt::PreventContextMenu);
  // The selection is shown only while the tree has the focus.
  QPalette colors = palette();
  colors.setColor(QPalette::Inactive, QPalette::Highlight, colors.color(QPalette::Inactive, QPalette::Base));
  colors.setColor(QPalette::Inactive, QPalette::HighlightedText, colors.color(QPalette::Inactive, QPalette::Text));
  setPalette(colors);

  Fitting.setSingleShot(true);
  Fitting.setInterval(0);
  connect(&Fitting, &QTimer::timeout, this, &TFolderView::FitColumns);
  // The rows shown, or what they show, changed.
  connect(this, &QTreeView::expanded, this, &TFolderView::FitSoon);
  connect(this, &QTreeView::collapsed, this, &TFolderView::FitSoon);
  connect(&model, &QAbstractItemModel::layoutChanged, this, &TFolderView::FitSoon);
  connect(&model, &QAbstractItemModel::modelReset, this, &TFolderView::FitSoon);
  connect(&model, &QAbstractItemModel::rowsInserted, this, &TFolderView::FitSoon);
  connect(&model, &QAbstractItemModel::rowsRemoved, this, &TFolderView::FitSoon);
  connect(&model, &QAbstractItemModel::dataChanged, this, &TFolderView::FitSoon);
  connect(&model, &QAbstractItemModel::headerDataChanged, this, &TFolderView::FitSoon);
  // A column whose edge the user drags keeps the user's width.
  connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    if (InFit || isHeaderHidden() || size == 0 || (QGuiApplication::mouseButtons() & Qt::LeftButton) == 0) return;
    if (column >= 0 && column < static_cast<int>(Manual.size())) Manual.set(static_cast<size_t>(column));
  });
}

void TFolderView::FitSoon() {
  if (!isHeaderHidden()) Fitting.start();
}

std::bitset<32> TFolderView::ShownColumns() const {
  std::bitset<32> shown;
  for (int column = 0; column < Folders.columnCount() && column < 32; ++column) {
    if (!isColumnHidden(column)) shown.set(static_cast<size_t>(column));
  }
  return shown;
}

int TFolderView::WidestLabel() const {
  header()->setResizeContentsPrecision(LabelRowsMeasured);
  return std::max(sizeHintForColumn(TFolderModel::ColumnLabel), header()->sectionSizeHint(TFolderModel::ColumnLabel));
}

int TFolderView::DeepestShown() const {
  int deepest = 0;
  auto depthOf = [](QModelIndex index) {
    int depth = 0;
    for (index = index.parent(); index.isValid(); index = index.parent()) ++depth;
    return depth;
  };
  QModelIndex row = indexAt(QPoint(0, 0));
  for (int i = 0; row.isValid() && i < LabelRowsMeasured; ++i, row = indexBelow(row)) deepest = std::max(deepest, depthOf(row));
  if (currentIndex().isValid()) deepest = std::max(deepest, depthOf(currentIndex()));
  return deepest;
}

int TFolderView::LeastLabel() const {
  // The widest size or percent before a name is the root's, or near it.
  const QModelIndex root = Folders.index(0, TFolderModel::ColumnLabel);
  const QString prefix = root.isValid() ? root.data().toString().left(LabelPrefixLength(root)) : QString();
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
  const int text = fontMetrics().horizontalAdvance(prefix + LeastNameShown);
  return indentation() * (DeepestShown() + 1) + iconSize().width() + margins + text;
}

int TFolderView::ContentWidth(int column) const {
  header()->setResizeContentsPrecision(DetailRowsMeasured);
  int width = std::max(sizeHintForColumn(column), header()->sectionSizeHint(column));
  // The widest text a cell of the column can have, where it is known, so that it fits
  // whatever rows come into view.
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  // The freed figures arrive after the window has made room: room for the widest size.
  if (column == TFolderModel::ColumnFreed) width = std::max(width, fontMetrics().horizontalAdvance("99998 kb") + margins);
  if (column == TFolderModel::ColumnChanged) width = std::max(width, fontMetrics().horizontalAdvance("0000-00-00 00:00") + margins);
  // The share's bar keeps some room on either side of its number.
  if (column == TFolderModel::ColumnShare) width = std::max(width, fontMetrics().horizontalAdvance("100.0%") + 3 * margins + 12);
  return width;
}

void TFolderView::FitColumns() {
  Fitting.stop();
  if (isHeaderHidden()) return;
  InFit = true;
  QHeaderView* columns = header();
  int details = 0;
  for (int column = TFolderModel::ColumnLabel + 1; column < Folders.columnCount(); ++column) {
    if (isColumnHidden(column)) continue;
    if (!Manual.test(static_cast<size_t>(column))) columns->resizeSection(column, ContentWidth(column));
    details += columns->sectionSize(column);
  }
  if (!Manual.test(TFolderModel::ColumnLabel)) {
    const int widest = WidestLabel();
    const int room = viewport()->width() - details;
    // Narrower than the view's room only where even the deepest row shown would cut its
    // size: then the view scrolls sideways.
    const int least = std::min(widest, std::max(LeastLabelWidth, LeastLabel()));
    columns->resizeSection(TFolderModel::ColumnLabel, std::max(std::min(widest, room), least));
  }
  InFit = false;
  Shown = ShownColumns();
}

void TFolderView::DetailsShown(bool on) {
  Manual.reset();
  header()->setStretchLastSection(!on);
  if (!on) return;
  FitColumns();
  // Room for the widest label beside the other columns: a window too narrow for that
  // widens, as far as its screen allows, and the tree takes what it gained.
  QWidget* window = this->window();
  if (!window->isVisible()) return;
  int wanted = WidestLabel();
  for (int column = TFolderModel::ColumnLabel + 1; column < Folders.columnCount(); ++column) {
    if (!isColumnHidden(column)) wanted += header()->sectionSize(column);
  }
  const int missing = wanted - viewport()->width();
  if (missing <= 0) return;
  int width = window->width() + missing;
  QPoint place = window->pos();
  if (const QScreen* screen = window->screen()) {
    // Moved left where the screen has room there but not on the right.
    const QRect room = screen->availableGeometry();
    width = std::min(width, room.width());
    place.setX(std::max(room.left(), std::min(place.x(), room.right() + 1 - width)));
  }
  const int gained = width - window->width();
  if (gained <= 0) return;
  auto* splitter = qobject_cast<QSplitter*>(parentWidget());
  QList<int> sizes = splitter != nullptr ? splitter->sizes() : QList<int>();
  if (place != window->pos()) window->move(place);
  window->resize(width, window->height());
  if (splitter != nullptr && sizes.size() > 1) {
    sizes[splitter->indexOf(this)] += gained;
    splitter->setSizes(sizes);
  }
  FitColumns();
}

void TFolderView::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  FitSoon();
}

void TFolderView::updateGeometries() {
  QTreeView::updateGeometries();
  // A column shown or hidden (the copies column, say) fits the others anew.
  if (!InFit && !isHeaderHidden() && ShownColumns() != Shown) FitSoon();
}

bool TFolderView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTreeView::viewportEvent(event);
  ShowFolderTip(static_cast<QHelpEvent*>(event));
  return true;
}

void TFolderView::ShowFolderTip(QHelpEvent* event) {
  const QModelIndex index = indexAt(event->pos());
  const TNode* node = TFolderModel::NodeOf(index);
  if (node == nullptr) {
    QToolTip::hideText();
    return;
  }
  // The path, and the whole label when the view had to cut it.
  QString tip = FromBytes(NodePath(*node));
  const QModelIndex label = index.siblingAtColumn(TFolderModel::ColumnLabel);
  const QString text = Folders.data(label).toString();
  const QRect cell = visualRect(label);
  const int room = cell.width() - iconSize().width() - 8;
  if (fontMetrics().horizontalAdvance(text) > room) tip = text + "\n" + tip;
  // And why it could not be read, where that is so.
  const QString problem = Folders.data(label, Qt::ToolTipRole).toString();
  if (!problem.isEmpty()) tip += "\n" + problem;
  QToolTip::showText(event->globalPos(), tip, viewport(), cell);
}

}  // namespace varnelok
