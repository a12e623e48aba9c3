#include "ui/panes/TWindowPanes.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <numeric>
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
  // The tree alone until a pane is turned on: the docks stay hidden. The bottom area owns
  // both corners, so that the treemap spans the tree and the tabs beside it.
  MainSplitter = new QSplitter(Qt::Horizontal, window);
  MainSplitter->setObjectName("Splitter");
  MainSplitter->setChildrenCollapsible(false);
  MainSplitter->addWidget(tree);
  window->setCentralWidget(MainSplitter);
  window->setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
  window->setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
  window->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
  FilesList = new TFilesPane(Host.Files, *Host.Collator, window);
  MakeDock(FilesList, tr("Files"), "FilesDock", TPlace::Tabs, "ViewFiles");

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

void TWindowPanes::MakeDock(QWidget* pane, const QString& title, const char* name, TPlace place, const char* action) {
  auto* dock = new QDockWidget(title, Host.Window);
  dock->setObjectName(name);
  dock->setWidget(pane);
  pane->hide();
  dock->hide();
  TDock entry{pane, dock, place, action};
  // A dock made after the window's docks were restored takes its stored place.
  entry.Placed = Host.Window->restoreDockWidget(dock);
  if (entry.Placed) dock->hide();
  Docks.push_back(entry);
  Follow(dock);
}

TWindowPanes::TDock* TWindowPanes::Find(const QWidget* pane) {
  for (TDock& dock : Docks) {
    if (dock.Pane == pane) return &dock;
  }
  return nullptr;
}

QDockWidget* TWindowPanes::DockOf(const QWidget* pane) const {
  for (const TDock& dock : Docks) {
    if (dock.Pane == pane) return dock.Dock;
  }
  return nullptr;
}

QDockWidget* TWindowPanes::Shown(TPlace place, const QDockWidget* except) const {
  for (const TDock& dock : Docks) {
    if (dock.Place == place && dock.Placed && dock.Dock != except && !dock.Dock->isHidden() && !dock.Dock->isFloating()) {
      return dock.Dock;
    }
  }
  return nullptr;
}

void TWindowPanes::AddTab(QDockWidget* dock) {
  if (Find(dock) == nullptr) {
    TDock entry{dock, dock, TPlace::Tabs, nullptr};
    entry.Placed = Host.Window->restoreDockWidget(dock);
    Docks.push_back(entry);
  }
  ShowPane(dock, true);
}

void TWindowPanes::Follow(QDockWidget* dock) {
  // Closed by its title bar's button or turned off or on in the window's menu of docks:
  // the pane goes as its View item would have it.
  connect(dock->toggleViewAction(), &QAction::toggled, this, [this, dock](bool on) {
    TDock* entry = nullptr;
    for (TDock& each : Docks) entry = each.Dock == dock ? &each : entry;
    if (entry == nullptr) return;
    QAction* item = entry->Action != nullptr ? Host.Action(entry->Action) : nullptr;
    if (item != nullptr && item->isChecked() != on) return item->trigger();
    if (item == nullptr && entry->Pane != dock) entry->Pane->setVisible(on);
  });
}

