/*
 * Turns the command line into a scan and prints the result as a folder tree or as a list of the
 * largest files. ScanForText is the shared entry to scanning: it handles remote addresses,
 * filters, progress and the freed figures, and fills the tree, texts and state that the printing
 * functions then read. RunPrint also passes on to the statistics, import and comparison modes.
 * Results go to out and are flushed before unreadable folders are named on err.
 */
#include "app/PrintMode.h"

#include <unistd.h>

#include <ostream>

#include "core/LargestFiles.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/snapshot/Growth.h"
#include "platform/GlobExcluder.h"
#include "platform/IcuCollator.h"
#include "platform/RemoteCommand.h"
#include "platform/System.h"
#include "app/FreedMode.h"
#include "app/HistoryMode.h"
#include "app/ProgressLine.h"
#include "app/RemoteMode.h"
#include "app/StatsMode.h"
#include "app/SnapshotMode.h"
#include "app/StatsMode.h"

namespace varnelok {

// Stops at the first bad pattern or file and returns its problem, with filter.Exclude not yet set.
// The filter keeps a pointer to exclude, or null when there are no patterns.
std::optional<std::string> ScanFilterOf(const TCommandLine& line, TGlobExcluder& exclude, TScanFilter& filter) {
  filter.HardLinksOnce = line.HardLinksOnce;
  filter.OneFileSystem = line.OneFileSystem;
  for (const std::string& pattern : line.Excludes) {
    if (std::optional<std::string> problem = exclude.Add(pattern)) return problem;
  }
  for (const std::string& file : line.ExcludeFiles) {
    if (std::optional<std::string> problem = exclude.AddFile(file)) return problem;
  }
  filter.Exclude = exclude.Empty() ? nullptr : &exclude;
  return std::nullopt;
}

std::string ScanOptionsOf(const TCommandLine& line) {
  TGlobExcluder exclude;
  TScanFilter filter;
  // The filter is filled only to learn whether the options are valid and to gather the patterns,
  // those from files among them.
  if (ScanFilterOf(line, exclude, filter)) return {};
  return ScanOptionsText(line.HardLinksOnce, line.OneFileSystem, exclude.Patterns());
}

bool ScanForText(const TCommandLine& line, TFileSystem& fs, TFolderTree& tree, TTextOutput& text, TProgramState& state,
                 std::ostream& err, int64_t* unreadable) {
  // Set before any return, so that a failed or remote scan leaves "not known" and not a number the
  // caller left there.
  if (unreadable != nullptr) *unreadable = -1;
  if (IsRemoteAddress(line.Directory) && line.ShowType == ShowFreed) {
    err << "varnelok: freed if deleted needs the extents of a local disk\n";
    return false;
  }
  if (IsRemoteAddress(line.Directory)) return ScanRemoteForText(line, tree, text, state, err);
  state.ShowType = line.ShowType;
  state.SortType = line.SortType;
  // On a terminal, a line tells how the scan goes; it counts through the file system.
  const bool showProgress = ShowsProgressOn(err);
  TCountingFileSystem counting(fs, line.ShowType == ShowAllocated);
  TScanProgress progress;
  TProgressLine progressLine(STDERR_FILENO, counting, progress);
  // The counting wrapper is used only when its numbers are shown; otherwise the scan calls fs
  // directly.
  TScanEnv env{tree, showProgress ? static_cast<TFileSystem&>(counting) : fs, text, state};
  TScanOptions options;
  if (showProgress) {
    options.Progress = &progress;
    // Refers to progressLine, which therefore has to live until ScanDirectory returns, as do
    // progress and exclude.
    options.Wait = [&progressLine](const std::function<bool()>& done) { progressLine.Wait(done); };
  }
  options.Threads = line.Threads;
  options.Cpus = AvailableCpus();
  options.ThreadTimes = ThreadRunTimes;
  options.TimeoutMs = line.Timeout * 1000;
  TGlobExcluder exclude;
  if (std::optional<std::string> problem = ScanFilterOf(line, exclude, options.Filter)) {
    err << "varnelok: " << PrintableText(*problem) << '\n';
    return false;
  }
  const TScanResult result = ScanDirectory(env, line.Directory, options);
  if (result.OutOfMemory) {
    err << "varnelok: out of memory: the scan stopped before its end\n";
    return false;
  }
  if (unreadable != nullptr) *unreadable = result.Unreadable;
  // The largest-files mode is left out because RunLargest calls LargestFreed, which makes this
  // pass itself to collect each file's figure; it would otherwise run twice. An aborted scan gets
  // no figures.
  if (line.ShowType == ShowFreed && !result.Aborted && line.Mode != TRunMode::Largest) ShowFreedFigures(tree, fs, text, line, err);
  return true;
}

bool RootWasRead(const TFolderTree& tree, TFileSystem& fs, std::ostream& err) {
  // An error alone does not fail the root: one with an Error but three files listed passes, one
  // with an Error and nothing below it does not.
  const TNode& root = *tree.First();
  // A root whose listing broke off after some entries still stands for what it holds.
  if (root.Error == 0 || root.ChildCount > 0 || root.FileCount > 0) return true;
  err << "varnelok: cannot read '" << PrintableText(NodePath(root)) << "': " << fs.ErrorText(root.Error) << '\n';
  return false;
}

int RunLargest(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  if (!ScanForText(line, fs, tree, text, state, err)) return 2;
  const TNode& root = *tree.First();
  const size_t count = static_cast<size_t>(line.Largest);
  std::string row;
  // In the freed measure the figures come from the extent pass, which starts here; in the others
  // the scan has already left them in the tree.
  for (const TFileRef& ref : state.ShowType == ShowFreed ? LargestFreed(tree, fs, text, line, count, err)
                                                         : LargestBelow(root, count, tree.Measure())) {
    if (line.Tsv) {
      // Percent is the share of the root's size, so the rows need not add up to 100.
      row = std::to_string(state.ShowType == ShowPercent ? PercentOf(ref.Measured, root.Size) : ref.Measured) + '\t';
    } else {
      row = state.ShowType == ShowPercent ? PercentLabel(PercentOf(ref.Measured, root.Size)).Prefix
                                          : SizeLabel(ref.Measured, state.ShowType).Prefix;
    }
    row += PrintableText(RelativePath(root, ref));
    row += '\n';
    out << row;
  }
  out.flush();
  // ReportUnreadable stands first so that it runs and names the folders even when SourceFailed
  // alone would give status 1.
  return ReportUnreadable(tree, fs, err) > 0 || state.SourceFailed ? 1 : 0;
}

int RunPrint(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  // The order decides which mode wins when several are set. The history test has to come before
  // the plain comparison: "history:1w" is not empty either and would be taken for a file name.
  if (!line.Stats.empty()) return RunStats(line, fs, out, err);
  if (!line.ImportFile.empty()) return RunPrintImport(line, out, err);
  if (IsHistoryCompare(line.CompareFile)) return RunPrintCompareHistory(line, fs, out, err);
  if (!line.CompareFile.empty()) return RunPrintCompare(line, fs, out, err);
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  int64_t unreadable = -1;
  if (!ScanForText(line, fs, tree, text, state, err, &unreadable)) return 2;

  TIcuCollator collator;
  if (line.Tsv) {
    PrintTreeRows(tree, line.Depth, state.SortType, state.ShowType, collator, out);
  } else {
    out << PrintableText(text.Caption) << '\n';
    PrintTree(tree, line.Depth, state.SortType, collator, out);
    out << text.Status[0] << '\n' << text.Status[1] << '\n';
  }
  out.flush();
  // A count of 0 saves the visit of the tree, while -1, as after a remote scan, still makes it.
  return (unreadable != 0 && ReportUnreadable(tree, fs, err) > 0) || state.SourceFailed ? 1 : 0;
}

}  // namespace varnelok
