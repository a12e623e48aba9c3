#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "core/Extents.h"

namespace varnelok {

// Extents through the FIEMAP ioctl, on handles of a TLinuxFileSystem (directory descriptors).
// On btrfs, the sizes of compressed extents come from the file system's own trees, which
// only a privileged process may search; without that they stay unknown (OnDisk 0).
class TFiemapSource : public TExtentSource {
 public:
  TExtentStatus Extents(int handle, std::string_view folderPath, std::string_view name, TFileExtents& out,
                        int& err) override;
  // Not on ext2/3/4, tmpfs, ramfs, FAT and exFAT, which know neither.
  bool SharesExtents(int handle) override;
  // On btrfs, where the process may search the trees and the folder's subvolume shares no
  // tree blocks with a snapshot, reads the file extent items of all the folder's files and
  // the uses of their extents in a few searches, in place of opening each file; the files
  // those do not account for are read with FIEMAP.
  void ExpectFolder(int handle, const std::vector<uint64_t>& inodes) override;

 private:
  // Whether the uses counts of the extents of handle's subvolume tell all; block is its sector.
  bool TreesTellAllUses(int handle, uint64_t& block);

  std::atomic<bool> TreesRefused{false};   // a search of btrfs trees was refused once: not tried again
  std::mutex SubvolumesLock;
  std::vector<std::pair<uint64_t, bool>> Subvolumes;   // by device: whether its uses counts tell all
};

}  // namespace varnelok
