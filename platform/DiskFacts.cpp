#include "platform/DiskFacts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string_view>
#include <utility>

namespace varnelok {

namespace {

bool IsNumber(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string ProgramOf(const std::string& pid) {
  std::ifstream comm("/proc/" + pid + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// The deleted files on dev that the descriptors of process pid hold, each file once.
void AddOpenDeleted(const std::string& pid, uint64_t dev, std::set<uint64_t>& seen, TDiskFacts& facts) {
  const std::string fds = "/proc/" + pid + "/fd";
  DIR* dir = opendir(fds.c_str());
  if (dir == nullptr) return;   // not ours to see
  while (const dirent* entry = readdir(dir)) {
    if (!IsNumber(entry->d_name)) continue;
    const std::string fd = fds + "/" + entry->d_name;
    char target[4096];
    const ssize_t length = readlink(fd.c_str(), target, sizeof target);
    if (length <= 0 || !std::string_view(target, static_cast<size_t>(length)).ends_with(" (deleted)")) continue;
    struct stat st;
    if (stat(fd.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 0 || st.st_dev != dev) continue;
    if (!seen.insert(st.st_ino).second) continue;
    facts.OpenDeleted.push_back({std::atoi(pid.c_str()), ProgramOf(pid), st.st_ino, static_cast<int64_t>(st.st_blocks) * 512});
  }
  closedir(dir);
}

// The allocated bytes of the folder open as top and of everything below it on its file
// system, each file once by seen; false when a folder of it cannot be read.
bool SumBelow(int top, std::set<std::pair<dev_t, ino_t>>& seen, int64_t& sum) {
  struct stat own;
  if (fstat(top, &own) != 0) return false;
  sum += static_cast<int64_t>(own.st_blocks) * 512;
  std::vector<int> open{top};
  while (!open.empty()) {
    DIR* dir = fdopendir(open.back());
    open.pop_back();
    if (dir == nullptr) return false;
    while (const dirent* entry = readdir(dir)) {
      const std::string_view name = entry->d_name;
      struct stat st;
      if (name == "." || name == ".." || fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (st.st_dev != own.st_dev) continue;
      if (st.st_nlink > 1 && !S_ISDIR(st.st_mode) && !seen.insert({st.st_dev, st.st_ino}).second) continue;
      sum += static_cast<int64_t>(st.st_blocks) * 512;
      if (!S_ISDIR(st.st_mode)) continue;
      const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) open.push_back(fd);
    }
    closedir(dir);
  }
  return true;
}

// In a child process: a mount namespace of its own (and a user namespace with ownUser),
// nothing in it shared with the parent's, the folder bound alone at target, and the sum
// of what its mount points hold written to out. Exits 0 when it was written.
[[noreturn]] void HiddenInChild(bool ownUser, const std::string& folder, const std::string& target,
                                const std::vector<std::string>& inside, int out) {
  if (unshare(ownUser ? CLONE_NEWUSER | CLONE_NEWNS : CLONE_NEWNS) != 0) _exit(1);
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(1);
  if (mount(folder.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) _exit(1);
  struct stat bound;
  if (stat(target.c_str(), &bound) != 0) _exit(1);
  std::set<std::pair<dev_t, ino_t>> seen;
  int64_t sum = 0;
  for (const std::string& path : inside) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    // Something still mounted there would be counted as hidden: then nothing is known.
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_dev != bound.st_dev || !SumBelow(fd, seen, sum)) _exit(1);
  }
  _exit(write(out, &sum, sizeof sum) == static_cast<ssize_t>(sizeof sum) ? 0 : 1);
}

// HiddenInChild in a child process, waited for; -1 when it failed.
int64_t HiddenThroughChild(bool ownUser, const std::string& folder, const std::string& target,
                           const std::vector<std::string>& inside) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    HiddenInChild(ownUser, folder, target, inside, ends[1]);
  }
  close(ends[1]);
  int64_t sum = -1;
  ssize_t got = -1;
  if (child > 0) {
    do got = read(ends[0], &sum, sizeof sum);
    while (got < 0 && errno == EINTR);
  }
  close(ends[0]);
  int status = 0;
  if (child > 0) {
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  const bool ended = child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return ended && got == static_cast<ssize_t>(sizeof sum) ? sum : -1;
}

}  // namespace

int64_t ReadHiddenUnderMounts(const std::string& path, const std::vector<std::string>& mountPoints) {
  if (mountPoints.empty()) return 0;
  char target[] = "/tmp/varnelok-hidden-XXXXXX";
  if (mkdtemp(target) == nullptr) return -1;
  std::vector<std::string> inside;
  for (const std::string& point : mountPoints) inside.push_back(std::string(target) + "/" + point);
  int64_t sum = HiddenThroughChild(true, path, target, inside);
  if (sum < 0) sum = HiddenThroughChild(false, path, target, inside);
  rmdir(target);
  return sum;
}

bool ReadDiskFacts(const std::string& path, TDiskFacts& facts, int& err) {
  struct stat st, up;
  struct statvfs fs;
  if (stat(path.c_str(), &st) != 0 || statvfs(path.c_str(), &fs) != 0) {
    err = errno;
    return false;
  }
  facts.Dev = st.st_dev;
  const auto unit = static_cast<int64_t>(fs.f_frsize);
  facts.Used = static_cast<int64_t>(fs.f_blocks - fs.f_bfree) * unit;
  facts.Reserved = static_cast<int64_t>(fs.f_bfree - fs.f_bavail) * unit;
  facts.WholeFileSystem = stat((path + "/..").c_str(), &up) == 0 && (up.st_dev != st.st_dev || up.st_ino == st.st_ino);
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return true;
  std::set<uint64_t> seen;
  while (const dirent* entry = readdir(proc)) {
    if (IsNumber(entry->d_name)) AddOpenDeleted(entry->d_name, facts.Dev, seen, facts);
  }
  closedir(proc);
  return true;
}

}  // namespace varnelok
