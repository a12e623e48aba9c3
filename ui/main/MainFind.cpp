/*
 * Builds the host through which Find reaches the window, then connects the window's tree signals
 * to it. The host's callbacks capture the form by reference; Find is a child of the form and goes
 * with it.
 */
#include "ui/main/MainFind.h"

#include <QAction>
#include <QTreeView>

#include "ui/actions/TFindAction.h"
#include "ui/main/TMainForm.h"
#include "ui/panes/TWindowPanes.h"

namespace varnelok {

TFindAction* AddFindAction(TMainForm& form) {
  TFindHost host;
  host.Tree = &form.FolderTree();
  host.State = &form.State();
  host.Files = form.FilesPane();
  host.CurrentFolder = [&form] { return form.CurrentFolder(); };
  // The tree's own calls take nodes it may change; selecting one changes nothing.
  host.SelectFolder = [&form](const TNode* node) { form.SelectFolder(const_cast<TNode*>(node)); };
  // Either the form or the model may report a scan under way, so both are asked.
  host.Busy = [&form] { return form.IsScanning() || form.Model()->Scanning(); };
  host.ShowFiles = [&form] {
    // Triggering runs the menu command as a click would. It also toggles, so an item already
    // checked is left alone, or the pane would close.
    if (QAction* files = form.Action("ViewFiles"); files != nullptr && !files->isChecked()) files->trigger();
  };
  host.FillFiles = [&form] { form.Panes().FolderChanged(form.CurrentFolder()); };
  host.FocusTree = [&form] { form.Tree()->setFocus(Qt::OtherFocusReason); };
  auto* find = new TFindAction(std::move(host), &form);
  QObject::connect(&form, &TMainForm::TreeClearing, find, &TFindAction::TreeClearing);
  QObject::connect(&form, &TMainForm::TreeChanged, find, &TFindAction::TreeChanged);
  return find;
}

}  // namespace varnelok
