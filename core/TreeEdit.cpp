#include "core/TreeEdit.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/TreeBuilder.h"
#include "core/TreeVisit.h"

namespace varnelok {

namespace {

// Sets the newest time of node from its own time, its files and its children's.
void NewestFromParts(TNode& node) {
  int64_t newest = node.Mtime;
  EachFile(node, [&](const TFileEntry& entry, size_t) { newest = std::max(newest, entry.Mtime); });
  for (uint32_t i = 0; i < node.ChildCount; ++i) newest = std::max(newest, node.Children[i]->Newest);
  node.Newest = newest;
}

// Changes the figures of every folder from node up by the given differences.
void ChangeAbove(TNode* node, int64_t size, int64_t entries, int32_t showType) {
  for (; node != nullptr; node = node->Parent) {
    node->Size = ChangeSize(node->Size, size);
    node->Entries = std::max<int64_t>(node->Entries + entries, 0);
    NewestFromParts(*node);
    SetSizeData(*node, node->Size, showType);
  }
}

size_t NodesBelow(const TNode& top) {
  size_t count = 0;
  VisitTree(top, [&](const TNode&) { ++count; });
  return count;
}

// What follows every change: the object count shown, hard links counted anew, the
// percent labels.
void AfterChange(TScanEnv& env, int64_t objects, const TScanFilter& filter) {
  env.State.ObjectCount = std::max<int64_t>(env.State.ObjectCount + objects, 1);
  env.Out.SetStatusText(1, std::to_string(env.State.ObjectCount) + " Objects");
  if (filter.HardLinksOnce) CountHardLinksOnce(env.Tree, env.State.ShowType);
  if (env.State.ShowType == ShowPercent && !env.Tree.Empty()) PercentLabels(*env.Tree.First());
}

}  // namespace

int64_t ListedBelow(const TNode& top) {
  int64_t count = 0;
  VisitTree(top, [&](const TNode& node) { count += node.Listed(); });
  return count;
}

TFreshFolder ScanFolderAgain(TScanEnv& env, const TNode& folder, const TScanOptions& options) {
  TFreshFolder fresh;
  TNode* node = TStoreBuilder(env.Tree).NewFolder(folder.NameView());
  std::string path = NodePath(folder);
  if (path.empty() || path.back() != '/') path += '/';
  // The walk measures in the tree's measure, which percent labels do not change; hard
  // links are counted once over the whole tree when the subtree is in place.
  TProgramState state = env.State;
  state.ShowType = env.Tree.Measure();
  TScanEnv walkEnv{env.Tree, env.Fs, env.Out, state};
  TScanOptions walkOptions = options;
  walkOptions.Filter.HardLinksOnce = false;
  TScanProgress ownProgress;
  TScanProgress& progress = options.Progress != nullptr ? *options.Progress : ownProgress;
  ScanFolder(walkEnv, path, *node, walkOptions, progress);
  fresh.Node = node;
  fresh.Aborted = progress.Abort.load();
  fresh.Gone = node->Error == ENOENT || node->Error == ENOTDIR;
  return fresh;
}

void PutInPlace(TScanEnv& env, TNode& folder, const TFreshFolder& fresh, const TScanFilter& filter) {
  const TNode& made = *fresh.Node;
  const int64_t objects = ListedBelow(made) - ListedBelow(folder);
  const int64_t size = made.Size - folder.Size;
  const int64_t entries = made.Entries - folder.Entries;
  const size_t oldNodes = NodesBelow(folder);

  TNode* parent = folder.Parent;
  const uint32_t row = folder.Row;
  const int64_t change = folder.Change;
  const uint8_t growth = folder.Growth;
  folder = made;
  folder.Parent = parent;
  folder.Row = row;
  folder.Change = change;
  folder.Growth = growth;
  TFolderTree::SetChildren(&folder, folder.Children, folder.ChildCount);
  SetSizeData(folder, folder.Size, env.State.ShowType);
  // The fresh root node itself stays in the arena, unused: folder counts in its place.
  env.Tree.Forget(oldNodes);
  ChangeAbove(parent, size, entries, env.State.ShowType);
  AfterChange(env, objects, filter);
}

void RemoveFolder(TScanEnv& env, TNode& folder, const TScanFilter& filter) {
  TNode* parent = folder.Parent;
  if (parent == nullptr) return;
  const int64_t objects = ListedBelow(folder) + 1;   // and its own entry in its parent's listing
  for (uint32_t i = folder.Row; i + 1 < parent->ChildCount; ++i) {
    parent->Children[i] = parent->Children[i + 1];
    parent->Children[i]->Row = i;
  }
  --parent->ChildCount;
  env.Tree.Forget(NodesBelow(folder));
  ChangeAbove(parent, -folder.Size, -(folder.Entries + 1), env.State.ShowType);
  AfterChange(env, -objects, filter);
}

bool RemoveFile(TScanEnv& env, TNode& folder, size_t offset, const TScanFilter& filter) {
  return RemoveFiles(env, folder, {offset}, filter) == 1;
}

size_t RemoveFiles(TScanEnv& env, TNode& folder, std::vector<size_t> offsets, const TScanFilter& filter) {
  std::sort(offsets.begin(), offsets.end());
  TFileTableReader table = folder.FileTable();
  TFileTableWriter rest;
  TFileEntry entry;
  int64_t size = 0;
  size_t removed = 0;
  for (size_t at = 0; table.Next(entry, &at);) {
    if (std::binary_search(offsets.begin(), offsets.end(), at)) {
      size += MeasuredSize(entry, env.Tree.Measure());
      ++removed;
    } else {
      rest.Append(entry);
    }
  }
  if (removed == 0) return 0;
  const int64_t count = static_cast<int64_t>(removed);
  TStoreBuilder(env.Tree).SetFiles(folder, rest, folder.Dots);
  ChangeAbove(&folder, -size, -count, env.State.ShowType);
  AfterChange(env, -count, filter);
  return removed;
}

}  // namespace varnelok
