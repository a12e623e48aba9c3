#pragma once

#include "core/FolderTree.h"
#include "core/Scan.h"
#include "core/TreeBuilder.h"
#include "core/snapshot/Snapshot.h"

namespace varnelok {

// Reads a saved scan in ncdu's JSON export format (ncdu 1.9 to 2.x, gdu, our own) into
// tree, which must be empty, as a scan of the same folders would have built it: nodes in
// the file's order, every folder's table of files with asize as the size and dsize as the
// allocated bytes, hard-link identity, and the marks of skipped and unreadable entries.
// Totals and labels are left to ShowSnapshot. Names keep their bytes as written; escapes,
// surrogate pairs included, are decoded to UTF-8. Nesting of any depth is read without
// recursion.
//
// Returns false with error set when the text is damaged, truncated or not a saved scan,
// when the source fails, or when progress->Abort was set; tree then holds a part of the
// scan and is only fit to be cleared.
//
// end says where the text ends: at the end of the source (blanks may follow the scan, and
// nothing else), or, for a stream that may stay open after the scan, at the scan's closing
// bracket, after which the source is not read again (what was read with it must be blank).
enum class TScanEnd { SourceEnd, ClosingBracket };
bool ReadSnapshot(TByteSource& source, TFolderTree& tree, TSnapshotInfo& info, TReadError& error,
                  TReadProgress* progress = nullptr, TScanEnd end = TScanEnd::SourceEnd);

// The same, building through builder, whose tree must be empty.
bool ReadSnapshot(TByteSource& source, TTreeBuilder& builder, TSnapshotInfo& info, TReadError& error,
                  TReadProgress* progress = nullptr, TScanEnd end = TScanEnd::SourceEnd);

// Shows a tree that ReadSnapshot built in place of the one in tree (whose old contents end
// up in loaded), as a scan would have left it: the caption from the root's name, the
// totals and labels in state.ShowType (with a file of several names counted at one of
// them when hardLinksOnce, or when the saving scan did so), " - filtered" in the caption
// when its figures are not the whole, the stored free space in status panel 0 ("Free Space:" alone
// when the file has none), the object count in panel 1, and the root expanded through
// out. The stored disk figures, when there are any, become state's.
void ShowSnapshot(TFolderTree& tree, TScanOutput& out, TProgramState& state, TFolderTree& loaded,
                  const TSnapshotInfo& info, bool hardLinksOnce = false);

// ShowSnapshot in two steps, so that the long one can run off the window's thread: the
// totals, labels and object count of the tree that ReadSnapshot built, in showType; then
// showing it with them, which state.ShowType must still be.
struct TSnapshotFigures {
  int32_t ShowType = 0;
  bool HardLinksOnce = false;
  int64_t ObjectCount = 0;
};
TSnapshotFigures WorkOutSnapshot(TFolderTree& loaded, const TSnapshotInfo& info, int32_t showType, bool hardLinksOnce);
void ShowWorkedOutSnapshot(TFolderTree& tree, TScanOutput& out, TProgramState& state, TFolderTree& loaded,
                           const TSnapshotInfo& info, const TSnapshotFigures& figures);

// The object count a scan of the tree's folders would have reached: 1 for the root, and
// every entry of every listing, "." and ".." included.
int64_t CountObjects(const TFolderTree& tree);

}  // namespace varnelok
