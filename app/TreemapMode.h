#pragma once

#include <iosfwd>

#include "core/CommandLine.h"
#include "core/FileSystem.h"

namespace varnelok {

// Scans the command line's directory (with its scan options) and writes its treemap to the
// command line's PNG file at the asked size, drawn as the window's map pane draws it.
// Returns the exit status: 2 when the picture cannot be written (said on err before the
// scan where that can be known), when the scan options are bad or the scan ran out of
// memory; 1 when some folder could not be read (each named on err, as --print names
// them); else 0.
int RunTreemap(const TCommandLine& line, TFileSystem& fs, std::ostream& err);

}  // namespace varnelok
