#include "ui/base/EnterKey.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace varnelok {

namespace {

class TEnterKey : public QObject {
 public:
  TEnterKey(QAbstractItemView& view, std::function<void(const QModelIndex&)> chosen)
      : QObject(&view), View(view), Chosen(std::move(chosen)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &View || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    if (!enter || key->modifiers() != Qt::NoModifier || !View.currentIndex().isValid()) return false;
    Chosen(View.currentIndex());
    return true;
  }

 private:
  QAbstractItemView& View;
  std::function<void(const QModelIndex&)> Chosen;
};

}  // namespace

void OnEnterKey(QAbstractItemView& view, std::function<void(const QModelIndex&)> chosen) {
  view.installEventFilter(new TEnterKey(view, std::move(chosen)));
}

}  // namespace varnelok
