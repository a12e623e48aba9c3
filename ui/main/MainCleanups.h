#pragma once

namespace varnelok {

class TMainForm;

// Puts the cleanups in the window's menus: the Clean Up menu (after Go) for the folders at
// the cursor, the tree's context menu for the folders it acts on, and the files pane's for
// the rows chosen there.
void AddCleanupMenus(TMainForm& form);

}  // namespace varnelok
