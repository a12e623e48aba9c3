#pragma once

#include <QObject>
#include <functional>
#include <string>

class QAction;
class QMenu;
class QModelIndex;
class QPoint;
class QTreeView;

namespace varnelok {

class TFileActions;
class TRemoteFolders;
struct TNode;

// What the folder menu gets from the window. Non-owning: the window outlives it.
struct TFolderMenuHost {
  QTreeView* View = nullptr;
  QMenu* Popup = nullptr;          // the context menu's items
  TFileActions* Files = nullptr;
  TRemoteFolders* Remote = nullptr;
  std::function<QAction*(const char* name)> Action;   // the window's item of that name, or null
  std::function<std::string(const std::string& path)> DesktopPath;
  std::function<bool()> ExpandingAll;   // the keys wait for it to end
};

// The tree's context menu: the folder its commands act on, its items shown as they apply
// to it, its keys on the folder with the cursor, and the commands Refresh, Copy Path and
// Move to Trash.
class TFolderMenu : public QObject {
  Q_OBJECT
 public:
  TFolderMenu(TFolderMenuHost host, QObject* parent);

  // Makes the folder at index the one the commands act on.
  void Choose(const QModelIndex& index);
  // Whether a right button's release shows the menu: a folder was chosen by it.
  void SetAutoPopup(bool on) { AutoPopup = on; }
  bool PopupArmed() const { return AutoPopup; }
  // Shows the menu at global when a folder was chosen for it.
  void Show(const QPoint& global);

  // The folder chosen last, and its path; null when it is gone.
  TNode* Selected() const { return SelectedNode; }
  const std::string& SelectedPath() const { return SelectedPathText; }
  // node leaves the tree: it is chosen no longer.
  void Forget(const TNode* node);

  void RefreshClick();
  void CopyPathClick();
  void TrashClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TFolderMenuHost Host;
  TNode* SelectedNode = nullptr;
  std::string SelectedPathText;
  bool AutoPopup = false;
};

}  // namespace varnelok
