#pragma once

#include <iosfwd>

#include "core/CommandLine.h"
#include "core/FileSystem.h"
#include "core/discover/Statistics.h"

namespace varnelok {

// Prints the tables of line.Stats from stats, each under its title line ("File types",
// "File sizes", "File ages", "Owners", "Groups") and a blank line between tables. A row is
// its name, the file count and the byte total as decimal integers, and the share of the
// bytes in percent, columns two blanks apart; control characters of names as "?". A table
// ends with a line on the folders whose files are unknown, when there are any.
void PrintStatistics(const TStatistics& stats, const TCommandLine& line, TOwnerNames& names, std::ostream& out);

// Scans the command line's directory, or reads its saved scan (--import), and prints its
// statistics. Returns the exit status as RunPrint does: 2 for bad scan options or a saved
// scan that cannot be read, 1 when some folder could not be read.
int RunStats(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace varnelok
