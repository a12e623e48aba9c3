/*
 * Saves a scan to a file, and prints a saved scan or the growth since one. RunExport scans, builds
 * the head with SnapshotInfoOf and writes the tree; RunPrintImport and RunPrintCompare load
 * through ReadSaved and end in Print. A loaded tree is not printed itself: ShowSnapshot fills the
 * shown tree from it, or ShowGrowth sets it against a fresh scan.
 */
#include "app/FreedMode.h"
#include "app/SnapshotMode.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/snapshot/Growth.h"
#include "core/snapshot/SnapshotReader.h"
#include "core/snapshot/SnapshotWriter.h"
#include "platform/GzipSink.h"
#include "platform/IcuCollator.h"
#include "platform/RemoteCommand.h"
#include "platform/SnapshotFile.h"
#include "platform/System.h"
#include "app/PrintMode.h"

namespace varnelok {

namespace {

struct TScanned {
  TFolderTree Tree;
  TTextOutput Text;
  TProgramState State;
};

// The tab-separated form leaves out the caption and both status lines, so anything told only there
// is lost to its readers.
void Print(TFolderTree& tree, const std::string& caption, const TTextOutput& text, const TCommandLine& line,
           std::ostream& out) {
  TIcuCollator collator;
  if (line.Tsv) {
    PrintTreeRows(tree, line.Depth, line.SortType, line.ShowType, collator, out);
  } else {
    out << PrintableText(caption) << '\n';
    PrintTree(tree, line.Depth, line.SortType, collator, out);
    out << text.Status[0] << '\n' << text.Status[1] << '\n';
  }
  out.flush();
}

// A saved scan names its root by an absolute path, as ncdu does, so that it still says
// where it was taken when it is opened elsewhere.
std::string AbsoluteRoot(const std::string& directory) {
  // An empty result means no other name to record: the name is empty or absolute already, or
  // realpath failed. An absolute name is not resolved, so its symbolic links stay, while those of
  // a relative one are followed.
  if (directory.empty() || directory.front() == '/') return {};
  char resolved[PATH_MAX];
  if (realpath(directory.c_str(), resolved) == nullptr) return {};
  return resolved;
}

// Hands what is written to a stream, such as standard output, which reports its own errors.
class TStreamSink : public TByteSink {
 public:
  explicit TStreamSink(std::ostream& out) : Out(out) {}
  bool Write(const char* data, size_t size) override {
    Out.write(data, static_cast<std::streamsize>(size));
    // The stream's bad bit stays set, so after a failed write later calls return false too.
    return !Out.bad();
  }

