#include "platform/RemoteScan.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/snapshot/SnapshotReader.h"
#include "platform/SnapshotFile.h"

namespace varnelok {

namespace {

using TClock = std::chrono::steady_clock;

constexpr int TickMilliseconds = 200;
constexpr size_t KeptErrorBytes = 16 * 1024;
constexpr size_t KeptHeadBytes = 4 * 1024;
// After a whole scan, how long ssh is waited for to tell how the program there ended.
constexpr int AfterScanMilliseconds = 1000;
// After a failure, how long what is left on standard error is gathered.
constexpr int LastWordsMilliseconds = 200;

// The standard output of ssh, read while its standard error is gathered, with the first
// bytes read ahead to see whether they are compressed, and the first KeptHeadBytes kept to
// show when they are no saved scan.
class TSshSource : public TByteSource {
 public:
  TSshSource(TProcess& ssh, const TRemoteRun& run) : Ssh(ssh), Run(run) {}

  ptrdiff_t Read(char* buffer, size_t size) override {
    if (Taken < Ahead.size()) {
      const size_t n = std::min(size, Ahead.size() - Taken);
      std::memcpy(buffer, Ahead.data() + Taken, n);
      Taken += n;
      return static_cast<ptrdiff_t>(n);
    }
    return ReadOutput(buffer, size);
  }
  std::string ErrorText() const override { return Error; }

  // Reads up to two bytes ahead; false when reading failed.
  bool LookAhead() {
    char head[2];
    size_t have = 0;
    while (have < sizeof head) {
      const ptrdiff_t got = ReadOutput(head + have, sizeof head - have);
      if (got < 0) return false;
      if (got == 0) break;
      have += static_cast<size_t>(got);
    }
    Ahead.assign(head, have);
    return true;
  }
  const std::string& Head() const { return Ahead; }

  // Reads and drops what ssh still sends, gathering standard error, until both pipes end
  // or ms have passed; true when they ended.
  bool Drain(int ms) {
    const auto deadline = TClock::now() + std::chrono::milliseconds(ms);
    char scratch[4096];
    if (Ssh.OutputFd() < 0) OutputOpen = false;
    while (OutputOpen || ErrorsOpen) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
      if (left <= 0) return false;
      if (!Wait(static_cast<int>(std::min<int64_t>(left, TickMilliseconds)), OutputOpen) || !OutputOpen) continue;
      const ssize_t got = read(Ssh.OutputFd(), scratch, sizeof scratch);
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) OutputOpen = false;
    }
    return true;
  }
  const std::string& Errors() const { return Stderr; }
  // The first bytes of standard output.
  const std::string& Beginning() const { return Kept; }
  // Bytes of standard output read so far.
  int64_t Received() const { return Count; }
  bool TimedOut() const { return Late; }

 private:
  TProcess& Ssh;
  const TRemoteRun& Run;
  std::string Ahead;
  size_t Taken = 0;
  int64_t Count = 0;
  std::string Kept;
  std::string Stderr;
  bool OutputOpen = true;
  bool ErrorsOpen = true;
  bool Late = false;
  std::string Error;
  TClock::time_point LastTick = TClock::now();
  TClock::time_point LastByte = TClock::now();

  ptrdiff_t ReadOutput(char* buffer, size_t size) {
    for (;;) {
      const bool ready = Wait(TickMilliseconds, true);
      const auto now = TClock::now();
      if (Run.Tick && now - LastTick >= std::chrono::milliseconds(TickMilliseconds)) {
        LastTick = now;
        Run.Tick();
      }
      // A reader stopped from another thread may wait here for a remote scan that has
      // sent nothing yet: ending ssh ends the stream.
      if (Run.Progress != nullptr && Run.Progress->Abort.load()) Ssh.Kill();
      if (!ready) {
        const int64_t limit = Count == 0 && Run.FirstByteTimeoutMs >= 0 ? Run.FirstByteTimeoutMs : Run.TimeoutMs;
        if (limit <= 0 || now - LastByte < std::chrono::milliseconds(limit)) continue;
        Late = true;
        Error = "nothing came for " + std::to_string((limit + 999) / 1000) + " s (--timeout)";
        return -1;
      }
      const ssize_t got = read(Ssh.OutputFd(), buffer, size);
      if (got >= 0) {
        Note(buffer, got, now);
        return got;
      }
      if (errno == EINTR || errno == EAGAIN) continue;
      Error = std::string("cannot read from ssh: ") + std::strerror(errno);
      return -1;
    }
  }

  void Note(const char* buffer, ssize_t got, TClock::time_point now) {
    if (got == 0) OutputOpen = false;
    Count += got;
    LastByte = now;
    Kept.append(buffer, std::min(static_cast<size_t>(got), KeptHeadBytes - std::min(KeptHeadBytes, Kept.size())));
  }

  // Waits up to timeout ms; gathers standard error meanwhile. True when standard output
  // can be read (output), or when standard error gave something (!output).
  bool Wait(int timeout, bool output) {
    pollfd fds[2] = {{Ssh.OutputFd(), POLLIN, 0}, {ErrorsOpen ? Ssh.ErrorFd() : -1, POLLIN, 0}};
    const int ready = poll(output ? fds : fds + 1, output ? 2 : 1, timeout);
    if (ready <= 0) return false;
    bool gave = false;
    if (fds[1].revents != 0) {
      char text[4096];
      const ssize_t got = read(Ssh.ErrorFd(), text, sizeof text);
      if (got > 0) {
        Stderr.append(text, std::min(static_cast<size_t>(got), KeptErrorBytes - std::min(KeptErrorBytes, Stderr.size())));
        gave = true;
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        ErrorsOpen = false;
      }
    }
    return output ? fds[0].revents != 0 : gave;
  }
};

