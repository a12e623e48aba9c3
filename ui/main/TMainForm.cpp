#include "TMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <exception>

#include "TExpandAll.h"
#include "ui/About/TAboutBox.h"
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
  void TreeClearing() override { Form.Model()->ScanStarting(); }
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
    : QMainWindow(parent),
      CommandLineDirectory(std::move(commandLine)),
      StartFolder(WorkingFolder()),
      Services(std::move(services)) {
  InitResources();
  setObjectName("MainForm");
  setWindowTitle("Varnelo2");
  setWindowIcon(QIcon(":/icons/varnelok.svg"));
  resize(313, 409);
  move(197, 114);

  FolderModel = new TFolderModel(Folders, this);
  FolderModel->SetErrorText([this](int err) { return Services.Fs->ErrorText(err); });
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
  setCentralWidget(TreeView);
  ExpandJob = new TExpandAll(*TreeView, *FolderModel, this);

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

TMainForm::~TMainForm() = default;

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
}

void TMainForm::FormClose() {
  if (Closed) return;
  Closed = true;
  if (!RegFile) return;
  RegFile->WriteInteger("Varnelok", "SortType", ProgramState.SortType);
  RegFile->WriteInteger("Varnelok", "ShowType", ProgramState.ShowType);
  RegFile->Flush();   // a settings file that cannot be written must not keep the program open
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!Painted) {
    Painted = true;
    QTimer::singleShot(0, this, [this] { RunCommand([this] { FormPaint(); }); });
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
  RunScan();
  if (CloseAfterScan) {
    HeldInput.clear();
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  // Once input flows again, so that the box can be answered; what the user did during
  // the scan follows it.
  ReportUnreadableRoot();
  DeliverHeldInput();
}

void TMainForm::ReportUnreadableRoot() {
  const TNode* root = Folders.First();
  if (root == nullptr || root->Error == 0 || FolderModel->Scanning()) return;
  const bool listed = (root->Flags & NodeUnmeasured) != 0;
  const std::string text = (listed ? "Cannot measure the entries of '" : "Cannot read '") + DirectoryPath +
                           "': " + Services.Fs->ErrorText(root->Error);
  ShowError(this, FromBytes(text));
}

void TMainForm::RunScan() {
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
    }
  } end{*this};
  varnelok::ScanDirectory(env, DirectoryPath, options);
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
  // The desktop gets an absolute path: a relative directory counts from where we started.
  const std::string path = StartFolder.empty() ? SelectedPathText : AbsolutePath(SelectedPathText, StartFolder);
  Services.Launcher->Run(ShellVerbs[tag], path);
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
    if (key->key() == Qt::Key_Asterisk) {
      // In place of the view's own, which is recursive and sorts folder by folder.
      RunCommand([this] { ExpandAll(TreeView->currentIndex()); });
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace varnelok
