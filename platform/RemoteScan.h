#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "core/FolderTree.h"
#include "core/Scan.h"
#include "core/snapshot/Snapshot.h"
#include "platform/Process.h"
#include "platform/RemoteCommand.h"

namespace varnelok {

// How long a remote program may scan before it sends its first byte, unless --timeout says.
constexpr int64_t FirstByteSeconds = 600;

// How a remote scan goes about it.
struct TRemoteRun {
  bool Batch = true;         // ssh may ask nothing (no one to answer)
  bool NewSession = false;   // ssh runs without our terminal, so it asks through SSH_ASKPASS
  TReadProgress* Progress = nullptr;
  std::function<void()> Tick;   // called about five times a second while the stream is read
  int64_t TimeoutMs = 30000;    // no byte of the scan for this long ends it; 0: waits for ever
  // The same before the first byte, while the program there scans before it sends; -1: TimeoutMs.
  int64_t FirstByteTimeoutMs = -1;
};

// What went wrong in a remote scan: ours (where the stream broke off, that nothing came
// for the timeout, that ssh could not be run, or how the remote program ended), and every
// line that ssh and the remote side wrote on their standard error, and the text sent in
// place of a saved scan. Both are empty when all went well.
struct TRemoteFailure {
  std::string Message;
  std::string SshWords;
  // The scan came whole, but ssh or the program there then ended with a failure.
  bool FailedAfterScan = false;
};

// Scans a folder of another machine: ssh runs RemoteScanCommand there, and what it writes
// is read as a saved scan while it arrives (unpacked when it is compressed). One Read
// per object.
class TRemoteScan {
 public:
  // Reads the scan into tree, which must be empty, as ReadSnapshot does, and returns as
  // soon as the scan is whole: ssh is waited for a moment more to tell how it ended, then
  // ended. True when the scan came whole; failure then holds what the remote side said,
  // and FailedAfterScan when it ended with a failure. False with failure set when ssh
  // cannot be run or fails before the scan's end, when the stream breaks off, is damaged
  // (failure then names the address, line and byte) or is no saved scan, when nothing came
  // for run.TimeoutMs, or when cancelled; tree then holds a part of the scan and is only
  // fit to be cleared.
  bool Read(const TRemoteAddress& address, const TRemoteScanOptions& options, const TRemoteRun& run,
            TFolderTree& tree, TSnapshotInfo& info, TRemoteFailure& failure);
  // From any thread: ends ssh; Read returns false soon with "cancelled".
  void Cancel();

 private:
  TProcess Ssh;
  std::atomic<bool> Cancelled{false};
};

// Shows a tree that TRemoteScan read in place of the one in tree, as ShowSnapshot does, but
// captioned with the address as given, filtered when the scan's options were, and with
// "Free Space: unknown" when the remote program did not say.
void ShowRemoteScan(TFolderTree& tree, TScanOutput& out, TProgramState& state, TFolderTree& loaded,
                    const TSnapshotInfo& info, const TRemoteAddress& address, const TRemoteScanOptions& options);

}  // namespace varnelok
