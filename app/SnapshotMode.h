#pragma once

#include <iosfwd>

#include "core/CommandLine.h"
#include "core/FileSystem.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/snapshot/Snapshot.h"

namespace varnelok {

// --export: scans line.Directory and saves the whole tree to line.ExportFile ("-" for out,
// whose write errors its owner reports). Folders that could not be read are named on err.
// Returns 0; 1 when some folder could not be read or the file could not be written (which
// err then says); 2 when the scan options are bad or the scan ran out of memory.
int RunExport(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err);

// The head of a saved scan of tree, which a scan by line left with state, taken at time.
TSnapshotInfo SnapshotInfoOf(const TFolderTree& tree, const TProgramState& state, const TCommandLine& line, int64_t time);

// --print --import: prints the saved scan line.ImportFile as --print prints a scan, with
// hard links counted once when the line asks for it. Returns 0, or 2 with the reason on
// err when the file cannot be read.
int RunPrintImport(const TCommandLine& line, std::ostream& out, std::ostream& err);

// Reads the saved scan at path ("-": standard input) into tree; false with the message on
// err when it cannot.
bool ReadSaved(const std::string& path, TFolderTree& tree, TSnapshotInfo& info, std::ostream& err);

// The saved scan line.ImportFile shown in tree as a scan would show it, in state's measure,
// with hard links counted once when the line asks for it; false with the reason on err when
// it cannot be read.
bool ShowImported(const TCommandLine& line, TFolderTree& tree, TTextOutput& text, TProgramState& state, std::ostream& err);

// --print --compare: scans line.Directory and prints its growth since the saved scan
// line.CompareFile. Returns as --print does, or 2 when the saved scan cannot be read.
int RunPrintCompare(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace varnelok
