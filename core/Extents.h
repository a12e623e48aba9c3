#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace varnelok {

// Marks of an extent (TExtent::Flags).
enum : uint8_t {
  ExtentShared = 1,    // the file system says other files or snapshots use it too
  ExtentEncoded = 2,   // stored compressed: its bytes on disk are not its length
  ExtentNoPlace = 4,   // it has no place of its own on disk (inline in metadata, not yet written)
};

// One piece of a file's data on disk.
struct TExtent {
  uint64_t Physical = 0;   // where it starts on the device; meaningless with ExtentNoPlace
  uint64_t Length = 0;     // bytes of the file it holds
  uint64_t OnDisk = 0;     // bytes it takes when encoded; 0 when that is not known
  uint8_t Flags = 0;
  // How many references the file system counts to it, in every file and snapshot, where the
  // source knows (1: this one only); 0 where it knows only ExtentShared.
  uint32_t Uses = 0;
};

// What reading a file's extents gave.
enum class TExtentStatus : uint8_t {
  Read,      // Extents, Links and Allocated are the file's now
  Refused,   // the file system gives no extents (network, FUSE, tmpfs): Links and Allocated only
  Failed,    // the file could not be opened or measured: nothing is known
  Gone,      // no longer a regular file by that name
  Allocated, // not read: its allocated size is what it frees
};

struct TFileExtents {
  std::vector<TExtent> Extents;
  uint64_t Ino = 0;   // the file's inode as the walk saw it; 0 where not known
  uint32_t Links = 1;
  int64_t Allocated = 0;
};

// Where the extents of files come from. Called from several threads at once.
class TExtentSource {
 public:
  virtual ~TExtentSource() = default;
  // The extents of the regular file called name in the folder of handle (a handle of the
  // scan's TFileSystem), whose path below the scanned folder is folderPath. Holds at most
  // one descriptor of the file, and none once it returns.
  // out.Links and out.Allocated come in as the walk saw them; the source may update them.
  virtual TExtentStatus Extents(int handle, std::string_view folderPath, std::string_view name, TFileExtents& out,
                                int& err) = 0;
  // Says, before the calls of Extents for the files of the folder of handle, which inodes
  // (sorted, each once) they will ask for; the calls follow on the same thread, and the next
  // ExpectFolder there ends them. A source may read them all at once.
  virtual void ExpectFolder(int handle, const std::vector<uint64_t>& inodes) { (void)handle, (void)inodes; }
  // Whether files on the file system of the folder of handle can share extents or store
  // them compressed. Where they cannot, deleting a file with one name frees its allocated
  // size (which also counts the blocks that map its extents), and no extents are read.
  virtual bool SharesExtents(int handle) { (void)handle; return true; }
};

}  // namespace varnelok
