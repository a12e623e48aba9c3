#include "SortOrder.h"

#include <algorithm>
#include <vector>

namespace varnelok {

int CompareNodes(const TNode& a, const TNode& b, int32_t sortType, const TCollator& collator) {
  if (sortType == SortByName) {
    return collator.Compare(TFolderTree::Name(a, SortNameChars), TFolderTree::Name(b, SortNameChars));
  }
  if (sortType == SortBySize) return a.Size < b.Size ? 1 : (a.Size > b.Size ? -1 : 0);
  return 0;
}

void SortChildren(TNode& node, int32_t sortType, const TCollator& collator) {
  if (node.ChildCount < 2) return;
  std::vector<TNode*> order(node.Children, node.Children + node.ChildCount);
  if (sortType == SortByName) {
    // One collation key per child instead of a collation per comparison.
    struct TKeyed {
      std::string Key;
      TNode* Node;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(order.size());
    for (TNode* child : order) keyed.push_back({collator.SortKey(TFolderTree::Name(*child, SortNameChars)), child});
    std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& x, const TKeyed& y) { return x.Key < y.Key; });
    for (size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].Node;
  } else if (sortType == SortBySize) {
    std::stable_sort(order.begin(), order.end(), [](const TNode* x, const TNode* y) { return x->Size > y->Size; });
  } else {
    return;
  }
  TFolderTree::Reorder(&node, order);
}

}  // namespace varnelok
