/*
 * Draws the cell in two layers: the style's item without its text, then a framed bar for the share
 * with the figure over it.
 */
#include "ui/tree/TShareBarDelegate.h"

#include <QApplication>
#include <QPainter>

#include "ui/base/Contrast.h"
#include "ui/tree/TFolderModel.h"

namespace varnelok {

void TShareBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem plain = option;
  initStyleOption(&plain, index);
  // The style would otherwise draw the figure too, under the bar.
  plain.text.clear();
  QStyle* style = plain.widget != nullptr ? plain.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);

  const double share = index.data(TFolderModel::ShareRole).toDouble();
  const QRect frame = option.rect.adjusted(2, 3, -2, -3);
  painter->save();
  painter->setPen(option.palette.color(QPalette::Mid));
  // A one-pixel outline is drawn one pixel wider and higher than its rectangle, hence the -1.
  painter->drawRect(frame.adjusted(0, 0, -1, -1));
  QRect bar = frame.adjusted(1, 1, -1, -1);
  // Rounded to the nearest pixel: a cell 104 wide has 98 inside the frame, so a share of 0.25
  // gives 25.
  bar.setWidth(static_cast<int>(bar.width() * share + 0.5));
  painter->fillRect(bar, BarColour(option.palette));
  painter->restore();
  DrawBarText(*painter, option.palette, (option.state & QStyle::State_Selected) != 0, bar, frame, Qt::AlignCenter,
              index.data(Qt::DisplayRole).toString());
}

}  // namespace varnelok
