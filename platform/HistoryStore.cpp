/*
 * Keeps the saved scans of one directory in a folder of their own, with an index that lists them.
 * Record does its work under a lock: it reads and mends the index, writes the new scan, thins the
 * list, replaces the index and only then deletes the scans dropped from it. In that order a break
 * between the steps leaves at most scans that no index lists, which the next Record finds and
 * lists again. Read takes no lock and relies on the index being replaced as a whole.
 */
#include "platform/HistoryStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include "core/snapshot/SnapshotReader.h"
#include "core/snapshot/SnapshotWriter.h"
#include "platform/GzipSink.h"
#include "platform/OutputFile.h"
#include "platform/SnapshotFile.h"
#include "platform/UserFolders.h"

namespace varnelok {

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// Fast packing: a scan's text shrinks about ten times at level 1 already.
constexpr int HistoryGzipLevel = 1;

// Writes what it is given to a TOutputFile.
class TFileSink : public TByteSink {
 public:
  // Only refers to file, which must outlive the sink and keeps the errno that Record asks for
  // after a failed write.
  explicit TFileSink(TOutputFile& file) : File(file) {}
  bool Write(const char* data, size_t size) override { return File.Write(data, size); }

 private:
  TOutputFile& File;
};

// Holds an exclusive lock on a file while it lives.
class TFolderLock {
 public:
  // 0 once locked, or the errno of the failure.
  int Take(const std::string& path) {
    Fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (Fd < 0) return errno;
    while (flock(Fd, LOCK_EX) != 0) {
      if (errno != EINTR) return errno;
    }
    return 0;
  }
  ~TFolderLock() {
    // Closing the descriptor releases the lock, as does the end of the process. The lock file
    // itself stays: were it removed, two processes could each lock a different file of the same
    // name.
    if (Fd >= 0) close(Fd);
  }

 private:
  int Fd = -1;
};

// The text of a file; false with err set when it cannot be read.
bool ReadText(const std::string& path, std::string& text, int& err) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      err = errno;
      close(fd);
      return false;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return true;
}

// Writes text to path in full or not at all; 0 or the errno of the failure.
int WriteWhole(const std::string& path, const std::string& text) {
  TOutputFile file;
  if (!file.Open(path, 0600, true) || !file.Write(text.data(), text.size()) || !file.Commit()) return file.Errno();
  return 0;
}

// What a temporary file of TOutputFile in the history folder is called.
bool IsLeftover(const std::string& name) {
  // A leftover is a dot, the final name, a '-' and six more characters: ".index-a1B2c3" has 13, so
  // the '-' is at 6 and the base is the 5 characters "index". The size check comes first because
  // the positions are counted from the end.
  if (name.size() < 8 || name[0] != '.' || name[name.size() - 7] != '-') return false;
  const std::string base = name.substr(1, name.size() - 8);
  return base == "index" || IsHistoryScanName(base);
}

