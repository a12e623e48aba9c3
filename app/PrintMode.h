#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "core/CommandLine.h"
#include "core/FileSystem.h"

namespace varnelok {

class TFolderTree;
class TGlobExcluder;
class TTextOutput;
struct TProgramState;
struct TScanFilter;

// Makes the scan filter that the command line's scan options ask for; exclude receives the
// patterns and must live as long as filter. Returns why the options are bad, or nothing.
std::optional<std::string> ScanFilterOf(const TCommandLine& line, TGlobExcluder& exclude, TScanFilter& filter);

// The command line's scan options as ScanOptionsText gives them, patterns of
// --exclude-from files included; empty when they are bad.
std::string ScanOptionsOf(const TCommandLine& line);

// Scans the command line's directory into tree as the window would, with its scan options.
// Returns false with a message on err when the scan options are bad or the scan ran out of
// memory. unreadable, when given, gets the number of folders marked with an error (-1
// when not known), so that a caller may skip ReportUnreadable's visit of a clean tree.
bool ScanForText(const TCommandLine& line, TFileSystem& fs, TFolderTree& tree, TTextOutput& text, TProgramState& state,
                 std::ostream& err, int64_t* unreadable = nullptr);

// Whether the scan in tree could list its root, a folder. When it could not, names it and
// the reason on err, as ReportUnreadable does: modes whose output stands for the root (a
// saved scan, a picture, a comparison) end there with status 2 and write nothing.
bool RootWasRead(const TFolderTree& tree, TFileSystem& fs, std::ostream& err);

// Scans the command line's directory and prints what the window would show: the caption,
// one line per folder, and the two status texts. Returns the exit status: 1 when some
// folder could not be read, 0 otherwise.
int RunPrint(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err);

// Scans the command line's directory and prints its line.Largest largest non-folder
// entries, largest first: each line a size label prefix (in percent, the share of the
// whole) and the path relative to the directory. Returns the exit status as RunPrint does.
int RunLargest(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace varnelok
