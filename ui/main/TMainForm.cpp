/*
 * Builds the main window, wires its parts together and carries out the menu commands. A command
 * that shows a folder puts its path in DirectoryPath and calls ScanDirectory, which has the runner
 * walk it into Folders. TreeClearing goes out before nodes disappear and TreeChanged once the tree
 * can be read again; the panes, columns, navigation and start screen follow these two signals.
 * Settings are read at the end of construction and written once at close. Many callbacks look up
 * Parts or Disk only when called, because they are set up before those objects exist.
 */
#include "ui/main/TMainForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <exception>
#include <stdexcept>
#include <vector>
#include <unistd.h>

#include "core/Paths.h"
#include "core/TextReport.h"
#include "platform/RemoteCommand.h"
#include "ui/About/TAboutBox.h"
#include "ui/base/BytesText.h"
#include "ui/base/ErrorBox.h"
#include "ui/base/Resources.h"
#include "ui/actions/TCleanups.h"
#include "ui/actions/TDiskCommands.h"
#include "ui/actions/TDuplicateFinder.h"
#include "ui/actions/TFileActions.h"
#include "ui/actions/TNavigation.h"
#include "ui/main/TMainToolBar.h"
#include "ui/actions/TFolderMenu.h"
#include "ui/actions/THistoryActions.h"
#include "ui/actions/TRemoteFolders.h"
#include "ui/actions/TSavedScans.h"
#include "ui/actions/TScanRunner.h"
#include "ui/actions/TStartPlaces.h"
#include "ui/main/MainCleanups.h"
#include "ui/main/MainFind.h"
#include "ui/main/MainMenus.h"
#include "ui/main/ScanErrors.h"
#include "ui/base/ScanSettings.h"
#include "ui/tree/TExpandAll.h"
#include "ui/tree/TTreeColumns.h"
#include "ui/tree/TFolderView.h"
#include "ui/main/TReclaimTint.h"
#include "ui/main/TScanMenus.h"
#include "ui/main/TScanOptionsDialog.h"
#include "ui/main/TWindowOutput.h"
#include "ui/tree/TreePlace.h"
#include "ui/tree/TUnreadableBar.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TWindowPanes.h"

namespace varnelok {

// The order of construction matters: the view needs the model, BuildPanes needs both, BuildActions
// connects to the panes, to ExpandJob and to the status panels, and the folder menu copies
// pointers to the file and remote actions.
TMainForm::TMainForm(std::string commandLine, TMainFormServices services, QWidget* parent)
    : QMainWindow(parent), CommandLineDirectory(std::move(commandLine)), Services(std::move(services)) {
  InitResources();
  setObjectName("MainForm");
  setWindowTitle("Varnelo2");
  setWindowIcon(QIcon(":/icons/varnelok.svg"));
  resize(313, 409);
  move(197, 114);

  FolderModel = new TFolderModel(Folders, this);
  FolderModel->SetErrorText([this](int err) {
    // A saved scan marks what could not be read, but keeps no reason.
    return ShowsSavedScan() ? tr("the saved scan does not say why").toStdString() : Services.Fs->ErrorText(err);
  });
  // Every change of the tree's contents begins in the model, which tells the window here.
  connect(FolderModel, &TFolderModel::TreeChanging, this, &TMainForm::TreeClearing);
  TreeView = new TFolderView(*FolderModel, this);
  // Both are watched because key presses arrive at the view itself, while mouse releases arrive at
  // its viewport.
  TreeView->installEventFilter(this);
  TreeView->viewport()->installEventFilter(this);
  connect(TreeView, &QTreeView::expanded, this, [this](const QModelIndex& index) { TreeExpanding(index); });
  connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { emit CurrentFolderChanged(TFolderModel::NodeOf(current)); });
  // Has to come before BuildActions, which connects the duplicate finder to Parts.Panes.
  BuildPanes();
  TStartPlacesHost places;
  places.Window = this;
  places.View = TreeView;
  places.Tree = &Folders;
  places.Model = FolderModel;
  places.Mounts = Services.Mounts;
  // This may be asked before BuildActions has made the runner, and IsScanning would dereference a
  // null pointer then.
  places.Busy = [this] { return Parts.Runner != nullptr && IsScanning(); };
  places.Scan = [this](const std::string& path) {
    RunCommand([&] {
      // The test comes before the assignment, so during a scan DirectoryPath goes on naming the
      // folder being walked.
      if (IsScanning() || path.empty()) return;
      DirectoryPath = path;
      ScanDirectory();
    });
  };
  Parts.StartPlaces = new TStartPlaces(std::move(places), this);
  connect(this, &TMainForm::TreeClearing, Parts.StartPlaces, &TStartPlaces::HideStartScreen);
  connect(this, &TMainForm::TreeChanged, Parts.StartPlaces, &TStartPlaces::ShowStartScreen);
  // Created before BuildActions, which connects the duplicate finder's start to its Cancel.
  ExpandJob = new TExpandAll(*TreeView, *FolderModel, this);
  connect(this, &TMainForm::TreeClearing, ExpandJob, &TExpandAll::Cancel);
  Columns = new TTreeColumns(*TreeView, *FolderModel, Folders, [this] { return ProgramState.SortType; }, Collator, this);
  connect(this, &TMainForm::TreeClearing, Columns, &TTreeColumns::TreeClearing);
  connect(this, &TMainForm::TreeChanged, Columns, &TTreeColumns::TreeChanged);
  Columns->SetBusy([this] { return IsScanning(); });

