#include "platform/DiskFacts.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string_view>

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

}  // namespace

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
