#include "platform/BtrfsTrees.h"

#include <linux/btrfs.h>
#include <linux/btrfs_tree.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <utility>

namespace varnelok {

namespace {

struct TKey {
  uint64_t Objectid = 0;
  uint32_t Type = 0;
  uint64_t Offset = 0;
};

// Room for many items at once, and more than the largest item (a node of 64 KiB) beside:
// a search that leaves that much unused has given all there was.
constexpr size_t BufferBytes = 192 * 1024;
constexpr size_t LargestItem = 64 * 1024;

uint64_t Le64(const char* at) {
  uint64_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The key after key, as the trees order them.
bool Next(TKey& key) {
  if (key.Offset != UINT64_MAX) return ++key.Offset, true;
  key.Offset = 0;
  if (key.Type != UINT8_MAX) return ++key.Type, true;
  key.Type = 0;
  return key.Objectid++ != UINT64_MAX;
}

// Calls each(objectid, type, data, length) for every item of tree (0: the subvolume of fd)
// from min to max, keys compared whole.
template <class TEach>
bool Search(int fd, uint64_t tree, TKey min, const TKey& max, TEach&& each, int& err) {
  thread_local std::vector<uint64_t> storage((sizeof(btrfs_ioctl_search_args_v2) + BufferBytes) / 8 + 1);
  auto* args = reinterpret_cast<btrfs_ioctl_search_args_v2*>(storage.data());
  for (;;) {
    btrfs_ioctl_search_key& key = args->key;
    key = {};
    key.tree_id = tree;
    key.min_objectid = min.Objectid, key.min_type = min.Type, key.min_offset = min.Offset;
    key.max_objectid = max.Objectid, key.max_type = max.Type, key.max_offset = max.Offset;
    key.max_transid = UINT64_MAX;
    key.nr_items = UINT_MAX;
    args->buf_size = BufferBytes;
    if (ioctl(fd, BTRFS_IOC_TREE_SEARCH_V2, args) < 0) {
      err = errno;
      return false;
    }
    if (key.nr_items == 0) return true;
    const auto* start = reinterpret_cast<const char*>(args->buf);
    const char* at = start;
    TKey last;
    for (uint32_t i = 0; i < key.nr_items; ++i) {
      btrfs_ioctl_search_header header;
      std::memcpy(&header, at, sizeof header);
      at += sizeof header;
      each(header.objectid, header.type, at, header.len);
      at += header.len;
      last = {header.objectid, header.type, header.offset};
    }
    if (static_cast<size_t>(at - start) + sizeof(btrfs_ioctl_search_header) + LargestItem <= BufferBytes) return true;
    if (!Next(last)) return true;
    min = last;
  }
}

// Sorted values in runs whose neighbours lie at most gap apart: calls run(first, last).
template <class TRun>
void Runs(const std::vector<uint64_t>& sorted, uint64_t gap, TRun&& run) {
  for (size_t i = 0; i < sorted.size();) {
    const uint64_t first = sorted[i];
    for (++i; i < sorted.size() && sorted[i] - sorted[i - 1] <= gap; ++i) {}
    run(first, sorted[i - 1]);
  }
}

// Offsets in a file extent item: generation, ram_bytes, compression, encryption,
// other_encoding, type; then, but for inline data, disk_bytenr, disk_num_bytes, offset, num_bytes.
constexpr size_t InlineData = 21;
constexpr size_t WholeItem = 53;

bool PieceOf(uint64_t ino, const char* data, uint32_t length, TBtrfsPiece& piece) {
  if (length < InlineData) return false;
  piece = {};
  piece.Ino = ino;
  piece.Compressed = data[16] != 0;
  if (static_cast<uint8_t>(data[20]) == BTRFS_FILE_EXTENT_INLINE) {
    piece.Inline = true;
    piece.DiskBytes = length - InlineData;
    piece.Covers = Le64(data + 8);
    return true;
  }
  if (length < WholeItem) return false;
  piece.Extent = Le64(data + 21);
  piece.DiskBytes = Le64(data + 29);
  piece.Covers = Le64(data + 45);
  return piece.Extent != 0;   // a hole
}

}  // namespace

bool BtrfsSubvolumeAlone(int fd, uint64_t& subvolume, bool& alone, int& err) {
  btrfs_ioctl_ino_lookup_args lookup{};
  lookup.objectid = BTRFS_FIRST_FREE_OBJECTID;
  if (ioctl(fd, BTRFS_IOC_INO_LOOKUP, &lookup) < 0) {
    err = errno;
    return false;
  }
  subvolume = lookup.treeid;
  alone = false;
  bool found = false;
  const auto each = [&](uint64_t objectid, uint32_t type, const char* data, uint32_t length) {
    if (found || objectid != subvolume || type != BTRFS_ROOT_ITEM_KEY) return;
    found = true;
    // Items written before subvolumes had uuids, or by a kernel that did not keep them up
    // to date (generation_v2 differs), cannot say whether it is a snapshot.
    if (length < offsetof(btrfs_root_item, parent_uuid) + BTRFS_UUID_SIZE) return;
    const uint64_t generation = Le64(data + offsetof(btrfs_root_item, generation));
    if (Le64(data + offsetof(btrfs_root_item, generation_v2)) != generation) return;
    const char* parent = data + offsetof(btrfs_root_item, parent_uuid);
    alone = Le64(data + offsetof(btrfs_root_item, last_snapshot)) == 0 &&
            std::all_of(parent, parent + BTRFS_UUID_SIZE, [](char c) { return c == 0; });
  };
  return Search(fd, BTRFS_ROOT_TREE_OBJECTID, {subvolume, BTRFS_ROOT_ITEM_KEY, 0},
                {subvolume, BTRFS_ROOT_ITEM_KEY, UINT64_MAX}, each, err);
}

bool BtrfsPiecesOf(int fd, const std::vector<uint64_t>& inodes, std::vector<TBtrfsPiece>& pieces, int& err) {
  pieces.clear();
  bool ok = true;
  const auto each = [&](uint64_t objectid, uint32_t type, const char* data, uint32_t length) {
    TBtrfsPiece piece;
    if (type == BTRFS_EXTENT_DATA_KEY && std::binary_search(inodes.begin(), inodes.end(), objectid) &&
        PieceOf(objectid, data, length, piece))
      pieces.push_back(piece);
  };
  // Between two inodes of a folder lie all the items of the inodes numbered between them.
  Runs(inodes, 32, [&](uint64_t first, uint64_t last) {
    ok = ok && Search(fd, 0, {first, BTRFS_EXTENT_DATA_KEY, 0}, {last, BTRFS_EXTENT_DATA_KEY, UINT64_MAX}, each, err);
  });
  return ok;
}

bool BtrfsCountUses(int fd, std::vector<TBtrfsPiece>& pieces, int& err) {
  std::vector<uint64_t> extents;
  for (const TBtrfsPiece& piece : pieces) {
    if (!piece.Inline) extents.push_back(piece.Extent);
  }
  std::sort(extents.begin(), extents.end());
  extents.erase(std::unique(extents.begin(), extents.end()), extents.end());
  std::vector<std::pair<uint64_t, uint64_t>> uses;
  const auto each = [&](uint64_t objectid, uint32_t type, const char* data, uint32_t length) {
    if (type == BTRFS_EXTENT_ITEM_KEY && length >= 8 && std::binary_search(extents.begin(), extents.end(), objectid))
      uses.emplace_back(objectid, Le64(data));
  };
  bool ok = true;
  // Extents written together lie together; what lies between them is read and passed over.
  Runs(extents, 1 << 20, [&](uint64_t first, uint64_t last) {
    ok = ok && Search(fd, BTRFS_EXTENT_TREE_OBJECTID, {first, BTRFS_EXTENT_ITEM_KEY, 0},
                      {last, BTRFS_EXTENT_ITEM_KEY, UINT64_MAX}, each, err);
  });
  if (!ok) return false;
  std::sort(uses.begin(), uses.end());
  for (TBtrfsPiece& piece : pieces) {
    if (piece.Inline) continue;
    const auto at = std::lower_bound(uses.begin(), uses.end(), std::make_pair(piece.Extent, uint64_t{0}));
    if (at != uses.end() && at->first == piece.Extent)
      piece.Uses = static_cast<uint32_t>(std::min<uint64_t>(at->second, UINT32_MAX));
  }
  return true;
}

bool BtrfsCompressedSizes(int fd, uint64_t inode, std::vector<std::pair<uint64_t, uint64_t>>& sizes, int& err) {
  const auto each = [&](uint64_t objectid, uint32_t type, const char* data, uint32_t length) {
    TBtrfsPiece piece;
    if (type == BTRFS_EXTENT_DATA_KEY && PieceOf(objectid, data, length, piece) && piece.Compressed && !piece.Inline)
      sizes.emplace_back(piece.Extent, piece.DiskBytes);
  };
  return Search(fd, 0, {inode, BTRFS_EXTENT_DATA_KEY, 0}, {inode, BTRFS_EXTENT_DATA_KEY, UINT64_MAX}, each, err);
}

}  // namespace varnelok
