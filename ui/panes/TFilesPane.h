#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "ui/panes/TFilesModel.h"

class QCheckBox;
class QMenu;
class QTreeView;

namespace varnelok {

class TAsideCount;
class TTreeReaders;
class TShellLauncher;

// What the files pane needs from the window it sits in.
struct TFilesPaneHost {
  TShellLauncher* Launcher = nullptr;                           // non-owning
  std::function<void(const std::function<void()>&)> RunCommand; // shows errors in the error box
  std::function<std::string(const std::string&)> DesktopPath;   // a path as the desktop gets it
  std::function<void(const TFileRef&)> TrashFile;               // asks, then moves it to the trash
  std::function<void(const std::vector<TFileRef>&)> TrashFiles; // the same for a selection
  std::function<void(const std::vector<TNode*>&)> TrashFolders; // folder rows (a search's)
  std::function<std::string()> DiskRefusal;   // why files here are not on this machine's disk, or ""
};

// The pane beside the tree that lists the files of the selected folder, largest first, or
// with "Largest below" the largest files anywhere under it. Double-click opens a file; the
// context menu opens it, shows it in its folder or copies its path.
class TFilesPane : public QWidget {
  Q_OBJECT
 public:
  TFilesPane(TFilesPaneHost host, const TCollator& collator, QWidget* parent = nullptr);
  ~TFilesPane() override;

  // Shows folder's files in the display mode showType; measure is the tree's measure.
  void ShowFolder(const TNode* folder, int32_t showType, int32_t measure);
  // Shows a discover list of entries below folder, sorted by column in order, with the
  // list's own columns (TFilesModel's from FirstListColumn) and, for links, their targets.
  void ShowList(const TNode* folder, std::vector<TFileRef> rows, int32_t showType, int32_t measure, int column,
                Qt::SortOrder order, const std::vector<int>& listColumns = {}, std::vector<std::string> targets = {});
  // Shows folders, top and folders below it, with their own entries, sorted by column.
  void ShowFolders(const TNode* top, const std::vector<const TNode*>& folders, int32_t showType, int32_t measure,
                   int column, Qt::SortOrder order);
  // The growth view: shows the changes of folder's files since a saved scan.
  void ShowChanges(const TNode* folder, std::vector<TFileChange> changes, int32_t showType);
  // Lets go of every row: the tree is about to change.
  void Clear();
  // While a list is held (a search's matches), ShowFolder and ShowChanges only note what
  // they would show; ShowList and Clear end the hold.
  void HoldList(bool on);
  bool ListHeld() const { return Held; }
  // "Largest below" a folder of at least AsideEntries entries is counted off the window's
  // thread, the list empty until it is done. The count stops before the tree changes
  // (StopCount) and starts again after (ResumeCount); RegisterReaders makes every change
  // of the tree in readers do that.
  void StopCount();
  void ResumeCount();
  void RegisterReaders(TTreeReaders& readers);
  bool Counting() const;
  void SetAsideEntries(int64_t entries) { AsideEntries = entries; }
  // Selects the row of the entry called name in folder, when it is listed.
  void SelectFile(const TNode* folder, std::string_view name);

  TFilesModel* Model() const { return Files; }
  QTreeView* View() const { return List; }
  QCheckBox* LargestSwitch() const { return Largest; }
  QMenu* ContextMenu() const { return Menu; }
  // The row the context menu and its commands act on, -1 for none.
  int CurrentRow() const;
  // The selected rows when row is one of them, else row alone.
  std::vector<int> RowsWith(int row) const;

  void OpenFile(int row);
  void ShowInFolder(int row);
  void CopyPath(int row);
  void Trash(int row);

 protected:
  // Enter, Ctrl+C and Del in the list run the context menu's items.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TFilesPaneHost Host;
  TFilesModel* Files = nullptr;
  QTreeView* List = nullptr;
  QCheckBox* Largest = nullptr;
  QMenu* Menu = nullptr;
  const TNode* Folder = nullptr;
  int32_t ShowType = 1;
  int32_t Measure = 1;
  bool Held = false;
  int64_t AsideEntries = 1000000;   // below this many the count takes a few milliseconds
  TAsideCount* Count = nullptr;     // of the largest below Folder, when they are to be listed

  void Refill();
  // What every list of files below folder starts with: a hold and a count end.
  void StartList(const TNode* folder, int32_t showType, int32_t measure);
  void StartCount();
  void EndCount();
  // Shows the list columns given and hides the others.
  void ShowListColumns(const std::vector<int>& columns);
  void Run(void (TFilesPane::*command)(int));
};

// Puts an absolute path on the clipboard as text quoted for a shell (TerminalQuoted) and as
// a file URL (text/uri-list) that keeps its exact bytes.
void CopyPathToClipboard(const std::string& desktopPath);

}  // namespace varnelok
