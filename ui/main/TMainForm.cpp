#include "TMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <exception>

#include <unistd.h>

#include "ui/About/TAboutBox.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TShareBarDelegate.h"
#include "ui/panes/TTreemapPane.h"
#include "platform/System.h"
#include "ui/Resources.h"

namespace varnelok {

namespace {

QString FromBytes(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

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

TMainForm::TMainForm(std::string commandLine, TMainFormServices services, QWidget* parent)
    : QMainWindow(parent), CommandLineDirectory(std::move(commandLine)), Services(std::move(services)) {
  InitResources();
  setObjectName("MainForm");
  setWindowTitle("Varnelo2");
  setWindowIcon(QIcon(":/icons/varnelok.svg"));
  resize(313, 409);
  move(197, 114);

  FolderModel = new TFolderModel(Folders, this);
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

void TMainForm::BuildPanes() {
  if (char* cwd = getcwd(nullptr, 0)) {
    StartFolder = cwd;
    free(cwd);
  }
  // The tree alone until a pane is turned on: the right-hand side stays hidden.
  MainSplitter = new QSplitter(Qt::Horizontal, this);
  MainSplitter->setObjectName("Splitter");
  MainSplitter->setChildrenCollapsible(false);
  MainSplitter->addWidget(TreeView);
  RightSide = new QSplitter(Qt::Vertical, MainSplitter);
  RightSide->setObjectName("RightSplitter");
  RightSide->setChildrenCollapsible(false);
  MainSplitter->addWidget(RightSide);
  MainSplitter->setStretchFactor(0, 1);
  MainSplitter->setStretchFactor(1, 1);
  TFilesPaneHost host;
  host.Launcher = Services.Launcher.get();
  host.RunCommand = [this](const std::function<void()>& command) { RunCommand(command); };
  host.DesktopPath = [this](const std::string& path) { return DesktopPath(path); };
  Files = new TFilesPane(std::move(host), Collator, RightSide);
  Files->hide();
  RightSide->addWidget(Files);
  RightSide->hide();
  setCentralWidget(MainSplitter);

  TreeView->setItemDelegateForColumn(TFolderModel::ColumnShare, new TShareBarDelegate(TreeView));
  ShowDetails(false);
  connect(this, &TMainForm::TreeClearing, Files, &TFilesPane::Clear);
  connect(this, &TMainForm::TreeChanged, this, [this] { FillFilesPane(); });
  connect(this, &TMainForm::CurrentFolderChanged, this, [this] { FillFilesPane(); });
  BuildTreemapPane();
}

void TMainForm::BuildTreemapPane() {
  TTreemapHost host;
  host.SelectFolder = [this](TNode* node) { SelectFolder(node); };
  host.SelectFile = [this](TNode* folder, std::string_view name) {
    if (!Files->isHidden()) Files->SelectFile(folder, name);
  };
  Treemap = new TTreemapPane(std::move(host), RightSide);
  Treemap->hide();
  RightSide->addWidget(Treemap);
  TTreemapView* map = Treemap->Map();
  connect(this, &TMainForm::TreeClearing, Treemap, &TTreemapPane::TreeClearing);
  connect(this, &TMainForm::TreeChanged, Treemap, [this] { Treemap->TreeChanged(Folders); });
  connect(this, &TMainForm::CurrentFolderChanged, Treemap, &TTreemapPane::FolderSelected);
  // The map draws off this thread: it stops before the model reorders or resets the tree.
  connect(FolderModel, &QAbstractItemModel::layoutAboutToBeChanged, map, &TTreemapView::Stop);
  connect(FolderModel, &QAbstractItemModel::layoutChanged, map, &TTreemapView::Resume);
  connect(FolderModel, &QAbstractItemModel::modelAboutToBeReset, map, &TTreemapView::Stop);
  connect(FolderModel, &QAbstractItemModel::modelReset, map, &TTreemapView::Resume);
}

void TMainForm::FillFilesPane() {
  if (Files->isHidden()) return;
  if (Scanning || FolderModel->Scanning()) return;
  Files->ShowFolder(CurrentFolder(), ProgramState.ShowType, Folders.Measure());
}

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
  return StartFolder + (StartFolder.back() == '/' ? "" : "/") + path;
}

void TMainForm::ShowDetails(bool on) {
  TreeView->setHeaderHidden(!on);
  for (int column = TFolderModel::ColumnShare; column < TFolderModel::ColumnCount; ++column) {
    TreeView->setColumnHidden(column, !on);
  }
  QHeaderView* header = TreeView->header();
  if (on) {
    // The labels keep a useful width; the tree scrolls sideways when it is narrower.
    const int widths[] = {0, 90, 70, 110};
    int details = 0;
    for (int column = TFolderModel::ColumnShare; column < TFolderModel::ColumnCount; ++column) {
      header->resizeSection(column, widths[column]);
      details += widths[column];
    }
    header->resizeSection(TFolderModel::ColumnLabel, std::max(TreeView->viewport()->width() - details, 260));
  }
}

void TMainForm::ShowPane(QWidget* pane, bool on) {
  const bool wasShown = !RightSide->isHidden();
  pane->setVisible(on);
  bool any = false;
  for (int i = 0; i < RightSide->count(); ++i) any = any || !RightSide->widget(i)->isHidden();
  RightSide->setVisible(any);
  if (on && !wasShown) {
    // Wide enough for the tree as it was and the pane beside it, within the screen.
    constexpr int PaneWidth = 420;
    const int tree = width();   // the tree had the whole window
    int wanted = tree + PaneWidth + MainSplitter->handleWidth();
    if (const QScreen* screen = this->screen()) wanted = std::min(wanted, screen->availableGeometry().width());
    if (width() < wanted) resize(wanted, height());
    MainSplitter->setSizes({tree, std::max(PaneWidth, width() - tree)});
  }
}

void TMainForm::ViewFilesClick(QAction& sender) {
  ShowPane(Files, sender.isChecked());
  FillFilesPane();
}

void TMainForm::ViewDetailsClick(QAction& sender) { ShowDetails(sender.isChecked()); }

void TMainForm::ViewTreemapClick(QAction& sender) { ShowPane(Treemap, sender.isChecked()); }

void TMainForm::ShowInTreemapClick(QAction&) {
  TNode* node = TFolderModel::NodeOf(TreeView->currentIndex());
  if (node == nullptr) return;
  if (Treemap->isHidden()) {
    if (QAction* view = Action("ViewTreemap")) view->trigger();
  }
  Treemap->Map()->ZoomTo(node);
  Treemap->Map()->SetOutlined(node);
}

TWindowLayout TMainForm::Layout() const {
  TWindowLayout layout;
  layout.Files = !Files->isHidden();
  layout.Details = !TreeView->isHeaderHidden();
  layout.Treemap = !Treemap->isHidden();
  layout.Geometry = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
  if (!RightSide->isHidden()) {
    layout.Splitter = MainSplitter->sizes();
    layout.RightSplitter = RightSide->sizes();
  }
  return layout;
}

void TMainForm::ApplyLayout(const TWindowLayout& layout) {
  if (layout.Geometry) setGeometry(*layout.Geometry);
  const struct {
    const char* Action;
    bool On;
  } panes[] = {{"ViewFiles", layout.Files}, {"ViewDetails", layout.Details}, {"ViewTreemap", layout.Treemap}};
  for (const auto& pane : panes) {
    if (QAction* action = Action(pane.Action); action != nullptr && pane.On) action->trigger();
  }
  // The splitters take their sizes once the window has its own, after it is shown.
  PendingSplitters = layout;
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
  if (!DirectoryPath.empty() || CommandLineDirectory.empty()) return;
  DirectoryPath = CommandLineDirectory;
  ScanDirectory();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (Scanning) {
    // Stop the walk; the window closes as soon as the scan has returned.
    CloseAfterScan = true;
    if (Progress != nullptr) Progress->Abort = true;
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

void TMainForm::ScanDirectory() {
  if (Scanning) return;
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
  options.Wait = [this, &progress](const std::function<bool()>& done) {
    // Keep the window painting and show the running count while the workers walk.
    QEventLoop loop;
    QTimer timer;
    int64_t shown = -1;
    connect(&timer, &QTimer::timeout, &loop, [&] {
      const int64_t count = progress.ObjectCount.load();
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
  varnelok::ScanDirectory(env, DirectoryPath, options);
  if (CloseAfterScan) {
    HeldInput.clear();
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  DeliverHeldInput();
}

void TMainForm::DeliverHeldInput() {
  // Posted, so each reaches its receiver after this command has returned, in order.
  for (auto& [receiver, event] : HeldInput) {
    if (receiver) QCoreApplication::postEvent(receiver, event.release());
  }
  HeldInput.clear();
}

void TMainForm::TreeExpanding(const QModelIndex& index) {
  if (TNode* node = TFolderModel::NodeOf(index)) FolderModel->SortChildren(*node, ProgramState.SortType, Collator);
}

void TMainForm::Sort1Click(QAction& sender) {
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
  ProgramState.ShowType = tag;
  if (tag == ShowPercent) {
    setWindowTitle(FromBytes(ScanCaption(DirectoryPath, ShowPercent)));
    if (Folders.Empty() || FolderModel->Scanning()) return;
    PercentLabels(*Folders.First());
    FolderModel->LabelsChanged();
    emit TreeChanged();
    return;
  }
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
  SelectedPathText = NodePath(*TFolderModel::NodeOf(index));
  AutoPopup = true;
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
  if (watched == TreeView && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) {
      ShowPopup(TreeView->mapToGlobal(QPoint(0, 0)));
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace varnelok
