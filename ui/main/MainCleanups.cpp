/*
 * Attaches the cleanups to three existing menus, giving each a function that lists the items to
 * act on. The lists come from the selection at the time of the call, not from now. The menus must
 * be built first, as Discover is found by its object name.
 */
#include "ui/main/MainCleanups.h"

#include <QMenuBar>
#include <vector>

#include "core/TextReport.h"
#include "ui/actions/TCleanups.h"
#include "ui/actions/TFileActions.h"
#include "ui/actions/TFolderMenu.h"
#include "ui/main/TMainForm.h"
#include "ui/panes/TFilesPane.h"

namespace varnelok {

void AddCleanupMenus(TMainForm& form) {
  // Null gives an empty list. The callbacks below copy this lambda, a local that ends with
  // AddCleanupMenus, but hold form by reference, so form must outlive them.
  const auto folders = [&form](TNode* node) {
    std::vector<TCleanupItem> items;
    if (node == nullptr) return items;
    for (TNode* folder : form.FileActions().SelectionWith(node)) {
      items.push_back({form.DesktopPath(NodePath(*folder)), true, TFileActions::SeenFolder(*folder)});
    }
    return items;
  };
  TCleanups& cleanups = form.Cleanups();
  // In Discover, so that the menu bar shows every menu in the window's first width.
  QMenu* discover = form.menuBar()->findChild<QMenu*>("DiscoverMenu", Qt::FindDirectChildrenOnly);
  cleanups.AddMenu(*discover, [&form, folders] { return folders(form.CurrentFolder()); });
  cleanups.AddTo(*form.PopupMenu(), [&form, folders] { return folders(form.FolderMenu().Selected()); });
  TFilesPane* pane = form.FilesPane();
  cleanups.AddTo(*pane->ContextMenu(), [&form, pane] {
    std::vector<TCleanupItem> items;
    // Without a current row, or while the pane shows changes, there is nothing to clean up.
    if (pane->CurrentRow() < 0 || pane->Model()->ChangesShown()) return items;
    for (int row : pane->RowsWith(pane->CurrentRow())) {
      const TFileRef& ref = pane->Model()->Ref(row);
      // A folder row is described by its node, a file row by its folder and entry.
      const bool folder = pane->Model()->IsFolderRow(row);
      items.push_back({form.DesktopPath(pane->Model()->FullPath(row)), folder,
                       folder ? TFileActions::SeenFolder(*ref.Node) : TFileActions::SeenFile(*ref.Folder, ref.Entry)});
    }
    return items;
  });
}

}  // namespace varnelok
