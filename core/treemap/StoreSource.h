#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/FolderTree.h"
#include "core/FileTypes.h"
#include "core/treemap/TreemapLayout.h"

namespace varnelok {

// The map's view of the folder tree: a folder is a node (its Id the node's address), a file
// an entry of its folder's table (its Id the entry's index there), sizes in the measure of
// the scan that made the tree, as MeasuredSize gives them. The tree must not change while
// a layout reads it.
class TStoreSource : public TTreemapSource {
 public:
  explicit TStoreSource(int32_t measure) : Measure(measure) {}
  void Items(uint64_t folder, int64_t minSize, std::vector<TTreemapItem>& out) const override;

  static uint64_t IdOf(const TNode& node) { return reinterpret_cast<uintptr_t>(&node); }
  static TNode* NodeOf(uint64_t id) { return reinterpret_cast<TNode*>(static_cast<uintptr_t>(id)); }
  // The item that shows node as the root of a map.
  static TTreemapItem RootItem(const TNode& node);
  // The Ids from top's child down to node, as FolderRect takes them; nothing when node is
  // not top or below it.
  static std::optional<std::vector<uint64_t>> PathBelow(const TNode& top, const TNode& node);

 private:
  int32_t Measure;
};

// What the files of each category add up to below top (all levels), in a display mode's
// measure. Files that count at another name or are excluded are left out. cancelled, when
// given, is asked between folders; once it says yes the sums so far are returned.
TCategoryTotals CategoryTotals(const TNode& top, int32_t measure, const std::function<bool()>& cancelled = {});

}  // namespace varnelok
