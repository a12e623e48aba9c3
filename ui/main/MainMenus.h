#pragma once

#include <vector>

class QAction;
class QMenu;

namespace varnelok {

class TMainForm;

// One row of the menu table: the menu it sits in, its name, caption, shortcut, Tag,
// radio group (0 for none, CheckableItem for a check box of its own) and handler. A null
// caption is a separator. A handler runs inside TMainForm::RunCommand, so an error it
// throws ends in the error box.
constexpr int CheckableItem = -1;
struct TMenuRow {
  const char* Menu;
  const char* MenuCaption;
  const char* Name;
  const char* Caption;
  const char* Shortcut;
  int Tag;
  int Group;
  void (*Handler)(TMainForm&, QAction&);
};
// The menu bar, menu by menu in order; new menus go after the existing ones.
const std::vector<TMenuRow>& MainMenuTable();
// The tree's context menu.
const std::vector<TMenuRow>& PopupMenuTable();

// Builds form's menu bar from MainMenuTable and returns the context menu, made from
// PopupMenuTable and owned by form.
QMenu* BuildMenus(TMainForm& form);

}  // namespace varnelok
