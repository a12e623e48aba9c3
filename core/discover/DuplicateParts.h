#pragma once

#include <cstddef>
#include <cstdint>

#include "core/FolderTree.h"

// Small pieces that the duplicate search and the checks before a removal share.
namespace varnelok {

// What a whole file is read in, by the search and by the check before a removal.
constexpr size_t ReadBytes = 128 * 1024;

// The root of the tree that holds node.
inline const TNode& TreeRoot(const TNode& node) {
  const TNode* n = &node;
  while (n->Parent != nullptr) n = n->Parent;
  return *n;
}

// Whole seconds of a time in nanoseconds, rounded down, as the store keeps times.
inline int64_t FloorSeconds(int64_t ns) { return ns >= 0 ? ns / 1000000000 : -((-ns + 999999999) / 1000000000); }

}  // namespace varnelok