void TWindowPanes::ViewStatistics(bool on) {
  if (Stats == nullptr) {
    if (!on) return;
    // Made when first wanted.
    Stats = new TStatisticsPane(Host.Window);
    Stats->RegisterReaders(Host.Model->Readers());
    Stats->SetLocalTree(Host.LocalTree);
    MakeDock(Stats, tr("Statistics"), "StatisticsDock", TPlace::Tabs, "ViewStatistics");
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
  if (Host.Busy() || Host.Model->Scanning()) return Stats->Clear(tr("Scanning..."));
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
    // Made when first wanted.
    Details = new TPropertiesPane(Host.Window);
    MakeDock(Details, tr("Properties"), "PropertiesDock", TPlace::Side, "ViewProperties");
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
  Map = new TTreemapPane(std::move(host), Host.Window);
  MakeDock(Map, tr("Treemap"), "TreemapDock", TPlace::Bottom, "ViewTreemap");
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
  // Moved only once, and while shown: a hidden section that moves keeps taking its old room.
  QHeaderView* header = Host.Tree->header();
  const int beside = header->visualIndex(TFolderModel::ColumnOther) + 1;
  if (header->visualIndex(TFolderModel::ColumnFreed) != beside) {
    const bool hidden = header->isSectionHidden(TFolderModel::ColumnFreed);
    header->showSection(TFolderModel::ColumnFreed);
    header->moveSection(header->visualIndex(TFolderModel::ColumnFreed), beside);
    if (hidden) header->hideSection(TFolderModel::ColumnFreed);
  }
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

namespace {

// Gives every column of the lists in pane at least the width of its title, and the lists
// at least the width of all their titles, so that no column starts narrower than its
// title (a stretched one has the list's room left by the others).
void FitTitles(QWidget* pane) {
  for (QHeaderView* header : pane->findChildren<QHeaderView*>()) {
    if (header->orientation() != Qt::Horizontal || header->isHidden() || header->model() == nullptr) continue;
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 16;
    int total = 0;
    for (int i = 0; i < header->count(); ++i) {
      if (header->isSectionHidden(i)) continue;
      const QString title = header->model()->headerData(i, Qt::Horizontal).toString();
      const int wanted = header->fontMetrics().horizontalAdvance(title) + margin;
      if (header->sectionResizeMode(i) != QHeaderView::Stretch && header->sectionSize(i) < wanted) {
        header->resizeSection(i, wanted);
      }
      total += wanted;
    }
    if (auto* view = qobject_cast<QAbstractScrollArea*>(header->parentWidget())) {
      const int frame = 2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
      view->setMinimumWidth(std::max(view->minimumWidth(), total + frame));
    }
  }
}

// Moves window left or up as far as it reaches past the screen's right or bottom edge.
void KeepOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QRect outer = window.frameGeometry();
  QPoint place = outer.topLeft();
  if (outer.right() > room.right()) place.setX(std::max(room.left(), room.right() + 1 - outer.width()));
  if (outer.bottom() > room.bottom()) place.setY(std::max(room.top(), room.bottom() + 1 - outer.height()));
  if (place != outer.topLeft()) window.move(place);
}

constexpr int TabsWidth = 480;     // the tabs beside the tree
constexpr int SideWidth = 260;     // the properties
constexpr int BottomHeight = 320;  // the treemap
constexpr int BottomWidth = 720;   // the window's least width with the treemap

}  // namespace

void TWindowPanes::ShowPane(QWidget* pane, bool on) {
  TDock* dock = Find(pane);
  if (dock == nullptr) return;
  pane->setVisible(on);
  if (!on) return dock->Dock->hide();
  const bool alone = Shown(dock->Place, dock->Dock) == nullptr;   // a new row or column of docks
  const bool wasShown = dock->Placed && !dock->Dock->isHidden();
  if (!dock->Placed) Place(*dock);
  dock->Dock->show();
  dock->Dock->raise();   // the current tab of its group
  FitTitles(pane);
  if (wasShown) return;
  if (alone) MakeRoom(*dock);
  if (alone) FitDocks(dock->Place);
}

void TWindowPanes::Place(TDock& dock) {
  QMainWindow* window = Host.Window;
  dock.Placed = true;
  QDockWidget* tabs = Shown(TPlace::Tabs, dock.Dock);
  QDockWidget* side = Shown(TPlace::Side, dock.Dock);
  switch (dock.Place) {
    case TPlace::Bottom: return window->addDockWidget(Qt::BottomDockWidgetArea, dock.Dock);
    case TPlace::Tabs:
      if (tabs != nullptr) return window->tabifyDockWidget(tabs, dock.Dock);
      window->addDockWidget(Qt::RightDockWidgetArea, dock.Dock, Qt::Horizontal);
      // The tabs beside the tree, the properties at the side beyond them.
      if (side != nullptr) window->splitDockWidget(dock.Dock, side, Qt::Horizontal);
      return;
    case TPlace::Side:
      // Beside the tabs, not one of them.
      return window->addDockWidget(Qt::RightDockWidgetArea, dock.Dock, Qt::Horizontal);
  }
}

void TWindowPanes::MakeRoom(const TDock& dock) {
  QMainWindow* window = Host.Window;
  if (window->isMaximized() || window->isFullScreen()) return;
  const bool bottom = dock.Place == TPlace::Bottom;
  const int extent = bottom ? BottomHeight : dock.Place == TPlace::Tabs ? TabsWidth : SideWidth;
  // At least what the dock and the tree need beside each other.
  const QSize least = window->minimumSizeHint();
  int width = std::max(least.width(), bottom ? std::max(window->width(), BottomWidth) : window->width() + extent);
  int height = std::max(least.height(), bottom ? window->height() + extent : window->height());
  QPoint place = window->pos();
  if (const QScreen* screen = window->screen()) {
    // Never wider or taller than the screen, frame included: moved left or up where the
    // screen has room there but not on the right or below.
    const QRect room = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    width = std::max(window->width(), std::min(width, room.width() - frame.width()));
    height = std::max(window->height(), std::min(height, room.height() - frame.height()));
    const QSize outer = QSize(width, height) + frame;
    if (width > window->width()) place.setX(std::max(room.left(), std::min(place.x(), room.right() + 1 - outer.width())));
    if (height > window->height()) place.setY(std::max(room.top(), std::min(place.y(), room.bottom() + 1 - outer.height())));
  }
  if (width == window->width() && height == window->height()) return;
  if (place != window->pos()) window->move(place);
  window->resize(width, height);
  // The dock's least width is known once it is laid out, and may have widened the window;
  // a place given meanwhile (a stored one) stays.
  QTimer::singleShot(0, window, [window, set = window->pos()] {
    if (window->pos() == set) KeepOnScreen(*window);
  });
}

void TWindowPanes::FitDocks(TPlace place) {
  QMainWindow* window = Host.Window;
  if (place == TPlace::Bottom) {
    QDockWidget* map = Shown(TPlace::Bottom, nullptr);
    if (map != nullptr && window->dockWidgetArea(map) == Qt::BottomDockWidgetArea) {
      window->resizeDocks({map}, {std::min(BottomHeight, window->height() / 2)}, Qt::Vertical);
    }
    return;
  }
  // The tabs and the properties take their widths, the tree what is left.
  QList<QDockWidget*> docks;
  QList<int> widths;
  for (const TPlace right : {TPlace::Tabs, TPlace::Side}) {
    QDockWidget* dock = Shown(right, nullptr);
    if (dock == nullptr || window->dockWidgetArea(dock) != Qt::RightDockWidgetArea) continue;
    docks << dock;
    widths << std::max(right == TPlace::Tabs ? TabsWidth : SideWidth, dock->minimumSizeHint().width());
  }
  // The tree keeps a third of the window at least, where the docks' own least widths allow.
  const int room = window->width() * 2 / 3;
  const int wanted = std::accumulate(widths.begin(), widths.end(), 0);
  for (qsizetype i = 0; i < widths.size() && wanted > room; ++i) {
    widths[i] = std::max(docks[i]->minimumSizeHint().width(), int(int64_t(widths[i]) * room / wanted));
  }
  if (!docks.isEmpty()) window->resizeDocks(docks, widths, Qt::Horizontal);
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
    Host.RunAside(tr("Looking through the files ... "), find);
  } else {
    find();
  }
  ShowFilesPane();
  FilesList->ShowList(folder, std::move(rows), showType, measure, column, order, columns);
}

