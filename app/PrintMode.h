#pragma once

#include <iosfwd>

#include "../core/CommandLine.h"
#include "../core/FileSystem.h"

namespace varnelok {

// Scans the command line's directory and prints what the window would show: the caption,
// one line per folder, and the two status texts. Returns the exit status: 1 when some
// folder could not be read, 0 otherwise.
int RunPrint(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err);

// Scans the command line's directory and prints its line.Largest largest non-folder
// entries, largest first: each line a size label prefix (in percent, the share of the
// whole) and the path relative to the directory. Returns the exit status as RunPrint does.
int RunLargest(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace varnelok
