#include "ui/panes/TWindowPanes.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>
#include <stdexcept>

#include "core/discover/Discover.h"
#include "core/discover/Statistics.h"
#include "core/snapshot/Growth.h"
#include "core/snapshot/GrowthFiles.h"
#include "ui/tree/TFolderModel.h"
#include "ui/tree/TFolderView.h"
#include "ui/panes/TPropertiesPane.h"
#include "ui/tree/TShareBarDelegate.h"
#include "ui/panes/TStatisticsPane.h"
#include "ui/panes/TTreemapPane.h"

namespace varnelok {

TWindowPanes::TWindowPanes(TWindowPanesHost host, QObject* parent) : QObject(parent), Host(std::move(host)) {
  QMainWindow* window = Host.Window;
  QTreeView* tree = Host.Tree;
  // The tree alone until a pane is turned on: the right-hand side stays hidden.
  MainSplitter = new QSplitter(Qt::Horizontal, window);
  MainSplitter->setObjectName("Splitter");
  MainSplitter->setChildrenCollapsible(false);
  MainSplitter->addWidget(tree);
  RightSide = new QSplitter(Qt::Vertical, MainSplitter);
  RightSide->setObjectName("RightSplitter");
  RightSide->setChildrenCollapsible(false);
  MainSplitter->addWidget(RightSide);
  MainSplitter->setStretchFactor(0, 1);
  MainSplitter->setStretchFactor(1, 1);
  FilesList = new TFilesPane(Host.Files, *Host.Collator, RightSide);
  FilesList->hide();
  RightSide->addWidget(FilesList);
  RightSide->hide();
  window->setCentralWidget(MainSplitter);

  tree->setItemDelegateForColumn(TFolderModel::ColumnShare, new TShareBarDelegate(tree));
  ViewDetails(false);
  BuildTreemap();
  // A file made current in the files pane shows in the properties.
  connect(FilesList->View()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
    const TFilesModel& files = *FilesList->Model();
    if (Details == nullptr || Details->isHidden() || !index.isValid() || files.ChangesShown()) return;
    const TFileRef& ref = files.Ref(index.row());
    if (ref.Node != nullptr) return Details->ShowFolder(*ref.Node);
    Details->ShowFile(*ref.Folder, ref.Entry);
  });
  // The files pane's largest below a large folder, the statistics and the treemap are
  // worked out off this thread: as readers of the tree, every change of it stops them.
  FilesList->RegisterReaders(Host.Model->Readers());
}

void TWindowPanes::ViewStatistics(bool on) {
  if (Stats == nullptr) {
    if (!on) return;
    // Made when first wanted, below the other panes.
    Stats = new TStatisticsPane(RightSide);
    Stats->RegisterReaders(Host.Model->Readers());
    Stats->SetLocalTree(Host.LocalTree);
    RightSide->addWidget(Stats);
    connect(Stats, &TStatisticsPane::FilesWanted, this, [this](const TNode* top, const TStatRow& row) {
      if (Host.Files.RunCommand) Host.Files.RunCommand([&] { ListStatRow(top, row); });
      else ListStatRow(top, row);
    });
  }
  ShowPane(Stats, on);
  if (on) FillStatistics();
  else Stats->Clear();
}

void TWindowPanes::FillStatistics() {
  if (Stats == nullptr || Stats->isHidden()) return;
  const TNode* folder = Host.CurrentFolder();
  if (Host.Busy() || Host.Model->Scanning()) return Stats->Clear("Scanning...");
  if (folder == nullptr) return Stats->Clear();
  Stats->ShowFolder(folder, Host.Folders->Measure());
}

void TWindowPanes::ListStatRow(const TNode* top, const TStatRow& row) {
  if (top == nullptr || Host.Busy() || Host.Model->Scanning()) return;
  ShowFilesPane();
  const int32_t measure = Host.Folders->Measure();
  FilesList->ShowList(top, FilesOfStatRow(*top, row, measure, DiscoverRows), Host.State->ShowType, measure,
                      TFilesModel::ColumnSize, Qt::DescendingOrder);
}

void TWindowPanes::ViewProperties(bool on) {
  if (Details == nullptr) {
    if (!on) return;
    // Made when first wanted, below the other panes.
    Details = new TPropertiesPane(RightSide);
    RightSide->addWidget(Details);
  }
  ShowPane(Details, on);
  FillProperties();
}

void TWindowPanes::FillProperties() {
  if (Details == nullptr || Details->isHidden()) return;
  const TNode* folder = Host.CurrentFolder();
  if (folder == nullptr || Host.Busy() || Host.Model->Scanning()) return Details->Clear();
  Details->ShowFolder(*folder);
}

void TWindowPanes::BuildTreemap() {
  TTreemapHost host;
  host.SelectFolder = Host.SelectFolder;
  host.SelectFile = [this](TNode* folder, std::string_view name) {
    if (!FilesList->isHidden()) FilesList->SelectFile(folder, name);
  };
  Map = new TTreemapPane(std::move(host), RightSide);
  Map->hide();
  RightSide->addWidget(Map);
  Map->Map()->RegisterReaders(Host.Model->Readers());
}

