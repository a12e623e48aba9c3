#include "core/CommandLine.h"

#include <charconv>
#include <string_view>

#include "core/History.h"

namespace varnelok {

namespace {

bool ParseNumber(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// The numeric options of --print: "--Name=N" with N from Low to High; Treemap when
// --treemap takes it too.
struct TNumberOption {
  const char* Name;
  int64_t Low, High;
  void (*Apply)(TCommandLine&, int64_t);
  bool Treemap;
};

constexpr TNumberOption PrintOptions[] = {
    {"--show=", 1, 4, [](TCommandLine& l, int64_t v) { l.ShowType = static_cast<int32_t>(v); }, true},
    {"--sort=", 1, 2, [](TCommandLine& l, int64_t v) { l.SortType = static_cast<int32_t>(v); }, false},
    {"--depth=", 0, INT64_MAX, [](TCommandLine& l, int64_t v) { l.Depth = v; }, false},
    {"--threads=", 1, 256, [](TCommandLine& l, int64_t v) { l.Threads = static_cast<int>(v); }, true},
};

// The scan options: what they are called and what they set.
bool ApplyScanOption(const std::string& arg, TCommandLine& line) {
  if (arg == "-x" || arg == "--one-file-system") return line.OneFileSystem = true, true;
  if (arg == "--hard-links=once" || arg == "--hard-links=each") return line.HardLinksOnce = arg.back() == 'e', true;
  if (arg.rfind("--exclude=", 0) == 0) return line.Excludes.push_back(arg.substr(10)), true;
  if (arg.rfind("--exclude-from=", 0) == 0) return line.ExcludeFiles.push_back(arg.substr(15)), true;
  return false;
}

// The options of --print that name a saved scan: "--Name=FILE".
struct TFileOption {
  const char* Name;
  std::string TCommandLine::*Field;
};

constexpr TFileOption PrintFileOptions[] = {{"--import=", &TCommandLine::ImportFile},
                                            {"--compare=", &TCommandLine::CompareFile}};

// Applies "--Name=FILE" when arg is one of them; false when it is none. Sets line.Problem
// when FILE is empty.
bool ApplyFileOption(const std::string& arg, TCommandLine& line) {
  for (const TFileOption& option : PrintFileOptions) {
    const std::string_view head = option.Name;
    if (arg.compare(0, head.size(), head) != 0) continue;
    line.*option.Field = arg.substr(head.size());
    if ((line.*option.Field).empty()) line.Problem = "no file named in " + arg;
    return true;
  }
  return false;
}

// Why the saved-scan options of --print do not fit together or with the directory, or
// nothing.
const char* SavedScanProblem(const TCommandLine& line) {
  if (!line.ImportFile.empty() && !line.CompareFile.empty()) return "--import and --compare exclude each other";
  if (!line.ImportFile.empty() && !line.Directory.empty()) return "--import shows a saved scan and takes no directory";
  if (!line.ImportFile.empty() && (line.OneFileSystem || !line.Excludes.empty() || !line.ExcludeFiles.empty())) {
    return "--import shows a saved scan: -x and --exclude choose what a scan walks";
  }
  if (line.ImportFile.empty() && line.Directory.empty()) return "no directory named";
  return nullptr;
}

constexpr std::string_view TreemapHead = "--treemap=";
constexpr std::string_view GeometryHead = "--geometry=";

// "--geometry=WxH" into line; false with line.Problem set when it is bad.
bool ApplyGeometry(const std::string& arg, TCommandLine& line) {
  const std::string value = arg.substr(GeometryHead.size());
  const size_t x = value.find('x');
  int64_t width = 0, height = 0;
  if (x == std::string::npos || !ParseNumber(value.substr(0, x), 1, MaxTreemapSide, width) ||
      !ParseNumber(value.substr(x + 1), 1, MaxTreemapSide, height)) {
    line.Problem = "bad geometry " + value + ": give WIDTHxHEIGHT, each from 1 to " + std::to_string(MaxTreemapSide);
    return false;
  }
  line.TreemapWidth = static_cast<int>(width);
  line.TreemapHeight = static_cast<int>(height);
  return true;
}

// Applies one option to line; false with line.Problem set when it is unknown or bad.
bool ApplyPrintOption(const std::string& arg, TCommandLine& line) {
  if (ApplyScanOption(arg, line)) return true;
  if (arg.rfind("--hard-links=", 0) == 0) {
    line.Problem = "bad value in " + arg + " (each or once)";
    return false;
  }
  const bool treemap = line.Mode == TRunMode::Treemap;
  if (treemap && arg.compare(0, GeometryHead.size(), GeometryHead) == 0) return ApplyGeometry(arg, line);
  for (const TNumberOption& option : PrintOptions) {
    if (treemap && !option.Treemap) continue;
    const std::string_view head = option.Name;
    if (arg.compare(0, head.size(), head) != 0) continue;
    int64_t value = 0;
    if (!ParseNumber(arg.substr(head.size()), option.Low, option.High, value)) {
      line.Problem = "bad value in " + arg;
      return false;
    }
    option.Apply(line, value);
    return true;
  }
  // A mode word after the mode: say so rather than call it unknown.
  const bool mode = arg == "--print" || arg == "--record" || arg == "--history" || arg.rfind("--largest=", 0) == 0 || arg.rfind("--export=", 0) == 0 ||
                    arg.rfind("--treemap=", 0) == 0;
  if (mode) {
    line.Problem = arg + " names a mode of its own and must come first, once";
    return false;
  }
  line.Problem = "unknown option " + arg;
  return false;
}

void JoinWords(const std::vector<std::string>& args, size_t from, std::string& out) {
  for (size_t i = from; i < args.size(); ++i) {
    if (i > from) out += ' ';
    out += args[i];
  }
}

// --record [--threads=N] [--keep=K] [SCAN OPTIONS] [--] DIRECTORY, or --history [--] DIRECTORY.
TCommandLine ParseHistoryMode(const std::vector<std::string>& args) {
  TCommandLine line;
  const bool record = args[0] == "--record";
  line.Mode = record ? TRunMode::Record : TRunMode::History;
  size_t i = 1;
  for (; i < args.size() && (args[i].rfind("--", 0) == 0 || args[i] == "-x"); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (record && arg.rfind("--keep=", 0) == 0) {
      line.Keep = arg.substr(7);
      if (ParseKeepPolicy(line.Keep)) continue;
      line.Problem = "bad value in " + arg + " (all, or tiers such as 7d:all,1m:1d,3m:1w,2y:1m)";
    } else if (record && (ApplyScanOption(arg, line) || (arg.rfind("--threads=", 0) == 0 && ApplyPrintOption(arg, line)))) {
      continue;
    }
    if (line.Problem.empty()) line.Problem = (record ? "unknown option " : "--history takes no option: ") + arg;
    line.Mode = TRunMode::BadUsage;
    return line;
  }
  JoinWords(args, i, line.Directory);
  if (line.Directory.empty()) {
    line.Problem = "no directory named";
    line.Mode = TRunMode::BadUsage;
  }
  return line;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  size_t i = 0;
  if (i < args.size() && args[i] == "--help") return line.Mode = TRunMode::Help, line;
  if (i < args.size() && args[i] == "--version") return line.Mode = TRunMode::Version, line;
  const bool largest = i < args.size() && args[i].rfind("--largest=", 0) == 0;
  if (largest) {
    if (!ParseNumber(args[i].substr(10), 1, INT64_MAX, line.Largest)) {
      line.Problem = "bad value in " + args[i];
      return line.Mode = TRunMode::BadUsage, line;
    }
  }
  const bool treemap = i < args.size() && args[i].compare(0, TreemapHead.size(), TreemapHead) == 0;
  if (treemap) {
    line.TreemapFile = args[i].substr(TreemapHead.size());
    if (line.TreemapFile.empty()) {
      line.Problem = "no file named in --treemap=";
      return line.Mode = TRunMode::BadUsage, line;
    }
  }
  if (i < args.size() && (args[i] == "--print" || largest || treemap)) {
    line.Mode = largest ? TRunMode::Largest : treemap ? TRunMode::Treemap : TRunMode::Print;
    for (++i; i < args.size() && (args[i].rfind("--", 0) == 0 || args[i] == "-x"); ++i) {
      const std::string& arg = args[i];
      if (arg == "--") {
        ++i;
        break;
      }
      if (arg == "--help") return line.Mode = TRunMode::Help, line;
      if (!largest && !treemap && ApplyFileOption(arg, line)) {
        if (!line.Problem.empty()) return line.Mode = TRunMode::BadUsage, line;
        continue;
      }
      if (!ApplyPrintOption(arg, line)) return line.Mode = TRunMode::BadUsage, line;
    }
    JoinWords(args, i, line.Directory);
    const bool print = !largest && !treemap;
    if (const char* problem = !print ? (line.Directory.empty() ? "no directory named" : nullptr) : SavedScanProblem(line)) {
      line.Problem = problem;
      line.Mode = TRunMode::BadUsage;
    }
    return line;
  }
  if (i < args.size() && (args[i] == "--record" || args[i] == "--history")) return ParseHistoryMode(args);
  if (i < args.size() && args[i].rfind("--export=", 0) == 0) {
    // Saves a scan: the walk's own options only, as no measure or order is written.
    line.Mode = TRunMode::Export;
    line.ExportFile = args[i].substr(9);
    for (++i; i < args.size() && (args[i].rfind("--", 0) == 0 || args[i] == "-x"); ++i) {
      const std::string& arg = args[i];
      if (arg == "--") {
        ++i;
        break;
      }
      const bool walkOption = arg.rfind("--threads=", 0) == 0 || arg.rfind("--hard-links=", 0) == 0 ||
                              arg.rfind("--exclude", 0) == 0 || arg == "-x" || arg == "--one-file-system";
      if (!walkOption) line.Problem = "unknown option " + arg;
      if (!walkOption || !ApplyPrintOption(arg, line)) return line.Mode = TRunMode::BadUsage, line;
    }
    JoinWords(args, i, line.Directory);
    if (line.ExportFile.empty()) line.Problem = "no file named in --export=";
    else if (line.Directory.empty()) line.Problem = "no directory named";
    if (!line.Problem.empty()) line.Mode = TRunMode::BadUsage;
    return line;
  }
  if (i < args.size() && args[i].rfind("--import=", 0) == 0) {
    line.ImportFile = args[i].substr(9);
    if (line.ImportFile.empty()) line.Problem = "no file named in --import=";
    else if (i + 1 < args.size()) line.Problem = "--import shows a saved scan and takes no directory";
    if (!line.Problem.empty()) line.Mode = TRunMode::BadUsage;
    return line;
  }
  if (i < args.size() && args[i] == "--") {
    ++i;
  } else if (i < args.size() && args[i].rfind("--", 0) == 0) {
    line.Problem = "unknown option " + args[i];
    return line.Mode = TRunMode::BadUsage, line;
  }
  JoinWords(args, i, line.Directory);
  return line;
}

std::string UsageText() {
  return "usage: varnelok [DIRECTORY...]\n"
         "       varnelok --print [--show=N] [--sort=N] [--depth=D] [--threads=N] [SCAN OPTIONS] [--] DIRECTORY...\n"
         "       varnelok --largest=N [--show=N] [--threads=N] [SCAN OPTIONS] [--] DIRECTORY...\n"
         "       varnelok --export=FILE [--threads=N] [SCAN OPTIONS] [--] DIRECTORY...\n"
         "       varnelok --import=FILE\n"
         "       varnelok --print --import=FILE [--show=N] [--sort=N] [--depth=D]\n"
         "       varnelok --print --compare=FILE [--show=N] [--sort=N] [--depth=D] [--threads=N] [SCAN OPTIONS]\n"
         "                [--] DIRECTORY...\n"
         "       varnelok --treemap=FILE.png [--geometry=WxH] [--show=N] [--threads=N] [SCAN OPTIONS] [--]\n"
         "                DIRECTORY...\n"
         "       varnelok --record [--keep=K] [--threads=N] [SCAN OPTIONS] [--] DIRECTORY...\n"
         "       varnelok --history [--] DIRECTORY...\n"
         "\n"
         "Shows where the space in a directory tree goes. The words that name the directory\n"
         "are joined with single blanks.\n"
         "\n"
         "  --print      print the folder tree on standard output instead of opening a window\n"
         "  --largest=N  print the N largest files below the directory, with their paths\n"
         "  --treemap=F  write the treemap of the directory to the PNG file F\n"
         "  --geometry=G the treemap's size, G is WIDTHxHEIGHT in pixels (default 1600x1000)\n"
         "  --show=N     1 bytes, 2 bytes allocated, 3 percent, 4 32 KiB clusters (default 1)\n"
         "  --sort=N     1 by name, 2 by size, largest first (default 1)\n"
         "  --depth=D    print folders down to depth D only (the root is depth 0)\n"
         "  --threads=N  walk with N threads (default: two per CPU, at least 16)\n"
         "\n"
         "Saved scans, in ncdu's JSON export format:\n"
         "  --export=FILE   scan and save every folder and file to FILE (- for standard output)\n"
         "  --import=FILE   show a saved scan: ours, ncdu's or gdu's, also gzip-compressed\n"
         "  --compare=FILE  scan, and show what grew since the saved scan\n"
         "\n"
         "History of a directory's scans, kept in $XDG_STATE_HOME/varnelok/history:\n"
         "  --record        scan, and add the scan to the directory's history\n"
         "  --keep=K        what --record keeps of older scans: all, or tiers AGE:EVERY\n"
         "                  (default 7d:all,1m:1d,3m:1w,2y:1m, or [History] Keep= of the settings)\n"
         "  --history       list the recorded scans: time, total in bytes, change\n"
         "  --compare=history:WHEN  compare with the newest recorded scan at or before WHEN:\n"
         "                  Nd, Nw, Nm, Ny (days, weeks, months, years ago) or YYYY-MM-DD\n"
         "\n"
         "Scan options, in every mode that scans:\n"
         "  --hard-links=once      count a file with several names once (default: each)\n"
         "  -x, --one-file-system  do not walk folders on other file systems\n"
         "  --exclude=PATTERN      leave out entries whose name matches the shell pattern,\n"
         "                         or whose path below the directory does when it has a /\n"
         "  --exclude-from=FILE    leave out the patterns of FILE, one per line\n"
         "  --help       show this text\n"
         "  --version    show the version\n";
}

}  // namespace varnelok
