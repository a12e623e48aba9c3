#include "ui/main/TMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <ctime>
#include <exception>

#include "ui/main/TExpandAll.h"
#include "core/snapshot/Growth.h"
#include "platform/System.h"
#include "ui/About/TAboutBox.h"
#include "ui/BytesText.h"
#include "ui/Resources.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TTreemapPane.h"

namespace varnelok {

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

// What the scan writes, shown in the window.
class TWindowOutput : public TScanOutput {
 public:
  TWindowOutput(TMainForm& form, QLabel* const* panels) : Form(form), Panels(panels) {}
  void SetCaption(const std::string& caption) override { Form.setWindowTitle(FromBytes(caption)); }
  void SetStatusText(int panel, const std::string& text) override {
    if (panel == 0 || panel == 1) Panels[panel]->setText(FromBytes(text));
  }
  void TreeClearing() override {
    emit Form.TreeClearing();
    Form.Model()->ScanStarting();
  }
  void TreeCleared() override { Form.Tree()->viewport()->repaint(); }
  void ExpandRoot(TNode&) override {
    Form.Model()->ScanEnded();
    Form.Tree()->expand(Form.Model()->index(0, 0));
  }

 private:
  TMainForm& Form;
  QLabel* const* Panels;
};

}  // namespace

std::unique_ptr<TScanOutput> TMainForm::WindowOutput() { return std::make_unique<TWindowOutput>(*this, Panels); }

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
    return OpenedScan ? std::string("the saved scan does not say why") : Services.Fs->ErrorText(err);
  });
  TreeView = new QTreeView(this);
  TreeView->setObjectName("Tree");
  TreeView->setModel(FolderModel);
  TreeView->setHeaderHidden(true);
  TreeView->header()->setStretchLastSection(true);
  TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView->setIndentation(19);
  TreeView->setRootIsDecorated(true);
  TreeView->setItemsExpandable(true);
  TreeView->setDragEnabled(false);
  TreeView->setSortingEnabled(false);
  TreeView->setUniformRowHeights(true);
  TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
  TreeView->setContextMenuPolicy(Qt::PreventContextMenu);
  // The selection is shown only while the tree has the focus.
  QPalette palette = TreeView->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Base));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Inactive, QPalette::Text));
  TreeView->setPalette(palette);
  TreeView->installEventFilter(this);
  TreeView->viewport()->installEventFilter(this);
  connect(TreeView, &QTreeView::expanded, this, [this](const QModelIndex& index) { TreeExpanding(index); });
  connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { emit CurrentFolderChanged(TFolderModel::NodeOf(current)); });
  BuildPanes();
  ExpandJob = new TExpandAll(*TreeView, *FolderModel, this);
  connect(this, &TMainForm::TreeClearing, ExpandJob, &TExpandAll::Cancel);

  QStatusBar* bar = new QStatusBar(this);
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(true);
  Panels[0] = new QLabel("Free Space:", bar);
  Panels[0]->setFixedWidth(150);
  Panels[1] = new QLabel("0 Objects", bar);
  bar->addWidget(Panels[0]);
  bar->addWidget(Panels[1], 1);
  setStatusBar(bar);

  BuildMenus();
  RunCommand([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
  // The views outlive the tree's nodes (children go after members): let go of them first.
  emit TreeClearing();
  FolderModel->ScanStarting();
}

void TMainForm::RunCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    ShowError(this, QString::fromLocal8Bit(error.what()));
  }
}

