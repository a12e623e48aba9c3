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

// How a remote scan goes about it.
struct TRemoteRun {
  bool Batch = true;         // ssh may ask nothing (no one to answer)
  bool NewSession = false;   // ssh runs without our terminal, so it asks through SSH_ASKPASS
  TReadProgress* Progress = nullptr;
  std::function<void()> Tick;   // called about five times a second while the stream is read
};

// Why a remote scan failed: ours (where the stream broke off, or that ssh could not be
// run), and what ssh and the remote side said on their standard error when ssh failed.
// Either may be empty, not both.
struct TRemoteFailure {
  std::string Message;
  std::string SshWords;
};

// Scans a folder of another machine: ssh runs RemoteScanCommand there, and what it writes
// is read as a saved scan while it arrives (unpacked when it is compressed). One Read
// per object.
class TRemoteScan {
 public:
  // Reads the scan into tree, which must be empty, as ReadSnapshot does. False with
  // failure set when ssh cannot be run or fails, when the stream breaks off or is damaged
  // (failure then names the address, line and byte), or when cancelled; tree then holds a
  // part of the scan and is only fit to be cleared.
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
