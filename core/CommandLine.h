#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnelok {

enum class TRunMode { Window, Print, Largest, Treemap, Export, Help, Version, BadUsage, Duplicates, Record, History, Stats, Reclaimable, Tui };

// What the command line asks for. The first word may name a mode (--print, --largest=N,
// --export=FILE, --treemap=FILE); the options of that mode follow, each value after "=" or
// in the next word, up to "--" or the first word that is no option. The directory is every
// word after the options, joined with single blanks: one directory, however many words.
// The window takes the same joined words.
struct TCommandLine {
  TRunMode Mode = TRunMode::Window;
  int32_t ShowType = 1;
  int32_t SortType = 1;
  int64_t Depth = INT64_MAX;
  int Threads = 0;
  int64_t Timeout = 30;   // --timeout: seconds a folder that does not answer is waited for; 0: for ever
  bool TimeoutGiven = false;   // --timeout was on the command line
  int64_t Largest = 0;   // --largest=N: how many entries to print
  // The scan options every headless mode takes.
  bool HardLinksOnce = false;          // --hard-links=once
  bool OneFileSystem = false;          // -x, --one-file-system
  std::vector<std::string> Excludes;   // --exclude=PATTERN, in order
  std::vector<std::string> ExcludeFiles;   // --exclude-from=FILE
  std::string Directory;
  std::string ImportFile;    // --import: a saved scan to show instead of a scan
  std::string CompareFile;   // --compare: a saved scan to show the growth since
  std::string ExportFile;    // --export: where the saved scan goes, "-" for standard output
  std::string Problem;   // why the usage is bad
  std::string TreemapFile;   // --treemap: the picture to write
  int TreemapWidth = 1600;   // --geometry
  int TreemapHeight = 1000;
  int64_t MinSize = 1;       // --duplicates --min-size=BYTES: smaller files are not compared
  std::string Keep;   // --record --keep=: what thinning keeps, in place of the setting
  // --stats[=LIST] (a mode, or with --print --import): the tables to print, in order.
  std::vector<std::string> Stats;
  // --format=tsv: the listing modes print one tab-separated row per line with exact numbers.
  bool Tsv = false;
  std::string RulesFile;   // --reclaimable --rules=FILE: the rules read in place of the shipped ones
};

// The tables of --stats, in the order they are printed by default.
constexpr const char* StatsTables[] = {"types", "sizes", "ages", "owners", "groups"};

// The largest width and height --geometry takes.
constexpr int MaxTreemapSide = 10000;

TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The full usage, for --help. translate, when given, returns what replaces one of its
// paragraphs, headings or options (those marked VARNELOK_HELP_TEXT in CommandLine.cpp), or
// the part itself; the synopsis stays as it is.
std::string UsageText(const std::function<std::string_view(const char* part)>& translate = nullptr);
// What a usage error says after its problem.
// Why --show=5 is refused where no extents can be read: with --compare or --stats, or
// with --import of a saved scan that does not carry the figure.
constexpr const char* FreedNeedsDisk = "--show=5 needs a scan of a local disk: not with --import, --compare or --stats";
constexpr const char* UsageHint = "Try 'varnelok --help' for more information.";
// What --version prints: the program's name and version.
constexpr const char* VersionText = "varnelok 0.4";

}  // namespace varnelok
