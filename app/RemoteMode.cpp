#include "app/RemoteMode.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include <ostream>
#include <sstream>

#include "platform/GlobExcluder.h"
#include "platform/RemoteScan.h"
#include "app/PrintMode.h"

namespace varnelok {

namespace {

// Whether ssh has a terminal to ask for a password or a host key on.
bool TerminalToAsk() {
  const int fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// text, made printable line by line.
std::string PrintableLines(const std::string& text) {
  std::istringstream in(text);
  std::string lines;
  for (std::string line; std::getline(in, line);) lines += PrintableText(line) + '\n';
  return lines;
}

}  // namespace

bool ScanRemoteForText(const TCommandLine& line, TFolderTree& tree, TTextOutput& text, TProgramState& state,
                       std::ostream& err) {
  state.ShowType = line.ShowType;
  state.SortType = line.SortType;
  TRemoteAddress address;
  if (std::optional<std::string> problem = ParseRemoteAddress(line.Directory, address)) {
    err << "varnelok: " << PrintableText(*problem) << '\n';
    return false;
  }
  // The patterns are checked, and those of files read, here; the far side gets them all.
  TGlobExcluder exclude;
  TScanFilter filter;
  if (std::optional<std::string> problem = ScanFilterOf(line, exclude, filter)) {
    err << "varnelok: " << PrintableText(*problem) << '\n';
    return false;
  }
  TRemoteScanOptions options;
  options.OneFileSystem = line.OneFileSystem;
  options.HardLinksOnce = line.HardLinksOnce;
  options.Excludes = exclude.Patterns();
  options.Threads = line.Threads;

  TReadProgress progress;
  TRemoteRun run;
  run.Batch = !TerminalToAsk();
  run.Progress = &progress;
  run.TimeoutMs = line.Timeout * 1000;
  // Our program and gdu there send their scan only once it is made: unless told otherwise,
  // allow a big folder's scan the time it takes before its first byte.
  if (!line.TimeoutGiven && line.Timeout > 0) run.FirstByteTimeoutMs = std::max<int64_t>(line.Timeout, FirstByteSeconds) * 1000;
  const bool showProgress = isatty(STDERR_FILENO) == 1;
  if (showProgress) {
    // Nothing before the first entries, so that what ssh asks on the terminal stays legible.
    run.Tick = [&] {
      if (const int64_t entries = progress.Entries.load(); entries > 0) err << '\r' << entries << " entries read" << std::flush;
    };
  }
  TRemoteScan scan;
  TFolderTree loaded;
  TSnapshotInfo info;
  TRemoteFailure failure;
  const bool read = scan.Read(address, options, run, loaded, info, failure);
  if (showProgress && progress.Entries.load() > 0) err << "\r\x1b[K" << std::flush;
  if (!failure.Message.empty()) err << "varnelok: " << PrintableText(failure.Message) << '\n';
  err << PrintableLines(failure.SshWords);
  if (!read) return false;
  ShowRemoteScan(tree, text, state, loaded, info, address, options);
  state.SourceFailed = failure.FailedAfterScan;
  return true;
}

}  // namespace varnelok
