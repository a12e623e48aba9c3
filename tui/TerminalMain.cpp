#include <unistd.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "core/TextReport.h"
#include "platform/LinuxFileSystem.h"
#include "tui/TBrowser.h"
#include "tui/TScreen.h"
#include "tui/TerminalTree.h"

namespace varnelok {

namespace {

// Runs the terminal interface for line: reads or scans its tree and browses it.
int RunTerminal(const TCommandLine& line) {
  if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) {
    std::cerr << "varnelok: --tui needs a terminal on standard input and output; --print writes the tree as text\n";
    return 2;
  }
  TLinuxFileSystem fs;
  TShownTree shown;
  TFolderTree saved;
  if (!ReadBeforeScreen(line, fs, shown, saved, std::cerr)) return 2;
  // What goes wrong while the screen is the terminal's is told once it is given back.
  std::ostringstream later;
  int status = 0;
  {
    TScreen screen;
    if (!screen.Ready()) {
      std::cerr << "varnelok: the terminal cannot be used (TERM is unknown?)\n";
      return 2;
    }
    if (!ScanOnScreen(line, screen, shown, saved, later)) {
      status = 2;
    } else {
      TBrowser browser(shown, screen);
      status = browser.Run();
    }
  }
  std::cerr << later.str();
  return status;
}

}  // namespace

}  // namespace varnelok

// The entry that the executable looks up after loading this module.
extern "C" __attribute__((visibility("default"))) int VarnelokRunTerminal(int* argc, char** argv) {
  using namespace varnelok;
  const std::vector<std::string> args(argv + 1, argv + *argc);
  const TCommandLine line = ParseCommandLine(args);
  return RunTerminal(line);
}
