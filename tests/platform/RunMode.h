#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/DuplicatesMode.h"
#include "app/PrintMode.h"
#include "app/SnapshotMode.h"
#include "app/StatsMode.h"
#include "platform/LinuxFileSystem.h"

namespace varnelok::testing {

// What a headless mode wrote and returned.
struct TRun {
  int Status = -1;
  std::string Out, Err;
};

// Runs the headless mode that args name (--print, --largest or --export) in this process,
// on fs or on the real file system.
inline TRun Invoke(const std::vector<std::string>& args, TFileSystem* fs = nullptr) {
  TLinuxFileSystem linux;
  TFileSystem& used = fs != nullptr ? *fs : linux;
  const TCommandLine line = ParseCommandLine(args);
  std::ostringstream out, err;
  TRun run;
  switch (line.Mode) {
    case TRunMode::Export: run.Status = RunExport(line, used, out, err); break;
    case TRunMode::Largest: run.Status = RunLargest(line, used, out, err); break;
    case TRunMode::Duplicates: run.Status = RunDuplicates(line, used, out, err); break;
    case TRunMode::Stats: run.Status = RunStats(line, used, out, err); break;
    default: run.Status = RunPrint(line, used, out, err); break;
  }
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

}  // namespace varnelok::testing
