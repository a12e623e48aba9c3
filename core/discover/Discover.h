#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/FileSystem.h"
#include "core/LargestFiles.h"

namespace varnelok {

// How many rows a discover list holds at most.
constexpr size_t DiscoverRows = 1000;

// Files below top (top's own too), at most count of them, each list in its own order and
// equal keys in byte order of the paths below top. Entries left out by a pattern are in
// none of them; Measured is the size in showType's measure.
//
// Newest and oldest first, by modification time.
std::vector<TFileRef> NewestBelow(const TNode& top, size_t count, int32_t showType);
std::vector<TFileRef> OldestBelow(const TNode& top, size_t count, int32_t showType);
// Files with several names (hard links), most names first, then largest.
std::vector<TFileRef> HardLinkedBelow(const TNode& top, size_t count, int32_t showType);
// Sparse files: regular files whose allocated bytes are below half their size, by at least
// 64 KiB; most bytes not allocated first.
std::vector<TFileRef> SparseBelow(const TNode& top, size_t count, int32_t showType);

// The count largest files below top that wanted takes, largest first, equal sizes by path.
std::vector<TFileRef> LargestBelowWhere(const TNode& top, size_t count, int32_t showType,
                                        const std::function<bool(const TFileEntry&)>& wanted);

// A symbolic link whose target does not exist.
struct TBrokenLink {
  TFileRef File;
  std::string Target;
};

// The symbolic links below top whose targets do not exist, in byte order of their paths,
// asked of fs at the path of each (the root's name is the path of top's tree); links that
// cannot be read are left out.
std::vector<TBrokenLink> BrokenLinksBelow(TFileSystem& fs, const TNode& top, size_t count, int32_t showType);

// The folders below top (top too) with the most entries of their own (files and folders),
// most first, equal counts in byte order of their paths.
std::vector<const TNode*> FoldersWithMostEntries(const TNode& top, size_t count);

}  // namespace varnelok
