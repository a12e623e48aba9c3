#include "core/snapshot/Growth.h"

#include <algorithm>
#include <ctime>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/Scan.h"

namespace varnelok {

namespace {

// Below this many children a plain search finds a name faster than a hash table.
constexpr uint32_t LinearMatch = 16;

int32_t SizeMeasure(int32_t showType) { return showType == ShowPercent ? ShowBytes : showType; }

void SetChange(TNode& node, int64_t change, uint8_t growth) {
  node.Change = change;
  node.Growth = growth;
  node.Prefix = TPrefixKind::Change;
  node.NamePos = ChangeLabel(change, ShowBytes).NamePos;
  node.HasData = true;
}

// Marks node and everything below it new: all of its total is growth.
void MarkNew(TNode& top) {
  std::vector<TNode*> stack{&top};
  while (!stack.empty()) {
    TNode* node = stack.back();
    stack.pop_back();
    SetChange(*node, node->Size, GrowthNew);
    stack.insert(stack.end(), node->Children, node->Children + node->ChildCount);
  }
}

// Copies a gone folder of the saved tree, and every folder below it, into arena.
TNode* CopyGone(const TNode& top, TArena& arena, size_t& made) {
  auto copy = [&](const TNode& from) {
    TNode* node = arena.NewNode();
    node->Name = arena.CopyName(from.NameView());
    node->NameLen = from.NameLen;
    node->Mtime = node->Newest = from.Mtime;
    node->Dev = from.Dev;
    node->Ino = from.Ino;
    SetChange(*node, -from.Size, GrowthGone);
    ++made;
    return node;
  };
  TNode* result = copy(top);
  std::vector<std::pair<const TNode*, TNode*>> stack{{&top, result}};
  while (!stack.empty()) {
    auto [from, to] = stack.back();
    stack.pop_back();
    if (from->ChildCount == 0) continue;
    TNode** children = arena.NewChildArray(from->ChildCount);
    for (uint32_t i = 0; i < from->ChildCount; ++i) {
      children[i] = copy(*from->Children[i]);
      stack.emplace_back(from->Children[i], children[i]);
    }
    TFolderTree::SetChildren(to, children, from->ChildCount);
  }
  return result;
}

// Pairs the children of a folder with those of its saved counterpart by name; each saved
// child is used at most once. Calls matched(now, then), fresh(now) and gone(then).
class TChildMatcher {
 public:
  template <typename M, typename F, typename G>
  void Match(const TNode& now, const TNode& then, M&& matched, F&& fresh, G&& gone) {
    Used.assign(then.ChildCount, false);
    const bool hashed = then.ChildCount > LinearMatch;
    if (hashed) {
      Index.clear();
      Index.reserve(then.ChildCount);
      for (uint32_t i = 0; i < then.ChildCount; ++i) Index.emplace(then.Children[i]->NameView(), i);
    }
    for (uint32_t c = 0; c < now.ChildCount; ++c) {
      TNode* child = now.Children[c];
      const std::string_view name = child->NameView();
      uint32_t found = UINT32_MAX;
      if (hashed) {
        if (auto it = Index.find(name); it != Index.end()) {
          found = it->second;
          Index.erase(it);
        }
      } else {
        for (uint32_t i = 0; i < then.ChildCount && found == UINT32_MAX; ++i) {
          if (!Used[i] && then.Children[i]->NameView() == name) found = i;
        }
      }
      if (found == UINT32_MAX) {
        fresh(*child);
      } else {
        Used[found] = true;
        matched(*child, *then.Children[found]);
      }
    }
    for (uint32_t i = 0; i < then.ChildCount; ++i) {
      if (!Used[i]) gone(*then.Children[i]);
    }
  }

