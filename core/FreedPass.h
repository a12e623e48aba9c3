#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/Extents.h"
#include "core/FileSystem.h"
#include "core/FolderTree.h"

namespace varnelok {

// The caption suffix that marks figures in ShowFreed with compressed sizes that are not
// known, so that they are bounds from above.
constexpr const char* CompressedAtMostSuffix = " - compressed: at most";

// What the extent pass found besides the figures.
struct TFreedReport {
  int64_t Unopened = 0;    // files that could not be read: allocated size where links allow
  int64_t Refused = 0;     // files whose file system gives no extents: allocated size likewise
  bool CompressedAtMost = false;   // compressed sizes not known: their lengths were counted
  int64_t SharedExtents = 0;       // distinct shared extents tracked
  size_t TrackedBytes = 0;         // the most memory the tracking of shared extents took
  bool Aborted = false;
};

// What deleting each folder of a tree would give back to the file system.
struct TFreedFigures {
  // The figure of folder; -1 for a folder the pass did not see.
  int64_t Of(const TNode* folder) const;
  bool Empty() const { return Figures.empty(); }
  std::vector<std::pair<TNode*, int64_t>> Figures;   // sorted by node
  TFreedReport Report;
};

struct TFreedOptions {
  size_t Threads = 1;
  const std::atomic<bool>* Abort = nullptr;   // set from any thread to stop soon
  // Called on the workers for every regular file read, with its slot (0 .. Threads-1) and
  // what deleting that one name would free.
  std::function<void(size_t slot, const TNode& folder, size_t offset, int64_t freed)> EachFile;
};

// The folders below a root, parents before children, each with its parent and depth. Made
// on the thread that owns the tree; the pass may then run on another while the tree's
// children are only reordered, as it reads no child arrays.
struct TFreedFolders {
  static constexpr uint32_t Outside = UINT32_MAX >> 1;   // no folder of the list
  explicit TFreedFolders(TNode& root);
  // The least folder that holds both a and b; Outside when either is.
  uint32_t Common(uint32_t a, uint32_t b) const;
  std::vector<TNode*> Nodes;
  std::vector<uint32_t> Parent;
  std::vector<uint32_t> Depth;
};

// The extent pass: reads the extents of every regular file below root (whose name is the
// path the scan opened) and works out, for root and every folder below it, the bytes that
// deleting it would free. A file frees its blocks only when all its names lie inside the
// folder; an extent shared among files frees its bytes once, in the least folder holding
// all of them, and nowhere when the file system marks it shared and the scan saw it only
// once; one whose uses the source counts frees its bytes only where the scan saw them all.
// Encoded extents count their size on disk where the source knows it, else their length
// (CompressedAtMost). Files without extents count their allocated size.
TFreedFigures ComputeFreed(TNode& root, TFileSystem& fs, TExtentSource& source, const TFreedOptions& options);
TFreedFigures ComputeFreed(const TFreedFolders& folders, TFileSystem& fs, TExtentSource& source,
                           const TFreedOptions& options);

// Gives every folder below root the figure of figures as its total and label, and the tree
// the measure ShowFreed. Folders the figures do not know keep their totals.
void ApplyFreed(TFolderTree& tree, const TFreedFigures& figures);

}  // namespace varnelok