void TWindowPanes::TreeClearing() {
  FilesList->Clear();
  if (Details != nullptr) Details->Clear();
  if (Stats != nullptr) Stats->Clear();
  // The groups name files by their place in the store, which the change may move.
  if (Dupes != nullptr) Dupes->Clear();
  Host.Model->SetCopies({});
  Host.Tree->setColumnHidden(TFolderModel::ColumnCopies, true);
  // What deleting a folder would free stands beside what it takes.
  QHeaderView* header = Host.Tree->header();
  header->moveSection(header->visualIndex(TFolderModel::ColumnFreed), header->visualIndex(TFolderModel::ColumnOther) + 1);
  Map->TreeClearing();
}

void TWindowPanes::TreeChanged() {
  FillFiles();
  FillProperties();
  FillStatistics();
  Map->TreeChanged(*Host.Folders);
}

void TWindowPanes::FolderChanged(TNode* node) {
  FillFiles();
  FillProperties();
  FillStatistics();
  Map->FolderSelected(node);
}

void TWindowPanes::FillFiles() {
  if (FilesList->isHidden()) return;
  if (Host.Busy() || Host.Model->Scanning()) return;
  const int32_t showType = Host.State->ShowType;
  if (const TFolderTree* saved = Host.Compared()) {
    // The files that changed in and below the folder, the largest changes.
    const TNode* folder = Host.CurrentFolder();
    std::vector<TFileChange> changes;
    if (folder != nullptr) changes = ChangesBelow(*folder, *saved, Host.Folders->Measure(), DiscoverRows);
    FilesList->ShowChanges(folder, std::move(changes), showType);
    return;
  }
  FilesList->ShowFolder(Host.CurrentFolder(), showType, Host.Folders->Measure());
}

void TWindowPanes::ViewDetails(bool on) {
  QTreeView* tree = Host.Tree;
  tree->setHeaderHidden(!on);
  for (int column = TFolderModel::ColumnLabel + 1; column < TFolderModel::ColumnCount; ++column) {
    tree->setColumnHidden(column, !on || (column == TFolderModel::ColumnCopies && !Host.Model->HasCopies()) ||
                                      (column == TFolderModel::ColumnFreed && !Host.Model->ShowsFreedColumn()));
  }
  // The columns take the widths of what they show.
  if (auto* view = qobject_cast<TFolderView*>(tree)) view->DetailsShown(on);
}

void TWindowPanes::ShowPane(QWidget* pane, bool on) {
  QMainWindow* window = Host.Window;
  const bool wasShown = !RightSide->isHidden();
  pane->setVisible(on);
  bool any = false;
  for (int i = 0; i < RightSide->count(); ++i) any = any || !RightSide->widget(i)->isHidden();
  RightSide->setVisible(any);
  if (on && !wasShown) {
    // Wide enough for the tree as it was and the pane beside it, within the screen.
    constexpr int PaneWidth = 420;
    const int tree = window->width();   // the tree had the whole window
    int wanted = tree + PaneWidth + MainSplitter->handleWidth();
    if (const QScreen* screen = window->screen()) {
      const QRect room = screen->availableGeometry();
      wanted = std::min(wanted, room.right() + 1 - std::max(window->x(), room.left()));
    }
    if (window->width() < wanted) window->resize(wanted, window->height());
    MainSplitter->setSizes({tree, std::max(PaneWidth, window->width() - tree)});
  }
}

void TWindowPanes::ViewFiles(bool on) {
  ShowPane(FilesList, on);
  FillFiles();
}

void TWindowPanes::ViewTreemap(bool on) { ShowPane(Map, on); }

void TWindowPanes::ShowFilesPane() {
  if (QAction* files = Host.Action("ViewFiles"); files != nullptr && !files->isChecked()) files->setChecked(true);
  ShowPane(FilesList, true);
}

void TWindowPanes::ListFolders(const TNode* top, const std::vector<const TNode*>& folders) {
  if (top == nullptr || Host.Busy() || Host.Model->Scanning()) return;
  ShowFilesPane();
  FilesList->ShowFolders(top, folders, Host.State->ShowType, Host.Folders->Measure(), TFilesModel::ColumnName,
                         Qt::AscendingOrder);
}

