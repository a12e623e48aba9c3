#include "ui/main/TMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <sys/stat.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <unistd.h>

#include "ui/About/TAboutBox.h"
#include "ui/BytesText.h"
#include "ui/ErrorBox.h"
#include "ui/PressedKeys.h"
#include "ui/Resources.h"
#include "platform/RemoteCommand.h"
#include "ui/actions/TDuplicateFinder.h"
#include "ui/actions/TCleanups.h"
#include "ui/actions/THistoryActions.h"
#include "ui/actions/TFileActions.h"
#include "ui/actions/TRemoteFolders.h"
#include "ui/actions/TSavedScans.h"
#include "ui/actions/TScanRunner.h"
#include "ui/main/MainMenus.h"
#include "ui/main/TExpandAll.h"
#include "ui/main/TTreeColumns.h"
#include "ui/main/TFolderView.h"
#include "ui/main/ScanSettings.h"
#include "ui/main/TScanOptionsDialog.h"
#include "ui/main/TWindowOutput.h"
#include "ui/main/TreePlace.h"
#include "ui/main/RecentFolders.h"
#include "platform/RemoteCommand.h"
#include "core/TextReport.h"
#include "ui/main/WindowLayout.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TTreemapPane.h"
#include "ui/panes/TStartScreen.h"
#include "ui/panes/TWindowPanes.h"

namespace varnelok {

namespace {

// Hands the desktop nothing while the tree shown lies nowhere known on this computer.
class TGuardedLauncher : public TShellLauncher {
 public:
  // refusal: why nothing may be handed over now, or nothing.
  TGuardedLauncher(TShellLauncher& launcher, std::function<std::string()> refusal)
      : Launcher(launcher), Refusal(std::move(refusal)) {}
  void Run(const std::string& verb, const std::string& path) override {
    if (const std::string why = Refusal(); !why.empty()) throw std::runtime_error(why);
    Launcher.Run(verb, path);
  }

