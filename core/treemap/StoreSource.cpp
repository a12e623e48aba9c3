/*
 * Gives the treemap layout its entries straight from the folder tree, and adds up file sizes by
 * category for a whole subtree. RootItem supplies the first Id; the layout passes Ids back to
 * Items, which casts them to nodes without a lookup, so a node must stay in place while its Id is
 * in use.
 */
#include "core/treemap/StoreSource.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/FolderShare.h"
#include "core/TreeVisit.h"

namespace varnelok {

namespace {

// An entry that is not a regular file is never classed by its name.
TFileCategory CategoryOf(const TFileEntry& entry) {
  return entry.Kind == TFileKind::Regular ? CategoryOfName(entry.Name) : CategoryOther;
}

}  // namespace

void TStoreSource::Items(uint64_t folder, int64_t minSize, std::vector<TTreemapItem>& out) const {
  const TNode& node = *NodeOf(folder);
  for (uint32_t c = 0; c < node.ChildCount; ++c) {
    const TNode& child = *node.Children[c];
    if (child.Size >= minSize) out.push_back({child.Size, IdOf(child), child.NameView(), true, CategoryOther});
  }
  TFileTableReader files = node.FileTable();
  uint64_t index = 0;
  // index also advances past entries that are too small, as the Id is a place in the table:
  // measured sizes 5, 900, 40 with minSize 100 give one item, Id 1.
  for (TFileEntry entry; files.Next(entry); ++index) {
    const int64_t size = MeasuredSize(entry, Measure);
    if (size >= minSize) out.push_back({size, index, entry.Name, false, CategoryOf(entry)});
  }
}

TTreemapItem TStoreSource::RootItem(const TNode& node) {
  return {node.Size, IdOf(node), node.NameView(), true, CategoryOther};
}

std::optional<std::vector<uint64_t>> TStoreSource::PathBelow(const TNode& top, const TNode& node) {
  std::vector<uint64_t> path;
  const TNode* at = &node;
  // The climb gives the Ids bottom up, hence the reversal. node equal to top gives an empty path,
  // not nullopt.
  for (; at != nullptr && at != &top; at = at->Parent) path.push_back(IdOf(*at));
  if (at == nullptr) return std::nullopt;
  std::reverse(path.begin(), path.end());
  return path;
}

TCategoryTotals CategoryTotals(const TNode& top, int32_t measure, const std::function<bool()>& cancelled) {
  // Each thread sums the files it reads; sums of sizes that stop at the largest figure do
  // not depend on the order they are added in.
  // Each thread's sums are on cache lines of their own, which no other thread writes.
  constexpr int64_t EntriesPerThread = 200000;
  struct alignas(64) TPart {
    TCategoryTotals Totals;
  };
  std::vector<TPart> parts(ThreadsFor(top, EntriesPerThread));
  ShareFolders(
      top, parts.size(),
      [&](size_t slot, const TNode& node) {
        TCategoryTotals& totals = parts[slot].Totals;
        EachFile(node, [&](const TFileEntry& entry, size_t) {
          if (entry.Marks & (FileUncounted | FileExcluded)) return;
          const TFileCategory category = CategoryOf(entry);
          totals.Size[category] = AddSizes(totals.Size[category], MeasuredSize(entry, measure));
          ++totals.Count[category];
        });
      },
      cancelled);
  TCategoryTotals totals = parts[0].Totals;
  for (size_t i = 1; i < parts.size(); ++i) {
    for (size_t c = 0; c < std::size(totals.Size); ++c) {
      // The merge uses AddSizes too, so a sum already at the limit stays there.
      totals.Size[c] = AddSizes(totals.Size[c], parts[i].Totals.Size[c]);
      totals.Count[c] += parts[i].Totals.Count[c];
    }
  }
  return totals;
}

}  // namespace varnelok
