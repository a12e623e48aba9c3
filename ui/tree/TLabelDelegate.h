#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

namespace varnelok {

// The part of label that fits room pixels: all of it where it fits; else its first
// prefixLength characters (the size or percent before the name) whole and the rest cut
// in the middle, so that the name's start and end both stay in sight.
QString ElideLabel(const QString& label, qsizetype prefixLength, const QFontMetrics& metrics, int room);

// The number of characters before the folder's name in a label of the folder model.
qsizetype LabelPrefixLength(const QModelIndex& index);

// Draws a folder's label with ElideLabel where its cell is too narrow for it.
class TLabelDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The text paint draws for index in option's cell.
  QString ShownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace varnelok
