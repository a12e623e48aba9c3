#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/OwnerNames.h"

namespace varnelok {

// Names of users and groups from the system's databases (getpwuid_r, getgrgid_r), each id
// looked up once.
class TSystemOwnerNames : public TOwnerNames {
 public:
  std::string UserName(uint32_t uid) override;
  std::string GroupName(uint32_t gid) override;

 private:
  std::unordered_map<uint32_t, std::string> Users, Groups;
};

}  // namespace varnelok
