#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnelok {

// A mounted file system the user may want to look at.
struct TMount {
  std::string Device;       // as the mount table names it
  std::string MountPoint;   // its bytes, the table's escapes undone
  std::string Type;
  int64_t Size = 0, Free = 0;   // bytes; Free is what an unprivileged user may still write
  bool operator==(const TMount&) const = default;
};

// The file systems on real devices in the text of a mount table (/proc/self/mounts):
// those whose device is a path ("/dev/sda1", "/dev/mapper/home"), each device once, at
// its first mount point; kernel and memory file systems, and snaps' squashfs images, are
// left out. Sizes are left 0.
std::vector<TMount> RealMounts(const std::string& table);

// RealMounts of this machine with their sizes (statvfs), those of no size left out. When
// there are none (a container), the file systems of "/" and of the home folder.
std::vector<TMount> MountedFileSystems();

}  // namespace varnelok
