#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/FolderShare.h"
#include "core/LargestFiles.h"

namespace varnelok {

// Paths of files relative to top, each folder's made once, for the order of equal keys.
class TFilePaths {
 public:
  explicit TFilePaths(const TNode& top) : Top(&top) {}
  // folder's path relative to top, with a "/" after it unless it is top.
  const std::string& Folder(const TNode& folder) {
    auto [at, made] = Folders.try_emplace(&folder);
    if (made) {
      at->second = RelativeFolderPath(*Top, folder);
      if (!at->second.empty()) at->second += '/';
    }
    return at->second;
  }
  // Whether a's path comes before b's, in byte order.
  bool Before(const TFileRef& a, const TFileRef& b) {
    if (a.Folder == b.Folder) return a.Entry.Name < b.Entry.Name;
    Scratch[0].assign(Folder(*a.Folder)).append(a.Entry.Name);
    Scratch[1].assign(Folder(*b.Folder)).append(b.Entry.Name);
    return Scratch[0] < Scratch[1];
  }

 private:
  const TNode* Top;
  std::unordered_map<const TNode*, std::string> Folders;
  std::string Scratch[2];
};

// The count best non-folder entries below top that wanted(entry) takes, by key(ref) (larger
// first; a pair lets a second key break ties), equal keys in byte order of their paths
// relative to top. Each thread keeps the best of the folders it reads; the best of all are
// among those, and the order is total, so the result does not depend on who read what.
// cancelled, when given, is asked between folders; once it says yes the best of the files
// read so far are returned.
template <typename Wanted, typename Key>
std::vector<TFileRef> BestBelow(const TNode& top, size_t count, int32_t showType, Wanted wanted, Key key,
                                const std::function<bool()>& cancelled = {}) {
  // Below this many entries one thread reads the files: starting others costs more.
  constexpr int64_t EntriesPerThread = 200000;
  if (count == 0) return {};
  struct alignas(64) TBest {   // each thread's on cache lines of its own
    TFilePaths Paths;
    std::vector<TFileRef> Heap;   // the best so far, the worst of them on top
  };
  auto before = [&key](TFilePaths& paths) {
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
  for (size_t i = 0; i < threads; ++i) bests.push_back({TFilePaths(top), {}});
  ShareFolders(
      top, threads,
      [&](size_t slot, const TNode& folder) {
        EachFile(folder, [&](const TFileEntry& entry, size_t offset) {
          if (wanted(entry)) offer(bests[slot], {&folder, offset, entry, MeasuredSize(entry, showType)});
        });
      },
      cancelled);
  TBest& all = bests[0];
  for (size_t i = 1; i < bests.size(); ++i) {
    for (const TFileRef& ref : bests[i].Heap) offer(all, ref);
  }
  std::sort_heap(all.Heap.begin(), all.Heap.end(), before(all.Paths));
  return std::move(all.Heap);
}

}  // namespace varnelok
