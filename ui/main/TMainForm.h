#pragma once

#include <QMainWindow>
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

class QActionGroup;
class QLabel;
class QMenu;
class QHelpEvent;
class QSplitter;
class QTreeView;

namespace varnelok {

struct TActionHost;
class TAboutBox;
class TFileActions;
class TSavedScans;
class TScanRunner;
class TFilesPane;
class TTreemapPane;

// Descriptors a scan in the window leaves to Qt, the desktop and the settings file.
constexpr int WindowSpareDescriptors = 16;

// What the main window needs from outside, so tests can hand in their own.
struct TMainFormServices {
  std::unique_ptr<TFileSystem> Fs = std::make_unique<TLinuxFileSystem>(WindowSpareDescriptors);
  std::unique_ptr<TFolderChooser> Chooser = std::make_unique<TDesktopFolderChooser>();
  std::unique_ptr<TShellLauncher> Launcher = std::make_unique<TDesktopLauncher>();
  std::unique_ptr<TSettingsStore> Settings;   // null: the user's settings file
  int Threads = 0;
  int64_t TimeoutMs = 30000;   // see TScanOptions::TimeoutMs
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
  // Expands the folder at index and the folders below it, in steps (the "*" key).
  void ExpandAll(const QModelIndex& index);
  bool ExpandingAll() const;

  const std::string& Directory() const { return DirectoryPath; }
  const std::string& SelectedPath() const { return SelectedPathText; }
  const TProgramState& State() const { return ProgramState; }
  bool PopupArmed() const { return AutoPopup; }
  bool IsScanning() const;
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
  // The parts that run the window's work and act on the tree.
  TScanRunner& Runner() const { return *ScanRunner; }
  TSavedScans& SavedScans() const { return *Scans; }
  TFileActions& FileActions() const { return *FileWork; }
  QAction* Action(const char* name) const;
  QString StatusText(int panel) const;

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
  bool ScanStored = false;       // the settings file had a [Scan] section, or the options changed
  TWindowLayout PendingSplitters;
  QMenu* Popup = nullptr;
  TAboutBox* AboutBox = nullptr;
  class TExpandAll* ExpandJob = nullptr;
  bool AutoPopup = false;
  bool Closed = false;
  bool Painted = false;
  std::string StartScan;                 // a saved scan to show at start
  TScanRunner* ScanRunner = nullptr;
  TSavedScans* Scans = nullptr;
  TFileActions* FileWork = nullptr;

  void BuildActions();
  // What an action gets from the window.
  TActionHost ActionHost();
  // The error box when the scanned directory itself could not be read.
  void ReportUnreadableRoot();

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
