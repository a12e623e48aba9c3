#include "platform/FiemapSource.h"

#include "platform/BtrfsTrees.h"

#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace varnelok {

namespace {

constexpr unsigned ExtentsPerCall = 256;

bool Refusal(int err) { return err == EPERM || err == EACCES; }

uint8_t FlagsOf(uint32_t flags) {
  uint8_t out = 0;
  if (flags & FIEMAP_EXTENT_SHARED) out |= ExtentShared;
  if (flags & FIEMAP_EXTENT_ENCODED) out |= ExtentEncoded;
  if (flags & (FIEMAP_EXTENT_DATA_INLINE | FIEMAP_EXTENT_DELALLOC | FIEMAP_EXTENT_UNKNOWN)) out |= ExtentNoPlace;
  return out;
}

// All extents of fd; false with err set when the file system gives none.
bool ReadFiemap(int fd, std::vector<TExtent>& out, int& err) {
  // Each worker's buffer, off its small stack.
  thread_local std::vector<uint64_t> storage((sizeof(fiemap) + ExtentsPerCall * sizeof(fiemap_extent)) / 8 + 1);
  auto* map = reinterpret_cast<fiemap*>(storage.data());
  uint64_t start = 0;
  for (;;) {
    std::memset(map, 0, sizeof *map);
    map->fm_start = start;
    map->fm_length = FIEMAP_MAX_OFFSET - start;
    // No FIEMAP_FLAG_SYNC: writing back costs more than the pass, and data not yet given a
    // place is its file's own (ExtentNoPlace).
    map->fm_extent_count = ExtentsPerCall;
    if (ioctl(fd, FS_IOC_FIEMAP, map) < 0) {
      err = errno;
      return false;
    }
    const unsigned count = map->fm_mapped_extents;
    if (count == 0) return true;
    for (unsigned i = 0; i < count; ++i) {
      const fiemap_extent& e = map->fm_extents[i];
      out.push_back({e.fe_physical, e.fe_length, 0, FlagsOf(e.fe_flags)});
      if (e.fe_flags & FIEMAP_EXTENT_LAST) return true;
    }
    const fiemap_extent& last = map->fm_extents[count - 1];
    start = last.fe_logical + last.fe_length;
    if (last.fe_length == 0) return true;
  }
}

// Gives the encoded extents of out their bytes on disk, where the file system's trees say.
void AddCompressedSizes(int fd, uint64_t inode, std::vector<TExtent>& out, std::atomic<bool>& refused) {
  if (refused.load(std::memory_order_relaxed)) return;
  struct statfs fs;
  if (fstatfs(fd, &fs) != 0 || fs.f_type != BTRFS_SUPER_MAGIC) return;
  std::vector<std::pair<uint64_t, uint64_t>> sizes;
  int err = 0;
  if (!BtrfsCompressedSizes(fd, inode, sizes, err)) {
    if (Refusal(err)) refused = true;
    return;
  }
  std::sort(sizes.begin(), sizes.end());
  for (TExtent& extent : out) {
    if (!(extent.Flags & ExtentEncoded) || (extent.Flags & ExtentNoPlace)) continue;
    auto at = std::lower_bound(sizes.begin(), sizes.end(), std::make_pair(extent.Physical, uint64_t{0}));
    if (at != sizes.end() && at->first == extent.Physical) extent.OnDisk = at->second;
  }
}

// What btrfs's trees said of the files of the folder last expected on this worker.
struct TExpectedFolder {
  const TFiemapSource* Source = nullptr;
  int Handle = -1;
  uint64_t Block = 4096;             // the file system's sector: what a file's bytes are rounded to
  std::vector<TBtrfsPiece> Pieces;   // sorted by inode
};
thread_local TExpectedFolder Expected;

// The file's extents as the pieces of ino say, with the uses of each; false where they do
// not account for all its allocated bytes (data not yet written out, or a file changed or
// gone since the walk), which FIEMAP then tells.
bool ExtentsOfPieces(const TExpectedFolder& folder, uint64_t ino, TFileExtents& out) {
  const std::vector<TBtrfsPiece>& pieces = folder.Pieces;
  const auto rounded = [&folder](uint64_t bytes) { return (bytes + folder.Block - 1) / folder.Block * folder.Block; };
  auto at = std::lower_bound(pieces.begin(), pieces.end(), ino,
                             [](const TBtrfsPiece& piece, uint64_t value) { return piece.Ino < value; });
  uint64_t covers = 0;
  const auto first = at;
  for (; at != pieces.end() && at->Ino == ino; ++at) {
    if (!at->Inline && at->Uses == 0) return false;
    covers += at->Covers;
  }
  if (rounded(covers) < static_cast<uint64_t>(std::max<int64_t>(out.Allocated, 0))) return false;
  for (auto piece = first; piece != at; ++piece) {
    // Data inline in the tree takes a sector of the file's, as FIEMAP tells it.
    if (piece->Inline) {
      out.Extents.push_back({0, rounded(piece->Covers), 0, ExtentNoPlace, 0});
      continue;
    }
    const uint8_t flags = (piece->Compressed ? ExtentEncoded : 0) | (piece->Uses > 1 ? ExtentShared : 0);
    out.Extents.push_back({piece->Extent, piece->DiskBytes, piece->DiskBytes, flags, piece->Uses});
  }
  return true;
}

}  // namespace