 private:
  TShellLauncher& Launcher;
  std::function<std::string()> Refusal;
};

}  // namespace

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
    return ShowsSavedScan() ? std::string("the saved scan does not say why") : Services.Fs->ErrorText(err);
  });
  TreeView = new TFolderView(*FolderModel, this);
  TreeView->installEventFilter(this);
  TreeView->viewport()->installEventFilter(this);
  connect(TreeView, &QTreeView::expanded, this, [this](const QModelIndex& index) { TreeExpanding(index); });
  connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { emit CurrentFolderChanged(TFolderModel::NodeOf(current)); });
  BuildPanes();
  BuildStartScreen();
  ExpandJob = new TExpandAll(*TreeView, *FolderModel, this);
  connect(this, &TMainForm::TreeClearing, ExpandJob, &TExpandAll::Cancel);
  Columns = new TTreeColumns(*TreeView, *FolderModel, Folders, [this] { return ProgramState.SortType; }, Collator, this);
  connect(this, &TMainForm::TreeClearing, Columns, &TTreeColumns::TreeClearing);
  connect(this, &TMainForm::TreeChanged, Columns, &TTreeColumns::TreeChanged);

  QStatusBar* bar = new QStatusBar(this);
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(true);
  Panels[0] = new QLabel("Free Space:", bar);
  Panels[0]->setFixedWidth(150);
  Panels[1] = new QLabel("0 Objects", bar);
  bar->addWidget(Panels[0]);
  bar->addWidget(Panels[1], 1);
  setStatusBar(bar);

  BuildActions();
  Popup = BuildMenus(*this);
  BuildRecentMenu();
  AddCleanupMenus();
  // The check mark of the daily record follows the folder shown.
  connect(findChild<QMenu*>("FileMenu"), &QMenu::aboutToShow, this,
          [this] { Action("RecordHistoryItem")->setChecked(HistoryWork->Recorded()); });
  // Stop Scan is in the File menu only while a scan runs (TScanMenus).
  if (QAction* stop = Action("StopScanItem")) {
    if (auto* file = qobject_cast<QMenu*>(stop->parent())) file->removeAction(stop);
  }
  RunCommand([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
  // The views outlive the tree's nodes (children go after members): let go of them first.
  emit TreeClearing();
  FolderModel->ScanStarting();
}

TActionHost TMainForm::ActionHost() {
  TActionHost host;
  host.Window = this;
  host.Tree = &Folders;
  host.Model = FolderModel;
  host.View = TreeView;
  host.State = &ProgramState;
  host.Fs = Services.Fs.get();
  host.Collator = &Collator;
  host.Runner = ScanRunner;
  host.Output = [this]() -> std::unique_ptr<TScanOutput> {
    return std::make_unique<TWindowOutput>(*this, Panels, *FolderModel, *TreeView, [this] { emit TreeClearing(); });
  };
  host.ShowError = [this](const QString& text) { ShowErrorBox(this, text); };
  host.DesktopPath = [this](const std::string& path) { return DesktopPath(path); };
  return host;
}

void TMainForm::BuildActions() {
  TScanRunnerHost runner;
  runner.Tree = &Folders;
  runner.Fs = Services.Fs.get();
  runner.State = &ProgramState;
  runner.Panels[0] = Panels[0];
  runner.Panels[1] = Panels[1];
  runner.Bar = statusBar();
  runner.Output = ActionHost().Output;
  runner.Threads = Services.Threads;
  runner.TimeoutMs = Services.TimeoutMs;
  ScanRunner = new TScanRunner(std::move(runner), this);
  connect(ScanRunner, &TScanRunner::Starting, this, [this] {
    ExpandJob->Cancel();   // its steps would reorder folders the walk may read
    AutoPopup = false;
  });
  connect(ScanRunner, &TScanRunner::WalkEnded, this, [this] {
    if (FolderModel->Scanning()) FolderModel->ScanEnded();
    emit TreeChanged();
  });
  connect(ScanRunner, &TScanRunner::CloseWanted, this, &QWidget::close);

  Scans = new TSavedScans(ActionHost(), *Services.ScanFiles, [this] { return DirectoryPath; }, this);
  Scans->SetRescan([this] {
    ScanDirectory();
    return !ScanRunner->Closing() && !Folders.Empty() && !FolderModel->Scanning();
  });
  connect(Scans, &TSavedScans::Opened, this, [this](const std::string& directory) {
    DirectoryPath = directory;
    SelectedNode = nullptr;
    ShowDiskCommands();
  });
  FileWork = new TFileActions(ActionHost(), *Scans, this);
  connect(FileWork, &TFileActions::FolderRemoving, this, [this](const TNode* node) {
    if (SelectedNode == node) SelectedNode = nullptr;
  });
  Finder = new TDuplicateFinder(ActionHost(), *FileWork, Services.Threads, this);
  connect(Finder, &TDuplicateFinder::Found, PaneSet, &TWindowPanes::ShowDuplicates);
  connect(Finder, &TDuplicateFinder::Starting, ExpandJob, &TExpandAll::Cancel);
  HistoryWork = new THistoryActions(ActionHost(), *Scans, *Services.Timer, [this] { return DirectoryPath; },
                                    [this] { return Folders.Empty() ? nullptr : CurrentFolder(); }, this);
  Cleaning = new TCleanups(ActionHost(), *FileWork, this);
  Cleaning->DiskRefusal = [this] { return DiskRefusal(); };
  Remote = new TRemoteFolders(ActionHost(), *Scans, this);
  connect(Scans, &TSavedScans::Opened, Remote, &TRemoteFolders::Leave);
  for (TWindowAction* action : std::initializer_list<TWindowAction*>{Scans, FileWork, Finder, HistoryWork, Cleaning, Remote}) {
    connect(action, &TWindowAction::TreeClearing, this, &TMainForm::TreeClearing);
    connect(action, &TWindowAction::TreeChanged, this, &TMainForm::TreeChanged);
    connect(action, &TWindowAction::CaptionChanged, this, &QWidget::setWindowTitle);
  }
}

void TMainForm::AddCleanupMenus() {
  const auto folders = [this](TNode* node) {
    std::vector<TCleanupItem> items;
    if (node == nullptr) return items;
    for (TNode* folder : FileWork->SelectionWith(node)) items.push_back({DesktopPath(NodePath(*folder)), true});
    return items;
  };
  Cleaning->AddMenu(*menuBar(), "Help1", [this, folders] { return folders(CurrentFolder()); });
  Cleaning->AddTo(*Popup, [this, folders] { return folders(SelectedNode); });
  TFilesPane* pane = FilesPane();
  Cleaning->AddTo(*pane->ContextMenu(), [this, pane] {
    std::vector<TCleanupItem> items;
    if (pane->CurrentRow() < 0 || pane->Model()->ChangesShown()) return items;
    for (int row : pane->RowsWith(pane->CurrentRow())) items.push_back({DesktopPath(pane->Model()->FullPath(row)), pane->Model()->IsFolderRow(row)});
    return items;
  });
}

void TMainForm::BuildPanes() {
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
  PaneLauncher = std::make_unique<TGuardedLauncher>(*Services.Launcher, [this] { return DiskRefusal(); });
  host.Files.Launcher = PaneLauncher.get();
  host.Files.RunCommand = [this](const std::function<void()>& command) { RunCommand(command); };
  host.Files.DesktopPath = [this](const std::string& path) { return DesktopPath(path); };
  host.Files.TrashFile = [this](const TFileRef& ref) { FileWork->TrashFile(ref); };
  host.Files.TrashFiles = [this](const std::vector<TFileRef>& refs) { FileWork->TrashFiles(refs); };
  host.Files.DiskRefusal = [this] { return DiskRefusal(); };
  host.CurrentFolder = [this] { return CurrentFolder(); };
  host.SelectFolder = [this](TNode* node) { SelectFolder(node); };
  host.Compared = [this] { return Scans->Compared(); };
  host.Busy = [this] { return IsScanning(); };
  host.Action = [this](const char* name) { return Action(name); };
  host.Fs = Services.Fs.get();
  host.Duplicates.RunCommand = host.Files.RunCommand;
  host.Duplicates.TrashCopies = [this](const std::vector<TCopyToRemove>& copies,
                                       const std::shared_ptr<const TDuplicateResult>& shown,
                                       const TNode* top) { Finder->TrashCopies(copies, shown, top); };
  host.Duplicates.ErrorText = [this](int err) { return Services.Fs->ErrorText(err); };
  PaneSet = new TWindowPanes(std::move(host), this);
  connect(this, &TMainForm::TreeClearing, PaneSet, &TWindowPanes::TreeClearing);
  connect(this, &TMainForm::TreeClearing, this, [this] {
    if (!IsScanning()) return;   // a refresh or a trash keeps the node it acts on
    SelectedNode = nullptr;
  });
  connect(this, &TMainForm::TreeChanged, PaneSet, &TWindowPanes::TreeChanged);
  connect(this, &TMainForm::CurrentFolderChanged, PaneSet, &TWindowPanes::FolderChanged);
}

QSplitter* TMainForm::Splitter() const { return PaneSet->Splitter(); }

QSplitter* TMainForm::RightSplitter() const { return PaneSet->RightSplitter(); }

TFilesPane* TMainForm::FilesPane() const { return PaneSet->Files(); }

TTreemapPane* TMainForm::TreemapPane() const { return PaneSet->Treemap(); }

TNode* TMainForm::CurrentFolder() const {
  if (TNode* node = TFolderModel::NodeOf(TreeView->currentIndex())) return node;
  return FolderModel->Scanning() ? nullptr : Folders.First();
}

void TMainForm::SelectFolder(TNode* node) {
  const QModelIndex index = FolderModel->IndexOf(node);
  if (!index.isValid()) return;
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) TreeView->expand(up);
  TreeView->setCurrentIndex(index);
  TreeView->scrollTo(index);
}

