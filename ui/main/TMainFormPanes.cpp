// The panes beside the tree and the window's layout: the files pane, the detail columns,
// the treemap, and what the settings file keeps of them.
#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <unistd.h>

#include <algorithm>

#include "ui/main/TMainForm.h"
#include "core/snapshot/Growth.h"
#include "ui/actions/TFileActions.h"
#include "ui/actions/TSavedScans.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TShareBarDelegate.h"
#include "ui/panes/TTreemapPane.h"

namespace varnelok {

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
  host.TrashFile = [this](const TFileRef& ref) { FileWork->TrashFile(ref); };
  Files = new TFilesPane(std::move(host), Collator, RightSide);
  Files->hide();
  RightSide->addWidget(Files);
  RightSide->hide();
  setCentralWidget(MainSplitter);

  TreeView->setItemDelegateForColumn(TFolderModel::ColumnShare, new TShareBarDelegate(TreeView));
  ShowDetails(false);
  connect(this, &TMainForm::TreeClearing, Files, &TFilesPane::Clear);
  connect(this, &TMainForm::TreeClearing, this, [this] {
    if (!IsScanning()) return;   // a refresh or a trash keeps the node it acts on
    SelectedNode = nullptr;
  });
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
  if (IsScanning() || FolderModel->Scanning()) return;
  if (const TFolderTree* saved = Scans->Compared()) {
    const TNode* folder = CurrentFolder();
    const TNode* then = folder != nullptr ? SavedFolder(*saved, *folder) : nullptr;
    Files->ShowChanges(folder, FileChanges(folder, then, Folders.Measure()), ProgramState.ShowType);
    return;
  }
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
  return AbsolutePath(path, StartFolder);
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
    if (const QScreen* screen = this->screen()) {
      const QRect room = screen->availableGeometry();
      wanted = std::min(wanted, room.right() + 1 - std::max(x(), room.left()));
    }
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
  const struct {
    const char* Action;
    bool On;
  } panes[] = {{"ViewFiles", layout.Files}, {"ViewDetails", layout.Details}, {"ViewTreemap", layout.Treemap}};
  for (const auto& pane : panes) {
    if (QAction* action = Action(pane.Action); action != nullptr && pane.On) action->trigger();
  }
  // After the panes, which widen a window that is too narrow for them: the stored place
  // and size are what the window had with them.
  if (layout.Geometry) setGeometry(*layout.Geometry);
  // The splitters take their sizes once the window has its own, after it is shown.
  PendingSplitters = layout;
}

}  // namespace varnelok
