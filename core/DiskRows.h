#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/FolderTree.h"

namespace varnelok {

// A file deleted but still held open by a process.
struct TOpenDeleted {
  int Pid = 0;
  std::string Program;
  uint64_t Ino = 0;
  int64_t Allocated = 0;
};

// What the system tells of the file system that holds the scanned folder.
struct TDiskFacts {
  uint64_t Dev = 0;          // of the scanned folder
  int64_t Used = 0;          // as df counts it: all blocks less the free ones
  int64_t Reserved = 0;      // free, but only for root: neither used nor available
  bool WholeFileSystem = false;   // the scanned folder is the file system's root
  std::vector<TOpenDeleted> OpenDeleted;   // on this file system, each file once
  int64_t Hidden = -1;       // what lies in the tree's mount point folders themselves; -1 when not known
};

// The rows that explain the used space of the file system of a scan: what the tree holds,
// what deleted files still open hold, how many folders could not be read, and the rest,
// the file system's own (journal, metadata, snapshots and, when the scan did not start at
// its root, everything outside the tree).
struct TDiskRows {
  int64_t Scanned = 0;        // allocated bytes of the files and folders of the tree on it, each file once
  int64_t OpenDeleted = 0;
  int64_t Hidden = -1;        // under mount points of the tree; -1 when not known
  int64_t Unreadable = 0;     // folders; their sizes are not known
  int64_t Own = 0;            // the rest of the used space; 0 when the rows above exceed it
  int64_t Used = 0;
  int64_t Reserved = 0;
};

// The folders of the tree below root, as paths relative to it, that are on the file system
// dev but have another file system (or a bind mount) over them: their own contents are
// hidden from the walk.
std::vector<std::string> MountPointsBelow(const TNode& root, uint64_t dev);

// The rows for the tree below root and facts about its file system.
TDiskRows ComputeDiskRows(const TNode& root, const TDiskFacts& facts);

}  // namespace varnelok