std::string TMainForm::DesktopPath(const std::string& path) const {
  if (path.empty() || path.front() == '/' || StartFolder.empty()) return path;
  return AbsolutePath(path, StartFolder);
}

bool TMainForm::IsScanning() const { return ScanRunner->Running(); }

bool TMainForm::ShowsSavedScan() const { return Scans->ShowsSavedScan(); }

bool TMainForm::ShowsGrowth() const { return Scans->ShowsGrowth(); }

void TMainForm::RunCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    ShowErrorBox(this, QString::fromLocal8Bit(error.what()));
  }
}

QAction* TMainForm::Action(const char* name) const { return findChild<QAction*>(name); }

QString TMainForm::StatusText(int panel) const { return Panels[panel]->text(); }

void TMainForm::CheckItem(const char* prefix, int tag) {
  if (QAction* item = Action((std::string(prefix) + std::to_string(tag)).c_str())) item->setChecked(true);
}

void TMainForm::FormCreate() {
  RegFile = Services.Settings ? std::move(Services.Settings) : std::make_unique<TSettingsStore>();
  ProgramState.SortType = RegFile->ReadInteger("Varnelok", "SortType", SortByName);
  ProgramState.ShowType = RegFile->ReadInteger("Varnelok", "ShowType", ShowBytes);
  // A stored value that has no menu item counts as the default.
  if (ProgramState.SortType < SortByName || ProgramState.SortType > SortBySize) ProgramState.SortType = SortByName;
  if (ProgramState.ShowType < ShowBytes || ProgramState.ShowType > ShowCdRom) ProgramState.ShowType = ShowBytes;
  CheckItem("Sort", ProgramState.SortType);
  CheckItem("Show", ProgramState.ShowType);
  LayoutStored = RegFile->HasSection("Window");
  PaneSet->ApplyLayout(ReadWindowLayout(*RegFile));
  RecentStored = RegFile->HasSection("Recent");
  RecentList = ReadRecentFolders(*RegFile);
  ScanStored = RegFile->HasSection("Scan");
  ScanRunner->SetSettings(ReadScanSettings(*RegFile));
  Cleaning->Load(*RegFile);
}

