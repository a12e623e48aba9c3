#pragma once

#include <string>

#include "core/DiskRows.h"

namespace varnelok {

// The used and reserved space of the file system that holds the folder at path, whether
// the folder is its root, and the files on it that are deleted but still held open by the
// processes whose descriptors this process may see (/proc/PID/fd). False with err set
// when the folder cannot be asked.
bool ReadDiskFacts(const std::string& path, TDiskFacts& facts, int& err);

}  // namespace varnelok
