#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/FolderTree.h"
#include "core/History.h"
#include "core/snapshot/Snapshot.h"

namespace varnelok {

// The folder that keeps every history: $XDG_STATE_HOME/varnelok/history, by default
// ~/.local/state/varnelok/history.
std::string HistoryRoot();

// The path that names directory's history: its real path, or, when it does not resolve,
// the path made absolute with ".", ".." and repeated '/' taken out.
std::string HistoryDirectory(const std::string& directory);

// The local time's offset from UTC at time, in seconds east.
int64_t UtcOffsetAt(int64_t time);

// An index as read, with what was wrong in it.
struct THistoryRead {
  bool Exists = false;   // the history folder has an index
  TIndexState State = TIndexState::Sound;
  bool OtherDirectory = false;   // the index names another directory: nothing read
  THistoryIndex Index;
  std::vector<std::string> Problems;   // each "PATH:LINE: what is wrong", or "PATH: why"
};

// What Record adds to a history.
struct THistoryRecord {
  const TFolderTree* Tree = nullptr;   // a scan in bytes; non-owning
  TSnapshotInfo Info;                  // written in the saved scan's head; Timestamp is the time
  std::vector<std::string> Options;    // the scan options as command-line words
  const TKeepPolicy* Keep = nullptr;   // thinning after the record; null keeps everything
  int64_t UtcOffset = 0;               // for the days of thinning
  int Threads = 1;                     // for formatting and packing the saved scan
};

// The history of one directory: a folder under the root named by HistoryFolderName, with
// an index file and one gzip'd saved scan per record.
class THistoryStore {
 public:
  // directory: as HistoryDirectory gives it.
  THistoryStore(std::string root, std::string directory);

  const std::string& Directory() const { return Dir; }
  const std::string& Folder() const { return FolderPath; }
  std::string IndexPath() const { return FolderPath + "/index"; }
  std::string ScanPath(const THistoryEntry& entry) const { return FolderPath + "/" + entry.File; }

  // Makes the history folder and checks that it can be written; false with error set (the
  // folder and the reason) when not.
  bool Prepare(std::string& error) const;

  // Reads the index. Takes no lock: a record replaces the index whole, so a reader sees it
  // before or after. An index of another directory (a clash of long names) is a problem.
  THistoryRead Read() const;

  // Adds the scan to the history, under a lock on the folder so that records of the same
  // directory take turns: the saved scan is written in full and renamed into place, then
  // the index is replaced by one that holds it; thinning then rewrites the index before it
  // removes any scan, as ThinAfterRecord says (what it spares is named in warnings). Saved
  // scans that a broken index lost are read and put back in it.
  // False with error set when the history cannot be written (then it is as it was) or is
  // refused (another version, another directory). warnings: what was wrong but did not stop it.
  bool Record(const THistoryRecord& record, std::string& error, std::vector<std::string>& warnings);

 private:
  // The index to write anew, mended: what Read gives and the saved scans it lost; false with
  // error set when the history is refused. What was wrong goes to warnings, the index's
  // path with it when it had to be rebuilt.
  bool ReadToMend(THistoryIndex& index, std::string& error, std::vector<std::string>& warnings) const;

  std::string Root, Dir, FolderPath;
};

}  // namespace varnelok
