#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/FileTable.h"

namespace varnelok {

// Moves the file or folder at path (any bytes) to the freedesktop trash of its file system,
// with GIO: the user's trash for the home file system, the top folder's .Trash-UID for
// others. Nothing is ever copied across file systems and nothing is deleted: where no trash
// can take it, the call fails. Returns the reason on failure, nothing on success.
std::optional<std::string> MoveToTrash(const std::string& path);

// What a scan saw of a folder or file, to tell before it goes to the trash whether its path
// still names it.
struct TSeenEntry {
  bool Folder = false;
  uint64_t Dev = 0;   // its device as the tree keeps it (the low 32 bits count)
  uint64_t Ino = 0;   // its inode; 0 for a file whose inode the scan did not keep
  TFileKind Kind = TFileKind::Regular;   // a file's kind, size and time
  int64_t Size = 0, Mtime = 0;
};

// Nothing when path (not followed, if a symbolic link) names what seen describes, or names
// nothing at all (moving it then fails with its own reason); otherwise what is there in its
// place, such as "another folder". A folder is told by its device and inode; a file by its
// device, its kind, its size and time, and its inode where the scan kept one.
std::optional<std::string> ReplacedSince(const std::string& path, const TSeenEntry& seen);

}  // namespace varnelok
