#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "core/Scan.h"
#include "ui/base/WindowLayout.h"
#include "ui/panes/TDuplicatesPane.h"
#include "ui/panes/TFilesPane.h"

class QAction;
class QDockWidget;
class QMainWindow;
class QSplitter;
class QTreeView;

namespace varnelok {

class TFolderModel;
class TPropertiesPane;
class TStatisticsPane;
class TTreemapPane;
struct TStatRow;

// What the panes get from the window. Non-owning: the window owns all of it.
struct TWindowPanesHost {
  QMainWindow* Window = nullptr;
  QTreeView* Tree = nullptr;       // the folder tree, which goes left of the panes
  TFolderModel* Model = nullptr;
  TFolderTree* Folders = nullptr;
  const TProgramState* State = nullptr;
  const TCollator* Collator = nullptr;
  TFilesPaneHost Files;
  // The folder whose files the files pane lists; null for none.
  std::function<TNode*()> CurrentFolder;
  // Selects a folder in the tree, from the treemap.
  std::function<void(TNode*)> SelectFolder;
  // In the growth view, the saved scan compared with; null otherwise.
  std::function<const TFolderTree*()> Compared;
  // Whether the tree is being written now, so panes wait.
  std::function<bool()> Busy;
  // The window's menu item called name.
  std::function<QAction*(const char* name)> Action;
  TDuplicatesPaneHost Duplicates;
  TFileSystem* Fs = nullptr;   // where broken links are looked for
  // Whether the tree is of this machine's disks, so that the statistics' disk tab may ask them.
  std::function<bool()> LocalTree;
  // Runs work on another thread while the window waits for it, still painting, with status
  // in the status bar; null: work runs here.
  std::function<void(const QString& status, const std::function<void()>& work)> RunAside;
};

// The panes around the tree and the window's layout: the tree alone until View turns a
// pane on. Each pane is a dock widget of the window (moved, tabbed, floated, closed by the
// user); first the treemap takes the full width under the tree, the files, duplicates and
// statistics panes are tabs beside it, and the properties a narrow panel at the side.
// Also the detail columns of the tree, and what the settings file keeps of it all.
class TWindowPanes : public QObject {
  Q_OBJECT
 public:
  // Makes a splitter holding host.Tree the window's central widget.
  TWindowPanes(TWindowPanesHost host, QObject* parent);

  QSplitter* Splitter() const { return MainSplitter; }
  // The dock that holds pane, or null.
  QDockWidget* DockOf(const QWidget* pane) const;
  // Places a dock widget of the window's own (made shown) among the tabs beside the tree.
  void AddTab(QDockWidget* dock);
  TFilesPane* Files() const { return FilesList; }
  TTreemapPane* Treemap() const { return Map; }
  // Null until View > Properties first shows it.
  TPropertiesPane* Properties() const { return Details; }
  // Null until View > Statistics first shows it.
  TStatisticsPane* Statistics() const { return Stats; }
  // Null until the first duplicate search has shown its groups.
  TDuplicatesPane* Duplicates() const { return Dupes; }

  // The View menu's items.
  void ViewFiles(bool on);
  void ViewDetails(bool on);
  void ViewTreemap(bool on);
  void ViewProperties(bool on);
  void ViewStatistics(bool on);
  // The Discover menu's lists of files below the current folder, in the files pane, which
  // it turns on.
  enum class TDiscover { Largest, Newest, Oldest, HardLinked, BrokenLinks, Sparse, MostEntries };
  void Discover(TDiscover list);
  // Below a folder of at least this many entries a list is made off the window's thread.
  void SetDiscoverAsideEntries(int64_t entries) { DiscoverAsideEntries = entries; }
  // Lists the files below top that a row of the statistics counts, in the files pane.
  void ListStatRow(const TNode* top, const TStatRow& row);
  // Lists folders below top in the files pane, by name, turning it on.
  void ListFolders(const TNode* top, const std::vector<const TNode*>& folders);
  // Shows the folder at the tree's cursor in the treemap, turning the treemap on.
  void ShowInTreemap(TNode* node);
  // Shows what a duplicate search below top found in its pane, and the tree's copies column.
  void ShowDuplicates(std::shared_ptr<const TDuplicateResult> result, const TNode* top);

  // The layout as it would be stored now.
  TWindowLayout Layout() const;
  // Turns on the panes of layout, gives the window its place and the docks theirs.
  void ApplyLayout(const TWindowLayout& layout);

  // The window's signals, passed on to the panes.
  void TreeClearing();
  void TreeChanged();
  void FolderChanged(TNode* node);

 private:
  // Where a dock goes when first shown.
  enum class TPlace { Bottom, Tabs, Side };
  struct TDock {
    QWidget* Pane;
    QDockWidget* Dock;
    TPlace Place;
    const char* Action;   // its View menu item, or null
    bool Placed = false;  // in the window's dock areas (or floating)
  };

  TWindowPanesHost Host;
  QSplitter* MainSplitter = nullptr;
  std::vector<TDock> Docks;
  TFilesPane* FilesList = nullptr;
  TTreemapPane* Map = nullptr;
  TDuplicatesPane* Dupes = nullptr;
  TPropertiesPane* Details = nullptr;
  TStatisticsPane* Stats = nullptr;
  int64_t DiscoverAsideEntries = 1000000;

  void BuildTreemap();
  // Puts pane in a dock of the window, hidden.
  void MakeDock(QWidget* pane, const QString& title, const char* name, TPlace place, const char* action);
  TDock* Find(const QWidget* pane);
  // Keeps the View menu's item and the pane as the user shows or closes dock.
  void Follow(QDockWidget* dock);
  // The first shown dock placed at place, other than except; null for none.
  QDockWidget* Shown(TPlace place, const QDockWidget* except) const;
  void ShowPane(QWidget* pane, bool on);
  void Place(TDock& dock);
  // Widens or heightens the window, within the screen, for a dock that is alone in its area.
  void MakeRoom(const TDock& dock);
  // Gives the docks of the first arrangement at the right their widths, or at the bottom
  // the treemap its height.
  void FitDocks(TPlace place);
  void FillFiles();
  void FillProperties();
  void FillStatistics();
  // Turns the files pane on for a list, whatever it showed.
  void ShowFilesPane();
};

}  // namespace varnelok
