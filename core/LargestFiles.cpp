#include "core/LargestFiles.h"

#include <algorithm>
#include <unordered_map>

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

std::vector<TFileRef> LargestBelow(const TNode& top, size_t count, int32_t showType) {
  std::vector<TFileRef> best;
  if (count == 0) return best;
  TLargestOrder order(top);
  auto worse = [&order](const TFileRef& a, const TFileRef& b) { return order(a, b); };
  // A heap of the best count so far, the worst of them on top.
  TFileRef ref;
  VisitFiles(top, [&](const TNode& folder, const TFileEntry& entry, size_t offset) {
    ref.Folder = &folder;
    ref.Entry = entry;
    ref.Offset = offset;
    ref.Measured = MeasuredSize(entry, showType);
    if (best.size() < count) {
      best.push_back(ref);
      std::push_heap(best.begin(), best.end(), worse);
    } else if (ref.Measured >= best.front().Measured && order(ref, best.front())) {
      std::pop_heap(best.begin(), best.end(), worse);
      best.back() = ref;
      std::push_heap(best.begin(), best.end(), worse);
    }
  });
  std::sort_heap(best.begin(), best.end(), worse);
  return best;
}

}  // namespace varnelok