  // Comes before BuildActions, because the runner is handed the two labels made here.
  BuildStatusBar();
  BuildActions();
  Parts.Find = AddFindAction(*this);
  Popup = BuildMenus(*this);
  // Looks actions up by name and skips those it does not find, so it must follow the code that
  // creates them.
  WireFreedColumn();
  TFolderMenuHost menu;
  menu.View = TreeView;
  menu.Popup = Popup;
  menu.Files = Parts.FileActions;
  menu.Remote = Parts.RemoteFolders;
  menu.Action = [this](const char* name) { return Action(name); };
  menu.DesktopPath = [this](const std::string& path) { return DesktopPath(path); };
  menu.ExpandingAll = [this] { return ExpandJob->Running(); };
  Parts.FolderMenu = new TFolderMenu(std::move(menu), this);
  Parts.StartPlaces->AddRecentMenu();
  Parts.Navigation = new TNavigation(ActionHost(), *ExpandJob, this);
  connect(this, &TMainForm::TreeClearing, Parts.Navigation, &TNavigation::TreeClearing);
  connect(this, &TMainForm::TreeChanged, Parts.Navigation, &TNavigation::TreeChanged);
  AddCleanupMenus(*this);
  Parts.ToolBar = new TMainToolBar(*this, [this](const char* name) { return Action(name); });
  // The check mark of the daily record follows the folder shown.
  connect(findChild<QMenu*>("FileMenu"), &QMenu::aboutToShow, this,
          [this] { Action("RecordHistoryItem")->setChecked(Parts.History->Recorded()); });
  // Stop Scan is in the File menu only while a scan runs (TScanMenus).
  if (QAction* stop = Action("StopScanItem")) {
    // Taking the action out of the menu does not delete it or change its parent, so Action still
    // finds it by name when a scan starts.
    if (auto* file = qobject_cast<QMenu*>(stop->parent())) file->removeAction(stop);
  }
  // Runs through RunCommand so that an exception from reading the settings ends in an error box
  // and does not leave the constructor.
  RunCommand([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
  // The views outlive the tree's nodes (children go after members): let go of them first.
  emit TreeClearing();
  FolderModel->ScanStarting();
}

// Makes a fresh bundle of pointers on each call. The pointers are copied as they are at that
// moment, so an action that needs the runner must get its host after Parts.Runner is set; the
// callbacks look at the window when they are called.
TActionHost TMainForm::ActionHost() {
  TActionHost host;
  host.Window = this;
  host.Tree = &Folders;
  host.Model = FolderModel;
  host.View = TreeView;
  host.State = &ProgramState;
  host.Fs = Services.Fs.get();
  host.Collator = &Collator;
  host.Runner = Parts.Runner;
  host.Output = [this]() -> std::unique_ptr<TScanOutput> {
    return std::make_unique<TWindowOutput>(*this, Panels, *FolderModel, *TreeView);
  };
  host.ShowError = [this](const QString& text) { ShowErrorBox(this, text); };
  host.DesktopPath = [this](const std::string& path) { return DesktopPath(path); };
  return host;
}

void TMainForm::WireFreedColumn() {
  // The extent pass reads this machine's disk: not for a saved scan or a remote folder.
  Columns->SetFreedWanted([this] {
    // The figures are wanted in two cases: the tree itself measures freed space, or the freed
    // column is on and the header is visible.
    return !ShowsSavedScan() && Parts.RemoteFolders != nullptr && !Parts.RemoteFolders->Shows() &&
           (ProgramState.ShowType == ShowFreed || (FolderModel->ShowsFreedColumn() && !TreeView->isHeaderHidden()));
  });
  // A saved scan that carries the figures gives them in place of the pass.
  Columns->SetSavedFreed([this] { return Parts.SavedScans->SavedFreed(); });
  // Showing the freed column asks for the figures of the tree already there.
  for (const char* item : {"ViewDetails", "ViewFreed"}) {
    if (QAction* action = Action(item))
      connect(action, &QAction::toggled, Columns, [this](bool on) { if (on) Columns->StartFreed(); }, Qt::QueuedConnection);
  }
}

void TMainForm::BuildStatusBar() {
  QStatusBar* bar = new QStatusBar(this);
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(true);
  Panels[0] = new QLabel("Free Space:", bar);
  Panels[0]->setFixedWidth(150);
  Panels[1] = new QLabel("0 Objects", bar);
  bar->addWidget(Panels[0]);
  bar->addWidget(Panels[1], 1);
  setStatusBar(bar);
}

// Creates the working parts in order of need: the runner first, since every later ActionHost
// copies its pointer, then the saved scans, which most of the others take by reference, then the
// file actions for the duplicate finder and the cleanups.
void TMainForm::BuildActions() {
  TScanRunnerHost runner;
  runner.Tree = &Folders;
  runner.Fs = Services.Fs.get();
  runner.State = &ProgramState;
  runner.Panels[0] = Panels[0];
  runner.Panels[1] = Panels[1];
  runner.Bar = statusBar();
  // Only the output factory is taken from this host; its Runner field is of no use yet, as the
  // runner is made a few lines below.
  runner.Output = ActionHost().Output;
  runner.Threads = Services.Threads;
  runner.TimeoutMs = Services.TimeoutMs;
  runner.Readers = &FolderModel->Readers();
  Parts.Runner = new TScanRunner(std::move(runner), this);
  connect(Parts.Runner, &TScanRunner::Starting, this, [this] {
    ExpandJob->Cancel();   // its steps would reorder folders the walk may read
    Parts.FolderMenu->SetAutoPopup(false);
  });
  // The model leaves its scanning state before TreeChanged goes out, so that listeners find a tree
  // they may read. The signal is sent even if the model was no longer scanning.
  connect(Parts.Runner, &TScanRunner::WalkEnded, this, [this] {
    if (FolderModel->Scanning()) FolderModel->ScanEnded();
    emit TreeChanged();
  });
  // The second half of a close put off by closeEvent: the runner asks again once it can let the
  // window go.
  connect(Parts.Runner, &TScanRunner::CloseWanted, this, &QWidget::close);

  Parts.SavedScans = new TSavedScans(ActionHost(), *Services.ScanFiles, [this] { return DirectoryPath; }, this);
  Parts.SavedScans->SetRescan([this] {
    ScanDirectory();
    // True only if the rescan left a usable tree: the window is not closing, there is a root, and
    // the model is out of its scanning state.
    return !Parts.Runner->Closing() && !Folders.Empty() && !FolderModel->Scanning();
  });
  connect(Parts.SavedScans, &TSavedScans::Opened, this, [this](const std::string& directory) {
    DirectoryPath = directory;
    Parts.FolderMenu->Forget(Parts.FolderMenu->Selected());
    Disk->Show();
  });
  connect(Parts.SavedScans, &TSavedScans::GrowthShown, this, [this] {
    // setChecked emits toggled but not triggered, so the pane is also shown by the direct call
    // below.
    Action("ViewFiles")->setChecked(true);
    Parts.Panes->ViewFiles(true);
  });
  Parts.FileActions = new TFileActions(ActionHost(), *Parts.SavedScans, this);
  connect(Parts.FileActions, &TFileActions::FolderRemoving, this,
          [this](const TNode* node) { Parts.FolderMenu->Forget(node); });
  Parts.Duplicates = new TDuplicateFinder(ActionHost(), *Parts.FileActions, Services.Threads, this);
  connect(Parts.Duplicates, &TDuplicateFinder::Found, Parts.Panes, &TWindowPanes::ShowDuplicates);
  connect(Parts.Duplicates, &TDuplicateFinder::Starting, ExpandJob, &TExpandAll::Cancel);
  Parts.History = new THistoryActions(ActionHost(), *Parts.SavedScans, *Services.Timer, [this] { return DirectoryPath; },
                                    [this] { return Folders.Empty() ? nullptr : CurrentFolder(); }, this);
  Parts.Cleanups = new TCleanups(ActionHost(), *Parts.FileActions, this);
  // Disk is created just below; the callback reads it only when a cleanup asks.
  Parts.Cleanups->DiskRefusal = [this] { return Disk->Refusal(); };
  Parts.RemoteFolders = new TRemoteFolders(ActionHost(), *Parts.SavedScans, this);
  Disk = std::make_unique<TDiskCommands>(*Parts.SavedScans, *Parts.RemoteFolders,
                                         [this](const char* name) { return Action(name); });
  Disk->NothingShown = [this] { return DirectoryPath.empty() && Folders.Empty() && !FolderModel->Scanning(); };
  // Qt calls slots in the order they were connected, so this runs after the handler above has
  // ended the model's scan and announced the tree.
  connect(Parts.Runner, &TScanRunner::WalkEnded, this, [this] { Disk->Show(); });
  connect(Parts.SavedScans, &TSavedScans::Opened, Parts.RemoteFolders, &TRemoteFolders::Leave);
  // The signals shared by these actions are wired in one place. A new TWindowAction that changes
  // the tree must be added to this list, or the panes and columns will not hear of its changes.
  for (TWindowAction* action : std::initializer_list<TWindowAction*>{Parts.SavedScans, Parts.FileActions, Parts.Duplicates,
                                                                     Parts.History, Parts.Cleanups, Parts.RemoteFolders}) {
    connect(action, &TWindowAction::TreeChanged, this, &TMainForm::TreeChanged);
    connect(action, &TWindowAction::CaptionChanged, this, &QWidget::setWindowTitle);
  }
}

// Runs before the runner, the file actions and Disk exist. The host therefore gets lambdas that
// look them up on use; copying those pointers here would store them too early.
void TMainForm::BuildPanes() {
  // With a null buffer getcwd allocates the result, which is why it is released with free. If it
  // fails, StartFolder stays empty and DesktopPath returns relative paths unchanged.
  if (char* cwd = getcwd(nullptr, 0)) {
    StartFolder = cwd;
    free(cwd);
  }
  TWindowPanesHost host;
  host.Window = this;
  host.Tree = TreeView;
  host.Model = FolderModel;
  host.Folders = &Folders;
  host.State = &ProgramState;
  host.Collator = &Collator;
  // The cast gives null for any other kind of launcher, which then simply gets no failure
  // callback.
  if (auto* desktop = dynamic_cast<TDesktopLauncher*>(Services.Launcher.get())) {
    desktop->Failed = [this](const QString& text) { ShowErrorBox(this, text); };
  }
  // The panes get this wrapper and not the plain launcher, so that Disk's refusal is asked for the
  // files they open. openClick uses the plain launcher and makes the same check itself.
  PaneLauncher = std::make_unique<TGuardedLauncher>(*Services.Launcher, [this] { return Disk->Refusal(); });
  host.Files.Launcher = PaneLauncher.get();
  host.Files.RunCommand = [this](const std::function<void()>& command) { RunCommand(command); };
  host.Files.DesktopPath = [this](const std::string& path) { return DesktopPath(path); };
  host.Files.TrashFile = [this](const TFileRef& ref) { Parts.FileActions->TrashFile(ref); };
  host.Files.TrashFiles = [this](const std::vector<TFileRef>& refs) { Parts.FileActions->TrashFiles(refs); };
  host.Files.TrashFolders = [this](const std::vector<TNode*>& nodes) { Parts.FileActions->TrashFolders(nodes); };
  host.Files.DiskRefusal = [this] { return Disk->Refusal(); };
  host.CurrentFolder = [this] { return CurrentFolder(); };
  host.SelectFolder = [this](TNode* node) { SelectFolder(node); };
  host.Compared = [this] { return Parts.SavedScans->Compared(); };
  host.Busy = [this] { return IsScanning(); };
  host.LocalTree = [this] { return !ShowsSavedScan() && !Parts.RemoteFolders->Shows(); };
  host.Action = [this](const char* name) { return Action(name); };
  host.Fs = Services.Fs.get();
  host.RunAside = [this](const QString& status, const std::function<void()>& work) {
    TReadProgress progress;
    Parts.Runner->RunAside(status, progress, work);   // ends the command itself when work throws
    // Reached only when the work has returned normally.
    Parts.Runner->End();
  };
  host.Duplicates.RunCommand = host.Files.RunCommand;
  host.Duplicates.TrashCopies = [this](const std::vector<TCopyToRemove>& copies,
                                       const std::shared_ptr<const TDuplicateResult>& shown,
                                       const TNode* top) { Parts.Duplicates->TrashCopies(copies, shown, top); };
  host.Duplicates.ErrorText = [this](int err) { return Services.Fs->ErrorText(err); };
  Parts.Panes = new TWindowPanes(std::move(host), this);
  connect(this, &TMainForm::TreeClearing, Parts.Panes, &TWindowPanes::TreeClearing);
  connect(this, &TMainForm::TreeClearing, this, [this] {
    if (!IsScanning()) return;   // a refresh or a trash keeps the node it acts on
    Parts.FolderMenu->Forget(Parts.FolderMenu->Selected());
  });
  connect(this, &TMainForm::TreeChanged, Parts.Panes, &TWindowPanes::TreeChanged);
  connect(this, &TMainForm::CurrentFolderChanged, Parts.Panes, &TWindowPanes::FolderChanged);
}

void TMainForm::AddUnreadableBar() {
  // Below the path bar, above the tree; never in the first layout, which is the tree alone.
  QWidget* column = TreeView->parentWidget();
  // The bar is placed only if the view sits in a vertical layout; otherwise the method returns and
  // the window goes without it.
  auto* layout = column != nullptr ? qobject_cast<QVBoxLayout*>(column->layout()) : nullptr;
  if (layout == nullptr) return;
  auto* bar = new TUnreadableBar(*FolderModel, [this] { return Layout.Left(*this); }, column);
  layout->insertWidget(1, bar);
  connect(bar, &TUnreadableBar::ListWanted, this, [this] {
    RunCommand([this] {
      // The list starts from the root, so an emptied tree is skipped.
      if (!Folders.Empty()) Parts.Panes->ListFolders(Folders.First(), FolderModel->Unreadable().Folders);
    });
  });
  // Whether the bar may show depends on Layout.Left, which reads check marks of pane items, so a
  // toggle has to make the bar decide again.
  for (const char* pane : {"ViewFiles", "ViewDetails", "ViewTreemap", "ViewProperties", "ViewStatistics"}) {
    if (QAction* item = Action(pane)) connect(item, &QAction::toggled, bar, &TUnreadableBar::Update);
  }
}

TFilesPane* TMainForm::FilesPane() const { return Parts.Panes->Files(); }

TNode* TMainForm::CurrentFolder() const {
  if (TNode* node = TFolderModel::NodeOf(TreeView->currentIndex())) return node;
  // The fallback to the root is held back while the model is scanning, so callers must be ready
  // for null even when a walk has begun to fill the tree.
  return FolderModel->Scanning() ? nullptr : Folders.First();
}

void TMainForm::SelectFolder(TNode* node) {
  const QModelIndex index = FolderModel->IndexOf(node);
  // A node the model has no index for leaves the cursor and the open folders as they were.
  if (!index.isValid()) return;
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) TreeView->expand(up);
  TreeView->setCurrentIndex(index);
  TreeView->scrollTo(index);
}

std::string TMainForm::DesktopPath(const std::string& path) const {
  // Three cases pass through unchanged: an empty path, one that is already absolute, and any path
  // when the start folder is unknown.
  if (path.empty() || path.front() == '/' || StartFolder.empty()) return path;
  return AbsolutePath(path, StartFolder);
}

// Needs Parts.Runner, so it must not be called before BuildActions has run.
bool TMainForm::IsScanning() const { return Parts.Runner->Running(); }

bool TMainForm::ShowsSavedScan() const { return Parts.SavedScans->ShowsSavedScan(); }

bool TMainForm::ShowsGrowth() const { return Parts.SavedScans->ShowsGrowth(); }

void TMainForm::RunCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    // The message is a byte string in the local encoding, hence fromLocal8Bit and not an implicit
    // conversion.
    ShowErrorBox(this, QString::fromLocal8Bit(error.what()));
  }
}

