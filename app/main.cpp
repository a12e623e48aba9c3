#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "core/FolderTree.h"
#include "core/TextReport.h"
#include "platform/Display.h"
#include "platform/LinuxFileSystem.h"
#include "platform/Settings.h"
#include "app/DuplicatesMode.h"
#include "app/HelpText.h"
#include "app/StatsMode.h"
#include "app/HistoryMode.h"
#include "app/OutputStream.h"
#include "app/PrintMode.h"
#include "app/ReclaimMode.h"
#include "app/SnapshotMode.h"
#include "app/TreemapMode.h"
#include "app/WindowModule.h"

namespace {

// The modes that scan and write a listing on standard output.
int RunListing(const varnelok::TCommandLine& line) {
  using namespace varnelok;
  std::ios::sync_with_stdio(false);
  TLinuxFileSystem fs;
  TOutputStream out(STDOUT_FILENO);
  using TRun = int (*)(const TCommandLine&, TFileSystem&, std::ostream&, std::ostream&);
  const TRun run = line.Mode == TRunMode::Duplicates ? RunDuplicates
                   : line.Mode == TRunMode::Stats    ? RunStats
                                                     : RunReclaimable;
  return FinishOutput(out, run(line, fs, out, std::cerr));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varnelok;
  HoldStandardDescriptors();
  // Room for the descriptors a walk holds at once: two for each of its many threads, and
  // the folders whose subfolders wait.
  GrowDescriptorTable(1024);
  // Each malloc arena reserves 64 MiB of address space: with one per worker, a tight
  // address-space limit leaves no room for the workers themselves. The walk allocates
  // little and in large pieces, so one arena costs it nothing.
  mallopt(M_ARENA_MAX, 1);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const TCommandLine line = ParseCommandLine(args);
  switch (line.Mode) {
    case TRunMode::Help: {
      TOutputStream out(STDOUT_FILENO);
      out << LocalUsageText(HelpLanguage(getenv("LC_ALL"), getenv("LC_MESSAGES"), getenv("LANG"), getenv("LANGUAGE")));
      return FinishOutput(out, 0);
    }
    case TRunMode::Version: {
      TOutputStream out(STDOUT_FILENO);
      out << VersionText << '\n';
      return FinishOutput(out, 0);
    }
    case TRunMode::BadUsage:
      std::cerr << "varnelok: " << PrintableText(line.Problem) << "\n" << UsageHint << "\n";
      return 2;
    case TRunMode::Print:
    case TRunMode::Largest: {
      std::ios::sync_with_stdio(false);
      // Each tree of these modes lives to the end of the process.
      TArena::LeaveBlocksToExit();
      TLinuxFileSystem fs;
      TOutputStream out(STDOUT_FILENO);
      const int status = (line.Mode == TRunMode::Print ? RunPrint : RunLargest)(line, fs, out, std::cerr);
      return FinishOutput(out, status);
    }
    case TRunMode::Export: {
      TLinuxFileSystem fs;
      TOutputStream out(STDOUT_FILENO);
      return FinishOutput(out, RunExport(line, fs, out, std::cerr));
    }
    case TRunMode::Treemap: {
      TLinuxFileSystem fs;
      return RunTreemap(line, fs, std::cerr);
    }
    case TRunMode::Duplicates:
    case TRunMode::Stats:
    case TRunMode::Reclaimable: return RunListing(line);
    case TRunMode::Record: {
      TLinuxFileSystem fs;
      return RunRecord(line, fs, TSettingsStore().ReadText("History", "Keep").value_or(""), std::cerr);
    }
    case TRunMode::History: {
      TOutputStream out(STDOUT_FILENO);
      return FinishOutput(out, RunHistory(line, out, std::cerr));
    }
    case TRunMode::Tui: return RunTerminalModule(argc, argv);
    case TRunMode::Window: break;
  }
  // Without a display a terminal shows the tree instead; without either, say what works.
  if (!DisplayReachable()) {
    if (isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1) return RunTerminalModule(argc, argv);
    std::cerr << "varnelok: no display to open a window on (DISPLAY, WAYLAND_DISPLAY) and no terminal: "
                 "use --print for the tree as text\n";
    return 2;
  }
  return RunWindowModule(argc, argv);
}
