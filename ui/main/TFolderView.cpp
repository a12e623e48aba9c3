/*
 * Sets up the folder tree's view and replaces its tooltips. A tooltip event goes from
 * viewportEvent to ShowFolderTip, which builds the text from the node's path and the model's data.
 */
#include "ui/main/TFolderView.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include "ui/BytesText.h"
#include "ui/main/TFolderModel.h"

namespace varnelok {

TFolderView::TFolderView(TFolderModel& model, QWidget* parent) : QTreeView(parent), Folders(model) {
  setObjectName("Tree");
  setModel(&model);
  setHeaderHidden(true);
  header()->setStretchLastSection(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setIndentation(19);
  setRootIsDecorated(true);
  setItemsExpandable(true);
  setDragEnabled(false);
  setSortingEnabled(false);
  // Lets the view measure one row and use that height for all, which matters with very many
  // folders.
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setContextMenuPolicy(Qt::PreventContextMenu);
  // The selection is shown only while the tree has the focus.
  QPalette colors = palette();
  // Without focus, selected rows take the colours of ordinary ones; the selection itself is kept.
  colors.setColor(QPalette::Inactive, QPalette::Highlight, colors.color(QPalette::Inactive, QPalette::Base));
  colors.setColor(QPalette::Inactive, QPalette::HighlightedText, colors.color(QPalette::Inactive, QPalette::Text));
  setPalette(colors);
}

bool TFolderView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTreeView::viewportEvent(event);
  ShowFolderTip(static_cast<QHelpEvent*>(event));
  // Handled here, so the view's default tooltip does not appear as well.
  return true;
}

void TFolderView::ShowFolderTip(QHelpEvent* event) {
  const QModelIndex index = indexAt(event->pos());
  const TNode* node = TFolderModel::NodeOf(index);
  // Empty space has no node, nor has the top row of a growing scan, so an old tip is hidden.
  if (node == nullptr) {
    QToolTip::hideText();
    return;
  }
  // The path, and the whole label when the view had to cut it.
  QString tip = FromBytes(NodePath(*node));
  // The mouse may be over any column; the tip always concerns the label.
  const QModelIndex label = index.siblingAtColumn(TFolderModel::ColumnLabel);
  const QString text = Folders.data(label).toString();
  const QRect cell = visualRect(label);
  // A 200 pixel cell with a 16 pixel icon leaves 176 for the text.
  const int room = cell.width() - iconSize().width() - 8;
  if (fontMetrics().horizontalAdvance(text) > room) tip = text + "\n" + tip;
  // And why it could not be read, where that is so.
  const QString problem = Folders.data(label, Qt::ToolTipRole).toString();
  if (!problem.isEmpty()) tip += "\n" + problem;
  // Given the cell's rectangle, Qt hides the tip once the mouse leaves it.
  QToolTip::showText(event->globalPos(), tip, viewport(), cell);
}

}  // namespace varnelok
