/*
 * Fills the tree that the terminal shows, in two steps round the start of the screen.
 * ReadBeforeScreen takes the first source that applies: a saved scan, a remote address, or this
 * machine's disk, for which it only prepares the filter and the saved scan to compare with.
 * ScanOnScreen then walks the disk and does nothing for the other two. Both leave their results in
 * TShownTree, whose scan options stay in use for later rescans.
 */
#include "tui/TerminalTree.h"

#include <ostream>

#include "core/snapshot/Growth.h"
#include "core/snapshot/SnapshotReader.h"
#include "platform/IcuCollator.h"
#include "platform/RemoteCommand.h"
#include "platform/SnapshotFile.h"
#include "platform/System.h"
#include "app/PrintMode.h"
#include "app/RemoteMode.h"
#include "app/SnapshotMode.h"
#include "tui/ScanScreen.h"
#include "tui/TScreen.h"
#include "core/CountingFileSystem.h"

namespace varnelok {

bool ReadBeforeScreen(const TCommandLine& line, TFileSystem& fs, TShownTree& shown, TFolderTree& saved,
                      std::ostream& err) {
  shown.Fs = &fs;
  shown.State.ShowType = ShowBytes;
  shown.State.SortType = SortBySize;
  shown.Title = line.Directory.empty() ? "." : line.Directory;
  if (!line.ImportFile.empty()) {
    TFolderTree loaded;
    TSnapshotInfo info;
    if (!ReadSaved(line.ImportFile, loaded, info, err)) return false;
    ShowSnapshot(shown.Tree, shown.Text, shown.State, loaded, info, line.HardLinksOnce);
    shown.Origin = TTreeOrigin::SavedScan;
    shown.Title = line.ImportFile;
    return true;
  }
  if (IsRemoteAddress(line.Directory)) {
    // The command line is const, so a copy carries the measure in bytes to the remote scan.
    TCommandLine bytes = line;
    bytes.ShowType = ShowBytes;
    shown.Origin = TTreeOrigin::Remote;
    return ScanRemoteForText(bytes, shown.Tree, shown.Text, shown.State, err);
  }
  if (!line.CompareFile.empty()) {
    TSnapshotInfo info;
    if (!ReadSaved(line.CompareFile, saved, info, err)) return false;
    // The saved scan is counted the way the new one is asked to be, or the growth between them
    // would mix two ways of counting hard links.
    if (line.HardLinksOnce) {
      ComputeTotals(*saved.First(), ShowBytes);
      CountHardLinksOnce(saved, ShowBytes);
    }
  }
  // A value here is the reason why the filter could not be made; no value means success.
  if (std::optional<std::string> problem = ScanFilterOf(line, shown.Exclude, shown.Filter)) {
    err << "varnelok: " << PrintableText(*problem) << '\n';
    return false;
  }
  return true;
}

bool ScanOnScreen(const TCommandLine& line, TScreen& screen, TShownTree& shown, TFolderTree& saved, std::ostream& err) {
  if (!shown.OnDisk()) return true;
  TScanOptions& options = shown.Options;
  options.Threads = line.Threads;
  options.Cpus = AvailableCpus();
  options.ThreadTimes = ThreadRunTimes;
  // The option is in seconds: 30 becomes 30000 ms.
  options.TimeoutMs = line.Timeout * 1000;
  options.Filter = shown.Filter;
  // The counting wrapper and the progress are locals that the walking thread uses, which holds
  // because ScanWithProgress joins that thread before it returns.
  TCountingFileSystem watched(*shown.Fs, false);
  TScanProgress progress;
  options.Progress = &progress;
  TScanEnv env{shown.Tree, watched, shown.Text, shown.State};
  TScanResult result;
  ScanWithProgress(screen, shown.Title, watched, progress, [&] { result = ScanDirectory(env, shown.Title, options); });
  // The options outlive this call inside shown, so the pointer to the local progress must not stay
  // in them.
  options.Progress = nullptr;
  // A stopped scan leaves the status as it was; the footer counts what was walked.
  if (result.Aborted) shown.State.ObjectCount = result.ObjectCount;
  // The result is written on the walking thread and read only after the join, so it needs no lock.
  if (result.OutOfMemory) {
    err << "varnelok: out of memory: the scan stopped before its end\n";
    return false;
  }
  if (!RootWasRead(shown.Tree, *shown.Fs, err)) return false;
  // Only the comparison branch of ReadBeforeScreen fills saved, so an empty tree means there is
  // nothing to compare with.
  if (!saved.Empty()) {
    ShowGrowth(shown.Tree, saved);
    shown.Growth = true;
  }
  return true;
}

}  // namespace varnelok