// The names of the folder's entries.
std::vector<std::string> FolderNames(const std::string& folder) {
  // The names are gathered before any is acted on, since Recover removes files from the same
  // folder. A folder that cannot be opened counts as empty.
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

// Puts saved scans that the index does not list back into it, from their own heads.
void Recover(const std::string& folder, THistoryIndex& index, std::vector<std::string>& warnings) {
  std::set<std::string> listed;
  for (const THistoryEntry& e : index.Entries) listed.insert(e.File);
  for (const std::string& name : FolderNames(folder)) {
    const std::string path = folder + "/" + name;
    if (IsLeftover(name)) {
      unlink(path.c_str());   // the lock is ours: no record is writing it
      continue;
    }
    if (!IsHistoryScanName(name) || listed.count(name) > 0) continue;
    TFolderTree tree;
    TSnapshotInfo info;
    std::string message;
    if (!ReadSnapshotFile(path, tree, info, message)) {
      warnings.push_back(message + " (left as it is)");
      continue;
    }
    THistoryEntry entry;
    entry.Time = info.Timestamp;
    entry.File = name;
    ComputeTotals(*tree.First(), ShowBytes);
    if (info.HardLinksOnce) {
      CountHardLinksOnce(tree, ShowBytes);
      // The one option put back here; any others the scan was recorded with are not restored.
      entry.Options.push_back("--hard-links=once");
    }
    // Read only after the passes above, so that it is the total with hard links counted as the
    // scan counted them.
    entry.Size = tree.First()->Size;
    entry.Objects = CountObjects(tree);
    index.Entries.push_back(std::move(entry));
    warnings.push_back(path + ": put back in the index");
  }
  // Scans put back were appended, so the order by time is made anew; with equal times those
  // already listed stay first.
  std::stable_sort(index.Entries.begin(), index.Entries.end(),
                   [](const THistoryEntry& a, const THistoryEntry& b) { return a.Time < b.Time; });
}

// "." and ".." taken out of an absolute path, and repeated or trailing '/'.
std::string Lexical(const std::string& path) {
  // Works on the text alone and follows no symbolic link: "/a/./b//../c/" gives "/a/c". A ".." at
  // the root is dropped, and a path with no parts left gives "/".
  std::vector<std::string> parts;
  std::istringstream in(path);
  for (std::string part; std::getline(in, part, '/');) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

}  // namespace

std::string HistoryRoot() { return UserFolder("XDG_STATE_HOME", ".local/state") + "/varnelok/history"; }

std::string HistoryDirectory(const std::string& directory) {
  char resolved[PATH_MAX];
  // With links resolved, different paths to one folder lead to the same history. A folder that no
  // longer exists cannot be resolved, so its path is only tidied as text, which still lets its
  // history be looked up.
  if (realpath(directory.c_str(), resolved) != nullptr) return resolved;
  if (!directory.empty() && directory.front() == '/') return Lexical(directory);
  char here[PATH_MAX];
  if (getcwd(here, sizeof here) == nullptr) return Lexical("/" + directory);
  return Lexical(std::string(here) + "/" + directory);
}

int64_t UtcOffsetAt(int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  // Seconds east of UTC with daylight saving as it was at that time: 7200 for two hours ahead.
  return local.tm_gmtoff;
}

// FolderPath is built from the members, as the parameters are already moved from; Root and Dir
// must therefore be declared before it in the class.
THistoryStore::THistoryStore(std::string root, std::string directory)
    : Root(std::move(root)), Dir(std::move(directory)), FolderPath(Root + "/" + HistoryFolderName(Dir)) {}

THistoryRead THistoryStore::Read() const {
  THistoryRead read;
  const std::string path = IndexPath();
  std::string text;
  int err = 0;
  if (!ReadText(path, text, err)) {
    // A missing index is no problem, just a history not begun. Any other failure is reported as an
    // index that exists but is not one, which ReadToMend then rebuilds.
    if (err != ENOENT) {
      read.Exists = true;
      read.State = TIndexState::NotAnIndex;
      read.Problems.push_back(path + ": " + ErrnoText(err));
    }
    return read;
  }
  read.Exists = true;
  std::vector<TIndexProblem> problems;
  int64_t version = 0;
  read.State = ParseHistoryIndex(text, read.Index, problems, version);
  for (const TIndexProblem& p : problems) read.Problems.push_back(path + ":" + std::to_string(p.Line) + ": " + p.Text);
  // An index that names another directory is emptied here and marked with OtherDirectory, which
  // tells it apart from a damaged one: ReadToMend rebuilds a damaged index but refuses this one.
  // An index that names no directory passes.
  if (read.State != TIndexState::OtherVersion && read.State != TIndexState::NotAnIndex && !read.Index.Directory.empty() &&
      read.Index.Directory != Dir) {
    read.Problems.push_back(path + ": the history of " + read.Index.Directory + ", not of " + Dir);
    read.State = TIndexState::NotAnIndex;
    read.OtherDirectory = true;
    read.Index = {};
  }
  return read;
}

bool THistoryStore::Prepare(std::string& error) const {
  int err = MakeFolders(FolderPath);
  // The folder may have been there before with other permissions; making files in it needs both
  // write and search permission.
  if (err == 0 && access(FolderPath.c_str(), W_OK | X_OK) != 0) err = errno;
  if (err == 0) return true;
  error = "cannot write the history folder " + FolderPath + ": " + ErrnoText(err);
  return false;
}

bool THistoryStore::ReadToMend(THistoryIndex& index, std::string& error, std::vector<std::string>& warnings) const {
  THistoryRead read = Read();
  // An index of another version is refused rather than mended, because Record would write over it
  // with what little was read.
  if (read.State == TIndexState::OtherVersion) {
    error = read.Problems.front() + "; nothing recorded";
    return false;
  }
  if (read.OtherDirectory) {
    error = read.Problems.back() + "; nothing recorded";
    return false;
  }
  warnings.insert(warnings.end(), read.Problems.begin(), read.Problems.end());
  index = std::move(read.Index);
  // A new or damaged index may name no directory, and Read checks this name the next time.
  index.Directory = Dir;
  const size_t listed = index.Entries.size();
  Recover(FolderPath, index, warnings);
  const size_t putBack = index.Entries.size() - listed;
  // A missing index alone is no damage; scans put back show that there was a history before. With
  // 5 entries read and 2 files not listed, the warning says 5 read and 2 put back.
  if (read.State != TIndexState::Sound || (!read.Exists && putBack > 0)) {
    warnings.push_back(IndexPath() + ": " + (read.Exists ? "damaged" : "missing") + ", so rebuilt: " +
                       std::to_string(listed) + " scans read from it, " + std::to_string(putBack) +
                       " put back from their own files");
  }
  return true;
}

bool THistoryStore::Record(const THistoryRecord& record, std::string& error, std::vector<std::string>& warnings) {
  if (!Prepare(error)) return false;
  // Held until Record returns. Without it two records at once could read the same index, and the
  // later write would lose the other's entry. Prepare has to come first, since the lock file lies
  // in the folder it makes.
  TFolderLock lock;
  if (const int err = lock.Take(FolderPath + "/lock"); err != 0) {
    error = "cannot lock the history " + FolderPath + ": " + ErrnoText(err);
    return false;
  }
  THistoryIndex index;
  if (!ReadToMend(index, error, warnings)) return false;

  THistoryEntry entry;
  entry.Time = record.Info.Timestamp;
  entry.Size = record.Tree->First()->Size;
  entry.Objects = record.Info.ObjectCount >= 0 ? record.Info.ObjectCount : CountObjects(*record.Tree);
  entry.Options = record.Options;
  std::set<std::string> taken;
  for (const THistoryEntry& e : index.Entries) taken.insert(e.File);
  struct stat st;
  // Scans of the same time get different names by n. A name must be free both in the index, which
  // may list a file that is gone, and on disk, where lstat also sees a link that leads nowhere.
  for (int n = 0;; ++n) {
    entry.File = HistoryScanName(entry.Time, n);
    if (taken.count(entry.File) == 0 && lstat(ScanPath(entry).c_str(), &st) != 0) break;
  }

  const std::string scanPath = ScanPath(entry);
  TOutputFile file;
  bool written = file.Open(scanPath, 0600, true);
  if (written) {
    TFileSink fileSink(file);
    TGzipSink gzip(fileSink, HistoryGzipLevel, record.Threads);
    // Finish comes before Commit because the last blocks reach the file only there; a failure at
    // any step skips Commit.
    written = WriteSnapshot(*record.Tree, record.Info, gzip, record.Threads) && gzip.Finish() && file.Commit();
  }
  if (!written) {
    // If the file itself met no error, the packing is taken to have run out of memory.
    error = "cannot write " + scanPath + ": " + ErrnoText(file.Errno() != 0 ? file.Errno() : ENOMEM);
    return false;
  }

  index.Entries.push_back(entry);
  std::vector<std::string> gone;
  if (record.Keep != nullptr) {
    // The new entry has to be the last one here, as its position is passed on; that is why the
    // sort by time waits until after the thinning. Without Keep nothing is thinned.
    const THistoryThinning thinning = ThinAfterRecord(index.Entries, index.Entries.size() - 1, *record.Keep, record.UtcOffset);
    for (const THistoryNote& note : thinning.Notes) warnings.push_back(FolderPath + "/" + note.File + ": " + note.Text);
    THistoryIndex kept{index.Directory, {}};
    for (size_t i = 0; i < index.Entries.size(); ++i) {
      if (thinning.Keep[i]) kept.Entries.push_back(std::move(index.Entries[i]));
      else gone.push_back(ScanPath(index.Entries[i]));
    }
    index = std::move(kept);
  }
  std::stable_sort(index.Entries.begin(), index.Entries.end(),
                   [](const THistoryEntry& a, const THistoryEntry& b) { return a.Time < b.Time; });
  // On failure the old index still stands, so the new scan is removed; otherwise the next Record
  // would put it back although this one reported an error.
  if (const int err = WriteWhole(IndexPath(), FormatHistoryIndex(index)); err != 0) {
    unlink(scanPath.c_str());
    error = "cannot write " + IndexPath() + ": " + ErrnoText(err);
    return false;
  }
  // Only scans the new index no longer lists go; one left by a failure here is put back
  // by the next record, and thinned again.
  for (const std::string& path : gone) {
    // The record is already complete in the index, so a file that will not go is only a warning,
    // and one already gone is as wanted.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) warnings.push_back("cannot remove " + path + ": " + ErrnoText(errno));
  }
  return true;
}

}  // namespace varnelok
