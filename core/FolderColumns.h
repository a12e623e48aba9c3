#pragma once

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/FolderTree.h"

namespace varnelok {

// The figures of a folder that the tree's detail columns show beside its total and that
// take a pass over everything below it.
struct TFolderFacts {
  int64_t Files = 0;          // non-folder entries below it, all levels
  int64_t Folders = 0;        // folders below it, all levels
  int64_t Other = 0;          // the other measure of its files: allocated bytes, or sizes
                              //   when the tree is measured in allocated bytes
  uint32_t Owner = UnknownId; // the user whose files below it take the most bytes
  float OwnerShare = 1.0f;    // their share of those bytes, 0 to 1
};

// Which measure the Other figure is in for a tree measured in measure: sizes (ShowBytes)
// for a tree in allocated bytes, allocated bytes (ShowAllocated) for any other.
int32_t OtherMeasure(int32_t measure);

// The folders of a tree, parents before children, each with the place of its parent in the
// list (-1 for the first). Made on the thread that owns the tree; the facts can then be
// worked out on another thread while the tree's children are only reordered, since that
// work reads no child arrays.
struct TFolderList {
  std::vector<TNode*> Folders;
  std::vector<int32_t> Parents;
  // Where the subtrees listed whole after the large folders start, each running to the
  // next start or the end; their folders' parents are in them but for their tops'. Empty
  // when the list is not made of such parts.
  std::vector<size_t> Parts;
};
TFolderList ListFolders(TNode& top);

// The facts of every folder of a list, looked up by node.
class TFolderFactsTable {
 public:
  TFolderFactsTable() = default;
  explicit TFolderFactsTable(std::vector<std::pair<const TNode*, TFolderFacts>> facts);
  // The node's facts, or null for a node that was not in the tree they were made from.
  const TFolderFacts* Find(const TNode* node) const;
  bool Empty() const { return Facts.empty(); }
  size_t Size() const { return Facts.size(); }

 private:
  std::vector<std::pair<const TNode*, TFolderFacts>> Facts;   // by node address
};

// Works out the facts of every folder of list in one pass, children before parents. Owners
// are weighed in the tree's measure, without files left out by a pattern or that count at
// another name;
// where no file below a folder has a byte, by their number of files; a folder with no
// file below it has its own owner. Returns an empty table when stop became true.
TFolderFactsTable ComputeFolderFacts(const TFolderList& list, int32_t measure, const std::atomic<bool>* stop = nullptr);

// Both at once, on one thread.
inline TFolderFactsTable ComputeFolderFacts(TNode& top, int32_t measure) {
  return ComputeFolderFacts(ListFolders(top), measure);
}

}  // namespace varnelok
