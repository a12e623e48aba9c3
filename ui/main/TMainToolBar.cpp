/*
 * Mirrors menu items as toolbar buttons without holding any state of their own. Each button copies
 * its source item's state through a closure kept in Follows, which runs when the item changes and
 * when its menu gains or loses an item; a click triggers the source, so the command stays with the
 * menu. The bar's visibility and the View item are kept equal in both directions. Chosen decides
 * whether turning on a pane may still bring the bar up.
 */
#include "ui/main/TMainToolBar.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "ui/base/WindowLayout.h"

namespace varnelok {

namespace {

constexpr const char* PaneItems[] = {"ViewFiles", "ViewDetails", "ViewTreemap", "ViewProperties", "ViewStatistics"};

// The bundled picture is used when the icon theme has none: go-up falls back to
// :/toolbar/go-up.svg.
QIcon ThemeIcon(const char* name) {
  return QIcon::fromTheme(name, QIcon(QString(":/toolbar/%1.svg").arg(name)));
}

}  // namespace

TMainToolBar::TMainToolBar(QMainWindow& window, std::function<QAction*(const char* name)> action)
    : QObject(&window), Action(std::move(action)) {
  Tools = new QToolBar(tr("Toolbar"), &window);
  Tools->setObjectName("MainToolBar");
  Tools->setToolButtonStyle(Qt::ToolButtonFollowStyle);
  window.addToolBar(Qt::TopToolBarArea, Tools);
  Tools->hide();
  AddButton("GoBack", "go-previous");
  AddButton("GoForward", "go-next");
  AddButton("GoUp", "go-up");
  Tools->addSeparator();
  AddButton("Update1", "view-refresh");
  AddButton("StopScanItem", "process-stop");
  Tools->addSeparator();
  AddChoices("Show", "view-list-details", tr("Show"));
  AddChoices("Sortby", "view-sort", tr("Sort by"));
  Tools->addSeparator();
  AddButton("FindItem", "edit-find");
  for (const char* name : PaneItems) {
    if (QAction* pane = Action(name)) connect(pane, &QAction::toggled, this, &TMainToolBar::PaneToggled);
  }
  // Closed from its context menu or moved off: the View item follows.
  connect(Tools, &QToolBar::visibilityChanged, this, [this] {
    // isHidden() tells only whether the bar itself was hidden, so minimizing the window, which
    // also signals a visibility change, leaves the item checked.
    if (QAction* item = Action("ViewToolbar")) item->setChecked(!Tools->isHidden());
  });
}

void TMainToolBar::AddButton(const char* item, const char* icon) {
  QAction* source = Action(item);
  if (source == nullptr) return;
  // An action of its own, so that the menus keep their items without pictures.
  QAction* button = Tools->addAction(ThemeIcon(icon), QString(source->text()).remove('&'));
  button->setObjectName(QString("Tool") + item);
  auto follow = [button, source] {
    // Stop Scan is in the File menu while a scan runs, and in no menu otherwise.
    button->setEnabled(source->isEnabled() && source->isVisible() && !source->associatedObjects().isEmpty());
    button->setToolTip(QString(source->text()).remove('&') +
                       (source->shortcut().isEmpty() ? "" : " (" + source->shortcut().toString(QKeySequence::NativeText) + ")"));
  };
  follow();
  // Kept for eventFilter, because joining or leaving a menu does not make the source emit changed.
  // The closure holds plain pointers to both actions.
  Follows.push_back(follow);
  connect(source, &QAction::changed, button, follow);
  if (auto* menu = qobject_cast<QMenu*>(source->parent())) menu->installEventFilter(this);
  connect(button, &QAction::triggered, source, &QAction::trigger);
}

bool TMainToolBar::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved) {
    for (const std::function<void()>& follow : Follows) follow();
  }
  // False lets the menu handle the event itself.
  return false;
}

void TMainToolBar::AddChoices(const char* menu, const char* icon, const QString& text) {
  auto* window = qobject_cast<QMainWindow*>(parent());
  // The button opens the menu bar's own menu, found by object name, so its check marks need no
  // copying.
  QMenu* choices = window->menuBar()->findChild<QMenu*>(menu);
  if (choices == nullptr) return;
  auto* button = new QToolButton(Tools);
  button->setObjectName(QString("Tool") + menu);
  button->setIcon(ThemeIcon(icon));
  button->setText(text);
  button->setToolTip(text);
  button->setMenu(choices);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonFollowStyle);
  Tools->addWidget(button);
}

void TMainToolBar::ViewToolbar(bool on) {
  // From here on PaneToggled leaves the bar alone.
  Chosen = true;
  Show(on);
}

void TMainToolBar::Show(bool on) {
  Tools->setVisible(on);
  if (QAction* item = Action("ViewToolbar")) item->setChecked(on);
}

void TMainToolBar::PaneToggled(bool on) {
  // Turning a pane off never hides the bar.
  if (on && !Chosen && Tools->isHidden()) Show(true);
}

void TMainToolBar::Load(const TSettingsStore& store) {
  // The checked panes are read as they stand now, so they have to be restored before this call.
  bool paneOn = false;
  for (const char* name : PaneItems) {
    if (QAction* pane = Action(name); pane != nullptr && pane->isChecked()) paneOn = true;
  }
  const TBarStart start = ReadBarStart(store, "Toolbar", paneOn);
  Chosen = start.Chosen;
  Show(start.Shown);
}

// isHidden() gives the right answer even when the window is already closed.
void TMainToolBar::Store(TSettingsStore& store) const { WriteBarState(store, "Toolbar", !Tools->isHidden()); }

}  // namespace varnelok
