/*
 * Opens a nested folder by chaining OpenChild, and makes the file-reading calls fail with ENOSYS
 * unless overridden.
 */
#include "core/FileSystem.h"

#include <algorithm>
#include <cerrno>

namespace varnelok {

int TFileSystem::OpenBelow(int ancestor, std::string_view path, TDirInfo& info, int& err) {
  int fd = ancestor;
  // For "a/b", at runs 0, 2, 4; an empty path still makes one call, with an empty name.
  for (size_t at = 0; at <= path.size();) {
    const size_t end = std::min(path.find('/', at), path.size());
    const int next = OpenChild(fd, path.substr(at, end - at), info, err);
    // Closed before the failure check, so a failed step leaves no intermediate handle open;
    // ancestor stays the caller's.
    if (fd != ancestor) Close(fd);
    if (next < 0) return -1;
    fd = next;
    at = end + 1;
  }
  return fd;
}

int TFileSystem::OpenFile(int, std::string_view, TReadPattern, TFileState&, int& err) {
  err = ENOSYS;
  return -1;
}

int64_t TFileSystem::ReadFile(int, int64_t, void*, size_t, int& err) {
  err = ENOSYS;
  return -1;
}

bool TFileSystem::StateOf(int, TFileState&, int& err) {
  err = ENOSYS;
  return false;
}

bool TFileSystem::ReadLink(const std::string&, std::string&, bool&, int& err) {
  err = ENOSYS;
  return false;
}

}  // namespace varnelok
