#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/FolderTree.h"

namespace varnelok {

// One non-folder entry of the store, decoded, with the folder that holds it.
struct TFileRef {
  const TNode* Folder = nullptr;
  size_t Offset = 0;        // of the entry in its folder's table
  TFileEntry Entry;         // Entry.Name points into the store
  int64_t Measured = 0;     // MeasuredSize(Entry, measure)
  TNode* Node = nullptr;    // a folder listed as a row (a search's match), else null
};

// Every non-folder entry of folder, in listing order, measured in showType's measure.
std::vector<TFileRef> FilesOf(const TNode& folder, int32_t showType);

// The count largest non-folder entries in top and every folder below it, largest first,
// those left out by a pattern (never measured) not among them;
// entries of the same size in byte order of their paths relative to top. cancelled, when
// given, is asked between folders; once it says yes the best of the files read so far are
// returned.
std::vector<TFileRef> LargestBelow(const TNode& top, size_t count, int32_t showType,
                                   const std::function<bool()>& cancelled = {});

// The path of ref's entry relative to top, which holds it: "sub/folder/name".
std::string RelativePath(const TNode& top, const TFileRef& ref);

// The path of folder relative to top, "" for top itself; folder must lie below top.
std::string RelativeFolderPath(const TNode& top, const TNode& folder);

}  // namespace varnelok
