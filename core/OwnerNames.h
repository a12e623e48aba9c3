#pragma once

#include <cstdint>
#include <string>

namespace varnelok {

// Names of users and groups, looked up once per id. Called from one thread at a time.
class TOwnerNames {
 public:
  virtual ~TOwnerNames() = default;
  // The name of the user or group, or the id as a number when it has none.
  virtual std::string UserName(uint32_t uid) = 0;
  virtual std::string GroupName(uint32_t gid) = 0;
};

}  // namespace varnelok
