#include "SnapshotMode.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <ostream>

#include "../core/Scan.h"
#include "../core/TextReport.h"
#include "../core/snapshot/Growth.h"
#include "../core/snapshot/SnapshotReader.h"
#include "../core/snapshot/SnapshotWriter.h"
#include "../platform/IcuCollator.h"
#include "../platform/SnapshotFile.h"
#include "../platform/System.h"

namespace varnelok {

namespace {

struct TScanned {
  TFolderTree Tree;
  TTextOutput Text;
  TProgramState State;
  TScanResult Result;
};

void Scan(const TCommandLine& line, TFileSystem& fs, TScanned& scan) {
  scan.State.ShowType = line.ShowType;
  scan.State.SortType = line.SortType;
  TScanEnv env{scan.Tree, fs, scan.Text, scan.State};
  TScanOptions options;
  options.Threads = line.Threads > 0 ? line.Threads : DefaultThreads(AvailableCpus());
  scan.Result = ScanDirectory(env, line.Directory, options);
}

void Print(TFolderTree& tree, const std::string& caption, const TTextOutput& text, const TCommandLine& line,
           std::ostream& out) {
  TIcuCollator collator;
  out << PrintableText(caption) << '\n';
  PrintTree(tree, line.Depth, line.SortType, collator, out);
  out << text.Status[0] << '\n' << text.Status[1] << '\n';
  out.flush();
}

// A saved scan names its root by an absolute path, as ncdu does, so that it still says
// where it was taken when it is opened elsewhere.
std::string AbsoluteRoot(const std::string& directory) {
  if (directory.empty() || directory.front() == '/') return {};
  char resolved[PATH_MAX];
  if (realpath(directory.c_str(), resolved) == nullptr) return {};
  return resolved;
}

}  // namespace

int RunExport(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  TScanned scan;
  TCommandLine bytes = line;
  bytes.ShowType = ShowBytes;
  Scan(bytes, fs, scan);
  TSnapshotInfo info;
  info.ProgName = "varnelok";
  info.ProgVer = std::string(VersionText).substr(std::string_view(VersionText).rfind(' ') + 1);
  info.Timestamp = std::time(nullptr);
  info.HasDisk = scan.State.Disk.ClusterSize > 0;
  info.Disk = scan.State.Disk;
  info.ObjectCount = scan.Result.ObjectCount;
  info.RootName = AbsoluteRoot(line.Directory);

  // Formatting is all computing: one thread per CPU, and a few are enough to keep up with
  // the disk.
  const int threads = std::min(AvailableCpus(), 8);
  bool written;
  std::string why;
  if (line.ExportFile == "-") {
    out.flush();
    TDescriptorSink sink(1);
    written = WriteSnapshot(scan.Tree, info, sink, threads);
    why = sink.ErrorText();
  } else {
    TAtomicFileSink sink;
    written = sink.Open(line.ExportFile) && WriteSnapshot(scan.Tree, info, sink, threads) && sink.Commit();
    why = sink.ErrorText();
  }
  const int64_t unreadable = ReportUnreadable(scan.Tree, fs, err);
  if (!written) {
    err << "varnelok: cannot write '" << SnapshotDisplayName(line.ExportFile) << "': " << why << '\n';
    return 2;
  }
  return unreadable > 0 ? 1 : 0;
}

int RunPrintImport(const TCommandLine& line, std::ostream& out, std::ostream& err) {
  TFolderTree loaded;
  TSnapshotInfo info;
  std::string message;
  if (!ReadSnapshotFile(line.ImportFile, loaded, info, message)) {
    err << "varnelok: " << PrintableText(message) << '\n';
    return 2;
  }
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  state.ShowType = line.ShowType;
  state.SortType = line.SortType;
  ShowSnapshot(tree, text, state, loaded, info);
  Print(tree, text.Caption, text, line, out);
  return 0;
}

int RunPrintCompare(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  TFolderTree saved;
  TSnapshotInfo info;
  std::string message;
  if (!ReadSnapshotFile(line.CompareFile, saved, info, message)) {
    err << "varnelok: " << PrintableText(message) << '\n';
    return 2;
  }
  TScanned scan;
  Scan(line, fs, scan);
  ShowGrowth(scan.Tree, saved);
  Print(scan.Tree, scan.Text.Caption + GrowthSuffix(info.Timestamp), scan.Text, line, out);
  return ReportUnreadable(scan.Tree, fs, err) > 0 ? 1 : 0;
}

}  // namespace varnelok