// Searches all descendants of the window by object name and gives null when there is none.
// Renaming an action therefore breaks its lookups without a compile error.
QAction* TMainForm::Action(const char* name) const { return findChild<QAction*>(name); }

QString TMainForm::StatusText(int panel) const { return Panels[panel]->text(); }

// Takes over the settings store, or opens the default one, and lets each part read its share. The
// panes, the runner and the menus must exist by now.
void TMainForm::FormCreate() {
  RegFile = Services.Settings ? std::move(Services.Settings) : std::make_unique<TSettingsStore>();
  ProgramState.SortType = RegFile->ReadInteger("Varnelok", "SortType", SortByName);
  ProgramState.ShowType = RegFile->ReadInteger("Varnelok", "ShowType", ShowBytes);
  // A stored value that has no menu item counts as the default.
  if (ProgramState.SortType < SortByName || ProgramState.SortType > SortBySize) ProgramState.SortType = SortByName;
  // Both values are brought into range before they are used to build the object names below, whose
  // lookups are dereferenced without a null test.
  if (ProgramState.ShowType < ShowBytes || ProgramState.ShowType > ShowFreed) ProgramState.ShowType = ShowBytes;
  // The item's name is the word followed by the number: a SortType of 2 checks the item named
  // Sort2.
  Action(("Sort" + std::to_string(ProgramState.SortType)).c_str())->setChecked(true);
  Action(("Show" + std::to_string(ProgramState.ShowType)).c_str())->setChecked(true);
  Layout.Load(*RegFile, *Parts.Panes);
  Parts.StartPlaces->Load(*RegFile);
  // Remembered so that FormClose writes scan options only if the file already had them or the user
  // changed them.
  ScanStored = RegFile->HasSection("Scan");
  Parts.Runner->SetSettings(ReadScanSettings(*RegFile));
  Parts.Cleanups->Load(*RegFile);
  Parts.Navigation->Load(*RegFile);
  Parts.RemoteFolders->Load(*RegFile);
  ReclaimTint(*this).Load(*RegFile);
  Parts.ToolBar->Load(*RegFile);
  Disk->Show();
  // Comes after the layout is loaded, since the bar's visibility depends on Layout.Left.
  AddUnreadableBar();
}

