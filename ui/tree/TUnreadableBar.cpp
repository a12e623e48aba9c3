/*
 * Shows a warning with the number of unreadable folders and passes a click on its button on as
 * ListWanted. The model's UnreadableCounted signal leads to Update, which sets the text and
 * decides whether the bar shows.
 */
#include "ui/tree/TUnreadableBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "ui/tree/TFolderModel.h"

namespace varnelok {

TUnreadableBar::TUnreadableBar(TFolderModel& model, std::function<bool()> allowed, QWidget* parent)
    : QWidget(parent), Model(model), Allowed(std::move(allowed)) {
  setObjectName("UnreadableBar");
  setAccessibleName(tr("Folders that could not be read"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 3, 6, 3);
  auto* icon = new QLabel(this);
  const int side = style()->pixelMetric(QStyle::PM_SmallIconSize);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
  layout->addWidget(icon);
  Message = new QLabel(this);
  Message->setObjectName("UnreadableText");
  layout->addWidget(Message, 1);
  auto* list = new QPushButton(tr("&List Them"), this);
  list->setObjectName("UnreadableList");
  connect(list, &QPushButton::clicked, this, &TUnreadableBar::ListWanted);
  layout->addWidget(list);
  connect(&Model, &TFolderModel::UnreadableCounted, this, &TUnreadableBar::Update);
  // Hidden explicitly, so showing the parent does not show the bar before an Update finds
  // something to tell.
  hide();
}

QString TUnreadableBar::Text(int64_t count) {
  return (count == 1 ? tr("%1 folder could not be read") : tr("%1 folders could not be read")).arg(count);
}

void TUnreadableBar::Update() {
  const auto count = static_cast<int64_t>(Model.Unreadable().Folders.size());
  Message->setText(Text(count));
  // Allowed is asked only here: when its answer changes, Update has to be called for the bar to
  // follow.
  setVisible(count > 0 && Allowed && Allowed());
}

}  // namespace varnelok
