#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "core/FileSystem.h"
#include "core/discover/Reclaimable.h"
#include "platform/ReclaimRulesFile.h"

namespace varnelok {

// Prints one line per match, columns separated by tabs: category, size, path, state ("in
// use" or "unused" for build output, "-" otherwise), note, and how it is freed (the
// command, quoted for a terminal and after "as root: " when it needs root; "(trash)" or
// "(keep)" when there is none). Files of a folder are printed as FOLDER/NAME, or as
// FOLDER/{NAME,NAME...}. Then a blank line and "Total", category, size and matches for each
// category, and for "(all)" of them.
void PrintReclaimable(const std::vector<TReclaimMatch>& matches, const TNode& top, const std::string& topPath,
                      std::ostream& out);

// Scans the command line's directory, or reads its saved scan (--import), and prints what
// the rules find there. Returns 2 for bad scan options, an unreadable saved scan or shipped
// rules file; 1 when some folder could not be read; 0 otherwise, found or not.
int RunReclaimable(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace varnelok
