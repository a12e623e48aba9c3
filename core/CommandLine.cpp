#include "CommandLine.h"

#include <charconv>

namespace varnelok {

namespace {

bool ParseNumber(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// Reads "--name=N" into value; false when arg is that option with a bad number.
bool NumberOption(const std::string& arg, const std::string& name, int64_t low, int64_t high, int64_t& value,
                  bool& matched) {
  const std::string head = "--" + name + "=";
  matched = arg.compare(0, head.size(), head) == 0;
  return !matched || ParseNumber(arg.substr(head.size()), low, high, value);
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
      int64_t value = 0;
      bool matched = false;
      struct TOption {
        const char* Name;
        int64_t Low, High;
      };
      static const TOption Options[] = {{"show", 1, 4}, {"sort", 1, 2}, {"depth", 0, INT64_MAX}, {"threads", 1, 256}};
      size_t which = 0;
      for (; which < std::size(Options); ++which) {
        const TOption& o = Options[which];
        if (!NumberOption(arg, o.Name, o.Low, o.High, value, matched)) {
          line.Problem = "bad value in " + arg;
          return line.Mode = TRunMode::BadUsage, line;
        }
        if (matched) break;
      }
      switch (which) {
        case 0: line.ShowType = static_cast<int32_t>(value); break;
        case 1: line.SortType = static_cast<int32_t>(value); break;
        case 2: line.Depth = value; break;
        case 3: line.Threads = static_cast<int>(value); break;
        default:
          line.Problem = "unknown option " + arg;
          return line.Mode = TRunMode::BadUsage, line;
      }
    }
    JoinWords(args, i, line.Directory);
    if (line.Directory.empty()) {
      line.Problem = "no directory named";
      line.Mode = TRunMode::BadUsage;
    }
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
         "\n"
         "Shows where the space in a directory tree goes. The words that name the directory\n"
         "are joined with single blanks.\n"
         "\n"
         "  --print      print the folder tree on standard output instead of opening a window\n"
         "  --show=N     1 bytes, 2 bytes allocated, 3 percent, 4 32 KiB clusters (default 1)\n"
         "  --sort=N     1 by name, 2 by size, largest first (default 1)\n"
         "  --depth=D    print folders down to depth D only (the root is depth 0)\n"
         "  --threads=N  walk with N threads (default: two per CPU, at least 16)\n"
         "  --help       show this text\n"
         "  --version    show the version\n";
}

}  // namespace varnelok
