/*
 * Compares a folder tree with a saved one and writes the differences into the tree itself, as
 * changed labels and added folders. ShowGrowth walks the current tree, pairs the children of
 * matched folders by name, marks unmatched ones new and appends copies of those that exist only in
 * the saved tree. LeaveGrowth undoes this by dropping the copies and restoring the size labels.
 * The root's label prefix is the only record of which state the tree is in. Files are not part of
 * that view: FileChanges compares them for one pair of folders on request.
 */
#include "core/snapshot/Growth.h"

#include <algorithm>
#include <ctime>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/Scan.h"
#include "core/TreeBuilder.h"
#include "core/TreeVisit.h"

namespace varnelok {

namespace {

// Below this many children a plain search finds a name faster than a hash table.
constexpr uint32_t LinearMatch = 16;

// Percent has no amount that could be subtracted, so changes are taken in bytes then.
int32_t SizeMeasure(int32_t showType) { return showType == ShowPercent ? ShowBytes : showType; }

// Leaves the node's total alone, which lets LeaveGrowth rebuild the ordinary label from it.
void SetChange(TNode& node, int64_t change, uint8_t growth) {
  node.Change = change;
  node.Growth = growth;
  node.Prefix = TPrefixKind::Change;
  node.NamePos = static_cast<int16_t>(ChangeLabel(change, ShowBytes).NamePos);
  node.HasData = true;
}

// Marks node and everything below it new: all of its total is growth.
void MarkNew(TNode& top) {
  // A new folder's change is its whole total, as nothing was there before.
  VisitTree(top, [](TNode& node) { SetChange(node, node.Size, GrowthNew); });
}

// Copies a gone folder of the saved tree, and every folder below it, through builder.
TNode* CopyGone(const TNode& top, TTreeBuilder& builder) {
  auto copy = [&](const TNode& from) {
    TNode* node = builder.NewFolder(from.NameView());
    // Carries over identity and time but no sizes, so the copy adds nothing to totals; the lost
    // amount appears only as the negative change.
    builder.Describe(*node, {from.Dev, from.Ino, from.Mtime, 0, 0, 0, 0});
    SetChange(*node, -from.Size, GrowthGone);
    return node;
  };
  TNode* result = copy(top);
  std::vector<TNode*> copies;   // of the folder visited at each depth
  std::vector<TNode*> children;
  VisitTree(top, [&](const TNode& from, size_t depth) {
    // The copies were made in the order of the saved children, so a saved folder's Row also finds
    // its copy below the parent's copy.
    TNode* to = depth == 0 ? result : copies[depth - 1]->Children[from.Row];
    // Drops what is left of a deeper or neighbouring branch, so that copies holds just the path to
    // the current folder.
    copies.resize(depth);
    copies.push_back(to);
    if (from.ChildCount == 0) return;
    children.clear();
    for (uint32_t i = 0; i < from.ChildCount; ++i) children.push_back(copy(*from.Children[i]));
    builder.SetChildren(*to, children.data(), children.size());
  });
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
      // The keys are views of the saved folders' names, which must stay in place during the call.
      for (uint32_t i = 0; i < then.ChildCount; ++i) Index.emplace(then.Children[i]->NameView(), i);
    }
    for (uint32_t c = 0; c < now.ChildCount; ++c) {
      TNode* child = now.Children[c];
      const std::string_view name = child->NameView();
      uint32_t found = UINT32_MAX;
      if (hashed) {
        if (auto it = Index.find(name); it != Index.end()) {
          found = it->second;
          // Taking the entry out keeps a second child of the same name from being paired with the
          // same saved folder.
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
    // Runs after all pairs are made, since only then is it certain which saved children found no
    // partner.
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
  // An earlier view's gone folders must be out first, or they would be compared as if they were
  // current.
  LeaveGrowth(tree);
  // Both totals must be in one measure before they are subtracted; this overwrites the totals that
  // saved had.
  ComputeTotals(*saved.First(), SizeMeasure(tree.Measure()));
  TStoreBuilder builder(tree);
  TChildMatcher matcher;
  // Per depth, for each child of the folder visited there, its saved counterpart: null
  // for a new folder and a gone one, which the visit leaves out.
  std::vector<std::vector<const TNode*>> counterparts;
  std::vector<TNode*> children;
  VisitTree(*tree.First(), [&](TNode& now, size_t depth) {
    const TNode* then = depth == 0 ? saved.First() : counterparts[depth - 1][now.Row];
    // New folders and gone copies were labelled whole when their parent was visited, so there is
    // nothing left to do below them.
    if (then == nullptr) return TVisit::Skip;
    // A matched folder that went from 1000 to 700 gets -300; GrowthSame says that it exists on
    // both sides, not that its size is equal.
    SetChange(now, now.Size - then->Size, GrowthSame);
    if (counterparts.size() <= depth) counterparts.resize(depth + 1);
    // Taken after the resize above, which may move the inner vectors and would leave an earlier
    // reference dangling.
    std::vector<const TNode*>& mine = counterparts[depth];
    mine.assign(now.ChildCount, nullptr);
    children.assign(now.Children, now.Children + now.ChildCount);
    matcher.Match(
        now, *then, [&](TNode& child, const TNode& was) { mine[child.Row] = &was; },
        [&](TNode& child) { MarkNew(child); }, [&](const TNode& was) { children.push_back(CopyGone(was, builder)); });
    if (children.size() > now.ChildCount) {
      // Gone folders follow the current children, whose rows therefore still fit mine; the added
      // places are null so that the visit skips them.
      mine.resize(children.size(), nullptr);
      builder.SetChildren(now, children.data(), children.size());
    }
    return TVisit::Descend;
  });
}

bool InGrowth(const TFolderTree& tree) { return !tree.Empty() && tree.First()->Prefix == TPrefixKind::Change; }

void LeaveGrowth(TFolderTree& tree) {
  if (!InGrowth(tree)) return;
  const int32_t showType = tree.Measure();
  size_t dropped = 0;
  VisitTree(*tree.First(), [&](TNode& node) {
    uint32_t kept = 0;
    for (uint32_t i = 0; i < node.ChildCount; ++i) {
      TNode* child = node.Children[i];
      if (child->Growth == GrowthGone) {
        // Gone folders were copied with all their subfolders, which go with them.
        VisitTree(*child, [&](const TNode&) { ++dropped; });
        continue;
      }
      // Closes the gaps in place and keeps Row equal to the position: with the middle one of three
      // children gone, the third moves to place 1.
      child->Row = kept;
      node.Children[kept++] = child;
    }
    node.ChildCount = kept;
    if (kept == 0) node.Children = nullptr;
    node.Change = 0;
    node.Growth = GrowthSame;
    SetSizeData(node, node.Size, showType);
  });
  // The tree is told how many folders were unlinked, counting those below a gone folder too.
  tree.Forget(dropped);
  // Percentages are set in a pass of their own from the root, once the whole tree is free of gone
  // folders.
  if (showType == ShowPercent) PercentLabels(*tree.First());
}

namespace {

// A time in local time as YYYY-MM-DD HH:MM.
std::string MinuteText(int64_t savedTime) {
  const std::time_t time = static_cast<std::time_t>(savedTime);
  std::tm local{};
  // The question mark stays when the time cannot be converted to local time.
  char text[32] = "?";
  if (localtime_r(&time, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace

std::string GrowthSuffix(int64_t savedTime) { return " - Growth since " + MinuteText(savedTime); }

std::string SavedSuffix(int64_t savedTime) { return " - saved " + MinuteText(savedTime); }

std::string ScanOptionsText(bool hardLinksOnce, bool oneFileSystem, const std::vector<std::string>& excludes) {
  std::string text;
  if (hardLinksOnce) text += "--hard-links=once\n";
  if (oneFileSystem) text += "--one-file-system\n";
  // Patterns keep their given order, and FiltersDiffer compares the texts as they are, so the same
  // patterns in another order count as a difference.
  for (const std::string& pattern : excludes) text += "--exclude=" + pattern + "\n";
  return text;
}

bool FiltersDiffer(const TSnapshotInfo& info, const std::string& now, bool filtered, bool hardLinksOnce) {
  // Recorded options decide alone; the two flags matter only for a saved scan without them.
  if (info.HasScanOptions) return info.ScanOptions != now;
  return info.Filtered != filtered || info.HardLinksOnce != hardLinksOnce;
}

const TNode* SavedFolder(const TFolderTree& saved, const TNode& node) {
  std::vector<const TNode*> chain;
  // Collects the path upwards and leaves out the root, so root names need not agree and a root
  // node yields the saved root.
  for (const TNode* n = &node; n->Parent != nullptr; n = n->Parent) chain.push_back(n);
  const TNode* at = saved.First();
  for (auto it = chain.rbegin(); it != chain.rend() && at != nullptr; ++it) {
    const TNode* next = nullptr;
    for (uint32_t i = 0; i < at->ChildCount && next == nullptr; ++i) {
      if (at->Children[i]->NameView() == (*it)->NameView()) next = at->Children[i];
    }
    // A missing name makes this null, which ends the descent and becomes the result.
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
    EachFile(*savedFolder, [&](const TFileEntry& file, size_t) {
      was.try_emplace(file.Name, TWas{MeasuredSize(file, measure), file.Mtime, false});
    });
  }
  std::vector<TFileChange> changes;
  // A gone folder is treated like a null one, so all files of savedFolder are reported as gone.
  if (folder != nullptr && folder->Growth != GrowthGone) {
    EachFile(*folder, [&](const TFileEntry& file, size_t) {
      const int64_t size = MeasuredSize(file, measure);
      auto it = was.find(file.Name);
      // A saved file pairs with one current file; another of the same name counts as new.
      if (it == was.end() || it->second.Seen) {
        changes.push_back({std::string(file.Name), size, size, file.Mtime, GrowthNew});
        return;
      }
      it->second.Seen = true;
      // A file rewritten at the same size is listed too, with a change of 0, because its time
      // differs.
      if (it->second.Size != size || it->second.Mtime != file.Mtime) {
        changes.push_back({std::string(file.Name), size - it->second.Size, size, file.Mtime, GrowthSame});
      }
    });
  }
  for (const auto& [name, then] : was) {
    // What was never paired has vanished: a file of 500 bytes gives a change of -500 and a size of
    // 0.
    if (!then.Seen) changes.push_back({std::string(name), -then.Size, 0, then.Mtime, GrowthGone});
  }
  std::sort(changes.begin(), changes.end(), [](const TFileChange& a, const TFileChange& b) {
    // The name settles equal changes, as the gone files come from a hash map in no fixed order.
    return a.Change != b.Change ? a.Change > b.Change : a.Name < b.Name;
  });
  return changes;
}

}  // namespace varnelok
