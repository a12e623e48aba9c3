/*
 * Picks the rows of the discover lists out of a scanned tree. The file lists share one helper that
 * drops excluded entries; they differ in the filter and the key they hand it, where the higher key
 * comes first. Broken links also need the file system, which is asked about each candidate link in
 * turn. The folder list gathers the nodes itself and sorts just the part it returns.
 */
#include "core/discover/Discover.h"

#include <algorithm>

#include "core/BestFiles.h"
#include "core/TreeVisit.h"

namespace varnelok {

namespace {

// Without this floor the half rule alone would take tiny files, such as one of 8 KiB with nothing
// allocated.
constexpr int64_t SparseSlack = 64 * 1024;

// The best files that wanted takes, by key, as BestBelow picks them, of those the user has
// not left out.
template <typename Wanted, typename Key>
std::vector<TFileRef> BestShownBelow(const TNode& top, size_t count, int32_t showType, Wanted wanted, Key key) {
  return BestBelow(
      top, count, showType, [&wanted](const TFileEntry& entry) { return !(entry.Marks & FileExcluded) && wanted(entry); },
      key);
}

// A file whose time is not known is neither new nor old.
bool Dated(const TFileEntry& entry) { return entry.Mtime != UnknownTime; }

}  // namespace

std::vector<TFileRef> NewestBelow(const TNode& top, size_t count, int32_t showType) {
  return BestShownBelow(top, count, showType, Dated, [](const TFileRef& ref) { return std::pair(ref.Entry.Mtime, 0); });
}

std::vector<TFileRef> OldestBelow(const TNode& top, size_t count, int32_t showType) {
  // Negated, so that the oldest has the highest key: times 100 and 200 become -100 and -200, and
  // -100 comes first.
  return BestShownBelow(top, count, showType, Dated, [](const TFileRef& ref) { return std::pair(-ref.Entry.Mtime, 0); });
}

std::vector<TFileRef> HardLinkedBelow(const TNode& top, size_t count, int32_t showType) {
  return BestShownBelow(top, count, showType, [](const TFileEntry& entry) { return entry.Links > 1; },
                        [](const TFileRef& ref) { return std::pair<int64_t, int64_t>(ref.Entry.Links, ref.Entry.Size); });
}

std::vector<TFileRef> SparseBelow(const TNode& top, size_t count, int32_t showType) {
  return BestShownBelow(
      top, count, showType,
      [](const TFileEntry& entry) {
        // A file of 200 KiB with 90 allocated passes: 90 is below 100 and the gap is 110. One of
        // 100 KiB with 40 allocated is below half, but its gap of 60 is under the slack.
        return entry.Kind == TFileKind::Regular && !(entry.Marks & FileUnmeasured) && entry.Allocated < entry.Size / 2 &&
               entry.Size - entry.Allocated >= SparseSlack;
      },
      [](const TFileRef& ref) { return std::pair(ref.Entry.Size - ref.Entry.Allocated, 0); });
}

std::vector<TFileRef> LargestBelowWhere(const TNode& top, size_t count, int32_t showType,
                                        const std::function<bool(const TFileEntry&)>& wanted) {
  return BestShownBelow(top, count, showType, wanted, [](const TFileRef& ref) { return std::pair(ref.Measured, 0); });
}

std::vector<TBrokenLink> BrokenLinksBelow(TFileSystem& fs, const TNode& top, size_t count, int32_t showType) {
  // In path order, which is the order of equal keys.
  std::vector<TFileRef> links = BestShownBelow(top, SIZE_MAX, showType,
                                               [](const TFileEntry& entry) { return entry.Kind == TFileKind::Symlink; },
                                               [](const TFileRef&) { return std::pair(0, 0); });
  std::vector<TBrokenLink> broken;
  std::string target;
  for (const TFileRef& ref : links) {
    // The limit counts broken links, not links looked at, so the search above takes them all and
    // the file system is asked no further once enough are found.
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
  TFilePaths paths(top);
  auto entries = [](const TNode* node) { return static_cast<int64_t>(node->FileCount) + node->ChildCount; };
  auto before = [&](const TNode* a, const TNode* b) {
    // Paths are compared just for equal counts, which also makes the order definite although
    // partial_sort is not stable.
    return entries(a) != entries(b) ? entries(a) > entries(b) : paths.Folder(*a) < paths.Folder(*b);
  };
  const size_t kept = std::min(count, folders.size());
  std::partial_sort(folders.begin(), folders.begin() + static_cast<ptrdiff_t>(kept), folders.end(), before);
  folders.resize(kept);
  return folders;
}

}  // namespace varnelok
