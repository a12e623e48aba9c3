#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace varnelok {

// What a non-folder entry is.
enum class TFileKind : uint8_t { Regular = 0, Symlink = 1, Other = 2 };

// Marks of a non-folder entry.
enum : uint8_t {
  FileUncounted = 1,   // a further name of a hard-linked file that counts at another name
  FileExcluded = 2,    // left out by an exclude pattern: not measured, counts nothing
  FileUnmeasured = 4,  // listed, but its sizes could not be read (not a vanished file)
};

// A user or group id that is not known (a saved scan without them).
constexpr uint32_t UnknownId = UINT32_MAX;
// The nanoseconds of a time that were not kept.
constexpr uint32_t UnkeptNanos = UINT32_MAX;
// A modification time that is not known (a saved scan without them): below every time a
// table keeps.
constexpr int64_t UnknownTime = -(int64_t{1} << 59);

// One non-folder entry of a folder, as the walk found it.
struct TFileEntry {
  std::string_view Name;   // the name's bytes, valid while the table lives
  int64_t Size = 0;        // st_size
  int64_t Allocated = 0;   // bytes on disk: st_blocks × 512
  int64_t Mtime = 0;       // modification time, seconds since the epoch
  uint64_t Dev = 0;        // device, kept only when Links > 1 (else the folder's)
  uint64_t Ino = 0;        // inode; 0 where the source gave none
  uint32_t Links = 1;      // number of names of the file (st_nlink), 1 when not kept
  TFileKind Kind = TFileKind::Regular;
  uint8_t Marks = 0;       // File* marks
  uint32_t Uid = UnknownId;
  uint32_t Gid = UnknownId;
  uint32_t Mode = 0;       // st_mode, type and permission bits; 0 when not known
  uint32_t MtimeNs = UnkeptNanos;   // the nanoseconds of Mtime, where they were kept
};

// A folder's non-folder entries, packed into bytes: per entry a head byte (kind, marks, which
// fields follow), the name's length and bytes, then variable-length numbers (size, allocated
// bytes unless they are none or the size rounded up to 4 KiB blocks, the change of time from
// the entry before with three bits that say whether its mode, its owner and group, or its
// identity (inode and nanoseconds) follow, those that do, and link identity for files with
// several names). The inode is stored as its change from the entry before, the nanoseconds
// only where they differ from the entry before's. A typical file takes 10 to 30 bytes with its name. Times,
// owners, modes and inodes follow from the entries before: a reader that starts at an
// entry's offset inside a table reads its names, sizes, links and marks right, not those.
//
// Building one: Append each entry, then copy Bytes() to where the table is to live.
class TFileTableWriter {
 public:
  void Clear() { Data.clear(), Count = 0, LastMtime = 0, LastIno = 0, LastNanos = UnkeptNanos, LastUid = LastGid = UnknownId, LastMode = 0; }
  // Appends one entry. Names longer than 255 bytes are cut to 255 (Linux names never are).
  // Returns the offset of the entry's head byte, for SetMarks later.
  size_t Append(const TFileEntry& entry);
  std::basic_string_view<uint8_t> Bytes() const { return {Data.data(), Data.size()}; }
  uint32_t Size() const { return Count; }

 private:
  std::vector<uint8_t> Data;
  uint32_t Count = 0;
  int64_t LastMtime = 0;
  uint64_t LastIno = 0;
  uint32_t LastNanos = UnkeptNanos;
  uint32_t LastUid = UnknownId, LastGid = UnknownId, LastMode = 0;
};

// Reads a packed table from the start. Cheap to copy; holds no memory of its own.
class TFileTableReader {
 public:
  TFileTableReader() = default;
  TFileTableReader(const uint8_t* data, size_t bytes) : Begin(data), At(data), End(data + bytes) {}
  // The next entry into entry; false at the end. offset, when given, receives the entry's
  // offset from the table's start.
  bool Next(TFileEntry& entry, size_t* offset = nullptr);

 private:
  const uint8_t* Begin = nullptr;
  const uint8_t* At = nullptr;
  const uint8_t* End = nullptr;
  int64_t LastMtime = 0;
  uint64_t LastIno = 0;
  uint32_t LastNanos = UnkeptNanos;
  uint32_t LastUid = UnknownId, LastGid = UnknownId, LastMode = 0;
};

// Sets or clears marks of the entry at offset in a table that is not shared with a reader
// running at the same time.
void SetFileMarks(uint8_t* table, size_t offset, uint8_t marks);

}  // namespace varnelok
