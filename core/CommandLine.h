#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnelok {

enum class TRunMode { Window, Print, Export, Help, Version, BadUsage };

// What the command line asks for. The directory is every word after the options, joined
// with single blanks; the window takes the same joined words.
struct TCommandLine {
  TRunMode Mode = TRunMode::Window;
  int32_t ShowType = 1;
  int32_t SortType = 1;
  int64_t Depth = INT64_MAX;
  int Threads = 0;
  std::string Directory;
  std::string ImportFile;    // --import: a saved scan to show instead of a scan
  std::string CompareFile;   // --compare: a saved scan to show the growth since
  std::string ExportFile;    // --export: where the saved scan goes, "-" for standard output
  std::string Problem;   // why the usage is bad
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
constexpr const char* VersionText = "Varnelok 0.4";

}  // namespace varnelok
