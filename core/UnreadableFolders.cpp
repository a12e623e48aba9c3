/*
 * Collects folders whose Error is set, and counts each one for the folders above it.
 */
#include "core/UnreadableFolders.h"

#include "core/TreeVisit.h"

namespace varnelok {

TUnreadableFolders FindUnreadableFolders(const TNode& top) {
  TUnreadableFolders found;
  VisitTree(top, [&](const TNode& node) {
    if (node.Error == 0) return;
    found.Folders.push_back(&node);
    for (const TNode* above = node.Parent; above != nullptr; above = above->Parent) {
      // A missing entry starts at 0, so folders without one have none below.
      ++found.Below[above];
      if (above == &top) break;
    }
  });
  return found;
}

}  // namespace varnelok
