#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace varnelok {

// Reading btrfs's own trees with BTRFS_IOC_TREE_SEARCH_V2, which needs CAP_SYS_ADMIN. Each
// call takes a descriptor of a file or folder on the file system and fails with err set
// (EPERM without the privilege, ENOTTY elsewhere than on btrfs).

// One file extent item of a file: a piece of the file and the extent that holds it.
struct TBtrfsPiece {
  uint64_t Ino = 0;
  uint64_t Extent = 0;      // where the extent starts (its logical address); 0 for inline data
  uint64_t DiskBytes = 0;   // the whole extent's bytes on disk; inline: the bytes held in the item
  uint64_t Covers = 0;      // bytes of the file it maps (inline: its length)
  uint32_t Uses = 0;        // references to the extent in the whole file system; 0 when not read
  bool Compressed = false;
  bool Inline = false;
};

// The subvolume that holds fd, and whether it shares no tree blocks with another: it was
// never snapshotted and is no snapshot itself. Only then do the reference counts of its
// extents tell every use of them.
bool BtrfsSubvolumeAlone(int fd, uint64_t& subvolume, bool& alone, int& err);

// The file extent items of the inodes (sorted, each once) in the subvolume of fd, sorted by
// inode and by place in the file; holes are left out. Neighbouring inodes are read in one
// search.
bool BtrfsPiecesOf(int fd, const std::vector<uint64_t>& inodes, std::vector<TBtrfsPiece>& pieces, int& err);

// Gives each piece the reference count of its extent from the extent tree; pieces whose
// extent is gone keep 0.
bool BtrfsCountUses(int fd, std::vector<TBtrfsPiece>& pieces, int& err);

// The place and bytes on disk of each compressed extent of the inode, in the subvolume of fd.
bool BtrfsCompressedSizes(int fd, uint64_t inode, std::vector<std::pair<uint64_t, uint64_t>>& sizes, int& err);

}  // namespace varnelok