// ssh's words without the blank lines and line ends around them.
std::string Trimmed(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// Two texts, one after the other on lines of their own.
std::string Joined(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return first + second;
  return first + "\n" + second;
}

// Whether text could begin a saved scan: after blanks, its array or nothing yet.
bool BeginsAsScan(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first == std::string::npos || text[first] == '[';
}

std::string StatusWords(int status) {
  return status > 128 ? "was ended by signal " + std::to_string(status - 128) : "ended with status " + std::to_string(status);
}

// ssh's and the remote command's words that a newcomer could not act on, said so that
// they can: a host whose key is not known yet (not one whose key changed, which ssh
// explains itself), and a path that is no folder there. True when failure was rewritten.
bool SayPlainly(const TRemoteAddress& address, TRemoteFailure& failure) {
  const std::string& words = failure.SshWords;
  if (words.find("Host key verification failed.") != std::string::npos &&
      words.find("IDENTIFICATION HAS CHANGED") == std::string::npos) {
    const std::string port = address.Port != 0 ? "-p " + std::to_string(address.Port) + " " : "";
    failure.Message = address.Host + " is not a known host yet: connect once with `ssh " + port + address.Host +
                      "` to check its key";
    failure.SshWords.clear();
    return true;
  }
  if (words.find("varnelok: " + NoFolderText(address)) != std::string::npos) {
    failure.Message = NoFolderText(address);
    failure.SshWords.clear();
    return true;
  }
  return false;
}

// Why a scan that did not come whole failed, into failure, whose SshWords are set.
void Explain(const TRemoteAddress& address, const TSshSource& stream, const TReadError& error, int status,
             bool compressed, TRemoteFailure& failure) {
  const std::string where = address.Given + ":" + std::to_string(error.Line) + ":" + std::to_string(error.Byte) + ": ";
  // ssh was ended here after every failure: only another status is the remote side's.
  const std::string ending = status != 0 && status != 128 + SIGTERM ? " (ssh " + StatusWords(status) + ")" : "";
  if (stream.TimedOut()) {
    failure.Message = where + error.Text;
    return;
  }
  if (SayPlainly(address, failure)) return;
  // A stream that never began is ssh's failure alone (no such host, a refused key, a
  // remote side that refused), said in its own words.
  if (stream.Received() == 0 && !failure.SshWords.empty()) return;
  if (!compressed && !BeginsAsScan(stream.Beginning())) {
    // Text in place of a saved scan, such as a login shell's that runs no commands.
    failure.Message = address.Given + ": the remote side sent no saved scan" + ending;
    failure.SshWords = Joined(Trimmed(stream.Beginning()), failure.SshWords);
    return;
  }
  failure.Message = where + error.Text + (failure.SshWords.empty() ? ending : "");
}

}  // namespace

bool TRemoteScan::Read(const TRemoteAddress& address, const TRemoteScanOptions& options, const TRemoteRun& run,
                       TFolderTree& tree, TSnapshotInfo& info, TRemoteFailure& failure) {
  failure = {};
  if (!Ssh.Start(SshArguments(address, run.Batch, RemoteScanCommand(address, options)), run.NewSession)) {
    failure.Message = Ssh.ErrorText();
    return false;
  }
  if (Cancelled) Ssh.Kill();
  auto ssh = std::make_unique<TSshSource>(Ssh, run);
  TSshSource& stream = *ssh;
  std::unique_ptr<TByteSource> source = std::move(ssh);
  TReadError error;
  bool read = stream.LookAhead();
  const bool compressed = read && StartsCompressed(stream.Head());
  if (read) {
    if (compressed) source = InflatingSource(std::move(source));
    read = ReadSnapshot(*source, tree, info, error, run.Progress, TScanEnd::ClosingBracket);
  } else {
    error.Text = stream.ErrorText();
  }
  // A whole scan needs nothing more: ssh has a moment to end and say how, and whatever is
  // left of a stream that broke off is of no use.
  const bool ended = read && stream.Drain(AfterScanMilliseconds);
  if (!ended) Ssh.Kill();
  Ssh.CloseOutput();
  const int status = Ssh.Wait();
  stream.Drain(LastWordsMilliseconds);
  failure.SshWords = Trimmed(stream.Errors());
  if (read) {
    failure.FailedAfterScan = ended && status != 0;
    if (failure.FailedAfterScan) failure.Message = address.Given + ": the scan came whole, but ssh " + StatusWords(status);
    return true;
  }
  if (Cancelled || (run.Progress != nullptr && run.Progress->Abort)) {
    failure = {"cancelled", {}, false};
    return false;
  }
  Explain(address, stream, error, status, compressed, failure);
  return false;
}

void ShowRemoteScan(TFolderTree& tree, TScanOutput& out, TProgramState& state, TFolderTree& loaded,
                    const TSnapshotInfo& info, const TRemoteAddress& address, const TRemoteScanOptions& options) {
  ShowSnapshot(tree, out, state, loaded, info, options.HardLinksOnce);
  state.Filtered = state.Filtered || options.OneFileSystem || !options.Excludes.empty();
  out.SetCaption(TreeCaption(address.Given, state));
  if (!info.HasDisk) out.SetStatusText(0, "Free Space: unknown");
}

void TRemoteScan::Cancel() {
  Cancelled = true;
  Ssh.Kill();
}

}  // namespace varnelok
