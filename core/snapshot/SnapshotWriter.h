#pragma once

#include "core/FolderTree.h"
#include "core/snapshot/Snapshot.h"

namespace varnelok {

// Writes tree, which must not be empty, every folder and every file, to sink in ncdu's JSON export format, version
// 1.2, one entry a line. The head carries info's ProgName, ProgVer and Timestamp, and our
// own keys: the disk figures when HasDisk, the object count when it is not negative.
// Folders record their own inode sizes and time; "dev" stands only where it differs from
// the parent's; files with several names carry ino, nlink and hlnkc; skipped folders are
// marked "excluded" (another file system "otherfs", a kernel file system "kernfs", a
// pattern "pattern", a bind mount of an ancestor "frmlnk"), unreadable ones "read_error".
// Only what was measured is written: an entry left out or not measured has no time and no
// device (and no sizes where none were taken), and a time before 1970 is written as 0, as
// ncdu writes it, since ncdu reads no negative time.
// Names are written as their bytes, with only '"', '\' and control characters escaped.
// Folders gone since a saved scan (the growth view) are left out. With threads above 1
// the text is formatted on that many threads, and still reaches the sink in order from the
// calling thread. Returns false as soon as the sink fails.
bool WriteSnapshot(const TFolderTree& tree, const TSnapshotInfo& info, TByteSink& sink, int threads = 1);

}  // namespace varnelok