 private:
  std::ostream& Out;
};

}  // namespace

bool ReadSaved(const std::string& path, TFolderTree& tree, TSnapshotInfo& info, std::ostream& err) {
  std::string message;
  if (ReadSnapshotFile(path, tree, info, message)) return true;
  err << "varnelok: " << PrintableText(message) << '\n';
  return false;
}

// The state and line have to be those of the scan that filled tree: Filtered and the disk come
// from state, the options from line.
TSnapshotInfo SnapshotInfoOf(const TFolderTree& tree, const TProgramState& state, const TCommandLine& line, int64_t time) {
  TSnapshotInfo info;
  info.ProgName = "varnelok";
  // Takes what follows the last blank: "name 1.2" gives "1.2". Without a blank, rfind returns
  // npos, which plus 1 wraps to 0, and the whole text is taken.
  info.ProgVer = std::string(VersionText).substr(std::string_view(VersionText).rfind(' ') + 1);
  info.Timestamp = time;
  info.HasDisk = state.Disk.ClusterSize > 0;
  info.Disk = state.Disk;
  info.ObjectCount = CountObjects(tree);
  // A remote folder is not resolved, since realpath would look for it on this machine.
  info.RootName = IsRemoteAddress(line.Directory) ? std::string() : AbsoluteRoot(line.Directory);
  info.HardLinksOnce = line.HardLinksOnce;
  info.Filtered = state.Filtered;
  info.HasScanOptions = true;
  info.ScanOptions = ScanOptionsOf(line);
  return info;
}

int RunExport(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  // A file that cannot be made is bad output, as for --treemap, known before the scan; it
  // is made after the scan, so that the scan never meets it and a scan that fails or is
  // stopped leaves nothing behind.
  TAtomicFileSink sink;
  // Reads the sink's error text when called, so one message serves a failed check, open, write or
  // commit.
  const auto cannotWrite = [&] {
    err << "varnelok: cannot write '" << PrintableText(line.ExportFile) << "': " << sink.ErrorText() << '\n';
  };
  if (line.ExportFile != "-" && !sink.Check(line.ExportFile)) {
    cannotWrite();
    return 2;
  }
  TScanned scan;
  // The scan measures bytes whatever was asked for; line itself keeps the asked measure, which
  // decides below whether freed figures are added.
  TCommandLine bytes = line;
  bytes.ShowType = ShowBytes;
  if (!ScanForText(bytes, fs, scan.Tree, scan.Text, scan.State, err)) return 2;
  if (!RootWasRead(scan.Tree, fs, err)) return 2;
  TFreedFigures freed;
  if (line.ShowType == ShowFreed) freed = ShowFreedFigures(scan.Tree, fs, scan.Text, line, err);
  TSnapshotInfo info = SnapshotInfoOf(scan.Tree, scan.State, line, std::time(nullptr));
  info.HasFreed = line.ShowType == ShowFreed;
  info.FreedAtMost = freed.Report.CompressedAtMost;

  // Formatting is all computing: one thread per CPU, and a few keep up with the disk.
  const int threads = std::min(AvailableCpus(), 8);
  // Unread folders are named before writing starts, so they are told even when the file then
  // cannot be written.
  const int64_t unreadable = ReportUnreadable(scan.Tree, fs, err);
  if (line.ExportFile == "-") {
    // Standard output reports its own write errors when the program ends.
    TStreamSink stream(out);
    WriteSnapshot(scan.Tree, info, stream, threads);
  } else if (!sink.Open(line.ExportFile)) {
    cannotWrite();
    return 2;
  } else {
    // Commit is reached only after the whole snapshot was written; a failed write skips it.
    if (!(WriteSnapshotNamed(line.ExportFile, scan.Tree, info, sink, threads) && sink.Commit())) {
      cannotWrite();
      return 1;
    }
  }
  return unreadable > 0 || scan.State.SourceFailed ? 1 : 0;
}

// The caller sets state.ShowType beforehand, as nothing here copies it from line.
bool ShowImported(const TCommandLine& line, TFolderTree& tree, TTextOutput& text, TProgramState& state, std::ostream& err) {
  TFolderTree loaded;
  TSnapshotInfo info;
  if (!ReadSaved(line.ImportFile, loaded, info, err)) return false;
  ShowSnapshot(tree, text, state, loaded, info, line.HardLinksOnce);
  return true;
}

int RunPrintImport(const TCommandLine& line, std::ostream& out, std::ostream& err) {
  TFolderTree loaded;
  TSnapshotInfo info;
  if (!ReadSaved(line.ImportFile, loaded, info, err)) return 2;
  // Freed figures can only come from the file: RunExport marks them present when the export itself
  // was made in that measure.
  if (line.ShowType == ShowFreed && !info.HasFreed) {
    err << "varnelok: " << FreedNeedsDisk << '\n' << UsageHint << '\n';
    return 2;
  }
  TScanned shown;
  // Set before ShowSnapshot, which fills the tree by this state.
  shown.State.ShowType = line.ShowType;
  shown.State.SortType = line.SortType;
  ShowSnapshot(shown.Tree, shown.Text, shown.State, loaded, info, line.HardLinksOnce);
  Print(shown.Tree, shown.Text.Caption, shown.Text, line, out);
  return 0;
}

int RunPrintCompare(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  TFolderTree saved;
  TSnapshotInfo info;
  // Read before the scan, so that a bad file is told without waiting for one.
  if (!ReadSaved(line.CompareFile, saved, info, err)) return 2;
  // Brings the saved tree to the fresh scan's way of counting; otherwise extra links to one file
  // would show as a change in size.
  if (line.HardLinksOnce) {
    ComputeTotals(*saved.First(), ShowBytes);
    CountHardLinksOnce(saved, ShowBytes);
  }
  TScanned scan;
  if (!ScanForText(line, fs, scan.Tree, scan.Text, scan.State, err) || !RootWasRead(scan.Tree, fs, err)) return 2;
  ShowGrowth(scan.Tree, saved);
  const bool differ = FiltersDiffer(info, ScanOptionsOf(line), scan.State.Filtered, line.HardLinksOnce);
  if (differ) {
    err << "varnelok: the saved scan was made with other scan options (what is excluded, other file systems, "
           "hard links counted once): the growth shows their difference too\n";
  }
  // The differing options are told in the caption as well as on err, because the tab-separated
  // form prints no caption.
  Print(scan.Tree, scan.Text.Caption + GrowthSuffix(info.Timestamp) + (differ ? FiltersDifferSuffix : ""), scan.Text,
        line, out);
  return ReportUnreadable(scan.Tree, fs, err) > 0 || scan.State.SourceFailed ? 1 : 0;
}

}  // namespace varnelok
