/*
 * Draws a folder's label cut to its cell, keeping the characters before the name whole. The paint
 * method takes its text from ShownText, which measures the room the style leaves and passes it to
 * ElideLabel with the prefix length.
 */
#include "ui/tree/TLabelDelegate.h"

#include <QApplication>
#include <QFontMetrics>

#include "ui/tree/TFolderModel.h"

namespace varnelok {

QString ElideLabel(const QString& label, qsizetype prefixLength, const QFontMetrics& metrics, int room) {
  if (metrics.horizontalAdvance(label) <= room) return label;
  const QString prefix = label.left(prefixLength);
  // The prefix is paid for first: with room 100 and a prefix 30 wide, the rest gets 70. A prefix
  // wider than the room leaves 0, not a negative width.
  const int left = room - metrics.horizontalAdvance(prefix);
  return prefix + metrics.elidedText(label.mid(prefixLength), Qt::ElideMiddle, std::max(left, 0));
}

qsizetype LabelPrefixLength(const QModelIndex& index) {
  const QString label = index.data(Qt::DisplayRole).toString();
  const QString name = index.data(TFolderModel::NameRole).toString();
  if (name.isEmpty()) return 0;
  // The name ends the label, or stands before a mark such as " (new)".
  if (label.endsWith(name)) return label.size() - name.size();
  // For "40% src (new)" and the name "src" this gives 4, as "40% src" does above; a name not found
  // gives -1, raised to 0.
  return std::max<qsizetype>(label.lastIndexOf(name), 0);
}

QString TLabelDelegate::ShownText(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QWidget* widget = cell.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).width() - 2 * margin;
  return ElideLabel(cell.text, LabelPrefixLength(index), cell.fontMetrics, room);
}

void TLabelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  // Set after initStyleOption, which fills in the full text.
  cell.text = ShownText(option, index);
  cell.textElideMode = Qt::ElideNone;   // cut already, where it had to be
  QStyle* style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

}  // namespace varnelok
