/*
 * Turns a folder's chain of Parent links into buttons and shows as many of them, counted from the
 * folder upwards, as the width allows. SetFolder rebuilds the row when the chain differs, and Fit
 * then decides which parts are visible, again on each resize. Nodes, Buttons and Separators go by
 * index: Buttons[i] names Nodes[i], and Separators[i - 1] stands before it. The hidden parts are a
 * run from the root, which ShowHidden lists in a menu.
 */
#include "ui/panes/TPathBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "core/TextReport.h"
#include "ui/base/BytesText.h"

namespace varnelok {

namespace {

// A name as a button's caption: printable, and "&" shown rather than taken as a key.
QString Caption(std::string_view name) { return FromBytes(PrintableText(name)).replace('&', "&&"); }

QToolButton* NewButton(QWidget* parent, const QString& text) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setFocusPolicy(Qt::NoFocus);
  button->setText(text);
  return button;
}

}  // namespace

TPathBar::TPathBar(QWidget* parent) : QWidget(parent) {
  setObjectName("PathBar");
  // Ignored lets the layout give the bar any width whatever its hint, so a long path does not push
  // the window wider.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  Row = new QHBoxLayout(this);
  Row->setContentsMargins(2, 1, 2, 1);
  Row->setSpacing(0);
  More = NewButton(this, QString::fromUtf8("…"));
  More->setObjectName("PathMore");
  More->setAccessibleName(tr("Folders above these"));
  More->setToolTip(tr("Folders above these"));
  More->hide();
  connect(More, &QToolButton::clicked, this, &TPathBar::ShowHidden);
  Row->addWidget(More);
  Row->addStretch(1);
}

void TPathBar::SetFolder(TNode* folder) {
  std::vector<TNode*> nodes;
  for (TNode* node = folder; node != nullptr; node = node->Parent) nodes.push_back(node);
  std::reverse(nodes.begin(), nodes.end());
  // Compares node pointers: the same chain keeps its buttons and needs no new fit.
  if (nodes == Nodes) return;
  for (QToolButton* button : Buttons) delete button;
  for (QLabel* separator : Separators) delete separator;
  Buttons.clear();
  Separators.clear();
  Nodes = std::move(nodes);
  for (size_t i = 0; i < Nodes.size(); ++i) {
    if (i > 0) {
      auto* separator = new QLabel(QString::fromUtf8("›"), this);
      separator->setContentsMargins(1, 0, 1, 0);
      // The row's last item is the stretch, so inserting at count - 1 puts each part after the
      // earlier ones and keeps them all to the left.
      Row->insertWidget(Row->count() - 1, separator);
      Separators.push_back(separator);
    }
    QToolButton* button = NewButton(this, Caption(Nodes[i]->NameView()));
    button->setObjectName("PathPart");
    button->setToolTip(FromBytes(PrintableText(NodePath(*Nodes[i]))));
    if (i + 1 == Nodes.size()) {
      QFont bold = button->font();
      bold.setBold(true);
      button->setFont(bold);
    }
    TNode* node = Nodes[i];
    connect(button, &QToolButton::clicked, this, [this, node] { emit Chosen(node); });
    Row->insertWidget(Row->count() - 1, button);
    Buttons.push_back(button);
  }
  Fit();
}

QSize TPathBar::sizeHint() const {
  const QSize button = More->sizeHint();
  const QMargins margins = Row->contentsMargins();
  return {button.width() * 4, button.height() + margins.top() + margins.bottom()};
}

QSize TPathBar::minimumSizeHint() const { return {0, sizeHint().height()}; }

void TPathBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Fit();
}

void TPathBar::Fit() {
  if (Buttons.empty()) {
    More->hide();
    return;
  }
  const QMargins margins = Row->contentsMargins();
  const int room = width() - margins.left() - margins.right();
  auto partWidth = [this](size_t i) {
    return Buttons[i]->sizeHint().width() + (i > 0 ? Separators[i - 1]->sizeHint().width() : 0);
  };
  int all = 0;
  for (size_t i = 0; i < Buttons.size(); ++i) all += partWidth(i);
  // The first part shown: the root when everything fits, else as near it as the room allows
  // beside the "…" button; the folder itself is always shown.
  size_t first = 0;
  // Say room is 200, the "…" button 20 and the parts from the root 60, 50, 70 and 80 wide.
  // Together they need 260, so the last part and the button start with 100, the 70 brings it to
  // 170, and 50 more would make 220: first is 2 and parts 0 and 1 are hidden.
  if (all > room) {
    int used = More->sizeHint().width() + partWidth(Buttons.size() - 1);
    first = Buttons.size() - 1;
    while (first > 0 && used + partWidth(first - 1) <= room) used += partWidth(--first);
  }
  More->setVisible(first > 0);
  for (size_t i = 0; i < Buttons.size(); ++i) {
    Buttons[i]->setVisible(i >= first);
    if (i > 0) Separators[i - 1]->setVisible(i >= first);
  }
  // The folder's own part shrinks, when it alone is wider than the bar.
  QToolButton* last = Buttons.back();
  // The floor of 8 keeps the maximum width from going negative in a very narrow bar.
  last->setMaximumWidth(std::max(8, room - (first > 0 ? More->sizeHint().width() : 0) -
                                        (first > 0 && Buttons.size() > 1 ? Separators.back()->sizeHint().width() : 0)));
}

void TPathBar::ShowHidden() {
  QMenu menu(this);
  // Stops at the first part shown, since the hidden ones all come before it.
  for (size_t i = 0; i < Buttons.size() && Buttons[i]->isHidden(); ++i) {
    TNode* node = Nodes[i];
    connect(menu.addAction(Buttons[i]->text()), &QAction::triggered, this, [this, node] { emit Chosen(node); });
  }
  menu.exec(More->mapToGlobal(QPoint(0, More->height())));
}

}  // namespace varnelok
