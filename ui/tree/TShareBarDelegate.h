#pragma once

#include <QStyledItemDelegate>

namespace varnelok {

// Draws a folder's share of its parent as a bar across its cell, with the figure on it.
class TShareBarDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace varnelok
