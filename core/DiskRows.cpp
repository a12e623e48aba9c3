/*
 * Accounts for the used space of a file system from a scanned folder tree. One walk collects the
 * paths where another file system takes over; the other sums allocated bytes on the given device
 * and leaves the unexplained rest as a remainder. Both prune the walk at such borders and keep
 * nothing between calls.
 */
#include "core/DiskRows.h"

#include <algorithm>
#include <unordered_set>

#include "core/TreeVisit.h"

namespace varnelok {

namespace {

struct TIdentity {
  uint64_t Dev, Ino;
  bool operator==(const TIdentity&) const = default;
};
struct TIdentityHash {
  size_t operator()(const TIdentity& id) const { return std::hash<uint64_t>()(id.Ino * 31 + id.Dev); }
};

// The path of node below root.
std::string RelativePath(const TNode& root, const TNode& node) {
  std::string path(node.NameView());
  // Builds the path from its end: for b in a below root, "b" becomes "/b", then "a/b"; root's own
  // name stays out.
  for (const TNode* up = node.Parent; up != nullptr && up != &root; up = up->Parent) {
    path.insert(0, 1, '/');
    path.insert(0, up->NameView());
  }
  return path;
}

}  // namespace

std::vector<std::string> MountPointsBelow(const TNode& root, uint64_t dev) {
  const auto fsDev = static_cast<uint32_t>(dev);
  std::vector<std::string> paths;
  if (root.Dev != fsDev) return paths;
  VisitTree(root, [&](const TNode& node) {
    if (&node == &root) return TVisit::Descend;
    const bool over = (node.Flags & (NodeMountPoint | NodeOtherFs | NodeKernelFs | NodeLoop)) != 0 ||
                      (node.Dev != 0 && node.Dev != fsDev);
    if (!over) return TVisit::Descend;
    paths.push_back(RelativePath(root, node));
    // What lies deeper belongs to the mounted file system, so mounts nested in it are not
    // reported.
    return TVisit::Skip;
  });
  return paths;
}

TDiskRows ComputeDiskRows(const TNode& root, const TDiskFacts& facts) {
  TDiskRows rows;
  rows.Used = facts.Used;
  rows.Reserved = facts.Reserved;
  // A folder keeps its device number in 32 bits.
  const auto dev = static_cast<uint32_t>(facts.Dev);
  std::unordered_set<TIdentity, TIdentityHash> linked;
  VisitTree(root, [&](const TNode& node) {
    // Counted before the device test, so an unreadable folder on another device counts too.
    if (node.Error != 0 && (node.Flags & NodeUnmeasured) == 0) ++rows.Unreadable;
    // Below a mount point lies another file system.
    if (node.Dev != dev) return TVisit::Skip;
    rows.Scanned = AddSizes(rows.Scanned, node.OwnAllocated);
    TFileTableReader files = node.FileTable();
    for (TFileEntry entry; files.Next(entry);) {
      if (entry.Marks & FileExcluded) continue;
      // Three names of one inode holding 8192 bytes add 8192 once; files with one link never enter
      // the set.
      if (entry.Links > 1 && !linked.insert({entry.Dev, entry.Ino}).second) continue;
      rows.Scanned = AddSizes(rows.Scanned, entry.Allocated);
    }
    return TVisit::Descend;
  });
  for (const TOpenDeleted& file : facts.OpenDeleted) rows.OpenDeleted = AddSizes(rows.OpenDeleted, file.Allocated);
  rows.Hidden = facts.Hidden;
  // An unknown Hidden of -1 counts as 0 here. Used 100, Scanned 60 and OpenDeleted 10 leave 30;
  // with Scanned 95 the -5 becomes 0.
  rows.Own = std::max<int64_t>(rows.Used - rows.Scanned - rows.OpenDeleted - std::max<int64_t>(rows.Hidden, 0), 0);
  return rows;
}

}  // namespace varnelok
