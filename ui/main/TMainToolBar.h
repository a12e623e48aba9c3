#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "platform/Settings.h"

class QAction;
class QMainWindow;
class QToolBar;

namespace varnelok {

// The window's toolbar: Back, Forward, Up, Update, Stop, the Show and Sort choices and
// Find, each the menu item of the same name (its state and its command), with the icon
// theme's pictures or our own. It is off in the first layout, comes on with the first pane
// unless View > Toolbar chose otherwise, and the settings file keeps it in [Window].
class TMainToolBar : public QObject {
  Q_OBJECT
 public:
  // action: the window's menu item called name, or null.
  TMainToolBar(QMainWindow& window, std::function<QAction*(const char* name)> action);

  QToolBar* Bar() const { return Tools; }
  // View > Toolbar.
  void ViewToolbar(bool on);
  void Load(const TSettingsStore& store);
  void Store(TSettingsStore& store) const;

 private:
  std::function<QAction*(const char*)> Action;
  QToolBar* Tools = nullptr;
  bool Chosen = false;   // View > Toolbar or the settings file said on or off
  std::vector<std::function<void()>> Follows;   // each button takes its item's state

  // An item added to or removed from a menu: Stop Scan comes and goes with a scan.
  bool eventFilter(QObject* watched, QEvent* event) override;

  void AddButton(const char* item, const char* icon);
  void AddChoices(const char* menu, const char* icon, const QString& text);
  void Show(bool on);
  // A pane was turned on or off.
  void PaneToggled(bool on);
};

}  // namespace varnelok
