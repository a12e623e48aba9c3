/*
 * Lists the file systems a user may want to look at, with their sizes. The text of the kernel's
 * mount table is filtered and stripped of repeats first, without touching any mount; statvfs then
 * measures what is left, and mounts it cannot measure drop out. Only when nothing remains are two
 * fixed places measured instead.
 */
#include "platform/Mounts.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace varnelok {

namespace {

// The table's field with its octal escapes (\040 for a blank) undone.
std::string Unescaped(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // An escape needs three octal digits after the backslash, all within the field: "\040" gives
    // 0*64 + 4*8 + 0 = 32, a blank. Any other backslash is kept as it stands.
    const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                       std::all_of(field.begin() + static_cast<long>(i) + 1, field.begin() + static_cast<long>(i) + 4,
                                   [](char c) { return c >= '0' && c <= '7'; });
    if (octal) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool Measure(TMount& mount) {
  struct statvfs st;
  if (statvfs(mount.MountPoint.c_str(), &st) != 0 || st.f_blocks == 0) return false;
  mount.Size = static_cast<int64_t>(st.f_blocks) * static_cast<int64_t>(st.f_frsize);
  // f_bavail leaves out the blocks reserved for root; both counts are in units of f_frsize.
  mount.Free = static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
  return true;
}

}  // namespace

std::vector<TMount> RealMounts(const std::string& table) {
  std::vector<TMount> mounts;
  std::set<std::string> devices;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    TMount mount;
    if (!(fields >> mount.Device >> mount.MountPoint >> mount.Type)) continue;
    // Undone only after the line is split, since a blank inside a path would otherwise end the
    // field early.
    mount.Device = Unescaped(mount.Device);
    mount.MountPoint = Unescaped(mount.MountPoint);
    if (mount.Device.empty() || mount.Device.front() != '/' || mount.Type == "squashfs") continue;
    if (!devices.insert(mount.Device).second) continue;
    mounts.push_back(mount);
  }
  return mounts;
}

std::vector<TMount> MountedFileSystems() {
  std::ifstream file("/proc/self/mounts");
  std::stringstream text;
  text << file.rdbuf();
  std::vector<TMount> mounts;
  for (TMount& mount : RealMounts(text.str())) {
    if (Measure(mount)) mounts.push_back(mount);
  }
  if (!mounts.empty()) return mounts;
  for (const char* place : {static_cast<const char*>("/"), static_cast<const char*>(std::getenv("HOME"))}) {
    if (place == nullptr || *place == '\0') continue;
    TMount mount{"", place, "", 0, 0};
    // "/" and the home folder are often on one file system; equal Size and Free count as the same
    // one, so it is listed once.
    if (Measure(mount) && std::none_of(mounts.begin(), mounts.end(), [&](const TMount& m) { return m.Size == mount.Size && m.Free == mount.Free; })) {
      mounts.push_back(mount);
    }
  }
  return mounts;
}

}  // namespace varnelok
