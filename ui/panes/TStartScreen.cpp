#include "ui/panes/TStartScreen.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/base/BytesText.h"

namespace varnelok {

TStartScreen::TStartScreen(QWidget* parent) : QWidget(parent) {
  setObjectName("StartScreen");
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel("Choose a folder with File > Select Directory, or drop one here", this);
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
  const auto gigabytes = [](int64_t bytes) {
    const double value = static_cast<double>(bytes) / 1e9;
    return value < 10 ? QString::number(value, 'f', 1) : QString::number(static_cast<qlonglong>(value));
  };
  return gigabytes(free) + " GB free of " + gigabytes(size) + " GB";
}

void TStartScreen::SetMounts(const std::vector<TMount>& mounts) {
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
    auto* used = new QProgressBar(List);
    used->setObjectName("StartUsed");
    used->setRange(0, 1000);
    used->setValue(mount.Size > 0 ? static_cast<int>(1000 * (mount.Size - mount.Free) / mount.Size) : 0);
    used->setTextVisible(false);
    used->setMaximumHeight(8);
    List->layout()->addWidget(button);
    List->layout()->addWidget(used);
  }
}

}  // namespace varnelok
