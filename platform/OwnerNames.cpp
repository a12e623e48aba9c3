/*
 * Turns user and group ids into names through the reentrant system lookups, which share one retry
 * loop. Each result is kept in a map per kind, including the number that stands in for an id
 * without a name, so a failed lookup is not repeated either.
 */
#include "platform/OwnerNames.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace varnelok {

namespace {

// Calls lookup(buffer, size) with a buffer that grows while it is too small; the name it
// found, or the id as a number.
template <typename F>
std::string LookUp(uint32_t id, F lookup) {
  std::vector<char> buffer(1024);
  for (;;) {
    const char* name = nullptr;
    const int err = lookup(buffer.data(), buffer.size(), name);
    // ERANGE means the entry did not fit. The buffer goes 1024, 4096, ... up to 1048576 bytes; if
    // that is still too small, the number is returned.
    if (err == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 4);
      continue;
    }
    if (err == 0 && name != nullptr && *name != '\0') return name;
    return std::to_string(id);
  }
}

}  // namespace

std::string TSystemOwnerNames::UserName(uint32_t uid) {
  auto [at, made] = Users.try_emplace(uid);
  if (made) {
    at->second = LookUp(uid, [uid](char* buffer, size_t size, const char*& name) {
      passwd entry{}, *found = nullptr;
      const int err = getpwuid_r(static_cast<uid_t>(uid), &entry, buffer, size, &found);
      // The name points into the lookup's buffer, so LookUp copies it into a string before that
      // buffer goes.
      if (found != nullptr) name = found->pw_name;
      return err;
    });
  }
  return at->second;
}

std::string TSystemOwnerNames::GroupName(uint32_t gid) {
  auto [at, made] = Groups.try_emplace(gid);
  if (made) {
    at->second = LookUp(gid, [gid](char* buffer, size_t size, const char*& name) {
      group entry{}, *found = nullptr;
      const int err = getgrgid_r(static_cast<gid_t>(gid), &entry, buffer, size, &found);
      if (found != nullptr) name = found->gr_name;
      return err;
    });
  }
  return at->second;
}

}  // namespace varnelok