bool TFiemapSource::TreesTellAllUses(int handle, uint64_t& block) {
  struct statfs fs;
  struct stat st;
  if (fstatfs(handle, &fs) != 0 || fs.f_type != BTRFS_SUPER_MAGIC || fstat(handle, &st) != 0) return false;
  block = fs.f_bsize > 0 ? static_cast<uint64_t>(fs.f_bsize) : 4096;
  {
    std::lock_guard<std::mutex> hold(SubvolumesLock);
    for (const auto& [dev, alone] : Subvolumes) {
      if (dev == st.st_dev) return alone;
    }
  }
  uint64_t subvolume = 0;
  bool alone = false;
  int err = 0;
  if (!BtrfsSubvolumeAlone(handle, subvolume, alone, err)) {
    if (Refusal(err)) TreesRefused = true;
    return false;
  }
  std::lock_guard<std::mutex> hold(SubvolumesLock);
  Subvolumes.emplace_back(st.st_dev, alone);
  return alone;
}

void TFiemapSource::ExpectFolder(int handle, const std::vector<uint64_t>& inodes) {
  TExpectedFolder& folder = Expected;
  folder.Source = nullptr;
  folder.Handle = -1;
  folder.Pieces.clear();
  if (inodes.empty() || TreesRefused.load(std::memory_order_relaxed) || !TreesTellAllUses(handle, folder.Block))
    return;
  int err = 0;
  if (!BtrfsPiecesOf(handle, inodes, folder.Pieces, err) || !BtrfsCountUses(handle, folder.Pieces, err)) {
    if (Refusal(err)) TreesRefused = true;
    folder.Pieces.clear();
    return;
  }
  folder.Source = this;
  folder.Handle = handle;
}

bool TFiemapSource::SharesExtents(int handle) {
  struct statfs fs;
  if (fstatfs(handle, &fs) != 0) return true;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:   // ext2, ext3 and ext4 alike
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case 0x2011BAB0:         // exFAT
      return false;
    default:
      return true;
  }
}

TExtentStatus TFiemapSource::Extents(int handle, std::string_view folderPath, std::string_view name,
                                     TFileExtents& out, int& err) {
  (void)folderPath;
  const TExpectedFolder& expected = Expected;
  if (expected.Source == this && expected.Handle == handle && out.Ino != 0 &&
      ExtentsOfPieces(expected, out.Ino, out))
    return TExtentStatus::Read;
  out.Extents.clear();
  if (name.size() > NAME_MAX) {
    err = ENAMETOOLONG;
    return TExtentStatus::Failed;
  }
  const std::string zname(name);
  const int fd = openat(handle, zname.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return err == ENOENT || err == ELOOP ? TExtentStatus::Gone : TExtentStatus::Failed;
  }
  struct stat st;
  TExtentStatus status = TExtentStatus::Read;
  if (fstat(fd, &st) != 0) {
    err = errno;
    status = TExtentStatus::Failed;
  } else if (!S_ISREG(st.st_mode)) {
    status = TExtentStatus::Gone;
  } else {
    out.Links = static_cast<uint32_t>(st.st_nlink);
    out.Allocated = static_cast<int64_t>(st.st_blocks) * 512;
    if (!ReadFiemap(fd, out.Extents, err)) {
      out.Extents.clear();
      status = TExtentStatus::Refused;
    } else if (std::any_of(out.Extents.begin(), out.Extents.end(),
                           [](const TExtent& e) { return (e.Flags & ExtentEncoded) != 0; })) {
      AddCompressedSizes(fd, st.st_ino, out.Extents, TreesRefused);
    }
  }
  close(fd);
  return status;
}

}  // namespace varnelok
