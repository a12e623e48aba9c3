#include "core/snapshot/GrowthFiles.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "core/LargestFiles.h"
#include "core/TreeVisit.h"

namespace varnelok {

namespace {

uint64_t Magnitude(const TFileChange& change) {
  return change.Change < 0 ? 0 - static_cast<uint64_t>(change.Change) : static_cast<uint64_t>(change.Change);
}

// A folder of the saved scan, with its children by name where it has many.
struct TSavedLevel {
  const TNode* Folder = nullptr;
  std::unordered_map<std::string_view, const TNode*> ByName;

  explicit TSavedLevel(const TNode* folder) : Folder(folder) {
    constexpr uint32_t FewChildren = 16;
    if (folder == nullptr || folder->ChildCount <= FewChildren) return;
    ByName.reserve(folder->ChildCount);
    for (uint32_t i = 0; i < folder->ChildCount; ++i) ByName.try_emplace(folder->Children[i]->NameView(), folder->Children[i]);
  }
  const TNode* Child(std::string_view name) const {
    if (Folder == nullptr) return nullptr;
    if (!ByName.empty()) {
      const auto it = ByName.find(name);
      return it == ByName.end() ? nullptr : it->second;
    }
    for (uint32_t i = 0; i < Folder->ChildCount; ++i) {
      if (Folder->Children[i]->NameView() == name) return Folder->Children[i];
    }
    return nullptr;
  }
};

}  // namespace

std::vector<TFileChange> ChangesBelow(const TNode& top, const TFolderTree& saved, int32_t showType, size_t limit,
                                      size_t* count) {
  // The saved folders along the path of the visit, one a level: each folder of the tree
  // finds its own among its parent's children, and no path is walked from the root again.
  std::vector<TSavedLevel> levels;
  std::vector<TFileChange> kept;   // a heap, smallest change on top, while it fills
  const auto larger = [](const TFileChange& a, const TFileChange& b) { return Magnitude(a) > Magnitude(b); };
  size_t total = 0;
  VisitTree(top, [&](const TNode& node, size_t depth) {
    levels.resize(depth, TSavedLevel(nullptr));
    const TNode* then = depth == 0 ? SavedFolder(saved, node) : levels[depth - 1].Child(node.NameView());
    std::vector<TFileChange> changes = FileChanges(&node, then, showType);
    levels.emplace_back(then);
    if (changes.empty()) return;
    total += changes.size();
    std::string prefix = RelativeFolderPath(top, node);
    if (!prefix.empty()) prefix += '/';
    for (TFileChange& change : changes) {
      if (kept.size() == limit && (limit == 0 || Magnitude(change) <= Magnitude(kept.front()))) continue;
      change.Name.insert(0, prefix);
      if (kept.size() == limit) {
        std::pop_heap(kept.begin(), kept.end(), larger);
        kept.back() = std::move(change);
      } else {
        kept.push_back(std::move(change));
      }
      std::push_heap(kept.begin(), kept.end(), larger);
    }
  });
  std::sort(kept.begin(), kept.end(), [](const TFileChange& a, const TFileChange& b) {
    return a.Change != b.Change ? a.Change > b.Change : a.Name < b.Name;
  });
  if (count != nullptr) *count = total;
  return kept;
}

}  // namespace varnelok