void TMainForm::FormClose() {
  if (Closed) return;
  Closed = true;
  if (!RegFile) return;
  RegFile->WriteInteger("Varnelok", "SortType", ProgramState.SortType);
  RegFile->WriteInteger("Varnelok", "ShowType", ProgramState.ShowType);
  // The layout is kept once it differs from the first one, so a window that was never
  // changed leaves the settings file as it was.
  TWindowLayout first;
  first.Geometry = FirstGeometry;
  const TWindowLayout now = PaneSet->Layout();
  if (LayoutStored || !(now == first)) WriteWindowLayout(*RegFile, now);
  if (ScanStored) WriteScanSettings(*RegFile, ScanRunner->Settings());
  if (RecentStored || !RecentList.empty()) WriteRecentFolders(*RegFile, RecentList);
  Cleaning->Store(*RegFile);
  RegFile->Flush();   // a settings file that cannot be written must not keep the program open
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!Painted) {
    Painted = true;
    FirstGeometry = geometry();
    QTimer::singleShot(0, this, [this] {
      PaneSet->ApplySplitters();
      RunCommand([this] { FormPaint(); });
    });
  }
}

void TMainForm::FormPaint() {
  if (!StartScan.empty()) {
    const std::string path = std::move(StartScan);
    StartScan.clear();
    Scans->Open(path);
    return;
  }
  if (!DirectoryPath.empty() || CommandLineDirectory.empty()) return;
  if (IsRemoteAddress(CommandLineDirectory)) return Remote->Open(CommandLineDirectory);
  DirectoryPath = CommandLineDirectory;
  ScanDirectory();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (ScanRunner->HoldClose()) {
    // The walk stops; the window closes as soon as the scan has returned.
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TMainForm::FileOpen() {
  const std::optional<std::string> chosen = Services.Chooser->ChooseFolder(this);
  if (!chosen || chosen->empty()) return;
  DirectoryPath = *chosen;
  ScanDirectory();
}

std::string TMainForm::DiskRefusal() const {
  if (Remote->Shows()) return RemoteTip(Remote->Address()).toStdString();
  return Scans->RootUnknown() ? TSavedScans::RootUnknownText : "";
}

void TMainForm::ShowDiskCommands() {
  const bool unknown = Scans->RootUnknown();
  // A folder of another machine updates there; the rest would act on this machine's disk.
  const bool remote = Remote->Shows();
  // Which is off for a root not known here, and which for a folder of another machine.
  static const struct {
    const char* Name;
    bool OffUnknown, OffRemote;
  } commands[] = {{"Update1", true, false},           {"open", true, true},
                  {"explore1", true, true},           {"DuplicateFilesItem", false, true},
                  {"RecordHistoryItem", false, true}};
  for (const auto& command : commands) {
    QAction* action = Action(command.Name);
    if (action == nullptr) continue;
    const bool off = remote ? command.OffRemote : unknown && command.OffUnknown;
    action->setEnabled(!off);
    action->setToolTip(!off ? QString() : remote ? RemoteTip(Remote->Address()) : QString(TSavedScans::RootUnknownText));
    for (QObject* user : action->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(user)) menu->setToolTipsVisible(true);
    }
  }
}

void TMainForm::Update1Click() {
  if (Remote->Shows()) return Remote->Open(Remote->Address());
  if (DirectoryPath.empty() || Scans->RootUnknown()) return;
  ScanDirectory();
}

void TMainForm::FileExit() { close(); }

void TMainForm::About() {
  if (AboutBox != nullptr) AboutBox->exec();
}

void TMainForm::ReportUnreadableRoot() {
  const TNode* root = Folders.First();
  if (root == nullptr || root->Error == 0 || FolderModel->Scanning()) return;
  const bool listed = (root->Flags & NodeUnmeasured) != 0;
  const std::string text = (listed ? "Cannot measure the entries of '" : "Cannot read '") + DirectoryPath +
                           "': " + Services.Fs->ErrorText(root->Error);
  ShowErrorBox(this, FromBytes(text));
}

namespace {

// While a scan runs, the menu bar offers Stop Scan, at the end of the File menu, and
// nothing else; afterwards every item is as it was and Stop Scan is gone.
class TScanMenus {
 public:
  TScanMenus(QMenuBar& bar, QAction* stop) : Stop(stop) {
    for (QMenu* menu : bar.findChildren<QMenu*>()) {
      for (QAction* item : menu->actions()) {
        if (item->isEnabled() && !item->isSeparator()) {
          item->setEnabled(false);
          Disabled.push_back(item);
        }
        if (item->objectName() == "FileExitItem") File = menu;
      }
    }
    if (File && Stop) File->addAction(Stop);
  }
  ~TScanMenus() {
    for (QAction* item : Disabled) {
      if (item) item->setEnabled(true);
    }
    if (File && Stop) File->removeAction(Stop);
  }
  TScanMenus(const TScanMenus&) = delete;
  TScanMenus& operator=(const TScanMenus&) = delete;

 private:
  std::vector<QPointer<QAction>> Disabled;
  QPointer<QAction> Stop;
  QPointer<QMenu> File;
};

}  // namespace

void TMainForm::ScanDirectory() {
  if (IsScanning()) return;
  // A scan shows the directory as it is now: no saved scan, no growth view.
  Scans->ScanStarting();
  Remote->Leave();
  ShowDiskCommands();
  // Out of the classic layout, a new scan of the directory shown keeps the user's place.
  const bool keepPlace = LeftClassicLayout() && !Folders.Empty() && !FolderModel->Scanning() &&
                         Folders.First()->NameView() == DirectoryPath;
  const TTreePlace place = keepPlace ? SaveTreePlace(*TreeView, *FolderModel) : TTreePlace();
  bool outOfMemory = false;
  {
    const TScanMenus menus(*menuBar(), Action("StopScanItem"));
    ScanRunner->RunWalk(0, [&](TScanEnv& env, TScanOptions& options) {
      outOfMemory = varnelok::ScanDirectory(env, DirectoryPath, options).OutOfMemory;
    }, true);
  }
  if (keepPlace && !ScanRunner->Closing() && !FolderModel->Scanning()) RestoreTreePlace(*TreeView, *FolderModel, place);
  // A folder that could be read goes first in File > Recent Folders.
  if (!ScanRunner->Closing() && !Folders.Empty() && !FolderModel->Scanning() && Folders.First()->Error == 0) {
    AddRecentFolder(RecentList, IsRemoteAddress(DirectoryPath) ? DirectoryPath : DesktopPath(DirectoryPath));
  }
  // Once input flows again, so that the box can be answered; what the user did during
  // the scan follows it.
  if (!ScanRunner->Closing()) ReportUnreadableRoot();
  ScanRunner->End();
  if (outOfMemory) ShowErrorBox(this, "Out of memory: the scan of " + FromBytes(DirectoryPath) + " stopped before its end");
}

void TMainForm::BuildRecentMenu() {
  QMenu* file = menuBar()->findChild<QMenu*>("FileMenu", Qt::FindDirectChildrenOnly);
  QAction* before = Action("N1");
  if (file == nullptr || before == nullptr) return;
  RecentMenu = new QMenu("Recent &Folders", file);
  RecentMenu->setObjectName("RecentFolders");
  RecentMenu->menuAction()->setObjectName("RecentFoldersItem");
  file->insertMenu(before, RecentMenu);
  connect(file, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
}

void TMainForm::FillRecentMenu() {
  RecentMenu->clear();
  RecentMenu->menuAction()->setEnabled(!RecentList.empty());
  for (const std::string& path : RecentList) {
    QAction* item = RecentMenu->addAction(FromBytes(PrintableText(path)).replace('&', "&&"));
    connect(item, &QAction::triggered, this, [this, path] {
      ScanChosen(path);
    });
  }
}

void TMainForm::BuildStartScreen() {
  StartScreen = new TStartScreen(TreeView->viewport());
  connect(StartScreen, &TStartScreen::Chosen, this, [this](const std::string& path) { ScanChosen(path); });
  connect(this, &TMainForm::TreeClearing, StartScreen, &QWidget::hide);
  connect(this, &TMainForm::TreeChanged, this, &TMainForm::ShowStartScreen);
  if (Services.Mounts) {
    StartScreen->SetMounts(Services.Mounts());
  } else {
    // statvfs of a mount that does not answer would hold the window: the list is made on a
    // thread of its own, which may outlive the window, and looked for on a timer.
    struct TMade {
      std::mutex Lock;
      bool Done = false;
      std::vector<TMount> Mounts;
    };
    auto made = std::make_shared<TMade>();
    std::thread([made] {
      std::vector<TMount> mounts = MountedFileSystems();
      const std::lock_guard<std::mutex> guard(made->Lock);
      made->Mounts = std::move(mounts);
      made->Done = true;
    }).detach();
    auto* poll = new QTimer(StartScreen);
    connect(poll, &QTimer::timeout, StartScreen, [made, poll, screen = StartScreen] {
      const std::lock_guard<std::mutex> guard(made->Lock);
      if (!made->Done) return;
      screen->SetMounts(made->Mounts);
      poll->deleteLater();
    });
    poll->start(50);
  }
  setAcceptDrops(true);
  ShowStartScreen();
}

void TMainForm::ShowStartScreen() {
  StartScreen->setGeometry(TreeView->viewport()->rect());
  StartScreen->setVisible(Folders.Empty() && !FolderModel->Scanning() && (ScanRunner == nullptr || !IsScanning()));
}

void TMainForm::ScanChosen(const std::string& path) {
  RunCommand([&] {
    if (IsScanning() || path.empty()) return;
    DirectoryPath = path;
    ScanDirectory();
  });
}

namespace {

// The folder a drag carries: the first local file URL's exact bytes, when it names a folder.
std::string DroppedFolder(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return {};
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return {};
  const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  struct stat st;
  if (path.isEmpty() || stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return path.toStdString();
}

}  // namespace

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFolder(event->mimeData()).empty() && !IsScanning()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TMainForm::dropEvent(QDropEvent* event) {
  const std::string folder = DroppedFolder(event->mimeData());
  if (folder.empty()) return event->ignore();
  event->acceptProposedAction();
  // The scan runs after the drop has ended, so the desktop's drag is not held.
  QTimer::singleShot(0, this, [this, folder] { ScanChosen(folder); });
}

bool TMainForm::LeftClassicLayout() const {
  if (LayoutStored) return true;
  for (const char* pane : {"ViewFiles", "ViewDetails", "ViewTreemap"}) {
    if (QAction* item = Action(pane); item != nullptr && item->isChecked()) return true;
  }
  return false;
}

void TMainForm::TreeExpanding(const QModelIndex& index) {
  TNode* node = TFolderModel::NodeOf(index);
  if (node == nullptr || ExpandJob->Opening()) return;   // expanding all has sorted them
  if (DepthOf(*node) >= MaxOpenDepth) {
    TreeView->collapse(index);
    return;
  }
  FolderModel->SortChildren(*node, ProgramState.SortType, Collator);
}

void TMainForm::ExpandAll(const QModelIndex& index) {
  if (TNode* node = TFolderModel::NodeOf(index)) ExpandJob->Start(*node, ProgramState.SortType, Collator);
}

bool TMainForm::ExpandingAll() const { return ExpandJob->Running(); }

void TMainForm::Sort1Click(QAction& sender) {
  ExpandJob->Cancel();
  Columns->UseSortBy();
  TreeView->collapseAll();
  ProgramState.SortType = sender.data().toInt();
  sender.setChecked(true);
  if (Folders.Empty() || FolderModel->Scanning()) return;
  TreeView->expand(FolderModel->index(0, 0));
  FolderModel->SortChildren(*Folders.First(), ProgramState.SortType, Collator);
  emit TreeChanged();
}

void TMainForm::Show1Click(QAction& sender) {
  const int tag = sender.data().toInt();
  sender.setChecked(true);
  if (tag == ProgramState.ShowType) return;
  Scans->LeaveGrowthView();
  ProgramState.ShowType = tag;
  if (tag == ShowPercent) {
    setWindowTitle(FromBytes(TreeCaption(DirectoryPath, ProgramState) + Scans->SavedCaptionSuffix()));
    if (Folders.Empty() || FolderModel->Scanning()) return;
    PercentLabels(*Folders.First());
    FolderModel->LabelsChanged();
    emit TreeChanged();
    return;
  }
  if (ShowsSavedScan()) return Scans->Remeasure(tag);   // the directory need not be here: its files are
  Update1Click();
}

void TMainForm::TreeMouseUp(Qt::MouseButton button, const QPoint& pos) {
  if (button != Qt::RightButton) return;
  // Any point of a row counts, also left of the label and right of it.
  const QModelIndex index = TreeView->indexAt(QPoint(TreeView->viewport()->width() / 2, pos.y()));
  if (!index.isValid()) {
    AutoPopup = false;
    return;
  }
  ArmFolder(index);
  AutoPopup = true;
}

void TMainForm::ArmFolder(const QModelIndex& index) {
  // A click on a selected row keeps the selection, for commands on all of it.
  if (TreeView->selectionModel()->isSelected(index)) {
    TreeView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  } else {
    TreeView->setCurrentIndex(index);
  }
  SelectedNode = TFolderModel::NodeOf(index);
  SelectedPathText = NodePath(*SelectedNode);
  // A saved scan and the growth view show folders as they were: nothing to refresh or trash.
  const bool live = FileWork->Live();
  const std::vector<TNode*> chosen = FileWork->SelectionWith(SelectedNode);
  const bool trashable = std::any_of(chosen.begin(), chosen.end(), [](TNode* n) { return TFileActions::CanTrash(*n); });
  // A folder of another machine refreshes there; this machine's disk has nothing of it.
  const bool remote = Remote->Shows();
  if (QAction* trash = Action("TrashItem")) trash->setVisible((live || remote) && trashable);
  if (QAction* refresh = Action("RefreshItem")) refresh->setVisible(live || remote);
  if (QAction* trash = Action("TrashItem")) {
    trash->setEnabled(!remote);
    trash->setToolTip(remote ? RemoteTip(Remote->Address()) : QString());
  }
}

void TMainForm::ShowPopup(const QPoint& global) {
  if (AutoPopup) Popup->popup(global);
}

void TMainForm::openClick(QAction& sender) {
  static const char* const ShellVerbs[] = {nullptr, "open", "explore"};
  const int tag = sender.data().toInt();
  if (tag < 1 || tag > 2) return;
  if (const std::string why = DiskRefusal(); !why.empty()) throw std::runtime_error(why);
  Services.Launcher->Run(ShellVerbs[tag], DesktopPath(SelectedPathText));
}

void TMainForm::ScanOptionsClick(QAction&) {
  TScanOptionsDialog dialog(ScanRunner->Settings(), this);
  if (dialog.exec() != QDialog::Accepted || dialog.Settings() == ScanRunner->Settings()) return;
  ScanRunner->SetSettings(dialog.Settings());
  ScanStored = true;
  // The figures shown were made with the old options.
  Update1Click();
}

void TMainForm::RefreshClick(QAction&) {
  if (SelectedNode != nullptr && Remote->Shows()) return Remote->Refresh(*SelectedNode);
  if (SelectedNode != nullptr) FileWork->Refresh(*SelectedNode);
}

void TMainForm::CopyPathClick(QAction&) { CopyPathToClipboard(DesktopPath(SelectedPathText)); }

void TMainForm::TrashClick(QAction&) {
  if (SelectedNode == nullptr) return;
  const std::vector<TNode*> chosen = FileWork->SelectionWith(SelectedNode);
  if (chosen.size() == 1) return FileWork->TrashFolder(*SelectedNode);
  FileWork->TrashFolders(chosen);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TreeView->viewport() && event->type() == QEvent::Resize && StartScreen != nullptr) ShowStartScreen();
  if (watched == TreeView->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    TreeMouseUp(mouse->button(), mouse->position().toPoint());
    if (mouse->button() == Qt::RightButton) {
      ShowPopup(mouse->globalPosition().toPoint());
      return true;
    }
  }
  if (watched == TreeView && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) {
      ShowPopup(TreeView->mapToGlobal(QPoint(0, 0)));
      return true;
    }
    // The keys of the context menu's items act on the folder with the cursor. The seed's
    // "open" item shows no key, as it never had one; Enter runs it all the same.
    const QKeySequence pressed = PressedKeys(*key);
    for (const char* name : {"open", "CopyPathItem", "TrashItem"}) {
      QAction* item = Action(name);
      const bool open = pressed == QKeySequence(Qt::Key_Return) && item != nullptr && item->objectName() == "open";
      if (item == nullptr || !(open || item->shortcuts().contains(pressed))) continue;
      const QModelIndex current = TreeView->currentIndex();
      if (!current.isValid() || ExpandJob->Running()) return true;
      ArmFolder(current);
      if (item->isVisible()) item->trigger();
      return true;
    }
    if (key->key() == Qt::Key_Asterisk) {
      // In place of the view's own, which is recursive and sorts folder by folder.
      RunCommand([this] { ExpandAll(TreeView->currentIndex()); });
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace varnelok
