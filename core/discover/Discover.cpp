#include "core/discover/Discover.h"

#include <algorithm>
#include <unordered_map>

#include "core/FolderShare.h"
#include "core/TreeVisit.h"

namespace varnelok {

namespace {

constexpr int64_t SparseSlack = 64 * 1024;

// Paths below top, each folder's made once, for the order of equal keys.
class TPaths {
 public:
  explicit TPaths(const TNode& top) : Top(top) {}
  const std::string& Folder(const TNode& folder) {
    auto [at, made] = Folders.try_emplace(&folder);
    if (made) {
      at->second = RelativeFolderPath(Top, folder);
      if (!at->second.empty()) at->second += '/';
    }
    return at->second;
  }
  bool Before(const TFileRef& a, const TFileRef& b) {
    if (a.Folder == b.Folder) return a.Entry.Name < b.Entry.Name;
    Scratch[0].assign(Folder(*a.Folder)).append(a.Entry.Name);
    Scratch[1].assign(Folder(*b.Folder)).append(b.Entry.Name);
    return Scratch[0] < Scratch[1];
  }

 private:
  const TNode& Top;
  std::unordered_map<const TNode*, std::string> Folders;
  std::string Scratch[2];
};

// Below this many entries one thread reads the files alone.
constexpr int64_t EntriesPerThread = 200000;

// The count best files below top that wanted takes, by key (larger first), equal keys by
// path; key returns a pair so that a second key may break ties before the path. Each
// thread keeps the best of the folders it reads; the best of all are among those, and the
// order is total, so the result does not depend on who read what.
template <typename Wanted, typename Key>
std::vector<TFileRef> BestBelow(const TNode& top, size_t count, int32_t showType, Wanted wanted, Key key) {
  if (count == 0) return {};
  struct TBest {
    TPaths Paths;
    std::vector<TFileRef> Heap;   // the best so far, the worst of them on top
  };
  auto before = [&key](TPaths& paths) {
    return [&key, &paths](const TFileRef& a, const TFileRef& b) {
      const auto ka = key(a), kb = key(b);
      return ka != kb ? ka > kb : paths.Before(a, b);
    };
  };
  auto offer = [&](TBest& best, const TFileRef& ref) {
    const auto first = before(best.Paths);
    if (best.Heap.size() < count) {
      best.Heap.push_back(ref);
      std::push_heap(best.Heap.begin(), best.Heap.end(), first);
    } else if (first(ref, best.Heap.front())) {
      std::pop_heap(best.Heap.begin(), best.Heap.end(), first);
      best.Heap.back() = ref;
      std::push_heap(best.Heap.begin(), best.Heap.end(), first);
    }
  };
  const size_t threads = ThreadsFor(top, EntriesPerThread);
  std::vector<TBest> bests;
  bests.reserve(threads);
  for (size_t i = 0; i < threads; ++i) bests.push_back({TPaths(top), {}});
  ShareFolders(top, threads, [&](size_t slot, const TNode& folder) {
    EachFile(folder, [&](const TFileEntry& entry, size_t offset) {
      if ((entry.Marks & FileExcluded) || !wanted(entry)) return;
      offer(bests[slot], {&folder, offset, entry, MeasuredSize(entry, showType)});
    });
  });
  TBest& all = bests[0];
  for (size_t i = 1; i < bests.size(); ++i) {
    for (const TFileRef& ref : bests[i].Heap) offer(all, ref);
  }
  std::sort_heap(all.Heap.begin(), all.Heap.end(), before(all.Paths));
  return std::move(all.Heap);
}

bool Any(const TFileEntry&) { return true; }

}  // namespace

std::vector<TFileRef> NewestBelow(const TNode& top, size_t count, int32_t showType) {
  return BestBelow(top, count, showType, Any, [](const TFileRef& ref) { return std::pair(ref.Entry.Mtime, 0); });
}

std::vector<TFileRef> OldestBelow(const TNode& top, size_t count, int32_t showType) {
  return BestBelow(top, count, showType, Any, [](const TFileRef& ref) { return std::pair(-ref.Entry.Mtime, 0); });
}

std::vector<TFileRef> HardLinkedBelow(const TNode& top, size_t count, int32_t showType) {
  return BestBelow(top, count, showType, [](const TFileEntry& entry) { return entry.Links > 1; },
                   [](const TFileRef& ref) { return std::pair<int64_t, int64_t>(ref.Entry.Links, ref.Entry.Size); });
}

std::vector<TFileRef> SparseBelow(const TNode& top, size_t count, int32_t showType) {
  return BestBelow(
      top, count, showType,
      [](const TFileEntry& entry) {
        return entry.Kind == TFileKind::Regular && !(entry.Marks & FileUnmeasured) && entry.Allocated < entry.Size / 2 &&
               entry.Size - entry.Allocated >= SparseSlack;
      },
      [](const TFileRef& ref) { return std::pair(ref.Entry.Size - ref.Entry.Allocated, 0); });
}

std::vector<TFileRef> LargestBelowWhere(const TNode& top, size_t count, int32_t showType,
                                        const std::function<bool(const TFileEntry&)>& wanted) {
  return BestBelow(top, count, showType, wanted, [](const TFileRef& ref) { return std::pair(ref.Measured, 0); });
}

std::vector<TBrokenLink> BrokenLinksBelow(TFileSystem& fs, const TNode& top, size_t count, int32_t showType) {
  // In path order, which is the order of equal keys.
  std::vector<TFileRef> links = BestBelow(top, SIZE_MAX, showType,
                                          [](const TFileEntry& entry) { return entry.Kind == TFileKind::Symlink; },
                                          [](const TFileRef&) { return std::pair(0, 0); });
  std::vector<TBrokenLink> broken;
  std::string target;
  for (const TFileRef& ref : links) {
    if (broken.size() >= count) break;
    bool dangling = false;
    int err = 0;
    const std::string path = NodePath(*ref.Folder) + "/" + std::string(ref.Entry.Name);
    if (fs.ReadLink(path, target, dangling, err) && dangling) broken.push_back({ref, target});
  }
  return broken;
}

std::vector<const TNode*> FoldersWithMostEntries(const TNode& top, size_t count) {
  std::vector<const TNode*> folders;
  VisitTree(top, [&](const TNode& node) { folders.push_back(&node); });
  TPaths paths(top);
  auto entries = [](const TNode* node) { return static_cast<int64_t>(node->FileCount) + node->ChildCount; };
  auto before = [&](const TNode* a, const TNode* b) {
    return entries(a) != entries(b) ? entries(a) > entries(b) : paths.Folder(*a) < paths.Folder(*b);
  };
  const size_t kept = std::min(count, folders.size());
  std::partial_sort(folders.begin(), folders.begin() + static_cast<ptrdiff_t>(kept), folders.end(), before);
  folders.resize(kept);
  return folders;
}

}  // namespace varnelok
