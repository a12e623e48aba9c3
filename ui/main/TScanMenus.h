#pragma once

#include <QPointer>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace varnelok {

// While a scan runs, the menu bar offers Stop Scan, at the end of the File menu, and
// nothing else; afterwards every item is as it was and Stop Scan is gone.
class TScanMenus {
 public:
  TScanMenus(QMenuBar& bar, QAction* stop);
  ~TScanMenus();
  TScanMenus(const TScanMenus&) = delete;
  TScanMenus& operator=(const TScanMenus&) = delete;

 private:
  std::vector<QPointer<QAction>> Disabled;
  QPointer<QAction> Stop;
  QPointer<QMenu> File;
};

}  // namespace varnelok
