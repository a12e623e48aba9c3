#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/FileSystem.h"

namespace varnelok {

struct TNode;

// Where a saved scan's bytes come from: a file, standard input, a decompressor. Read from
// one thread at a time.
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // Reads up to size bytes into buffer. Returns how many were read, 0 at the end, or -1
  // when reading failed; ErrorText then says why.
  virtual ptrdiff_t Read(char* buffer, size_t size) = 0;
  virtual std::string ErrorText() const = 0;
};

// Where a saved scan's bytes go.
class TByteSink {
 public:
  virtual ~TByteSink() = default;
  // Writes all size bytes; false when that failed (the sink knows why).
  virtual bool Write(const char* data, size_t size) = 0;
};

// What a saved scan's head tells besides the tree.
struct TSnapshotInfo {
  std::string ProgName;        // the program that wrote it: "varnelok", "ncdu", "gdu", ...
  std::string ProgVer;
  int64_t MinorVersion = 0;    // of the file format, whose major version is always 1
  int64_t Timestamp = 0;       // when it was written, seconds since the epoch
  bool HasTimestamp = false;
  bool HasDisk = false;        // our own keys: the disk-space figures at scan time
  TDiskSpace Disk;
  int64_t ObjectCount = -1;    // our own key: the scan's object count; -1 when absent
  bool HardLinksOnce = false;  // our own key: the scan counted files with several names once
  bool Filtered = false;       // our own key: the scan left something out or counted it once
  bool HasScanOptions = false; // our own key: which scan options (ScanOptionsText) made it
  std::string ScanOptions;
  std::string RootName;        // writing only: the root's name to write, when not its own
  // Our own key: folders carry "freed", what deleting them would free; written from the
  // totals of a tree in that measure (ShowFreed). Read back from the head's "freed":true.
  bool HasFreed = false;
  // Writing: the figures counted compressed extents at their length ("freed_at_most").
  bool FreedAtMost = false;
  // Reading, when HasFreed: the "freed" of every folder that has one, sorted by node.
  std::vector<std::pair<TNode*, int64_t>> FreedFigures;
};

// Why a saved scan could not be read, and where: 1-based line, and byte within that line,
// of the decompressed text.
struct TReadError {
  int64_t Line = 1;
  int64_t Byte = 1;
  std::string Text;
};

// Progress of a running import, readable from any thread.
struct TReadProgress {
  std::atomic<int64_t> Bytes{0};     // bytes of text read so far
  std::atomic<int64_t> Entries{0};   // files and folders read so far
  std::atomic<bool> Abort{false};    // set from any thread to stop the import soon
};

// The format version we write and the names of our own head keys.
constexpr int64_t SnapshotMinorVersion = 2;

}  // namespace varnelok
