#include "platform/RemoteScan.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/snapshot/SnapshotReader.h"
#include "platform/SnapshotFile.h"

namespace varnelok {

namespace {

constexpr int TickMilliseconds = 200;
constexpr size_t KeptErrorBytes = 16 * 1024;

// The standard output of ssh, read while its standard error is gathered, with the first
// bytes read ahead to see whether they are compressed.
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

  // Takes what standard error holds now, without waiting.
  void DrainErrors() {
    while (ErrorsOpen && Wait(0, false)) {
    }
  }
  const std::string& Errors() const { return Stderr; }
  // Bytes of standard output read so far.
  int64_t Received() const { return Count; }

 private:
  TProcess& Ssh;
  const TRemoteRun& Run;
  std::string Ahead;
  size_t Taken = 0;
  int64_t Count = 0;
  std::string Stderr;
  bool ErrorsOpen = true;
  std::string Error;
  std::chrono::steady_clock::time_point LastTick = std::chrono::steady_clock::now();

  ptrdiff_t ReadOutput(char* buffer, size_t size) {
    for (;;) {
      const bool ready = Wait(TickMilliseconds, true);
      const auto now = std::chrono::steady_clock::now();
      if (Run.Tick && now - LastTick >= std::chrono::milliseconds(TickMilliseconds)) {
        LastTick = now;
        Run.Tick();
      }
      // A reader stopped from another thread may wait here for a remote scan that has
      // sent nothing yet: ending ssh ends the stream.
      if (Run.Progress != nullptr && Run.Progress->Abort.load()) Ssh.Kill();
      if (!ready) continue;
      const ssize_t got = read(Ssh.OutputFd(), buffer, size);
      if (got >= 0) {
        Count += got;
        return got;
      }
      if (errno == EINTR || errno == EAGAIN) continue;
      Error = std::string("cannot read from ssh: ") + std::strerror(errno);
      return -1;
    }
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
  if (read) {
    if (StartsCompressed(stream.Head())) source = InflatingSource(std::move(source));
    read = ReadSnapshot(*source, tree, info, error, run.Progress);
  } else {
    error.Text = stream.ErrorText();
  }
  // Whatever is left of a stream that broke off is of no use: ssh ends now.
  if (!read) Ssh.Kill();
  Ssh.CloseOutput();
  const int status = Ssh.Wait();
  stream.DrainErrors();
  if (read) return true;
  if (Cancelled || (run.Progress != nullptr && run.Progress->Abort)) {
    failure.Message = "cancelled";
    return false;
  }
  if (status != 0) failure.SshWords = Trimmed(stream.Errors());
  // A stream that never began is ssh's failure alone (no such host, a refused key, a
  // remote side that refused), said in its own words.
  if (stream.Received() == 0 && !failure.SshWords.empty()) return false;
  failure.Message = address.Given + ":" + std::to_string(error.Line) + ":" + std::to_string(error.Byte) + ": " +
                    error.Text;
  if (status != 0 && failure.SshWords.empty()) failure.Message += " (ssh ended with status " + std::to_string(status) + ")";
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
