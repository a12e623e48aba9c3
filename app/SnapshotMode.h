#pragma once

#include <iosfwd>

#include "../core/CommandLine.h"
#include "../core/FileSystem.h"

namespace varnelok {

// --export: scans line.Directory and saves the whole tree to line.ExportFile ("-" for out).
// Folders that could not be read are named on err. Returns 0, 1 when some folder could not
// be read, 2 when the file could not be written (which err then says).
int RunExport(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err);

// --print --import: prints the saved scan line.ImportFile as --print prints a scan. Returns
// 0, or 2 with the reason on err when the file cannot be read.
int RunPrintImport(const TCommandLine& line, std::ostream& out, std::ostream& err);

// --print --compare: scans line.Directory and prints its growth since the saved scan
// line.CompareFile. Returns as --print does, or 2 when the saved scan cannot be read.
int RunPrintCompare(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace varnelok
