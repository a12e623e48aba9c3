#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/FolderTree.h"

namespace varnelok {

// The folders of a tree that could not be read in full (their listing failed, or some of
// their entries could not be measured), whose totals, and those of every folder above them,
// are therefore lower bounds.
struct TUnreadableFolders {
  std::vector<const TNode*> Folders;                  // in depth-first order
  std::unordered_map<const TNode*, int64_t> Below;    // a folder -> how many of them lie below it
  int64_t BelowOf(const TNode& node) const {
    const auto found = Below.find(&node);
    return found == Below.end() ? 0 : found->second;
  }
};

// The folders below top, top included, that could not be read in full. Costs one visit of
// the tree and a walk up from each such folder.
TUnreadableFolders FindUnreadableFolders(const TNode& top);

}  // namespace varnelok
