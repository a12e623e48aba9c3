#include <iostream>
#include <string>
#include <vector>

#include "../core/CommandLine.h"
#include "../platform/LinuxFileSystem.h"
#include "PrintMode.h"
#include "TreemapMode.h"
#include "WindowModule.h"

int main(int argc, char** argv) {
  using namespace varnelok;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const TCommandLine line = ParseCommandLine(args);
  switch (line.Mode) {
    case TRunMode::Help: std::cout << UsageText(); return 0;
    case TRunMode::Version: std::cout << VersionText << '\n'; return 0;
    case TRunMode::BadUsage: std::cerr << "varnelok: " << line.Problem << "\n" << UsageText(); return 2;
    case TRunMode::Print:
    case TRunMode::Largest: {
      std::ios::sync_with_stdio(false);
      TLinuxFileSystem fs;
      return (line.Mode == TRunMode::Print ? RunPrint : RunLargest)(line, fs, std::cout, std::cerr);
    }
    case TRunMode::Treemap: {
      TLinuxFileSystem fs;
      return RunTreemap(line, fs, std::cerr);
    }
    case TRunMode::Window: break;
  }
  return RunWindowModule(argc, argv);
}
