#pragma once

#include <iosfwd>

#include "core/CommandLine.h"
#include "core/FileSystem.h"

namespace varnelok {

// Scans the command line's directory and prints its groups of identical files: each path
// (the directory as given, "/", the path below it; control characters as "?") on a line of
// its own, a blank line after each group, most bytes to get back first. Then, on err, the
// files left out and one line "N groups, M files, X bytes in copies". Returns the exit
// status: 2 when the scan options are bad, 1 when a file or folder could not be read or a
// file changed, 0 otherwise.
int RunDuplicates(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace varnelok
