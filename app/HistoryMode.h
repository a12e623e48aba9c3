#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "core/CommandLine.h"
#include "core/FileSystem.h"

namespace varnelok {

// --record: scans line.Directory and adds the scan to its history under the history root
// (HistoryRoot()), then thins the history by line.Keep, or else by keepSetting (the text of
// [History] Keep=, empty when there is none), or else by the default. A setting that is
// not understood thins nothing, and err says so. Returns 0; 1 when some folder could not be
// read; 2 with the reason on err when the directory cannot be scanned or the history
// cannot be written or is refused.
int RunRecord(const TCommandLine& line, TFileSystem& fs, const std::string& keepSetting, std::ostream& err);

// --history: prints the recorded scans of line.Directory on out, one a line. Returns 0; 1
// when none is recorded or some lines of the index are damaged (err names them, the others
// are printed); 2 when the index cannot be read at all, or line.Directory is an address of
// another machine (histories are kept of this machine's folders only).
int RunHistory(const TCommandLine& line, std::ostream& out, std::ostream& err);

// Whether a --compare value names a recorded scan ("history:WHEN") rather than a file.
bool IsHistoryCompare(std::string_view compare);

// --print --compare=history:WHEN: as --print --compare with the newest recorded scan of
// line.Directory at or before WHEN. Returns 2 when WHEN is bad, no scan is that old, or
// line.Directory is an address of another machine.
int RunPrintCompareHistory(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err);

}  // namespace varnelok
