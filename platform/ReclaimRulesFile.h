#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/discover/Reclaimable.h"

namespace varnelok {

// Where the shipped rules are installed.
std::string ShippedRulesPath();
// The user's own rules: $XDG_CONFIG_HOME (by default ~/.config)/varnelok/reclaimable.rules.
std::string UserRulesPath();

// The user's rules of userPath, then those of shippedPath, each bad rule named on err with
// its file and line and left out. A missing user file is no error; false, with a message
// on err, when the shipped file cannot be read.
bool LoadReclaimRules(const std::string& userPath, const std::string& shippedPath, std::vector<TReclaimRule>& rules,
                      std::ostream& err);

// This machine's home folder, user id and kernel release, the root being "/".
TReclaimPlace ThisMachine();

}  // namespace varnelok