void TWindowPanes::ShowDuplicates(std::shared_ptr<const TDuplicateResult> result, const TNode* top) {
  if (Dupes == nullptr) {
    // Made on the first search.
    TDuplicatesPaneHost duplicates = Host.Duplicates;
    duplicates.Closed = [this] { ShowPane(Dupes, false); };
    Dupes = new TDuplicatesPane(std::move(duplicates), Host.Window);
    MakeDock(Dupes, tr("Duplicates"), "DuplicatesDock", TPlace::Tabs, nullptr);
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
  layout.Properties = Details != nullptr && !Details->isHidden();
  layout.Statistics = Stats != nullptr && !Stats->isHidden();
  layout.Geometry = window->isMaximized() || window->isFullScreen() ? window->normalGeometry() : window->geometry();
  // The docks' places once one was ever shown; the first layout has none to keep.
  const bool placed = std::any_of(Docks.begin(), Docks.end(), [](const TDock& dock) { return dock.Placed; });
  if (placed) layout.Docks = window->saveState();
  return layout;
}

void TWindowPanes::ApplyLayout(const TWindowLayout& layout) {
  const struct {
    const char* Action;
    bool On;
  } panes[] = {{"ViewFiles", layout.Files},           {"ViewDetails", layout.Details},
               {"ViewTreemap", layout.Treemap},       {"ViewProperties", layout.Properties},
               {"ViewStatistics", layout.Statistics}};
  for (const auto& pane : panes) {
    if (QAction* action = Host.Action(pane.Action); action != nullptr && pane.On) action->trigger();
  }
  // After the panes, which widen a window that is too narrow for them: the stored place
  // and size are what the window had with them.
  if (layout.Geometry) Host.Window->setGeometry(*layout.Geometry);
  if (layout.Docks.isEmpty() || !Host.Window->restoreState(layout.Docks)) return;
  // The View menu's items say which panes are on; the stored places say where.
  for (TDock& dock : Docks) {
    dock.Placed = dock.Placed || Host.Window->dockWidgetArea(dock.Dock) != Qt::NoDockWidgetArea || dock.Dock->isFloating();
    const QAction* item = dock.Action != nullptr ? Host.Action(dock.Action) : nullptr;
    const bool on = item != nullptr ? item->isChecked() : false;
    if (dock.Pane != dock.Dock) dock.Pane->setVisible(on);
    dock.Dock->setVisible(on);
  }
}

}  // namespace varnelok
