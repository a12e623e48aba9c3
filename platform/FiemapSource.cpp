#include "platform/FiemapSource.h"

#include <fcntl.h>
#include <linux/btrfs.h>
#include <linux/btrfs_tree.h>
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
#include <string>
#include <utility>
#include <vector>

namespace varnelok {

namespace {

constexpr unsigned ExtentsPerCall = 256;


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

// The bytes on disk of the compressed extents of the file (a btrfs inode), by the place of
// each extent, as its file extent items in its subvolume's tree say. False with err set when
// the search is refused.
bool CompressedSizes(int fd, uint64_t inode, std::vector<std::pair<uint64_t, uint64_t>>& sizes, int& err) {
  constexpr size_t BufferBytes = 64 * 1024;
  std::vector<uint64_t> storage((sizeof(btrfs_ioctl_search_args_v2) + BufferBytes) / 8 + 1);
  auto* args = reinterpret_cast<btrfs_ioctl_search_args_v2*>(storage.data());
  btrfs_ioctl_search_key& key = args->key;
  key = {};
  key.tree_id = 0;   // the subvolume that holds fd
  key.min_objectid = key.max_objectid = inode;
  key.min_type = key.max_type = BTRFS_EXTENT_DATA_KEY;
  key.max_offset = UINT64_MAX;
  key.max_transid = UINT64_MAX;
  for (;;) {
    key.nr_items = UINT_MAX;
    args->buf_size = BufferBytes;
    if (ioctl(fd, BTRFS_IOC_TREE_SEARCH_V2, args) < 0) {
      err = errno;
      return false;
    }
    if (key.nr_items == 0) return true;
    const auto* at = reinterpret_cast<const char*>(args->buf);
    uint64_t lastOffset = 0;
    for (uint32_t i = 0; i < key.nr_items; ++i) {
      btrfs_ioctl_search_header header;
      std::memcpy(&header, at, sizeof header);
      at += sizeof header;
      lastOffset = header.offset;
      // generation, ram_bytes, compression, encryption, other_encoding, type, disk_bytenr, disk_num_bytes
      if (header.type == BTRFS_EXTENT_DATA_KEY && header.len >= 37) {
        const auto compression = static_cast<uint8_t>(at[16]);
        const auto type = static_cast<uint8_t>(at[20]);
        if (compression != 0 && type != BTRFS_FILE_EXTENT_INLINE) {
          uint64_t place = 0, bytes = 0;
          std::memcpy(&place, at + 21, 8);
          std::memcpy(&bytes, at + 29, 8);
          sizes.emplace_back(place, bytes);
        }
      }
      at += header.len;
    }
    if (lastOffset == UINT64_MAX) return true;
    key.min_offset = lastOffset + 1;
  }
}

// Gives the encoded extents of out their bytes on disk, where the file system's trees say.
void AddCompressedSizes(int fd, uint64_t inode, std::vector<TExtent>& out, std::atomic<bool>& refused) {
  if (refused.load(std::memory_order_relaxed)) return;
  struct statfs fs;
  if (fstatfs(fd, &fs) != 0 || fs.f_type != BTRFS_SUPER_MAGIC) return;
  std::vector<std::pair<uint64_t, uint64_t>> sizes;
  int err = 0;
  if (!CompressedSizes(fd, inode, sizes, err)) {
    if (err == EPERM || err == EACCES) refused = true;
    return;
  }
  std::sort(sizes.begin(), sizes.end());
  for (TExtent& extent : out) {
    if (!(extent.Flags & ExtentEncoded) || (extent.Flags & ExtentNoPlace)) continue;
    auto at = std::lower_bound(sizes.begin(), sizes.end(), std::make_pair(extent.Physical, uint64_t{0}));
    if (at != sizes.end() && at->first == extent.Physical) extent.OnDisk = at->second;
  }
}

}  // namespace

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
