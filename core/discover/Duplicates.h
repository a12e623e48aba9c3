#pragma once

#include <atomic>
#include <functional>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FileSystem.h"
#include "core/FolderTree.h"

namespace varnelok {

// Progress of a running search, readable from any thread at any moment.
struct TDuplicateProgress {
  std::atomic<int64_t> BytesToRead{0};   // grows once the search knows which files it reads whole
  std::atomic<int64_t> BytesRead{0};
  std::atomic<bool> Abort{false};        // set from any thread to stop the search soon
};

struct TDuplicateOptions {
  int64_t MinSize = 1;   // smaller files are never candidates; empty files never are
  int Threads = 1;       // readers at once
  TDuplicateProgress* Progress = nullptr;   // non-owning; may be null
};

// One name of a file in the store.
struct TDuplicateFile {
  const TNode* Folder = nullptr;
  uint32_t Offset = 0;   // of the entry in its folder's table
  int64_t Mtime = 0;     // as the scan found it
  // The entry's name, valid while the store lives.
  std::string_view Name() const;
};

// Files of equal content, each a different file (hard links are one file).
struct TDuplicateGroup {
  int64_t Size = 0;                    // of each of them
  // At least two, in byte order of their paths: a part of the result's Files.
  std::span<TDuplicateFile> Files;
  // The bytes that removing all but one would give back, saturating.
  int64_t Reclaimable() const;
};

// A candidate the search had to leave out.
struct TSkippedFile {
  TDuplicateFile File;
  int Error = 0;   // errno when it could not be read; 0 when it changed since the scan or while read
};

struct TDuplicateResult {
  // Largest Reclaimable first, then by the first path in byte order.
  std::vector<TDuplicateGroup> Groups;
  std::vector<TSkippedFile> Skipped;   // in byte order of their paths
  bool Aborted = false;
  int RootError = 0;    // errno when the tree's root could not be opened: nothing was read
  // The files of all groups, one group after another, which the groups' Files are parts of:
  // one block for all of them. A copy's groups are parts of the copy's.
  std::vector<TDuplicateFile> Files;

  TDuplicateResult() = default;
  TDuplicateResult(const TDuplicateResult& other);
  TDuplicateResult& operator=(const TDuplicateResult& other);
  TDuplicateResult(TDuplicateResult&&) noexcept = default;
  TDuplicateResult& operator=(TDuplicateResult&&) noexcept = default;
};

// Finds the regular files below top (a folder of a scanned tree) whose content another
// one there has, from the sizes in the store: only files whose size is shared are read,
// first their first and last blocks, then, where those agree, the bytes between them, so
// that each byte is read once. Each name of a file with several names counts as that file
// once, under its first path in byte order. Files are opened below the tree's root (its
// name is the path scanned), following no link. A file whose size or time differ from the
// scan's, or change while it is read or between its reads, or that cannot be read, is left
// out and listed in Skipped. Nothing is written.
TDuplicateResult FindDuplicates(TFileSystem& fs, const TNode& top, const TDuplicateOptions& options);

// The path of file below top, which holds it: "sub/folder/name".
std::string DuplicatePath(const TNode& top, const TDuplicateFile& file);

// Paths of many files below top, each folder's path made once.
class TDuplicatePaths {
 public:
  explicit TDuplicatePaths(const TNode& top) : Top(top) {}
  // As DuplicatePath; valid until the next call.
  const std::string& Of(const TDuplicateFile& file);
  // Whether the path of a sorts before that of b, byte by byte.
  bool Before(const TDuplicateFile& a, const TDuplicateFile& b);

 private:
  const TNode& Top;
  std::unordered_map<const TNode*, std::string> Folders;   // each with a "/" at its end, "" for Top
  std::string Path;

  // The path of folder below Top with a "/" at its end, "" for Top.
  const std::string& FolderOf(const TNode& folder);
};

// For top and every folder below it that holds one: the bytes below it in files that have
// an identical file elsewhere under top, the first of each group not counted.
std::unordered_map<const TNode*, int64_t> CopiesBelow(const TNode& top, const std::vector<TDuplicateGroup>& groups);

// A file to remove as a copy of another that stays.
struct TCopyToRemove {
  TDuplicateFile Kept;
  TDuplicateFile Copy;
  int64_t Size = 0;
};

// The copies that removing the checked files of groups (checked[g][f] for file f of group
// g) removes, each with the first file of its group that is not checked as the one kept.
// A group whose files are all checked gives none of them: its files go to refused, as
// removing them would leave no copy.
std::vector<TCopyToRemove> PlanRemoval(const std::vector<TDuplicateGroup>& groups,
                                       const std::vector<std::vector<bool>>& checked,
                                       std::vector<TDuplicateFile>& refused);

// The file of group to keep when all others go: the newest or the oldest by modification
// time, the first in path order among equals.
size_t NewestFile(const TDuplicateGroup& group);
size_t OldestFile(const TDuplicateGroup& group);

// Runs remove, which takes the files of removed out of the store, and keeps groups true to
// it: removed files leave their groups, the others are found again in their folders'
// tables (a removal moves the entries after it), and groups of fewer than two files go.
void RemoveFromGroups(std::vector<TDuplicateGroup>& groups, const std::vector<TDuplicateFile>& removed,
                      const std::function<void()>& remove);

// What a comparison of two files byte for byte found.
enum class TSameBytes : uint8_t {
  Same,          // both are as the scan found them and hold the same bytes
  Different,     // their bytes differ
  Changed,       // one of them is not as the scan found it, or changed while read
  Unreadable,    // one of them could not be opened or read (Error says why)
  SameFile,      // both names lead to one file: removing one loses the other's content
};

struct TByteCheck {
  TSameBytes Verdict = TSameBytes::Unreadable;
  int Error = 0;   // errno, for Unreadable
};

// Compares copy with kept, both of size bytes in the store, byte for byte, right now.
// Only Same lets a caller remove copy as a duplicate of kept.
TByteCheck CheckSameBytes(TFileSystem& fs, const TDuplicateFile& kept, const TDuplicateFile& copy, int64_t size,
                          const TDuplicateProgress* cancel = nullptr);

}  // namespace varnelok
