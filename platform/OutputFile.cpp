#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace varnelok {

std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<size_t>(st.st_size) + 1, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return {};
    target.resize(static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    path = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  return {};
}

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

TOutputFile::~TOutputFile() {
  if (Fd >= 0) close(Fd);
  if (!Temporary.empty()) unlink(Temporary.c_str());
}

bool TOutputFile::Open(const std::string& path, mode_t mode, bool force) {
  // stat follows every link, /proc's own included, to what is written in the end.
  struct stat st;
  bool exists = stat(path.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    Error = EISDIR;
    return false;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    Fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    Direct = true;
    if (Fd < 0) Error = errno;
    return Fd >= 0;
  }
  Target = FollowLinks(path);
  if (Target.empty()) {
    Error = ELOOP;
    return false;
  }
  exists = stat(Target.c_str(), &st) == 0;
  if (!force) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = exists ? st.st_mode & 07777 : mode & ~mask;
  }
  const size_t slash = Target.rfind('/');
  const std::string base = slash == std::string::npos ? Target : Target.substr(slash + 1);
  std::string pattern = (slash == std::string::npos ? std::string() : Target.substr(0, slash + 1)) + "." + base + "-XXXXXX";
  Fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (Fd < 0) {
    Error = errno;
    return false;
  }
  Temporary = pattern;
  if (fchmod(Fd, mode) != 0) {
    Error = errno;
    return false;
  }
  return true;
}

bool TOutputFile::Write(const void* data, size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t put = write(Fd, at, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      Error = errno;
      return false;
    }
    at += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

bool TOutputFile::Commit() {
  const int fd = Fd;
  Fd = -1;
  if (Direct) {
    if (close(fd) != 0) Error = errno;
    return Error == 0;
  }
  if (fsync(fd) != 0) Error = errno;
  if (close(fd) != 0 && Error == 0) Error = errno;
  if (Error == 0 && rename(Temporary.c_str(), Target.c_str()) != 0) Error = errno;
  if (Error != 0) return false;
  Temporary.clear();
  // The new name lasts once the folder's entry is on disk too.
  if (const int folder = open(FolderOf(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

}  // namespace varnelok
