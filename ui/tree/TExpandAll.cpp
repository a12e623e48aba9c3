#include "ui/tree/TExpandAll.h"

#include <QTreeView>
#include <span>

#include "ui/tree/TFolderModel.h"

namespace varnelok {

namespace {

// Children sorted in one step: some tens of milliseconds of work.
constexpr int64_t StepChildren = 16384;

}  // namespace

int64_t DepthOf(const TNode& node) {
  int64_t depth = 0;
  for (const TNode* up = node.Parent; up != nullptr; up = up->Parent) ++depth;
  return depth;
}

std::vector<TNode*> FoldersToOpen(TNode& top, int64_t maxRows, int64_t levels) {
  std::vector<TNode*> folders;
  std::vector<int64_t> depths;
  if (top.ChildCount == 0) return folders;
  const int64_t topDepth = DepthOf(top);
  if (topDepth >= MaxOpenDepth || levels < 1) return folders;
  folders.push_back(&top);
  depths.push_back(topDepth);
  int64_t rows = top.ChildCount;
  // The list itself is the queue of the breadth-first walk.
  for (size_t i = 0; i < folders.size(); ++i) {
    if (depths[i] + 1 >= MaxOpenDepth || depths[i] + 1 - topDepth >= levels) continue;
    const TNode& folder = *folders[i];
    for (uint32_t c = 0; c < folder.ChildCount; ++c) {
      TNode* child = folder.Children[c];
      if (child->ChildCount == 0) continue;
      if (rows + child->ChildCount > maxRows) return folders;
      rows += child->ChildCount;
      folders.push_back(child);
      depths.push_back(depths[i] + 1);
    }
  }
  return folders;
}

TExpandAll::TExpandAll(QTreeView& view, TFolderModel& model, QObject* parent)
    : QObject(parent), View(view), Model(model) {
  Stepper.setSingleShot(true);
  connect(&Stepper, &QTimer::timeout, this, &TExpandAll::Step);
  // The folders to open are held as nodes: whatever takes nodes away or adds them ends it.
  connect(&Model, &QAbstractItemModel::modelAboutToBeReset, this, &TExpandAll::Cancel);
  connect(&Model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TExpandAll::Cancel);
  connect(&Model, &QAbstractItemModel::rowsAboutToBeInserted, this, &TExpandAll::Cancel);
  connect(&View, &QTreeView::collapsed, this, [this] {
    if (!InOpen) Cancel();
  });
}

void TExpandAll::Start(TNode& top, int32_t sortType, const TCollator& collator, int64_t levels) {
  Cancel();
  if (Model.Scanning()) return;
  Folders = FoldersToOpen(top, MaxExpandAllRows, levels);
  SortType = sortType;
  Collator = &collator;
  if (Folders.empty()) return;
  Step();
}

void TExpandAll::Cancel() {
  Stepper.stop();
  Folders.clear();
  Sorted = 0;
}

void TExpandAll::Step() {
  size_t end = Sorted;
  for (int64_t children = 0; end < Folders.size() && children < StepChildren; ++end) {
    children += Folders[end]->ChildCount;
  }
  Model.SortChildren(std::span<TNode* const>(Folders.data() + Sorted, end - Sorted), SortType, *Collator);
  Sorted = end;
  if (Sorted < Folders.size()) {
    Stepper.start(0);   // the window paints before the next slice
    return;
  }
  OpenAll();
}

void TExpandAll::OpenAll() {
  // Right after the model's layout change the view only notes each expansion and lays
  // them all out later in one pass. Deepest first, so that a folder whose parent is not
  // open yet costs the view nothing even where it would lay out at once.
  InOpen = true;
  for (size_t i = Folders.size(); i-- > 0;) View.expand(Model.IndexOf(Folders[i]));
  InOpen = false;
  Cancel();
  emit Finished();
}

}  // namespace varnelok
