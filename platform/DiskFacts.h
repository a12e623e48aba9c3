#pragma once

#include <string>
#include <vector>

#include "core/DiskRows.h"

namespace varnelok {

// The used and reserved space of the file system that holds the folder at path, whether
// the folder is its root, and the files on it that are deleted but still held open by the
// processes whose descriptors this process may see (/proc/PID/fd). False with err set
// when the folder cannot be asked.
bool ReadDiskFacts(const std::string& path, TDiskFacts& facts, int& err);

// The allocated bytes that lie in the folders mountPoints (paths relative to the folder at
// path, on its file system) under what is mounted over them, each file once: read in a
// child process, through a bind mount of the folder alone in a mount namespace of its own
// (with a user namespace where the kernel allows that, else as root), so that the mounts
// of this process never change. 0 without mount points; -1 when they cannot be read.
int64_t ReadHiddenUnderMounts(const std::string& path, const std::vector<std::string>& mountPoints);

}  // namespace varnelok
