/*
 * Deletes a path for good, a folder depth first, without following symbolic links below it. Work
 * inside a folder goes through its open descriptor; the joined paths serve only the messages. The
 * first problem ends the deletion and is returned as text, with what was removed by then gone.
 */
#include "platform/DeleteTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace varnelok {

namespace {

std::string Failure(const std::string& path, int err) { return path + ": " + std::strerror(err); }

// Empties the folder open at fd, on device dev, whose path is path; closes fd.
std::optional<std::string> EmptyFolder(int fd, dev_t dev, const std::string& path) {
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    const int err = errno;
    // The stream owns fd only once fdopendir succeeds; errno is saved first because close may
    // change it.
    close(fd);
    return Failure(path, err);
  }
  // All names are read before anything is removed, so deleting cannot disturb the listing.
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  std::optional<std::string> problem;
  for (const std::string& name : names) {
    const std::string below = path + "/" + name;
    struct stat st {};
    if (fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // Already gone is as good as deleted, here and at unlinkat.
      if (errno == ENOENT) continue;
      problem = Failure(below, errno);
      break;
    }
    if (S_ISDIR(st.st_mode)) {
      // A mount point reports the device mounted on it, so its contents stay untouched.
      if (st.st_dev != dev) {
        problem = below + ": holds another file system, left in place";
        break;
      }
      const int child = openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (child < 0) {
        problem = Failure(below, errno);
        break;
      }
      // Each level of nesting keeps one descriptor open until its folder is empty.
      if ((problem = EmptyFolder(child, dev, below))) break;
    }
    if (unlinkat(dirfd(dir), name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT) {
      problem = Failure(below, errno);
      break;
    }
  }
  closedir(dir);
  return problem;
}

}  // namespace

std::optional<std::string> DeleteForGood(const std::string& path) {
  struct stat st {};
  // A link to a folder is not S_ISDIR here, so only the link goes.
  if (lstat(path.c_str(), &st) != 0) return Failure(path, errno);
  if (S_ISDIR(st.st_mode)) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Failure(path, errno);
    if (std::optional<std::string> problem = EmptyFolder(fd, st.st_dev, path)) return problem;
    if (rmdir(path.c_str()) != 0) return Failure(path, errno);
    return std::nullopt;
  }
  if (unlink(path.c_str()) != 0) return Failure(path, errno);
  return std::nullopt;
}

}  // namespace varnelok
