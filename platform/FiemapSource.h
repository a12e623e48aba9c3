#pragma once

#include <atomic>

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

 private:
  std::atomic<bool> TreesRefused{false};   // a search of btrfs trees was refused once: not tried again
};

}  // namespace varnelok
