#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileSystem.h"
#include "core/FolderTree.h"
#include "core/Threads.h"

namespace varnelok {

// Where a scan writes what the user sees besides the tree: the window, or a text printer.
class TScanOutput {
 public:
  virtual ~TScanOutput() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetStatusText(int panel, const std::string& text) = 0;
  // The tree is about to be emptied: a view must let go of its nodes now.
  virtual void TreeClearing() {}
  // The tree has just been emptied; a window repaints it now.
  virtual void TreeCleared() {}
  // The scan has finished the tree; a window expands the root, which sorts its children.
  virtual void ExpandRoot(TNode& root) { (void)root; }
  // While a long scan runs, on its thread: subfolders of top whose walks have ended, to
  // show as the tree grows, in order. Of top, which the walk still writes, only the name
  // may be read.
  virtual void ShowFinished(const TNode& top, const std::vector<TNode*>& folders) {
    (void)top;
    (void)folders;
  }
};

// The program-wide values that scans read and write. They live as long as the program.
struct TProgramState {
  int32_t ShowType = ShowBytes;
  int32_t SortType = SortByName;
  int64_t ClusterSize = 0;
  TDiskSpace Disk;   // the last successful disk-space query; zeros before the first
  int64_t ObjectCount = 0;   // of the tree shown, as status panel 1 gives it
  bool Filtered = false;     // the tree shown was scanned with a filter on
  bool SourceFailed = false; // the program that sent the tree (over ssh) failed after sending it whole
};

// The caption suffix that marks figures made with a filter on.
constexpr const char* FilteredSuffix = " - filtered";
// The caption suffix of a tree whose scan was stopped before its end.
constexpr const char* IncompleteSuffix = " - incomplete";

// The window caption for the tree shown: ScanCaption, and FilteredSuffix when filtered.
std::string TreeCaption(const std::string& directory, const TProgramState& state);

// Progress of a running scan, readable from any thread at any moment.
struct TScanProgress {
  std::atomic<int64_t> ObjectCount{0};
  std::atomic<bool> Abort{false};   // set from any thread to stop the walk soon
  std::atomic<int64_t> Unreadable{0};   // folders the walk has marked with an error
};

// Decides which entries a scan leaves out. Called from several threads at once.
class TExcluder {
 public:
  virtual ~TExcluder() = default;
  // Whether the entry called name, at path relative to the scanned folder ("a/b/name"),
  // is left out. path is only made when NeedsPath() says so; otherwise it is empty.
  virtual bool Excluded(std::string_view name, std::string_view path) const = 0;
  virtual bool NeedsPath() const = 0;
};

// What a scan leaves out or counts once. With any of it on, the figures are not the whole.
struct TScanFilter {
  bool HardLinksOnce = false;       // a file with several names counts at one of them
  bool OneFileSystem = false;       // folders on other file systems are not walked
  const TExcluder* Exclude = nullptr;   // non-owning; null: nothing is left out
  bool Active() const { return HardLinksOnce || OneFileSystem || Exclude != nullptr; }
};

class TFinishedFolders;

struct TScanOptions {
  // Worker threads; 0: DefaultThreads(Cpus) to start with, and more while they wait on the
  // file system (see ScanFolder).
  int Threads = 0;
  int Cpus = 0;                     // the CPUs the process may use; 0: its affinity mask's
  // A folder whose listing, or the measurement of one of its entries, has not come back
  // after this long is given up: it keeps what was read and says "not answering"
  // (ETIMEDOUT). 0: calls are waited for as long as they take.
  int64_t TimeoutMs = 30000;
  // The nanoseconds a thread (by its id) has run and waited to run, so that the walk tells
  // workers waiting on the file system from workers waiting for a CPU on a busy machine.
  // Null: the process's CPU time is all the walk goes by.
  std::function<bool(int tid, int64_t& run, int64_t& wait)> ThreadTimes;
  TScanFilter Filter;
  TScanProgress* Progress = nullptr;
  // Called on the scanning thread while the workers walk; it must return once done()
  // is true. The window uses it to keep painting; by default the thread just waits.
  std::function<void(const std::function<bool()>& done)> Wait;
  // Where the walk hands each subfolder of the scanned folder once its walk has ended, for
  // a view of the tree as it grows; null: nowhere.
  TFinishedFolders* Finished = nullptr;
};

struct TScanResult {
  int64_t ObjectCount = 0;
  bool Aborted = false;
  bool OutOfMemory = false;   // the walk stopped for want of memory: the tree is not whole
  int64_t Unreadable = 0;     // folders marked with an error; 0: ReportUnreadable has nothing to say
};

// Everything a scan touches.
struct TScanEnv {
  TFolderTree& Tree;
  TFileSystem& Fs;
  TScanOutput& Out;
  TProgramState& State;
};

// Rebuilds the whole tree for path in the current display mode: sets the caption and the
// status texts, empties the tree, walks the directory and labels every folder. path is
// also the text shown in the caption and as the root's name.
TScanResult ScanDirectory(TScanEnv& env, const std::string& path, const TScanOptions& options = {});

// Walks the folder at scanPath below root, whose name it does not change, and gives root
// and every folder below it their record and label prefix. Returns root's total.
int64_t ScanFolder(TScanEnv& env, const std::string& scanPath, TNode& root, const TScanOptions& options,
                   TScanProgress& progress);

// A name of a file with several names, as the store holds it.
struct THardLink {
  TNode* Folder = nullptr;
  size_t Offset = 0;         // of the entry in its folder's table
  uint64_t Dev = 0;
  uint64_t Ino = 0;
};

// Counts each file of links at one of its names only: the one whose path sorts first in
// byte order, so the choice depends neither on the threads nor on the order shown. The
// other names are marked FileUncounted and taken off the totals of their folders and of
// every folder above, in measure; touched folders are labelled for showType. links must be
// all the names in the tree of each file they hold, none of them marked yet.
void CountLinksOnce(std::vector<THardLink>& links, int32_t measure, int32_t showType);

// Counts every file with several names in the tree once, as CountLinksOnce, after the tree
// has changed (a folder rescanned or removed): earlier marks are undone first.
void CountHardLinksOnce(TFolderTree& tree, int32_t showType);

// After a walk below root that stopped before its end: every folder whose walk did not
// finish is marked NodeIncomplete, given the totals of what was walked below it, and
// labelled for showType.
void FinishStoppedWalk(TNode& root, int32_t showType);

// Relabels node and every node below it with its share of its parent in percent.
void PercentLabels(TNode& node);

// The percentage of a part of a whole, as the percent view shows it: part / (whole + 0.001)
// × 100 in extended precision, rounded to the nearest integer, halves to even.
int64_t PercentOf(int64_t part, int64_t whole);
int64_t RoundHalfEven(long double value);

}  // namespace varnelok