 private:
  std::vector<bool> Used;
  std::unordered_map<std::string_view, uint32_t> Index;
};

}  // namespace

void ShowGrowth(TFolderTree& tree, TFolderTree& saved) {
  if (tree.Empty() || saved.Empty()) return;
  LeaveGrowth(tree);
  ComputeTotals(*saved.First(), SizeMeasure(tree.Measure()));
  TArena arena;
  size_t made = 0;
  TChildMatcher matcher;
  std::vector<std::pair<TNode*, const TNode*>> stack{{tree.First(), saved.First()}};
  std::vector<TNode*> gone;
  while (!stack.empty()) {
    auto [now, then] = stack.back();
    stack.pop_back();
    SetChange(*now, now->Size - then->Size, GrowthSame);
    gone.clear();
    matcher.Match(
        *now, *then, [&](TNode& child, const TNode& was) { stack.emplace_back(&child, &was); },
        [&](TNode& child) { MarkNew(child); }, [&](const TNode& was) { gone.push_back(CopyGone(was, arena, made)); });
    if (gone.empty()) continue;
    const uint32_t count = now->ChildCount + static_cast<uint32_t>(gone.size());
    TNode** children = arena.NewChildArray(count);
    std::copy(now->Children, now->Children + now->ChildCount, children);
    std::copy(gone.begin(), gone.end(), children + now->ChildCount);
    TFolderTree::SetChildren(now, children, count);
  }
  tree.Adopt(std::move(arena), made);
}

bool InGrowth(const TFolderTree& tree) { return !tree.Empty() && tree.First()->Prefix == TPrefixKind::Change; }

void LeaveGrowth(TFolderTree& tree) {
  if (!InGrowth(tree)) return;
  const int32_t showType = tree.Measure();
  size_t dropped = 0;
  std::vector<TNode*> stack{tree.First()};
  while (!stack.empty()) {
    TNode* node = stack.back();
    stack.pop_back();
    uint32_t kept = 0;
    for (uint32_t i = 0; i < node->ChildCount; ++i) {
      TNode* child = node->Children[i];
      if (child->Growth == GrowthGone) {
        // Gone folders were copied with all their subfolders, which go with them.
        std::vector<const TNode*> below{child};
        while (!below.empty()) {
          const TNode* n = below.back();
          below.pop_back();
          ++dropped;
          below.insert(below.end(), n->Children, n->Children + n->ChildCount);
        }
        continue;
      }
      child->Row = kept;
      node->Children[kept++] = child;
      stack.push_back(child);
    }
    node->ChildCount = kept;
    if (kept == 0) node->Children = nullptr;
    node->Change = 0;
    node->Growth = GrowthSame;
    SetSizeData(*node, node->Size, showType);
  }
  tree.Forget(dropped);
  if (showType == ShowPercent) PercentLabels(*tree.First());
}

std::string GrowthSuffix(int64_t savedTime) {
  const std::time_t time = static_cast<std::time_t>(savedTime);
  std::tm local{};
  char text[32] = "?";
  if (localtime_r(&time, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return std::string(" - Growth since ") + text;
}

bool FiltersDiffer(const TSnapshotInfo& info, bool filtered, bool hardLinksOnce) {
  return info.Filtered != filtered || info.HardLinksOnce != hardLinksOnce;
}

const TNode* SavedFolder(const TFolderTree& saved, const TNode& node) {
  std::vector<const TNode*> chain;
  for (const TNode* n = &node; n->Parent != nullptr; n = n->Parent) chain.push_back(n);
  const TNode* at = saved.First();
  for (auto it = chain.rbegin(); it != chain.rend() && at != nullptr; ++it) {
    const TNode* next = nullptr;
    for (uint32_t i = 0; i < at->ChildCount && next == nullptr; ++i) {
      if (at->Children[i]->NameView() == (*it)->NameView()) next = at->Children[i];
    }
    at = next;
  }
  return at;
}

std::vector<TFileChange> FileChanges(const TNode* folder, const TNode* savedFolder, int32_t showType) {
  const int32_t measure = SizeMeasure(showType);
  struct TWas {
    int64_t Size, Mtime;
    bool Seen;
  };
  std::unordered_map<std::string_view, TWas> was;
  if (savedFolder != nullptr) {
    TFileTableReader files = savedFolder->FileTable();
    for (TFileEntry file; files.Next(file);) was.try_emplace(file.Name, TWas{MeasuredSize(file, measure), file.Mtime, false});
  }
  std::vector<TFileChange> changes;
  if (folder != nullptr && folder->Growth != GrowthGone) {
    TFileTableReader files = folder->FileTable();
    for (TFileEntry file; files.Next(file);) {
      const int64_t size = MeasuredSize(file, measure);
      auto it = was.find(file.Name);
      if (it == was.end() || it->second.Seen) {
        changes.push_back({std::string(file.Name), size, size, file.Mtime, GrowthNew});
        continue;
      }
      it->second.Seen = true;
      if (it->second.Size != size || it->second.Mtime != file.Mtime) {
        changes.push_back({std::string(file.Name), size - it->second.Size, size, file.Mtime, GrowthSame});
      }
    }
  }
  for (const auto& [name, then] : was) {
    if (!then.Seen) changes.push_back({std::string(name), -then.Size, 0, then.Mtime, GrowthGone});
  }
  std::sort(changes.begin(), changes.end(), [](const TFileChange& a, const TFileChange& b) {
    return a.Change != b.Change ? a.Change > b.Change : a.Name < b.Name;
  });
  return changes;
}

}  // namespace varnelok
