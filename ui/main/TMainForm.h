#pragma once

#include <QMainWindow>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Scan.h"
#include "platform/IcuCollator.h"
#include "platform/LinuxFileSystem.h"
#include "ui/main/Desktop.h"
#include "ui/main/Settings.h"
#include "ui/main/TFolderModel.h"
#include "ui/main/ScanSettings.h"
#include "ui/main/WindowLayout.h"
#include "core/LargestFiles.h"
#include "core/snapshot/Snapshot.h"
#include "platform/GlobExcluder.h"

class QActionGroup;
class QLabel;
class QMenu;
class QHelpEvent;
class QSplitter;
class QTreeView;

namespace varnelok {

class TAboutBox;
class TFilesPane;
class TTreemapPane;

// One row of the menu table: the menu it sits in, its name, caption, shortcut, Tag,
// radio group (0 for none, CheckableItem for a check box of its own) and handler. A null
// caption is a separator.
constexpr int CheckableItem = -1;
struct TMenuRow {
  const char* Menu;
  const char* MenuCaption;
  const char* Name;
  const char* Caption;
  const char* Shortcut;
  int Tag;
  int Group;
  void (*Handler)(class TMainForm&, QAction&);
};
const std::vector<TMenuRow>& MainMenuTable();
const std::vector<TMenuRow>& PopupMenuTable();

// Descriptors a scan in the window leaves to Qt, the desktop and the settings file.
constexpr int WindowSpareDescriptors = 16;

// What the main window needs from outside, so tests can hand in their own.
struct TMainFormServices {
  std::unique_ptr<TFileSystem> Fs = std::make_unique<TLinuxFileSystem>(WindowSpareDescriptors);
  std::unique_ptr<TFolderChooser> Chooser = std::make_unique<TDesktopFolderChooser>();
  std::unique_ptr<TShellLauncher> Launcher = std::make_unique<TDesktopLauncher>();
  std::unique_ptr<TSettingsStore> Settings;   // null: the user's settings file
  int Threads = 0;
  std::unique_ptr<TScanFileChooser> ScanFiles = std::make_unique<TDesktopScanFileChooser>();
};

// The main window: the folder tree, the status bar, the menus and the context menu.
class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  // commandLine: the directory named on the command line, empty when none.
  explicit TMainForm(std::string commandLine, TMainFormServices services = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  void SetAboutBox(TAboutBox* box) { AboutBox = box; }

  // Commands, named after the first menu item that uses them.
  void FileOpen();
  void Update1Click();
  void FileExit();
  void About();
  void Sort1Click(QAction& sender);
  void Show1Click(QAction& sender);
  void openClick(QAction& sender);
  void RefreshClick(QAction& sender);
  void CopyPathClick(QAction& sender);
  void TrashClick(QAction& sender);
  void ScanOptionsClick(QAction& sender);
  void ViewFilesClick(QAction& sender);
  void ViewDetailsClick(QAction& sender);
  void ViewTreemapClick(QAction& sender);
  void ShowInTreemapClick(QAction& sender);
  void SaveScanClick(QAction& sender);
  void OpenScanClick(QAction& sender);
  void CompareScanClick(QAction& sender);

  // Saved scans. Each reads or writes on another thread while the window paints, and ends
  // in the error box when it fails, leaving the tree shown as it was.
  // Shows the saved scan at path in place of the tree shown.
  void OpenScan(const std::string& path);
  // Writes the tree shown to path, in full or not at all.
  void SaveScan(const std::string& path);
  // Shows what grew in the tree shown since the saved scan at path.
  void CompareWithScan(const std::string& path);
  // A saved scan to show at start, in place of a directory to scan.
  void SetStartScan(std::string path) { StartScan = std::move(path); }
  // The tree shown came from a saved scan: Update walks its directory as it is now.
  bool ShowsSavedScan() const { return OpenedScan; }
  bool ShowsGrowth() const;

  // Events.
  void FormCreate();
  void FormPaint();
  void FormClose();
  void TreeExpanding(const QModelIndex& index);
  // A mouse button was released over the tree at pos, in viewport coordinates.
  void TreeMouseUp(Qt::MouseButton button, const QPoint& pos);

  // Runs a scan of Directory.
  void ScanDirectory();
  // Expands the folder at index and the folders below it, in steps (the "*" key).
  void ExpandAll(const QModelIndex& index);
  bool ExpandingAll() const;

  const std::string& Directory() const { return DirectoryPath; }
  const std::string& SelectedPath() const { return SelectedPathText; }
  const TProgramState& State() const { return ProgramState; }
  bool PopupArmed() const { return AutoPopup; }
  bool IsScanning() const { return Scanning; }
  QTreeView* Tree() const { return TreeView; }
  TFolderModel* Model() const { return FolderModel; }
  QMenu* PopupMenu() const { return Popup; }
  QSplitter* Splitter() const { return MainSplitter; }
  QSplitter* RightSplitter() const { return RightSide; }
  TFilesPane* FilesPane() const { return Files; }
  TTreemapPane* TreemapPane() const { return Treemap; }
  TFolderTree& FolderTree() { return Folders; }
  // The folder the tree's cursor is on, or the root when it is on none; null when empty.
  TNode* CurrentFolder() const;
  // Selects node in the tree, expanding its ancestors and scrolling to it.
  void SelectFolder(TNode* node);
  // A path as the desktop gets it: relative paths are made absolute against the folder
  // the program started in.
  std::string DesktopPath(const std::string& path) const;
  // The layout as it would be stored now.
  TWindowLayout Layout() const;
  // The folder the context menu acts on: the one last right-clicked.
  TNode* SelectedFolder() const { return SelectedNode; }
  // What the scans leave out or count once, from the scan options.
  TScanFilter ScanFilter() const;
  const TScanSettings& ScanOptions() const { return ScanSettings; }
  void SetScanOptions(const TScanSettings& settings);
  // Whether node may go to the trash: not the root, not a mount point.
  static bool CanTrash(const TNode& node);
  // Asks, then moves a file of the store to the trash and takes it out of the tree.
  void TrashFile(const TFileRef& ref);
  QAction* Action(const char* name) const;
  QString StatusText(int panel) const;

  // What a scan writes besides the tree, shown in this window.
  std::unique_ptr<TScanOutput> WindowOutput();

  // Runs a command; an error that escapes it ends the command and shows the error box,
  // and the program goes on.
  void RunCommand(const std::function<void()>& command);

  // The standard error box: the text, ".", caption "Varnelok", a stop icon and OK.
  static void ShowError(QWidget* owner, const QString& text);

 signals:
  // The tree is about to be emptied or rewritten: views must let go of its nodes now.
  void TreeClearing();
  // Something changed the tree or its labels: a scan, an order, a measure.
  void TreeChanged();
  // The tree's cursor moved to another folder (null: none).
  void CurrentFolderChanged(TNode* node);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string CommandLineDirectory;
  std::string DirectoryPath;
  std::string SelectedPathText;
  TMainFormServices Services;
  std::unique_ptr<TSettingsStore> RegFile;
  TProgramState ProgramState;
  TFolderTree Folders;
  TIcuCollator Collator;
  TFolderModel* FolderModel = nullptr;
  QTreeView* TreeView = nullptr;
  QLabel* Panels[2] = {nullptr, nullptr};
  QSplitter* MainSplitter = nullptr;
  QSplitter* RightSide = nullptr;
  TFilesPane* Files = nullptr;
  TTreemapPane* Treemap = nullptr;
  std::string StartFolder;       // the working folder at start
  QRect FirstGeometry;           // the window's place before any stored layout
  bool LayoutStored = false;     // the settings file had a [Window] section
  TNode* SelectedNode = nullptr; // the folder last right-clicked
  TScanSettings ScanSettings;
  bool ScanStored = false;       // the settings file had a [Scan] section, or the options changed
  std::unique_ptr<TGlobExcluder> Excluder;
  TWindowLayout PendingSplitters;
  QMenu* Popup = nullptr;
  TAboutBox* AboutBox = nullptr;
  class TExpandAll* ExpandJob = nullptr;
  bool AutoPopup = false;
  bool Scanning = false;
  bool CloseAfterScan = false;
  bool Closed = false;
  bool Painted = false;
  TScanProgress* Progress = nullptr;
  std::string StartScan;                 // a saved scan to show at start
  bool OpenedScan = false;               // the tree shown came from a saved scan
  std::unique_ptr<TFolderTree> SavedScan;   // in the growth view: the saved scan compared with
  int64_t SavedTime = 0;                 // ...and when it was taken
  TSnapshotInfo ShownInfo;               // when the tree shown was taken, for saving it
  std::atomic<bool>* AsideAbort = nullptr;  // stops the work RunAside runs
  // Input that arrived during a scan, delivered when it has ended.
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> HeldInput;

  void DeliverHeldInput();
  // The error box when the scanned directory itself could not be read.
  void ReportUnreadableRoot();
  // Runs walk with the window painting and the running count shown from shownBase on,
  // holding input until it returns.
  void RunWalk(int64_t shownBase, const std::function<void(TScanEnv&, TScanOptions&)>& walk);
  // After a walk: closes the window when that was asked for, else delivers held input.
  void EndWalk();
  // Runs work on another thread while the window paints with status panel 0 showing
  // status and panel 1 the entries done so far, input held as during a scan; the panels
  // get their texts back at the end.
  void RunAside(const QString& status, TReadProgress& progress, const std::function<void()>& work);
  // Ends the growth view, labelling every folder with its total again.
  void LeaveGrowthView();
  // A saved scan shown in another measure: the totals made anew from its files.
  void Remeasure(int32_t showType);
  // Starts the tree view over on the tree, as after a scan: rows made anew, root expanded.
  void ResetView(const std::function<void()>& change);
  bool ConfirmTrash(const std::string& path, int64_t size, int64_t entries);

  void BuildMenus();
  void BuildPanes();
  void BuildTreemapPane();
  void ApplyLayout(const TWindowLayout& layout);
  void ShowPane(QWidget* pane, bool on);
  void ShowDetails(bool on);
  void FillFilesPane();
  void CheckItem(const char* prefix, int tag);
  void ShowPopup(const QPoint& global);
  void ShowFolderTip(QHelpEvent* event);
};

}  // namespace varnelok
