/*
 * Wires a line edit, a status label and a close button together and passes edits and Enter on as
 * signals, so the search itself is left to whoever listens. The bar starts hidden until Open shows
 * it. The button and Esc both end in CloseBar, which hides the bar and emits Closed.
 */
#include "ui/panes/TFindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace varnelok {

TFindBar::TFindBar(QWidget* parent) : QWidget(parent) {
  setObjectName("FindBar");
  Edit = new QLineEdit(this);
  Edit->setObjectName("FindLine");
  Edit->setAccessibleName(tr("Find folders"));
  Edit->setPlaceholderText(tr("Name, or a pattern such as *.log"));
  Edit->setClearButtonEnabled(true);
  // The filter sees a key before the line does, which is how Esc gets to CloseBar.
  Edit->installEventFilter(this);
  Found = new QLabel(this);
  Found->setObjectName("FindStatus");
  Close = new QToolButton(this);
  Close->setObjectName("FindClose");
  Close->setAccessibleName(tr("Close"));
  Close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  Close->setToolTip(tr("Close (Esc)"));
  Close->setAutoRaise(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(tr("Find:"), this));
  layout->addWidget(Edit, 1);
  layout->addWidget(Found);
  layout->addWidget(Close);
  connect(Edit, &QLineEdit::textChanged, this, &TFindBar::TextChanged);
  connect(Edit, &QLineEdit::returnPressed, this, &TFindBar::FirstWanted);
  connect(Close, &QToolButton::clicked, this, &TFindBar::CloseBar);
  hide();
}

void TFindBar::Open() {
  show();
  Edit->setFocus(Qt::ShortcutFocusReason);
  Edit->selectAll();
}

void TFindBar::SetStatus(const QString& text) { Found->setText(text); }

QString TFindBar::Status() const { return Found->text(); }

void TFindBar::CloseBar() {
  // A bar already hidden emits no second Closed.
  if (isHidden()) return;
  hide();
  emit Closed();
}

bool TFindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    CloseBar();
    // True ends the key's journey here, so neither the line nor a parent acts on it.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace varnelok
