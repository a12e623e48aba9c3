#pragma once

#include <cstdint>

#include "core/FileTable.h"

namespace varnelok {

// What a scan saw of a folder or file, to tell before anything is done to it whether its
// path still names it.
struct TSeenEntry {
  bool Folder = false;
  uint64_t Dev = 0;   // its device as the tree keeps it (the low 32 bits count)
  uint64_t Ino = 0;   // its inode; 0 where the scan's source gave none
  TFileKind Kind = TFileKind::Regular;   // a file's kind, size and time
  int64_t Size = 0, Mtime = 0;
  uint32_t MtimeNs = UnkeptNanos;   // the nanoseconds of a file's time, where the scan kept them
};

}  // namespace varnelok
