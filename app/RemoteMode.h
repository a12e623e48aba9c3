#pragma once

#include <iosfwd>

#include "core/CommandLine.h"
#include "core/TextReport.h"

namespace varnelok {

class TFolderTree;
struct TProgramState;

// Scans the folder on another machine that line.Directory names ("ssh://...") into tree,
// as ScanForText scans a local one, with the line's scan options sent to the program that
// scans there. The caption is the address as given. While the stream arrives, the count
// of entries read is shown on err when standard error is a terminal, and every line that
// ssh and the program there wrote on their standard error is shown there after it. False
// with the message on err (ssh's own, when ssh failed) when the address or the options are
// bad, ssh fails, the stream breaks off or nothing came for line.Timeout seconds. After a
// whole scan, state.SourceFailed tells whether ssh or the program there then failed.
bool ScanRemoteForText(const TCommandLine& line, TFolderTree& tree, TTextOutput& text, TProgramState& state,
                       std::ostream& err);

}  // namespace varnelok
