#pragma once

#include <optional>
#include <string>

namespace varnelok {

// Moves the file or folder at path (any bytes) to the freedesktop trash of its file system,
// with GIO: the user's trash for the home file system, the top folder's .Trash-UID for
// others. Nothing is ever copied across file systems and nothing is deleted: where no trash
// can take it, the call fails. Returns the reason on failure, nothing on success.
std::optional<std::string> MoveToTrash(const std::string& path);

}  // namespace varnelok
