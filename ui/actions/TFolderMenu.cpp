#include "ui/actions/TFolderMenu.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTreeView>
#include <algorithm>
#include <vector>

#include "core/TextReport.h"
#include "ui/base/PressedKeys.h"
#include "ui/actions/TFileActions.h"
#include "ui/actions/TRemoteFolders.h"
#include "ui/tree/TFolderModel.h"
#include "ui/panes/TFilesPane.h"

namespace varnelok {

TFolderMenu::TFolderMenu(TFolderMenuHost host, QObject* parent) : QObject(parent), Host(std::move(host)) {
  Host.View->installEventFilter(this);
}

void TFolderMenu::Choose(const QModelIndex& index) {
  QTreeView& view = *Host.View;
  // A click on a selected row keeps the selection, for commands on all of it.
  if (view.selectionModel()->isSelected(index)) {
    view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  } else {
    view.setCurrentIndex(index);
  }
  SelectedNode = TFolderModel::NodeOf(index);
  SelectedPathText = NodePath(*SelectedNode);
  // A saved scan and the growth view show folders as they were: nothing to refresh or trash.
  const bool live = Host.Files->Live();
  const std::vector<TNode*> chosen = Host.Files->SelectionWith(SelectedNode);
  const bool trashable = std::any_of(chosen.begin(), chosen.end(), [](TNode* n) { return TFileActions::CanTrash(*n); });
  // A folder of another machine refreshes there; this machine's disk has nothing of it.
  const bool remote = Host.Remote->Shows();
  if (QAction* trash = Host.Action("TrashItem")) trash->setVisible((live || remote) && trashable);
  if (QAction* refresh = Host.Action("RefreshItem")) refresh->setVisible(live || remote);
  if (QAction* trash = Host.Action("TrashItem")) {
    trash->setEnabled(!remote);
    trash->setToolTip(remote ? RemoteTip(Host.Remote->Address()) : QString());
  }
}

void TFolderMenu::Show(const QPoint& global) {
  if (AutoPopup) Host.Popup->popup(global);
}

void TFolderMenu::Forget(const TNode* node) {
  if (SelectedNode == node) SelectedNode = nullptr;
}

void TFolderMenu::RefreshClick() {
  if (SelectedNode != nullptr && Host.Remote->Shows()) return Host.Remote->Refresh(*SelectedNode);
  if (SelectedNode != nullptr) Host.Files->Refresh(*SelectedNode);
}

void TFolderMenu::CopyPathClick() { CopyPathToClipboard(Host.DesktopPath(SelectedPathText)); }

void TFolderMenu::TrashClick() {
  if (SelectedNode == nullptr) return;
  const std::vector<TNode*> chosen = Host.Files->SelectionWith(SelectedNode);
  if (chosen.size() == 1) return Host.Files->TrashFolder(*SelectedNode);
  Host.Files->TrashFolders(chosen);
}

bool TFolderMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Host.View || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) {
    Show(Host.View->mapToGlobal(QPoint(0, 0)));
    return true;
  }
  // The keys of the menu's items act on the folder with the cursor. The "open" item shows
  // no key, as it never had one; Enter runs it all the same.
  const QKeySequence pressed = PressedKeys(*key);
  for (const char* name : {"open", "CopyPathItem", "TrashItem"}) {
    QAction* item = Host.Action(name);
    const bool open = pressed == QKeySequence(Qt::Key_Return) && item != nullptr && item->objectName() == "open";
    if (item == nullptr || !(open || item->shortcuts().contains(pressed))) continue;
    const QModelIndex current = Host.View->currentIndex();
    if (!current.isValid() || Host.ExpandingAll()) return true;
    Choose(current);
    if (item->isVisible()) item->trigger();
    return true;
  }
  return false;
}

}  // namespace varnelok
