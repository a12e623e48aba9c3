#include "core/FileSystem.h"

#include <algorithm>

namespace varnelok {

int TFileSystem::OpenBelow(int ancestor, std::string_view path, TDirInfo& info, int& err) {
  int fd = ancestor;
  for (size_t at = 0; at <= path.size();) {
    const size_t end = std::min(path.find('/', at), path.size());
    const int next = OpenChild(fd, path.substr(at, end - at), info, err);
    if (fd != ancestor) Close(fd);
    if (next < 0) return -1;
    fd = next;
    at = end + 1;
  }
  return fd;
}

}  // namespace varnelok
