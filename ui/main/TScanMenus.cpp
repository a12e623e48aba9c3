/*
 * Disables the enabled items of a menu bar for the object's lifetime and adds the stop action to
 * one menu; the destructor undoes both.
 */
#include "ui/main/TScanMenus.h"

#include <QMenu>
#include <QMenuBar>

namespace varnelok {

TScanMenus::TScanMenus(QMenuBar& bar, QAction* stop) : Stop(stop) {
  for (QMenu* menu : bar.findChildren<QMenu*>()) {
    for (QAction* item : menu->actions()) {
      // Items already disabled are not recorded, so the destructor leaves them disabled.
      if (item->isEnabled() && !item->isSeparator()) {
        item->setEnabled(false);
        Disabled.push_back(item);
      }
      if (item->objectName() == "FileExitItem") File = menu;
    }
  }
  if (File && Stop) File->addAction(Stop);
}

TScanMenus::~TScanMenus() {
  for (QAction* item : Disabled) {
    if (item) item->setEnabled(true);
  }
  if (File && Stop) File->removeAction(Stop);
}

}  // namespace varnelok
