#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Scan.h"
#include "platform/IcuCollator.h"
#include "ui/main/MainFormParts.h"
#include "ui/main/MainFormServices.h"
#include "ui/tree/TFolderModel.h"
#include "ui/main/TKeptLayout.h"

class QLabel;
class QMenu;
class QTreeView;

namespace varnelok {

struct TActionHost;
class TAboutBox;
class TDiskCommands;
class TFilesPane;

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
  void ScanOptionsClick(QAction& sender);

  // A saved scan to show at start, in place of a directory to scan.
  void SetStartScan(std::string path) { StartScan = std::move(path); }
  // The tree shown came from a saved scan: Update walks its directory as it is now.
  bool ShowsSavedScan() const;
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
  // The bar above the tree that counts the folders that could not be read.
  void AddUnreadableBar();
  // The status bar and its two panels.
  void BuildStatusBar();
  // When the Details' freed column asks for the extent pass.
  void WireFreedColumn();
  // Expanding the folders below one, in steps (the "*" key).
  bool ExpandingAll() const;

  const std::string& Directory() const { return DirectoryPath; }
  const TProgramState& State() const { return ProgramState; }
  bool IsScanning() const;
  QTreeView* Tree() const { return TreeView; }
  TFolderModel* Model() const { return FolderModel; }
  QMenu* PopupMenu() const { return Popup; }
  TFilesPane* FilesPane() const;
  TFolderTree& FolderTree() { return Folders; }
  // The folder the tree's cursor is on, or the root when it is on none; null when empty.
  TNode* CurrentFolder() const;
  // Selects node in the tree, expanding its ancestors and scrolling to it.
  void SelectFolder(TNode* node);
  // A path as the desktop gets it: relative paths are made absolute against the folder
  // the program started in.
  std::string DesktopPath(const std::string& path) const;
  // The parts that run the window's work and act on the tree.
  TScanRunner& Runner() const { return *Parts.Runner; }
  TSavedScans& SavedScans() const { return *Parts.SavedScans; }
  TFileActions& FileActions() const { return *Parts.FileActions; }
  TCleanups& Cleanups() const { return *Parts.Cleanups; }
  TRemoteFolders& RemoteFolders() const { return *Parts.RemoteFolders; }
  TDuplicateFinder& Duplicates() const { return *Parts.Duplicates; }
  THistoryActions& History() const { return *Parts.History; }
  TWindowPanes& Panes() const { return *Parts.Panes; }
  TFindAction& Find() const { return *Parts.Find; }
  TStartPlaces& StartPlaces() const { return *Parts.StartPlaces; }
  TFolderMenu& FolderMenu() const { return *Parts.FolderMenu; }
  TNavigation& Navigation() const { return *Parts.Navigation; }
  TMainToolBar& ToolBar() const { return *Parts.ToolBar; }
  const TSettingsStore& SettingsFile() const { return *RegFile; }
  QAction* Action(const char* name) const;
  QString StatusText(int panel) const;

  // Runs a command; an error that escapes it ends the command and shows the error box,
  // and the program goes on.
  void RunCommand(const std::function<void()>& command);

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
  TMainFormServices Services;
  std::unique_ptr<TSettingsStore> RegFile;
  std::unique_ptr<TShellLauncher> PaneLauncher;   // the files pane's: refuses a root not known
  TProgramState ProgramState;
  TFolderTree Folders;
  TIcuCollator Collator;
  TFolderModel* FolderModel = nullptr;
  QTreeView* TreeView = nullptr;
  QLabel* Panels[2] = {nullptr, nullptr};
  std::string StartFolder;       // the working folder at start
  bool ScanStored = false;       // the settings file had a [Scan] section, or the options changed
  QMenu* Popup = nullptr;
  TAboutBox* AboutBox = nullptr;
  class TExpandAll* ExpandJob = nullptr;
  class TTreeColumns* Columns = nullptr;   // the detail columns' figures and the header's order
  bool Closed = false;
  bool Painted = false;
  std::string StartScan;                 // a saved scan to show at start
  TMainFormParts Parts;
  TKeptLayout Layout;
  std::unique_ptr<TDiskCommands> Disk;   // what may act on this machine's disk

  void BuildActions();
  void BuildPanes();
  // What an action gets from the window.
  TActionHost ActionHost();
};

}  // namespace varnelok
