/*
 * Lays out a hint and, below it, a list that SetMounts empties and refills with a button and a
 * usage bar for each mount. A click emits Chosen with the mount point's own string rather than the
 * caption. The usage bar keeps its share within 0 to 1 and paints itself.
 */
#include "ui/panes/TStartScreen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/HumanSize.h"
#include "ui/base/BytesText.h"

namespace varnelok {

TUsageBar::TUsageBar(double used, QWidget* parent) : QWidget(parent), Used(std::clamp(used, 0.0, 1.0)) {
  setFixedHeight(8);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TUsageBar::paintEvent(QPaintEvent*) {
  // Painted here in the palette's colours, so that it shows at once and in any theme.
  QPainter painter(this);
  // drawRect with a one pixel pen reaches a pixel beyond the rectangle's size, so the rectangle is
  // made one smaller to keep the frame inside the widget.
  const QRect whole = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(whole, palette().color(QPalette::Base));
  QRect used = whole.adjusted(1, 1, 0, 0);
  // In a bar 102 wide, whole is 101 and the inside of the frame 100, so a share of 0.25 fills 25
  // pixels.
  used.setWidth(static_cast<int>(Used * (whole.width() - 1)));
  painter.fillRect(used, palette().color(QPalette::Highlight));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(whole);
}

TStartScreen::TStartScreen(QWidget* parent) : QWidget(parent) {
  setObjectName("StartScreen");
  setAccessibleName(tr("Start"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(tr("Choose a folder with File > Select Directory, or drop one here"), this);
  hint->setObjectName("StartHint");
  hint->setWordWrap(true);
  layout->addWidget(hint);
  List = new QWidget(this);
  List->setLayout(new QVBoxLayout);
  List->layout()->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(List);
  layout->addStretch(1);
}

QString TStartScreen::SpaceText(int64_t free, int64_t size) {
  return tr("%1 free of %2").arg(SizeText(free), SizeText(size));
}

void TStartScreen::SetMounts(const std::vector<TMount>& mounts) {
  // takeAt only hands the item over, so the widget and the item are each deleted here.
  while (QLayoutItem* item = List->layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const TMount& mount : mounts) {
    auto* button = new QPushButton(FromBytes(mount.MountPoint) + "  " + SpaceText(mount.Free, mount.Size), List);
    button->setObjectName("StartMount");
    button->setFlat(true);
    button->setStyleSheet("text-align: left");
    button->setToolTip(FromBytes(mount.Device));
    connect(button, &QPushButton::clicked, this, [this, path = mount.MountPoint] { emit Chosen(path); });
    // With a size of 400 and 100 free the share is 0.75; a size of 0 gives an empty bar instead of
    // a division by zero.
    const double share = mount.Size > 0 ? static_cast<double>(mount.Size - mount.Free) / static_cast<double>(mount.Size) : 0;
    auto* used = new TUsageBar(share, List);
    used->setObjectName("StartUsed");
    List->layout()->addWidget(button);
    List->layout()->addWidget(used);
  }
}

}  // namespace varnelok
