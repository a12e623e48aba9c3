#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/SeenEntry.h"

namespace varnelok {

// Moves the file or folder at path (any bytes) to the freedesktop trash of its file system,
// with GIO: the user's trash for the home file system, the top folder's .Trash-UID for
// others. Nothing is ever copied across file systems and nothing is deleted: where no trash
// can take it, the call fails. Returns the reason on failure, nothing on success.
std::optional<std::string> MoveToTrash(const std::string& path);

// Nothing when path (not followed, if a symbolic link) names what seen describes, or names
// nothing at all (moving it then fails with its own reason); otherwise what is there in its
// place, such as "another file". A folder is told by its device and inode; a file by its
// device, its inode (where the scan had one), its kind, its size and its time, to the
// nanosecond where the scan kept that, so that a file moved in from another name is never
// taken for it.
std::optional<std::string> ReplacedSince(const std::string& path, const TSeenEntry& seen);

}  // namespace varnelok
