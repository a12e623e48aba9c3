/*
 * Records scans of local folders, lists them, and compares a fresh scan with a recorded one. All
 * three modes turn the given directory into its HistoryDirectory form and open a THistoryStore
 * with it, so they meet at the same history. Recording runs its checks from cheap to costly:
 * address, folder, store, and only then the scan. Comparing resolves a time to a recorded scan's
 * file and hands over to the ordinary comparison with a saved file.
 */
#include "app/HistoryMode.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <ostream>

#include "core/History.h"
#include "core/TextReport.h"
#include "core/snapshot/SnapshotReader.h"
#include "platform/HistoryStore.h"
#include "platform/RemoteCommand.h"
#include "platform/System.h"
#include "app/PrintMode.h"
#include "app/SnapshotMode.h"

namespace varnelok {

namespace {

// IsHistoryCompare tests for this prefix and RunPrintCompareHistory cuts off the same number of
// characters, so both must use this constant.
constexpr std::string_view HistoryPrefix = "history:";

// The scan options of line as the command-line words that give them.
std::vector<std::string> OptionWords(const TCommandLine& line) {
  std::vector<std::string> words;
  if (line.HardLinksOnce) words.emplace_back("--hard-links=once");
  if (line.OneFileSystem) words.emplace_back("-x");
  for (const std::string& p : line.Excludes) words.push_back("--exclude=" + p);
  for (const std::string& f : line.ExcludeFiles) words.push_back("--exclude-from=" + f);
  return words;
}

void Problems(const std::vector<std::string>& problems, std::ostream& err) {
  for (const std::string& p : problems) err << "varnelok: " << PrintableText(p) << '\n';
}

// Histories are kept of folders of this machine only: true, with the reason on err, when
// directory is an address of another machine.
bool RefusedRemote(const std::string& directory, const char* what, std::ostream& err) {
  if (!IsRemoteAddress(directory)) return false;
  err << "varnelok: " << what << " the history of a folder of this machine, not of " << PrintableText(directory) << '\n';
  return true;
}

}  // namespace

int RunRecord(const TCommandLine& line, TFileSystem& fs, const std::string& keepSetting, std::ostream& err) {
  if (RefusedRemote(line.Directory, "--record keeps", err)) return 2;
  const std::string directory = HistoryDirectory(line.Directory);
  struct stat st;
  // stat succeeds on a plain file too, so a path that is not a folder gets ENOTDIR here to have a
  // reason to print.
  const int problem = stat(directory.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  if (problem != 0) {
    err << "varnelok: cannot record '" << PrintableText(line.Directory) << "': " << std::strerror(problem) << '\n';
    return 2;
  }
  std::optional<TKeepPolicy> keep = DefaultKeepPolicy();
  if (!line.Keep.empty()) {
    keep = ParseKeepPolicy(line.Keep);
  } else if (!keepSetting.empty()) {
    // A setting that cannot be parsed leaves keep empty, not at the default: scans are then kept
    // rather than thinned by a rule the user did not ask for.
    keep = ParseKeepPolicy(keepSetting);
    if (!keep) err << "varnelok: the setting [History] Keep=" << PrintableText(keepSetting) << " is not understood: nothing is thinned\n";
  }
  THistoryStore store(HistoryRoot(), directory);
  std::string error;
  // Known before the scan, so that a history that cannot be written costs no scan.
  if (!store.Prepare(error)) {
    err << "varnelok: " << PrintableText(error) << '\n';
    return 2;
  }
  // The scan is made in bytes whatever size the command line shows, so that the sizes in one
  // history can be subtracted from each other. The directory is the resolved one that the store
  // was opened with.
  TCommandLine bytes = line;
  bytes.ShowType = ShowBytes;
  bytes.Directory = directory;
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  if (!ScanForText(bytes, fs, tree, text, state, err)) return 2;
  // An unreadable root would be recorded as an empty folder, and every folder as gone.
  if (!RootWasRead(tree, fs, err)) return 2;
  const int64_t unreadable = ReportUnreadable(tree, fs, err);

  THistoryRecord record;
  record.Tree = &tree;
  record.Info = SnapshotInfoOf(tree, state, bytes, std::time(nullptr));
  record.Options = OptionWords(line);
  // Points into the local keep, as Tree points to the local tree, so both must outlive the call of
  // Record. Null means that nothing is thinned.
  record.Keep = keep ? &*keep : nullptr;
  record.UtcOffset = UtcOffsetAt(record.Info.Timestamp);
  record.Threads = std::min(AvailableCpus(), 8);
  std::vector<std::string> warnings;
  const bool recorded = store.Record(record, error, warnings);
  // Printed before the result is looked at, so that warnings are not lost when recording failed.
  Problems(warnings, err);
  if (!recorded) {
    err << "varnelok: " << PrintableText(error) << '\n';
    return 2;
  }
  return unreadable > 0 ? 1 : 0;
}

int RunHistory(const TCommandLine& line, std::ostream& out, std::ostream& err) {
  if (RefusedRemote(line.Directory, "--history lists", err)) return 2;
  const THistoryStore store(HistoryRoot(), HistoryDirectory(line.Directory));
  const THistoryRead read = store.Read();
  if (!read.Exists) {
    err << "varnelok: no scan of " << PrintableText(store.Directory()) << " is recorded (varnelok --record records one)\n";
    return 1;
  }
  if (line.Tsv) {
    const THistoryEntry* previous = nullptr;
    for (const THistoryEntry& e : read.Index.Entries) {
      out << e.Time << '\t' << e.Size << '\t' << e.Objects << '\t';
      // The last column is the change since the row before, and the first row leaves it empty:
      // sizes 100, 130 and 120 give nothing, 30 and -10.
      if (previous != nullptr) out << e.Size - previous->Size;
      out << '\n';
      previous = &e;
    }
  } else {
    out << HistoryListing(read.Index);
  }
  out.flush();
  Problems(read.Problems, err);
  // The entries that could be read are already printed by now; the status only tells how much of
  // the index was usable.
  if (read.State == TIndexState::Sound) return 0;
  return read.State == TIndexState::Damaged ? 1 : 2;
}

// substr stops at the end of a shorter text, so "" and "hist" are simply unequal. "history:" alone
// passes, as the time after it is looked at only in RunPrintCompareHistory.
bool IsHistoryCompare(std::string_view compare) { return compare.substr(0, HistoryPrefix.size()) == HistoryPrefix; }

int RunPrintCompareHistory(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  if (RefusedRemote(line.Directory, "--compare=history: compares with", err)) return 2;
  // Needs a CompareFile that IsHistoryCompare accepted, since substr throws when the text is
  // shorter than the prefix. "history:2w" leaves "2w".
  const std::string_view when = std::string_view(line.CompareFile).substr(HistoryPrefix.size());
  const std::optional<int64_t> target = HistoryTargetTime(when, std::time(nullptr));
  if (!target) {
    err << "varnelok: bad value in --compare=" << PrintableText(line.CompareFile)
        << " (Nd, Nw, Nm or Ny ago, or a date YYYY-MM-DD)\n";
    return 2;
  }
  const THistoryStore store(HistoryRoot(), HistoryDirectory(line.Directory));
  const THistoryRead read = store.Read();
  Problems(read.Problems, err);
  // Points into read.Index, so read must stay alive until ScanPath has used the entry.
  const THistoryEntry* entry = ScanAtOrBefore(read.Index, *target);
  if (entry == nullptr) {
    err << "varnelok: no scan of " << PrintableText(store.Directory()) << " is recorded at or before "
        << LocalMinute(*target);
    // Tells an empty history from one that merely starts after the time asked for, and names the
    // earliest scan that could be chosen.
    if (!read.Index.Entries.empty()) err << " (the oldest is from " << LocalMinute(read.Index.Entries.front().Time) << ")";
    err << '\n';
    return 2;
  }
  // From here on the recorded scan is an ordinary saved file: only CompareFile changes, and every
  // other option still applies.
  TCommandLine saved = line;
  saved.CompareFile = store.ScanPath(*entry);
  return RunPrintCompare(saved, fs, out, err);
}

}  // namespace varnelok
