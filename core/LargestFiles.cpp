#include "core/LargestFiles.h"

#include <algorithm>
#include <unordered_map>

#include "core/FolderShare.h"
#include "core/TreeVisit.h"

namespace varnelok {

std::vector<TFileRef> FilesOf(const TNode& folder, int32_t showType) {
  std::vector<TFileRef> files;
  files.reserve(folder.FileCount);
  EachFile(folder, [&](const TFileEntry& entry, size_t offset) {
    files.push_back({&folder, offset, entry, MeasuredSize(entry, showType)});
  });
  return files;
}

std::string RelativeFolderPath(const TNode& top, const TNode& folder) {
  std::vector<const TNode*> chain;
  for (const TNode* n = &folder; n != nullptr && n != &top; n = n->Parent) chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->NameView();
  }
  return path;
}

std::string RelativePath(const TNode& top, const TFileRef& ref) {
  std::string path = RelativeFolderPath(top, *ref.Folder);
  if (!path.empty()) path += '/';
  path += ref.Entry.Name;
  return path;
}

namespace {

// Orders entries largest first, then by relative path, with each folder's path made once.
class TLargestOrder {
 public:
  explicit TLargestOrder(const TNode& top) : Top(top) {}

  // True when a goes before b.
  bool operator()(const TFileRef& a, const TFileRef& b) {
    if (a.Measured != b.Measured) return a.Measured > b.Measured;
    if (a.Folder == b.Folder) return a.Entry.Name < b.Entry.Name;
    return Compare(a) < Compare(b);
  }

 private:
  const TNode& Top;
  std::unordered_map<const TNode*, std::string> Paths;
  std::string Scratch[2];
  int Next = 0;

  // The entry's relative path, in one of two scratch strings.
  const std::string& Compare(const TFileRef& ref) {
    auto [at, made] = Paths.try_emplace(ref.Folder);
    if (made) {
      at->second = RelativeFolderPath(Top, *ref.Folder);
      if (!at->second.empty()) at->second += '/';
    }
    std::string& path = Scratch[Next];
    Next ^= 1;
    path.assign(at->second).append(ref.Entry.Name);
    return path;
  }
};

}  // namespace

namespace {

// Keeps the best count entries offered, in a heap with the worst of them on top. Each
// thread's is on cache lines of its own.
class alignas(64) TBest {
 public:
  TBest(const TNode& top, size_t count) : Order(top), Count(count) {}

  void Offer(const TFileRef& ref) {
    auto worse = [this](const TFileRef& a, const TFileRef& b) { return Order(a, b); };
    if (Best.size() < Count) {
      Best.push_back(ref);
      std::push_heap(Best.begin(), Best.end(), worse);
    } else if (ref.Measured >= Best.front().Measured && Order(ref, Best.front())) {
      std::pop_heap(Best.begin(), Best.end(), worse);
      Best.back() = ref;
      std::push_heap(Best.begin(), Best.end(), worse);
    }
  }
  void OfferFiles(const TNode& folder, int32_t showType) {
    TFileRef ref;
    ref.Folder = &folder;
    EachFile(folder, [&](const TFileEntry& entry, size_t offset) {
      ref.Entry = entry;
      ref.Offset = offset;
      ref.Measured = MeasuredSize(entry, showType);
      Offer(ref);
    });
  }
  std::vector<TFileRef>& Heap() { return Best; }
  std::vector<TFileRef> Sorted() {
    std::sort_heap(Best.begin(), Best.end(), [this](const TFileRef& a, const TFileRef& b) { return Order(a, b); });
    return std::move(Best);
  }

 private:
  TLargestOrder Order;
  size_t Count;
  std::vector<TFileRef> Best;
};

// Below this many entries one thread reads the files: starting others costs more.
constexpr int64_t EntriesPerThread = 200000;

}  // namespace

std::vector<TFileRef> LargestBelow(const TNode& top, size_t count, int32_t showType,
                                   const std::function<bool()>& cancelled) {
  if (count == 0) return {};
  // Each thread keeps the best of the files it reads; the best of all are among those. The
  // order is total (size, then path), so the result does not depend on who read what.
  std::vector<TBest> bests;
  const size_t threads = ThreadsFor(top, EntriesPerThread);
  bests.reserve(threads);
  for (size_t i = 0; i < threads; ++i) bests.emplace_back(top, count);
  ShareFolders(
      top, threads, [&](size_t slot, const TNode& folder) { bests[slot].OfferFiles(folder, showType); }, cancelled);
  if (bests.size() == 1) return bests[0].Sorted();
  TBest all(top, count);
  for (TBest& best : bests) {
    for (const TFileRef& ref : best.Heap()) all.Offer(ref);
  }
  return all.Sorted();
}

}  // namespace varnelok