void TMainForm::FormClose() {
  // Makes a repeated call harmless: the settings are stored once, however often the window is
  // closed.
  if (Closed) return;
  Closed = true;
  // There is no store if FormCreate failed before it could set one.
  if (!RegFile) return;
  RegFile->WriteInteger("Varnelok", "SortType", ProgramState.SortType);
  RegFile->WriteInteger("Varnelok", "ShowType", ProgramState.ShowType);
  Layout.Store(*RegFile, *Parts.Panes);
  Parts.Navigation->Store(*RegFile);
  Parts.ToolBar->Store(*RegFile);
  if (ScanStored) WriteScanSettings(*RegFile, Parts.Runner->Settings());
  Parts.StartPlaces->Store(*RegFile);
  Parts.Cleanups->Store(*RegFile);
  Parts.RemoteFolders->Store(*RegFile);
  ReclaimTint(*this).Store(*RegFile);
  RegFile->Flush();   // a settings file that cannot be written must not keep the program open
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!Painted) {
    Painted = true;
    // The geometry counts only when no layout was stored; with a stored one, TKeptLayout::Store
    // writes without comparing.
    Layout.Shown(geometry());
    // A timer of zero puts FormPaint off until the event loop runs again, so showEvent returns
    // before a scan, which can take long, begins.
    QTimer::singleShot(0, this, [this] { RunCommand([this] { FormPaint(); }); });
  }
}

