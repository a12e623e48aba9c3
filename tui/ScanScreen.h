#pragma once

#include <functional>
#include <string>

#include "core/Scan.h"
#include "tui/TScreen.h"
#include "core/CountingFileSystem.h"

namespace varnelok {

// Runs walk on a thread of its own and, until it returns, shows at most ten times a
// second the entries and bytes walked, a folder being walked and the time taken. q or Esc
// sets progress.Abort, which walk's scan reads. Returns whether the user stopped it.
bool ScanWithProgress(TScreen& screen, const std::string& path, const TCountingFileSystem& fs, TScanProgress& progress,
                      const std::function<void()>& walk);

}  // namespace varnelok
