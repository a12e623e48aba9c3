/*
 * Fills the tree's computed columns by work off the window's thread and sorts the open folders by
 * a clicked column. TreeChanged cancels what runs, lists the folders and starts the facts work;
 * StartFreed then shows saved figures or starts the extent pass. Either work writes a result it
 * shares with this object and queues a call back, where the work is joined before the result is
 * read. Generation ties a call back to the tree it was started for, and Stop is the one abort flag
 * of both works.
 */
#include "ui/tree/TTreeColumns.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <span>
#include <vector>

#include "core/Threads.h"
#include "core/TreeVisit.h"
#include "platform/FiemapSource.h"
#include "platform/LinuxFileSystem.h"
#include "platform/System.h"
#include "ui/base/TAsideWork.h"
#include "ui/tree/TFolderModel.h"

namespace varnelok {

TTreeColumns::TTreeColumns(QTreeView& view, TFolderModel& model, TFolderTree& tree, std::function<int32_t()> sortType,
                           const TCollator& collator, QObject* parent)
    : QObject(parent),
      View(view),
      Model(model),
      Tree(tree),
      SortType(std::move(sortType)),
      Collator(collator),
      Reader([this] { Cancel(); },
             [this](TTreeChange) {
               // Runs at the end of a change, and only if TreeChanged was called inside it and put
               // its work off.
               if (Pending) TreeChanged();
             }) {
  Registered = Model.Readers().Add(Reader, false);
  QHeaderView* header = View.header();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(false);
  connect(header, &QHeaderView::sectionClicked, this, &TTreeColumns::ClickHeader);
}

// The works use this object and its Stop flag, so both must have ended before the members go.
TTreeColumns::~TTreeColumns() { Cancel(); }

void TTreeColumns::Cancel() {
  ++Generation;   // a result on its way is for a tree that is gone
  // Raised before either join, so that both works are told to end before the first wait.
  if (Work || FreedWork) Stop = true;
  if (Work) {
    Work->Join();
    Work.reset();
  }
  if (FreedWork) {
    FreedWork->Join();
    FreedWork.reset();
  }
  // Dropped only after the joins; until then a work may still be writing its result.
  Done.reset();
  FreedDone.reset();
}

void TTreeColumns::TreeClearing() {
  Cancel();
  if (Model.HasFacts()) Model.SetFacts(nullptr);
  if (Model.HasFreed()) Model.SetFreed(nullptr);
}

void TTreeColumns::TreeChanged() {
  Cancel();
  if (Model.HasFacts()) Model.SetFacts(nullptr);
  // Inside a change of contents no work may start. Pending makes Reader call this method again at
  // the end of that change, where ChangingContents is false and the work begins.
  Pending = Model.Readers().ChangingContents();
  if (Model.HasFreed()) Model.SetFreed(nullptr);
  if (Pending || Tree.Empty() || Model.Scanning()) return;
  // The list is made here, where the tree is changed; the work reads no child arrays, so
  // the view may sort folders meanwhile.
  TFolderList list = ListFolders(*Tree.First());
  // Measure and generation are copied here, on the window's thread, so the work does not read
  // members that may change under it.
  const int32_t measure = Tree.Measure();
  const uint64_t generation = Generation;
  auto result = std::make_shared<TFolderFactsTable>();
  Done = result;
  // Cancel leaves the flag raised; without this the new work would stop at once. Cancel has joined
  // the old works, so none can miss its stop.
  Stop = false;
  Work = std::make_unique<TAsideWork>([this, list = std::move(list), measure, generation, result] {
    *result = ComputeFolderFacts(list, measure, &Stop);
    QMetaObject::invokeMethod(this, [this, generation] { Arrived(generation); }, Qt::QueuedConnection);
  });
  StartFreed();
}

void TTreeColumns::StartFreed() {
  // FreedGeneration lets one generation start once, however often this is called. It begins at
  // UINT64_MAX, so generation 0 can start too.
  if (Tree.Empty() || Model.Scanning() || FreedWork || FreedGeneration == Generation) return;
  if (SavedFreed && SavedFreed()) {
    // Ready figures cost nothing: shown whether asked for or not, once the tree settles.
    FreedGeneration = Generation;
    const uint64_t generation = Generation;
    QMetaObject::invokeMethod(this, [this, generation] { SavedArrived(generation); }, Qt::QueuedConnection);
    return;
  }
  if (!FreedWanted || !FreedWanted()) return;
  FreedGeneration = Generation;
  // The folders are gathered on the window's thread before the work begins, and the shared pointer
  // keeps them alive for as long as it runs.
  auto folders = std::make_shared<TFreedFolders>(*Tree.First());
  auto result = std::make_shared<TFreedFigures>();
  FreedDone = result;
  Stop = false;
  const uint64_t generation = Generation;
  FreedWork = std::make_unique<TAsideWork>([this, folders, generation, result] {
    TLinuxFileSystem fs;
    TFiemapSource source;
    TFreedOptions options;
    options.Threads = static_cast<size_t>(DefaultThreads(AvailableCpus()));
    options.Abort = &Stop;
    *result = ComputeFreed(*folders, fs, source, options);
    QMetaObject::invokeMethod(this, [this, generation] { FreedArrived(generation); }, Qt::QueuedConnection);
  });
}

void TTreeColumns::FreedArrived(uint64_t generation) {
  // A pass started at generation 5 is ignored once a change has made it 6. A second call for the
  // same generation finds no FreedWork.
  if (generation != Generation || !FreedWork) return;
  if (Busy && Busy()) {
    // Asks again with the same generation, so a change of the tree while waiting also ends the
    // retries.
    QTimer::singleShot(20, this, [this, generation] { FreedArrived(generation); });
    return;
  }
  // The call back was queued from inside the work, which may still be finishing; the figures are
  // read only after the join.
  FreedWork->Join();
  bool failed = false;
  try {
    FreedWork->RethrowFailure();
  } catch (const std::bad_alloc&) {
    failed = true;   // the column stays empty; the tree itself is whole
  }
  FreedWork.reset();
  std::shared_ptr<TFreedFigures> freed = std::move(FreedDone);
  if (failed || !freed || freed->Report.Aborted) return;
  ShowFreedFigures(std::move(freed));
}

void TTreeColumns::SavedArrived(uint64_t generation) {
  if (generation != Generation || !SavedFreed || Tree.Empty()) return;
  if (Busy && Busy()) {
    QTimer::singleShot(20, this, [this, generation] { SavedArrived(generation); });
    return;
  }
  const std::shared_ptr<const TFreedFigures> saved = SavedFreed();
  if (!saved) return;
  // A folder removed since the scan was opened has no figure to give.
  std::vector<TNode*> nodes = TFreedFolders(*Tree.First()).Nodes;
  // Sorted by address for the binary search below. The saved pointers are only compared, not
  // followed, since their folder may be gone.
  std::sort(nodes.begin(), nodes.end());
  auto freed = std::make_shared<TFreedFigures>();
  freed->Report = saved->Report;
  for (const auto& figure : saved->Figures) {
    if (std::binary_search(nodes.begin(), nodes.end(), figure.first)) freed->Figures.push_back(figure);
  }
  ShowFreedFigures(std::move(freed));
}

// Shared end of a finished pass and of saved figures. In a tree shown in the freed measure the
// figures go into the tree first, so the labels and the sort that follow use them.
void TTreeColumns::ShowFreedFigures(std::shared_ptr<const TFreedFigures> freed) {
  if (Tree.Measure() == ShowFreed) {
    ApplyFreed(Tree, *freed);
    Model.LabelsChanged();
  }
  Model.SetFreed(std::move(freed));
  // Any other order does not depend on these figures, so the folders stay where they are.
  if (Model.OrderColumn() == TFolderModel::ColumnFreed || Tree.Measure() == ShowFreed) SortShown();
  View.viewport()->update();
  emit FreedShown();
}

void TTreeColumns::Arrived(uint64_t generation) {
  // As in FreedArrived, a call for an older tree or for work already taken does nothing.
  if (generation != Generation || !Work) return;
  if (Busy && Busy()) {
    // The order of the columns would move children under the reader's feet: later.
    QTimer::singleShot(20, this, [this, generation] { Arrived(generation); });
    return;
  }
  Work->Join();
  bool failed = false;
  try {
    Work->RethrowFailure();
  } catch (const std::bad_alloc&) {
    failed = true;   // the columns stay empty; the tree itself is whole
  }
  Work.reset();
  std::shared_ptr<TFolderFactsTable> facts = std::move(Done);
  if (failed || !facts) return;
  Model.SetFacts(std::move(facts));
  const int column = Model.OrderColumn();
  // Only these columns are filled from the facts; an order by another column is not changed by
  // their arrival.
  if (column == TFolderModel::ColumnOther || column == TFolderModel::ColumnFiles || column == TFolderModel::ColumnFolders ||
      column == TFolderModel::ColumnOwner) {
    SortShown();
  }
  View.viewport()->update();
  emit FactsShown();
}

void TTreeColumns::UseSortBy() {
  Model.SetColumnOrder(TFolderModel::ColumnLabel, true);
  ShowOrder();
}

// A first click on the files column orders it descending, a second ascending, a third descending
// again. The label's column, or one out of range, returns to the Sort by order, and does nothing
// if that order holds already.
void TTreeColumns::ClickHeader(int column) {
  if (column <= TFolderModel::ColumnLabel || column >= TFolderModel::ColumnCount) {
    if (Model.OrderColumn() == TFolderModel::ColumnLabel) return;
    UseSortBy();
  } else {
    // A first click orders largest first; a click on the column that orders reverses it.
    const bool descending = !(Model.OrderColumn() == column && Model.OrderDescending());
    Model.SetColumnOrder(column, descending);
    ShowOrder();
  }
  SortShown();
}

void TTreeColumns::ShowOrder() {
  QHeaderView* header = View.header();
  const int column = Model.OrderColumn();
  // The label's column shows no arrow, because its order comes from Sort by and not from the
  // header.
  header->setSortIndicatorShown(column != TFolderModel::ColumnLabel);
  if (column != TFolderModel::ColumnLabel) {
    header->setSortIndicator(column, Model.OrderDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
}

// Gathers the folders first and sorts them afterwards, so the walk does not run over children that
// are being moved.
void TTreeColumns::SortShown() {
  if (Tree.Empty() || Model.Scanning()) return;
  TNode* root = Tree.First();
  std::vector<TNode*> shown;
  VisitTree(*root, [&](TNode& node) {
    // A closed folder is skipped with all below it, even if a folder inside is still marked open.
    // The root is always entered, open or not.
    if (&node != root && !View.isExpanded(Model.IndexOf(&node))) return TVisit::Skip;
    // A single child has no order to change, but the walk still goes down into it.
    if (node.ChildCount > 1) shown.push_back(&node);
    return TVisit::Descend;
  });
  Model.SortChildren(std::span<TNode* const>(shown), SortType(), Collator);
}

}  // namespace varnelok
