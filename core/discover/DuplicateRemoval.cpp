/*
 * Plans which copies of duplicate files go, checks a copy against the file that stays, and brings
 * the groups up to date afterwards. PlanRemoval pairs each marked copy with an unmarked file of
 * its group, and CheckSameBytes compares such a pair on disk. RemoveFromGroups runs the caller's
 * change of the tree between two passes over the groups, since the files' offsets are good only
 * until that change.
 */
#include <algorithm>
#include <cstring>
#include <memory>

#include "core/discover/DuplicateParts.h"
#include "core/discover/Duplicates.h"

namespace varnelok {

std::unordered_map<const TNode*, int64_t> CopiesBelow(const TNode& top, const std::vector<TDuplicateGroup>& groups) {
  std::unordered_map<const TNode*, int64_t> copies;
  for (const TDuplicateGroup& group : groups) {
    // Starts at 1, as one file of each group is no surplus. With three files of 10 bytes, the
    // first two in folder a and the third in b, both directly below top, a and b get 10 each and
    // top gets 20.
    for (size_t i = 1; i < group.Files.size(); ++i) {
      for (const TNode* n = group.Files[i].Folder; n != nullptr; n = n->Parent) {
        int64_t& bytes = copies[n];
        bytes = AddSizes(bytes, group.Size);
        if (n == &top) break;
      }
    }
  }
  return copies;
}

// Marks go by position: checked[g][f] belongs to file f of group g. Files and groups beyond the
// end of the marks count as unmarked. Refused files are appended to what the caller's list already
// holds.
std::vector<TCopyToRemove> PlanRemoval(const std::vector<TDuplicateGroup>& groups,
                                       const std::vector<std::vector<bool>>& checked,
                                       std::vector<TDuplicateFile>& refused) {
  std::vector<TCopyToRemove> plan;
  for (size_t g = 0; g < groups.size() && g < checked.size(); ++g) {
    const std::span<const TDuplicateFile> files = groups[g].Files;
    const std::vector<bool>& marks = checked[g];
    // The first unmarked file is the one that stays. Marks of true, false, true give kept 1, and
    // files 0 and 2 are each planned against file 1.
    size_t kept = 0;
    while (kept < files.size() && kept < marks.size() && marks[kept]) ++kept;
    const bool any = std::find(marks.begin(), marks.end(), true) != marks.end();
    // Every file is marked, so no copy would be left: the whole group is refused and nothing of it
    // is planned.
    if (kept >= files.size()) {
      refused.insert(refused.end(), files.begin(), files.end());
      continue;
    }
    if (!any) continue;
    for (size_t f = 0; f < files.size() && f < marks.size(); ++f) {
      if (marks[f]) plan.push_back({files[kept], files[f], groups[g].Size});
    }
  }
  return plan;
}

// Of equal times the first file wins. The group must not be empty, since the result is then 0 all
// the same.
size_t NewestFile(const TDuplicateGroup& group) {
  size_t best = 0;
  for (size_t i = 1; i < group.Files.size(); ++i) {
    if (group.Files[i].Mtime > group.Files[best].Mtime) best = i;
  }
  return best;
}

size_t OldestFile(const TDuplicateGroup& group) {
  size_t best = 0;
  for (size_t i = 1; i < group.Files.size(); ++i) {
    if (group.Files[i].Mtime < group.Files[best].Mtime) best = i;
  }
  return best;
}

// The folders of the files that stay must outlive remove(), as their tables are read again after
// it. The groups' spans shrink in place, over storage that belongs to someone else.
void RemoveFromGroups(std::vector<TDuplicateGroup>& groups, const std::vector<TDuplicateFile>& removed,
                      const std::function<void()>& remove) {
  auto same = [](const TDuplicateFile& a, const TDuplicateFile& b) { return a.Folder == b.Folder && a.Offset == b.Offset; };
  // Names survive the change; offsets do not.
  std::vector<std::vector<std::string>> names(groups.size());
  for (size_t g = 0; g < groups.size(); ++g) {
    std::span<TDuplicateFile>& files = groups[g].Files;
    // Has to run before remove(), because files are matched by folder and old offset. The files
    // that stay move to the front in their old order.
    const auto left = std::remove_if(files.begin(), files.end(), [&](const TDuplicateFile& f) {
      return std::any_of(removed.begin(), removed.end(), [&](const TDuplicateFile& r) { return same(f, r); });
    });
    files = files.first(static_cast<size_t>(left - files.begin()));
    for (const TDuplicateFile& f : files) names[g].emplace_back(f.Name());
  }
  remove();
  for (size_t g = 0; g < groups.size(); ++g) {
    std::span<TDuplicateFile>& files = groups[g].Files;
    for (size_t i = 0; i < files.size(); ++i) {
      TFileTableReader table = files[i].Folder->FileTable();
      TFileEntry entry;
      size_t offset = 0;
      bool found = false;
      while (!found && table.Next(entry, &offset)) found = entry.Name == names[g][i];
      // UINT32_MAX marks a file whose name is no longer in its folder's table; it is dropped
      // below, once the names, which go by position, are no longer needed.
      files[i].Offset = found ? static_cast<uint32_t>(offset) : UINT32_MAX;
    }
    const auto found = std::remove_if(files.begin(), files.end(), [](const TDuplicateFile& f) { return f.Offset == UINT32_MAX; });
    files = files.first(static_cast<size_t>(found - files.begin()));
  }
  // A file left alone has no duplicate, so a group of three that lost two goes as well.
  groups.erase(std::remove_if(groups.begin(), groups.end(), [](const TDuplicateGroup& g) { return g.Files.size() < 2; }),
               groups.end());
}

namespace {

// One side of a byte comparison: the file open, and how it was when opened.
struct TCheckSide {
  // Stays below 0 until the file is open, which tells CheckSameBytes what it has to close.
  int Handle = -1;
  TFileState State;
};

// The store's entry of file, read from its table's start (inodes follow from the entries
// before).
TFileEntry StoredEntry(const TDuplicateFile& file) {
  TFileTableReader table = file.Folder->FileTable();
  TFileEntry entry;
  size_t offset = 0;
  // Stops with entry holding the file itself: for entries at 0, 40 and 95 and an Offset of 40, the
  // second call ends the loop.
  while (table.Next(entry, &offset) && offset < file.Offset) {
  }
  return entry;
}

// Whether state is the file the store has: the same inode where the store kept one (a
// file moved in from another name is another file), the same nanoseconds of its time
// where it kept them.
bool SameIdentity(const TFileState& state, const TFileEntry& stored) {
  // Rounding down keeps this from 0 to 999999999 for times before 1970 too: -1 ns is second -1 and
  // nanosecond 999999999.
  const int64_t nanos = state.MtimeNs - FloorSeconds(state.MtimeNs) * 1000000000;
  return (stored.Ino == 0 || state.Ino == stored.Ino) && (stored.MtimeNs == UnkeptNanos || nanos == stored.MtimeNs);
}

// Opens file for the comparison; Same when it is as the store has it.
TSameBytes OpenSide(TFileSystem& fs, int root, const TNode& rootNode, const TDuplicateFile& file, int64_t size,
                    TCheckSide& side, int& err) {
  side.Handle = fs.OpenFile(root, DuplicatePath(rootNode, file), TReadPattern::Whole, side.State, err);
  if (side.Handle < 0) return TSameBytes::Unreadable;
  // The scan's time is in whole seconds, so the disk's is rounded the same way. The stored entry,
  // which takes a read through the folder's table, is looked up last. The handle stays open even
  // on Changed; the caller closes it.
  const bool same = side.State.Regular && side.State.Size == size && FloorSeconds(side.State.MtimeNs) == file.Mtime &&
                    SameIdentity(side.State, StoredEntry(file));
  return same ? TSameBytes::Same : TSameBytes::Changed;
}

// Whether side is still as it was when opened.
bool Unchanged(TFileSystem& fs, const TCheckSide& side) {
  TFileState now;
  int err = 0;
  return fs.StateOf(side.Handle, now, err) && now.Size == side.State.Size && now.MtimeNs == side.State.MtimeNs;
}

TSameBytes CompareOpen(TFileSystem& fs, const TCheckSide& a, const TCheckSide& b, int64_t size,
                       const TDuplicateProgress* cancel, int& err) {
  // Two names of one file would match byte for byte without being two copies, so they get a
  // verdict of their own before anything is read.
  if (a.State.Dev == b.State.Dev && a.State.Ino == b.State.Ino) return TSameBytes::SameFile;
  // Each side gets 64 KiB of the buffer: a file of 150 KiB is compared in pieces of 64, 64 and 22.
  const size_t half = ReadBytes / 2;
  auto buffer = std::make_unique<char[]>(2 * half);
  for (int64_t at = 0; at < size;) {
    // A check that is called off must not end as Same, so it reports Changed.
    if (cancel != nullptr && cancel->Abort.load(std::memory_order_relaxed)) return TSameBytes::Changed;
    const size_t want = static_cast<size_t>(std::min<int64_t>(size - at, static_cast<int64_t>(half)));
    size_t got[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
      char* into = buffer.get() + static_cast<size_t>(side) * half;
      const int handle = side == 0 ? a.Handle : b.Handle;
      // A read may bring less than asked for; both halves must be full up to want before they are
      // compared.
      while (got[side] < want) {
        const int64_t n = fs.ReadFile(handle, at + static_cast<int64_t>(got[side]), into + got[side], want - got[side], err);
        if (n < 0) return TSameBytes::Unreadable;
        if (n == 0) return TSameBytes::Changed;   // shorter than it was
        got[side] += static_cast<size_t>(n);
      }
    }
    if (std::memcmp(buffer.get(), buffer.get() + half, want) != 0) return TSameBytes::Different;
    at += static_cast<int64_t>(want);
  }
  // Looked at after the last read, so that a file written to during the comparison does not pass
  // as Same. An empty file skips the loop and is judged by this alone.
  return Unchanged(fs, a) && Unchanged(fs, b) ? TSameBytes::Same : TSameBytes::Changed;
}

}  // namespace

// Both files are opened below the root of kept's tree, so copy must belong to the same tree. Each
// step runs only while the verdict is still Same, and the first other verdict is the answer.
TByteCheck CheckSameBytes(TFileSystem& fs, const TDuplicateFile& kept, const TDuplicateFile& copy, int64_t size,
                          const TDuplicateProgress* cancel) {
  TByteCheck check;
  const TNode& rootNode = TreeRoot(*kept.Folder);
  TDirInfo info;
  const int root = fs.OpenRoot(std::string(rootNode.NameView()), info, check.Error);
  if (root < 0) return check;
  TCheckSide sides[2];
  check.Verdict = OpenSide(fs, root, rootNode, kept, size, sides[0], check.Error);
  if (check.Verdict == TSameBytes::Same) check.Verdict = OpenSide(fs, root, rootNode, copy, size, sides[1], check.Error);
  if (check.Verdict == TSameBytes::Same) check.Verdict = CompareOpen(fs, sides[0], sides[1], size, cancel, check.Error);
  // Reached whatever the verdict, so a side that was opened is closed even when the other could
  // not be.
  for (const TCheckSide& side : sides) {
    if (side.Handle >= 0) fs.Close(side.Handle);
  }
  fs.Close(root);
  // The error code goes with Unreadable alone; one left over from a call on the way is cleared for
  // the other verdicts.
  if (check.Verdict != TSameBytes::Unreadable) check.Error = 0;
  return check;
}

}  // namespace varnelok
