#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/snapshot/Growth.h"

namespace varnelok {

// The files in and below top, a folder of a tree in the growth view since saved (which
// ShowGrowth made it), that are new, gone or changed (FileChanges), each named by its path
// below top: "sub/file". At most limit of them, those of the largest changes either way,
// largest growth first; count, when given, gets how many there are in all.
std::vector<TFileChange> ChangesBelow(const TNode& top, const TFolderTree& saved, int32_t showType, size_t limit,
                                      size_t* count = nullptr);

}  // namespace varnelok
