#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnelok {

// What a directory handle refers to.
struct TDirInfo {
  uint64_t Dev = 0;
  uint64_t Ino = 0;
  bool MountRoot = false;   // the folder is the root of a mounted file system
  bool Pseudo = false;      // ...of a kernel file system whose sizes are not disk space
  int64_t Size = 0;         // the folder's own st_size, allocated bytes and modification time
  int64_t Allocated = 0;
  int64_t Mtime = 0;
  uint32_t Uid = UINT32_MAX;   // owner and group; UINT32_MAX when not known
  uint32_t Gid = UINT32_MAX;
  uint32_t Mode = 0;           // st_mode; 0 when not known
};

enum class TEntryKind : uint8_t { Folder, File, Symlink, Other };

// What the listing tells of one entry. For folders only Kind is set.
struct TEntryStat {
  TEntryKind Kind = TEntryKind::Other;
  int64_t Size = 0;         // st_size
  int64_t Allocated = 0;    // st_blocks × 512
  int64_t Mtime = 0;        // seconds since the epoch
  uint64_t Dev = 0;         // device, where Links > 1
  uint64_t Ino = 0;         // inode; 0 where the file system gives none
  uint32_t Links = 1;
  uint32_t Uid = UINT32_MAX;   // owner and group; UINT32_MAX when not known
  uint32_t Gid = UINT32_MAX;
  uint32_t Mode = 0;           // st_mode; 0 when not known
  uint32_t MtimeNs = 0;     // the nanoseconds of Mtime; 0 where the file system has none
  bool Vanished = false;    // gone between the listing and its measurement: counts nothing
  int Error = 0;            // errno when it could not be measured for another reason
};

// Receives the entries of one listing, in listing order, "." and ".." included.
class TListSink {
 public:
  virtual ~TListSink() = default;
  // Whether the entry called name is to be measured; an entry that is not still reaches
  // Entry, with only its kind as the listing tells it. The default measures everything.
  virtual bool Wanted(std::string_view name) { (void)name; return true; }
  // name is valid only during the call.
  virtual void Entry(std::string_view name, const TEntryStat& stat) = 0;
};

// The disk-space figures of the file system that holds a path.
struct TDiskSpace {
  int64_t ClusterSize = 0;   // bytes per allocation unit
  int64_t FreeBytes = 0;     // bytes available to the user
};

// What an open file is at the moment of asking.
struct TFileState {
  bool Regular = false;
  int64_t Size = 0;
  int64_t MtimeNs = 0;      // modification time, nanoseconds since the epoch
  uint64_t Dev = 0;
  uint64_t Ino = 0;
};

// How a file opened for reading is about to be read: from start to end in many reads, a
// few blocks of it, or all of it in one read (a small file, which needs no read-ahead).
enum class TReadPattern : uint8_t { Whole, Blocks, Once };

// The file system as the scan sees it. Handles are small non-negative integers. Every
// method may be called from several threads at once.
class TFileSystem {
 public:
  virtual ~TFileSystem() = default;

  // Opens the directory at path. Returns a handle, or -1 with err set to an errno value.
  virtual int OpenRoot(const std::string& path, TDirInfo& info, int& err) = 0;
  // Opens the folder called name inside the folder of parent, following no link. When it
  // cannot be opened, info still tells what the folder itself is where it can be had
  // (Mode is then not 0).
  virtual int OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) = 0;
  // Opens the folder at path (names joined with "/", no "." or "..") below the folder of
  // ancestor, following no link on the way. The default opens one name after the other.
  virtual int OpenBelow(int ancestor, std::string_view path, TDirInfo& info, int& err);
  // Lists the folder of handle into sink. Returns false with err set when the listing
  // broke off; the entries delivered before that stand.
  virtual bool List(int handle, TListSink& sink, int& err) = 0;
  virtual void Close(int handle) = 0;
  // How many handles a scan may have open at once, in all. Each worker thread holds up to
  // two of its own; the rest keep folders open whose subfolders wait to be walked.
  virtual int HandleBudget() = 0;

  // The disk-space figures for path; false when they cannot be had.
  virtual bool QueryDiskSpace(const std::string& path, TDiskSpace& space) = 0;
  // A short text for an errno value, as the user reads it.
  virtual std::string ErrorText(int err) = 0;

  // Reading files. Opens the file at path (names joined with "/") below the folder of
  // ancestor for reading, following no link on the way or at its end, and tells what it
  // is; pattern says how it is about to be read.
  // Returns a handle that Close closes, or -1 with err set. The default reads nothing.
  virtual int OpenFile(int ancestor, std::string_view path, TReadPattern pattern, TFileState& state, int& err);
  // Reads up to bytes at offset of file into buffer. Returns the bytes read, 0 at the end,
  // or -1 with err set.
  virtual int64_t ReadFile(int file, int64_t offset, void* buffer, size_t bytes, int& err);
  // What file is now; false with err set when that cannot be had.
  virtual bool StateOf(int file, TFileState& state, int& err);

  // The target of the symbolic link at path, and whether it leads nowhere: the target,
  // followed, does not exist. False with err set when the link cannot be read. The default
  // reads nothing.
  virtual bool ReadLink(const std::string& path, std::string& target, bool& broken, int& err);
};

}  // namespace varnelok
