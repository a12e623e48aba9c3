#pragma once

#include <cstdint>
#include <string>

namespace varnelok {

// A mode as ls -l writes it: the type ("-", "d", "l", "c", "b", "p", "s") and the nine
// permission letters with setuid, setgid and sticky as s/S and t/T ("-rw-r--r--"); "?" and
// nine dashes for a mode that is not known (0).
std::string ModeText(uint32_t mode);

// What an entry of this mode is, in words: "regular file", "folder", "symbolic link", ...
const char* ModeKind(uint32_t mode);

}  // namespace varnelok