void TMainForm::ShowError(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Critical, "Varnelok", text + ".", QMessageBox::Ok, owner);
  box.exec();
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
  ApplyLayout(ReadWindowLayout(*RegFile));
  ScanStored = RegFile->HasSection("Scan");
  SetScanOptions(ReadScanSettings(*RegFile));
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
  const TWindowLayout now = Layout();
  if (LayoutStored || !(now == first)) WriteWindowLayout(*RegFile, now);
  if (ScanStored) WriteScanSettings(*RegFile, ScanSettings);
  RegFile->Flush();   // a settings file that cannot be written must not keep the program open
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!Painted) {
    Painted = true;
    FirstGeometry = geometry();
    QTimer::singleShot(0, this, [this] {
      if (PendingSplitters.Splitter.size() == 2) MainSplitter->setSizes(PendingSplitters.Splitter);
      if (!PendingSplitters.RightSplitter.isEmpty()) RightSide->setSizes(PendingSplitters.RightSplitter);
      RunCommand([this] { FormPaint(); });
    });
  }
}

void TMainForm::FormPaint() {
  if (!StartScan.empty()) {
    const std::string path = std::move(StartScan);
    StartScan.clear();
    OpenScan(path);
    return;
  }
  if (!DirectoryPath.empty() || CommandLineDirectory.empty()) return;
  DirectoryPath = CommandLineDirectory;
  ScanDirectory();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (Scanning) {
    // Stop the walk; the window closes as soon as the scan has returned.
    CloseAfterScan = true;
    if (Progress != nullptr) Progress->Abort = true;
    if (AsideAbort != nullptr) *AsideAbort = true;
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

void TMainForm::Update1Click() {
  if (DirectoryPath.empty()) return;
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
  ShowError(this, FromBytes(text));
}

void TMainForm::RunWalk(int64_t shownBase, const std::function<void(TScanEnv&, TScanOptions&)>& walk) {
  ExpandJob->Cancel();   // its steps would reorder folders the walk may read
  TScanProgress progress;
  Progress = &progress;
  Scanning = true;
  AutoPopup = false;
  qApp->installEventFilter(this);
  TWindowOutput output(*this, Panels);
  TScanEnv env{Folders, *Services.Fs, output, ProgramState};
  TScanOptions options;
  options.Threads = Services.Threads > 0 ? Services.Threads : DefaultThreads(AvailableCpus());
  options.Progress = &progress;
  options.Filter = ScanFilter();
  options.Wait = [this, &progress, shownBase](const std::function<bool()>& done) {
    // Keep the window painting and show the running count while the workers walk.
    QEventLoop loop;
    QTimer timer;
    int64_t shown = -1;
    connect(&timer, &QTimer::timeout, &loop, [&] {
      const int64_t count = shownBase + progress.ObjectCount.load();
      if (count != shown) {
        shown = count;
        Panels[1]->setText(QString::number(count) + " Objects");
      }
      if (done()) loop.quit();
    });
    timer.start(25);
    if (!done()) loop.exec();
  };
  struct TEnd {
    TMainForm& Form;
    ~TEnd() {
      qApp->removeEventFilter(&Form);
      Form.Scanning = false;
      Form.Progress = nullptr;
      if (Form.FolderModel->Scanning()) Form.FolderModel->ScanEnded();
      emit Form.TreeChanged();
    }
  } end{*this};
  walk(env, options);
}

void TMainForm::EndWalk() {
  if (CloseAfterScan) {
    HeldInput.clear();
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  DeliverHeldInput();
}

TScanFilter TMainForm::ScanFilter() const {
  TScanFilter filter;
  filter.HardLinksOnce = ScanSettings.HardLinksOnce;
  filter.OneFileSystem = ScanSettings.OneFileSystem;
  filter.Exclude = Excluder && !Excluder->Empty() ? Excluder.get() : nullptr;
  return filter;
}

void TMainForm::ScanDirectory() {
  if (Scanning) return;
  // A scan shows the directory as it is now: no saved scan, no growth view.
  OpenedScan = false;
  SavedScan.reset();
  ShownInfo = TSnapshotInfo();
  ShownInfo.Timestamp = std::time(nullptr);
  ShownInfo.HasTimestamp = true;
  bool outOfMemory = false;
  RunWalk(0, [&](TScanEnv& env, TScanOptions& options) {
    outOfMemory = varnelok::ScanDirectory(env, DirectoryPath, options).OutOfMemory;
  });
  // Once input flows again, so that the box can be answered; what the user did during
  // the scan follows it.
  if (!CloseAfterScan) ReportUnreadableRoot();
  EndWalk();
  if (outOfMemory) ShowError(this, "Out of memory: the scan of " + FromBytes(DirectoryPath) + " stopped before its end");
}

void TMainForm::DeliverHeldInput() {
  // Posted, so each reaches its receiver after this command has returned, in order.
  for (auto& [receiver, event] : HeldInput) {
    if (receiver) QCoreApplication::postEvent(receiver, event.release());
  }
  HeldInput.clear();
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
  LeaveGrowthView();
  ProgramState.ShowType = tag;
  if (tag == ShowPercent) {
    setWindowTitle(FromBytes(TreeCaption(DirectoryPath, ProgramState)));
    if (Folders.Empty() || FolderModel->Scanning()) return;
    PercentLabels(*Folders.First());
    FolderModel->LabelsChanged();
    emit TreeChanged();
    return;
  }
  if (OpenedScan) return Remeasure(tag);   // the directory need not be here: its files are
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
  TreeView->setCurrentIndex(index);
  SelectedNode = TFolderModel::NodeOf(index);
  SelectedPathText = NodePath(*SelectedNode);
  // A saved scan and the growth view show folders as they were: nothing to refresh or trash.
  const bool live = !OpenedScan && !ShowsGrowth();
  if (QAction* trash = Action("TrashItem")) trash->setVisible(live && CanTrash(*SelectedNode));
  if (QAction* refresh = Action("RefreshItem")) refresh->setVisible(live);
  AutoPopup = true;
}

void TMainForm::ShowFolderTip(QHelpEvent* event) {
  const QModelIndex index = TreeView->indexAt(event->pos());
  const TNode* node = TFolderModel::NodeOf(index);
  if (node == nullptr) {
    QToolTip::hideText();
    return;
  }
  // The path, and the whole label when the view had to cut it.
  QString tip = FromBytes(NodePath(*node));
  const QString label = FolderModel->data(index.siblingAtColumn(TFolderModel::ColumnLabel)).toString();
  const QRect cell = TreeView->visualRect(index.siblingAtColumn(TFolderModel::ColumnLabel));
  const int room = cell.width() - TreeView->iconSize().width() - 8;
  if (TreeView->fontMetrics().horizontalAdvance(label) > room) tip = label + "\n" + tip;
  // And why it could not be read, where that is so.
  const QString problem = FolderModel->data(index.siblingAtColumn(TFolderModel::ColumnLabel), Qt::ToolTipRole).toString();
  if (!problem.isEmpty()) tip += "\n" + problem;
  QToolTip::showText(event->globalPos(), tip, TreeView->viewport(), cell);
}

void TMainForm::ShowPopup(const QPoint& global) {
  if (AutoPopup) Popup->popup(global);
}

void TMainForm::openClick(QAction& sender) {
  static const char* const ShellVerbs[] = {nullptr, "open", "explore"};
  const int tag = sender.data().toInt();
  if (tag < 1 || tag > 2) return;
  Services.Launcher->Run(ShellVerbs[tag], DesktopPath(SelectedPathText));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // During a scan, input waits until the scan has ended; the close request does not, so
  // that closing the window stops the walk.
  if (Scanning && IsUserInput(event->type())) {
    HeldInput.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
    return true;
  }
  if (watched == TreeView->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    TreeMouseUp(mouse->button(), mouse->position().toPoint());
    if (mouse->button() == Qt::RightButton) {
      ShowPopup(mouse->globalPosition().toPoint());
      return true;
    }
  }
  if (watched == TreeView->viewport() && event->type() == QEvent::ToolTip) {
    ShowFolderTip(static_cast<QHelpEvent*>(event));
    return true;
  }
  if (watched == TreeView && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) {
      ShowPopup(TreeView->mapToGlobal(QPoint(0, 0)));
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