void TWindowPanes::Discover(TDiscover list) {
  const TNode* folder = Host.CurrentFolder();
  if (folder == nullptr || Host.Busy() || Host.Model->Scanning()) return;
  const int32_t measure = Host.Folders->Measure();
  const int32_t showType = Host.State->ShowType;
  if (list == TDiscover::MostEntries) {
    ShowFilesPane();
    FilesList->ShowFolders(folder, FoldersWithMostEntries(*folder, DiscoverRows), showType, measure,
                           TFilesModel::ColumnEntries, Qt::DescendingOrder);
    return;
  }
  if (list == TDiscover::BrokenLinks) {
    // Whether a target exists is asked of this machine's disk.
    if (const std::string refusal = Host.Files.DiskRefusal ? Host.Files.DiskRefusal() : ""; !refusal.empty()) {
      throw std::runtime_error(refusal);
    }
    std::vector<TFileRef> rows;
    std::vector<std::string> targets;
    for (TBrokenLink& link : BrokenLinksBelow(*Host.Fs, *folder, DiscoverRows, measure)) {
      rows.push_back(link.File);
      targets.push_back(std::move(link.Target));
    }
    ShowFilesPane();
    FilesList->ShowList(folder, std::move(rows), showType, measure, TFilesModel::ColumnName, Qt::AscendingOrder,
                        {TFilesModel::ColumnTarget}, std::move(targets));
    return;
  }
  std::vector<TFileRef> rows;
  int column = TFilesModel::ColumnSize;
  Qt::SortOrder order = Qt::DescendingOrder;
  std::vector<int> columns;
  auto find = [&] {
    switch (list) {
      case TDiscover::Largest: rows = LargestBelow(*folder, DiscoverRows, measure); break;
      case TDiscover::Newest: rows = NewestBelow(*folder, DiscoverRows, measure), column = TFilesModel::ColumnModified; break;
      case TDiscover::Oldest:
        rows = OldestBelow(*folder, DiscoverRows, measure), column = TFilesModel::ColumnModified, order = Qt::AscendingOrder;
        break;
      case TDiscover::HardLinked:
        rows = HardLinkedBelow(*folder, DiscoverRows, measure), column = TFilesModel::ColumnLinks;
        columns = {TFilesModel::ColumnLinks};
        break;
      case TDiscover::Sparse:
        rows = SparseBelow(*folder, DiscoverRows, measure);
        columns = {TFilesModel::ColumnAllocated};
        break;
      case TDiscover::BrokenLinks:
      case TDiscover::MostEntries: break;
    }
  };
  // Each list reads every file below the folder: below a large one that takes seconds, and
  // the window waits for it without freezing, the tree left as it is meanwhile.
  if (folder->Entries >= DiscoverAsideEntries && Host.RunAside) {
    Host.RunAside("Looking through the files ... ", find);
  } else {
    find();
  }
  ShowFilesPane();
  FilesList->ShowList(folder, std::move(rows), showType, measure, column, order, columns);
}

void TWindowPanes::ShowDuplicates(std::shared_ptr<const TDuplicateResult> result, const TNode* top) {
  if (Dupes == nullptr) {
    // Made on the first search, below the other panes.
    TDuplicatesPaneHost duplicates = Host.Duplicates;
    duplicates.Closed = [this] { ShowPane(Dupes, false); };
    Dupes = new TDuplicatesPane(std::move(duplicates), RightSide);
    Dupes->hide();
    RightSide->addWidget(Dupes);
  }
  Host.Model->SetCopies(CopiesBelow(*top, result->Groups));
  Host.Tree->setColumnHidden(TFolderModel::ColumnCopies, Host.Tree->isHeaderHidden());
  Host.Tree->viewport()->update();
  Dupes->Show(std::move(result), top);
  ShowPane(Dupes, true);
}

void TWindowPanes::ShowInTreemap(TNode* node) {
  if (node == nullptr) return;
  if (Map->isHidden()) {
    if (QAction* view = Host.Action("ViewTreemap")) view->trigger();
  }
  Map->Map()->ZoomTo(node);
  Map->Map()->SetOutlined(node);
}

TWindowLayout TWindowPanes::Layout() const {
  const QMainWindow* window = Host.Window;
  TWindowLayout layout;
  layout.Files = !FilesList->isHidden();
  layout.Details = !Host.Tree->isHeaderHidden();
  layout.Treemap = !Map->isHidden();
  layout.Geometry = window->isMaximized() || window->isFullScreen() ? window->normalGeometry() : window->geometry();
  if (!RightSide->isHidden()) {
    layout.Splitter = MainSplitter->sizes();
    layout.RightSplitter = RightSide->sizes();
  }
  return layout;
}

void TWindowPanes::ApplyLayout(const TWindowLayout& layout) {
  const struct {
    const char* Action;
    bool On;
  } panes[] = {{"ViewFiles", layout.Files}, {"ViewDetails", layout.Details}, {"ViewTreemap", layout.Treemap}};
  for (const auto& pane : panes) {
    if (QAction* action = Host.Action(pane.Action); action != nullptr && pane.On) action->trigger();
  }
  // After the panes, which widen a window that is too narrow for them: the stored place
  // and size are what the window had with them.
  if (layout.Geometry) Host.Window->setGeometry(*layout.Geometry);
  PendingSplitters = layout;
}

void TWindowPanes::ApplySplitters() {
  if (PendingSplitters.Splitter.size() == 2) MainSplitter->setSizes(PendingSplitters.Splitter);
  if (!PendingSplitters.RightSplitter.isEmpty()) RightSide->setSizes(PendingSplitters.RightSplitter);
}

}  // namespace varnelok
