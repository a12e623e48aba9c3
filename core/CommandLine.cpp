#include "CommandLine.h"

#include <charconv>
#include <string_view>

namespace varnelok {

namespace {

bool ParseNumber(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// The numeric options of --print: "--Name=N" with N from Low to High.
struct TNumberOption {
  const char* Name;
  int64_t Low, High;
  void (*Apply)(TCommandLine&, int64_t);
};

constexpr TNumberOption PrintOptions[] = {
    {"--show=", 1, 4, [](TCommandLine& l, int64_t v) { l.ShowType = static_cast<int32_t>(v); }},
    {"--sort=", 1, 2, [](TCommandLine& l, int64_t v) { l.SortType = static_cast<int32_t>(v); }},
    {"--depth=", 0, INT64_MAX, [](TCommandLine& l, int64_t v) { l.Depth = v; }},
    {"--threads=", 1, 256, [](TCommandLine& l, int64_t v) { l.Threads = static_cast<int>(v); }},
};

// The options that name a saved scan: "--Name=FILE".
struct TFileOption {
  const char* Name;
  std::string TCommandLine::*Field;
};

constexpr TFileOption PrintFileOptions[] = {{"--import=", &TCommandLine::ImportFile},
                                            {"--compare=", &TCommandLine::CompareFile}};

// Applies "--Name=FILE" if arg is one of options; false when it is none. Sets line.Problem
// when FILE is empty.
template <size_t N>
bool ApplyFileOption(const std::string& arg, const TFileOption (&options)[N], TCommandLine& line) {
  for (const TFileOption& option : options) {
    const std::string_view head = option.Name;
    if (arg.compare(0, head.size(), head) != 0) continue;
    line.*option.Field = arg.substr(head.size());
    if ((line.*option.Field).empty()) line.Problem = "no file named in " + arg;
    return true;
  }
  return false;
}

// Applies one option to line; false with line.Problem set when it is unknown or bad.
bool ApplyPrintOption(const std::string& arg, TCommandLine& line) {
  if (ApplyFileOption(arg, PrintFileOptions, line)) return line.Problem.empty();
  for (const TNumberOption& option : PrintOptions) {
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
  line.Problem = "unknown option " + arg;
  return false;
}

void JoinWords(const std::vector<std::string>& args, size_t from, std::string& out) {
  for (size_t i = from; i < args.size(); ++i) {
    if (i > from) out += ' ';
    out += args[i];
  }
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  size_t i = 0;
  if (i < args.size() && args[i] == "--help") return line.Mode = TRunMode::Help, line;
  if (i < args.size() && args[i] == "--version") return line.Mode = TRunMode::Version, line;
  if (i < args.size() && args[i] == "--print") {
    line.Mode = TRunMode::Print;
    for (++i; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
      const std::string& arg = args[i];
      if (arg == "--") {
        ++i;
        break;
      }
      if (arg == "--help") return line.Mode = TRunMode::Help, line;
      if (!ApplyPrintOption(arg, line)) return line.Mode = TRunMode::BadUsage, line;
    }
    JoinWords(args, i, line.Directory);
    if (!line.ImportFile.empty() && !line.CompareFile.empty()) {
      line.Problem = "--import and --compare exclude each other";
    } else if (!line.ImportFile.empty() && !line.Directory.empty()) {
      line.Problem = "--import shows a saved scan and takes no directory";
    } else if (line.ImportFile.empty() && line.Directory.empty()) {
      line.Problem = "no directory named";
    }
    if (!line.Problem.empty()) line.Mode = TRunMode::BadUsage;
    return line;
  }
  if (i < args.size() && args[i].rfind("--export=", 0) == 0) {
    line.Mode = TRunMode::Export;
    line.ExportFile = args[i].substr(9);
    for (++i; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
      if (args[i] == "--") {
        ++i;
        break;
      }
      if (args[i].rfind("--threads=", 0) != 0 || !ApplyPrintOption(args[i], line)) {
        if (line.Problem.empty()) line.Problem = "unknown option " + args[i];
        return line.Mode = TRunMode::BadUsage, line;
      }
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
         "       varnelok --print [--show=N] [--sort=N] [--depth=D] [--threads=N] [--] DIRECTORY...\n"
         "       varnelok --export=FILE [--threads=N] [--] DIRECTORY...\n"
         "       varnelok --import=FILE\n"
         "       varnelok --print --import=FILE [--show=N] [--sort=N] [--depth=D]\n"
         "       varnelok --print --compare=FILE [--show=N] [--sort=N] [--depth=D] [--threads=N] [--] DIRECTORY...\n"
         "\n"
         "Shows where the space in a directory tree goes. The words that name the directory\n"
         "are joined with single blanks.\n"
         "\n"
         "  --print      print the folder tree on standard output instead of opening a window\n"
         "  --show=N     1 bytes, 2 bytes allocated, 3 percent, 4 32 KiB clusters (default 1)\n"
         "  --sort=N     1 by name, 2 by size, largest first (default 1)\n"
         "  --depth=D    print folders down to depth D only (the root is depth 0)\n"
         "  --threads=N  walk with N threads (default: two per CPU, at least 16)\n"
         "  --export=FILE  scan and save every folder and file in ncdu's JSON format (- for\n"
         "               standard output)\n"
         "  --import=FILE  show a saved scan: ours, ncdu's or gdu's JSON, also gzip-compressed\n"
         "  --compare=FILE  scan and show what grew since the saved scan\n"
         "  --help       show this text\n"
         "  --version    show the version\n";
}

}  // namespace varnelok
