#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnelok {

// The hosts that an ssh client configuration names on its Host lines ("Host a b",
// "host=a"), in order and once each, leaving out patterns (with "*", "?" or "!").
std::vector<std::string> SshConfigHosts(std::string_view configText);

// SshConfigHosts of the user's ~/.ssh/config; nothing when there is none.
std::vector<std::string> ReadSshConfigHosts();

}  // namespace varnelok