// Picks what to show first. A saved scan wins over the command line, and the command line counts
// only if no directory has been set since the window was built.
void TMainForm::FormPaint() {
  if (!StartScan.empty()) {
    const std::string path = std::move(StartScan);
    // A moved-from string has no defined content, so it is cleared to make sure that a second call
    // does not open the scan again.
    StartScan.clear();
    Parts.SavedScans->Open(path);
    return;
  }
  // DirectoryPath may already be set if another command ran before the timer fired.
  if (!DirectoryPath.empty() || CommandLineDirectory.empty()) return;
  if (IsRemoteAddress(CommandLineDirectory)) return Parts.RemoteFolders->Open(CommandLineDirectory);
  DirectoryPath = CommandLineDirectory;
  ScanDirectory();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // When the runner holds the close, it later sends CloseWanted, which calls close and leads back
  // here; the settings are stored only on the pass that is accepted.
  if (Parts.Runner->HoldClose()) {
    // The walk stops; the window closes as soon as the scan has returned.
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TMainForm::FileOpen() {
  const std::optional<std::string> chosen = Services.Chooser->ChooseFolder(this);
  // A cancelled dialog gives no value and leaves the directory shown untouched.
  if (!chosen || chosen->empty()) return;
  DirectoryPath = *chosen;
  ScanDirectory();
}

void TMainForm::Update1Click() {
  // A remote folder is opened again by its address, not walked through DirectoryPath.
  if (Parts.RemoteFolders->Shows()) return Parts.RemoteFolders->Open(Parts.RemoteFolders->Address());
  if (DirectoryPath.empty() || Parts.SavedScans->RootUnknown()) return;
  ScanDirectory();
}

void TMainForm::FileExit() { close(); }

void TMainForm::About() {
  if (AboutBox != nullptr) AboutBox->exec();
}

// Walks DirectoryPath and replaces the tree. The order is fixed: leave any saved or remote view,
// note the user's place, walk, restore the place, record the folder, report an unreadable root,
// end the run. The repeated tests for Closing and Scanning skip the later steps when the walk was
// cut short by a close or left no finished tree.
void TMainForm::ScanDirectory() {
  if (IsScanning()) return;
  // A scan shows the directory as it is now: no saved scan, no growth view.
  Parts.SavedScans->ScanStarting();
  Parts.RemoteFolders->Leave();
  Disk->Show();
  // Out of the classic layout, a new scan of the directory shown keeps the user's place.
  const bool keepPlace = Layout.Left(*this) && !Folders.Empty() && !FolderModel->Scanning() &&
                         Folders.First()->NameView() == DirectoryPath;
  // Has to be taken before the walk, which replaces the nodes it is read from.
  const TTreePlace place = keepPlace ? SaveTreePlace(*TreeView, *FolderModel) : TTreePlace();
  bool outOfMemory = false;
  {
    // The braces limit this object's life to the walk, so the menus are back before the place is
    // restored and any box appears.
    const TScanMenus menus(*menuBar(), Action("StopScanItem"));
    Parts.Runner->RunWalk(0, [&](TScanEnv& env, TScanOptions& options) {
      // The namespace is spelled out because the plain name would find this member function
      // instead. The result is kept in a local so that it can be reported after the run has ended.
      outOfMemory = varnelok::ScanDirectory(env, DirectoryPath, options).OutOfMemory;
    }, true);
  }
  if (keepPlace && !Parts.Runner->Closing() && !FolderModel->Scanning()) RestoreTreePlace(*TreeView, *FolderModel, place);
  // A folder that could be read goes first in File > Recent Folders.
  if (!Parts.Runner->Closing() && !Folders.Empty() && !FolderModel->Scanning() && Folders.First()->Error == 0) {
    // A remote address does not begin with a slash in the way a local path does, so it is kept as
    // it is and not resolved against the start folder.
    Parts.StartPlaces->Scanned(IsRemoteAddress(DirectoryPath) ? DirectoryPath : DesktopPath(DirectoryPath));
  }
  // Once input flows again, so that the box can be answered; what the user did during
  // the scan follows it.
  if (!Parts.Runner->Closing() && !FolderModel->Scanning()) {
    if (const QString text = UnreadableRootText(Folders, DirectoryPath, *Services.Fs); !text.isEmpty()) ShowErrorBox(this, text);
  }
  Parts.Runner->End();
  // Shown after End, so the run is already over while the box waits for an answer.
  if (outOfMemory) ShowErrorBox(this, OutOfMemoryText(DirectoryPath));
}

// Folders are sorted only when they are opened, which spares sorting those the user never looks
// into.
void TMainForm::TreeExpanding(const QModelIndex& index) {
  TNode* node = TFolderModel::NodeOf(index);
  if (node == nullptr || ExpandJob->Opening()) return;   // expanding all has sorted them
  // A folder at the limit is closed again at once: if the limit were 10, one at depth 9 would
  // still open and one at depth 10 would not.
  if (DepthOf(*node) >= MaxOpenDepth) {
    TreeView->collapse(index);
    return;
  }
  FolderModel->SortChildren(*node, ProgramState.SortType, Collator);
}

bool TMainForm::ExpandingAll() const { return ExpandJob->Running(); }

void TMainForm::Sort1Click(QAction& sender) {
  // A running expansion was started with the old order, so it stops before the order changes.
  ExpandJob->Cancel();
  Columns->UseSortBy();
  // Closing everything makes each folder pass through TreeExpanding again when it is reopened, and
  // that is where it gets the new order.
  TreeView->collapseAll();
  // Must be set before the root is expanded below, because TreeExpanding reads it.
  ProgramState.SortType = sender.data().toInt();
  sender.setChecked(true);
  // Without a finished tree only the choice is kept; folders opened later use it.
  if (Folders.Empty() || FolderModel->Scanning()) return;
  TreeView->expand(FolderModel->index(0, 0));
  FolderModel->SortChildren(*Folders.First(), ProgramState.SortType, Collator);
  emit TreeChanged();
}

void TMainForm::Show1Click(QAction& sender) {
  const int tag = sender.data().toInt();
  // Set even when the choice is the same, since clicking a checked item could otherwise leave it
  // unchecked.
  sender.setChecked(true);
  if (tag == ProgramState.ShowType) return;
  Parts.SavedScans->LeaveGrowthView();
  ProgramState.ShowType = tag;
  // Percentages are worked out from figures already in the tree, so only the labels and the
  // caption change. Any other measure needs the files read again.
  if (tag == ShowPercent) {
    setWindowTitle(FromBytes(TreeCaption(DirectoryPath, ProgramState) + Parts.SavedScans->SavedCaptionSuffix()));
    if (Folders.Empty() || FolderModel->Scanning()) return;
    // The labels are rewritten inside ChangeTree so that the model can announce the change around
    // it.
    FolderModel->ChangeTree(TTreeChange::Order, [this] { PercentLabels(*Folders.First()); });
    FolderModel->LabelsChanged();
    emit TreeChanged();
    return;
  }
  if (ShowsSavedScan()) return Parts.SavedScans->Remeasure(tag);   // the directory need not be here: its files are
  // The runner holds a pointer to ProgramState, so the new walk sees the ShowType set above.
  Update1Click();
}

void TMainForm::TreeMouseUp(Qt::MouseButton button, const QPoint& pos) {
  if (button != Qt::RightButton) return;
  // Any point of a row counts, also left of the label and right of it.
  const QModelIndex index = TreeView->indexAt(QPoint(TreeView->viewport()->width() / 2, pos.y()));
  // A click below the last row chooses nothing and turns the popup off, so that it does not act on
  // the folder chosen earlier.
  if (!index.isValid()) return Parts.FolderMenu->SetAutoPopup(false);
  Parts.FolderMenu->Choose(index);
  Parts.FolderMenu->SetAutoPopup(true);
}

void TMainForm::openClick(QAction& sender) {
  // The item's number is the index: 1 gives open and 2 gives explore. The first slot only fills
  // position 0, which the range test below rejects.
  static const char* const ShellVerbs[] = {nullptr, "open", "explore"};
  const int tag = sender.data().toInt();
  if (tag < 1 || tag > 2) return;
  // The refusal is thrown, not shown, and left to the caller to report.
  if (const std::string why = Disk->Refusal(); !why.empty()) throw std::runtime_error(why);
  Services.Launcher->Run(ShellVerbs[tag], DesktopPath(Parts.FolderMenu->SelectedPath()));
}

void TMainForm::ScanOptionsClick(QAction&) {
  TScanOptionsDialog dialog(Parts.Runner->Settings(), this);
  // Cancelling, or accepting unchanged options, does not cost a new scan.
  if (dialog.exec() != QDialog::Accepted || dialog.Settings() == Parts.Runner->Settings()) return;
  Parts.Runner->SetSettings(dialog.Settings());
  // From now on FormClose writes the scan options, even if the settings file had none before.
  ScanStored = true;
  // The figures shown were made with the old options.
  Update1Click();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TreeView->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Runs before the menu is shown, so that Show finds the folder under the mouse chosen and the
    // popup turned on or off.
    TreeMouseUp(mouse->button(), mouse->position().toPoint());
    if (mouse->button() == Qt::RightButton) {
      Parts.FolderMenu->Show(mouse->globalPosition().toPoint());
      // Stops the right button's release here; the other buttons go on to the view.
      return true;
    }
  }
  if (watched == TreeView && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Asterisk) {
      // In place of the view's own, which is recursive and sorts folder by folder.
      RunCommand([this] {
        if (TNode* node = TFolderModel::NodeOf(TreeView->currentIndex())) ExpandJob->Start(*node, ProgramState.SortType, Collator);
      });
      // Returned even when no folder is current, so that the view's own handling of the key does
      // not run.
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace varnelok
