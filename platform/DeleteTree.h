#pragma once

#include <optional>
#include <string>

namespace varnelok {

// Removes the file or folder at path (any bytes) for good: a folder with everything below
// it, following no symbolic link, and never into another file system mounted below it.
// Stops at the first entry that cannot be removed and returns why, naming it; what was
// removed before stays removed. Nothing on success.
std::optional<std::string> DeleteForGood(const std::string& path);

}  // namespace varnelok
