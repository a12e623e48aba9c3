/*
 * Carries out the commands that change the shown tree or the disk: switching the measure,
 * rescanning the open folder, moving an entry to the trash, deleting it. Both removals take one
 * path: RowToActOn picks the row, Confirm asks, StillWhatWasSeen compares the disk with the tree,
 * then the disk is changed and RemoveFromTree follows in memory. In a list, Holder and OwnName go
 * by Cursor and not by the row, so Cursor must stay put until the action ends. Outcomes are
 * reported through Message, which the footer shows.
 */
#include <algorithm>

#include "core/LargestFiles.h"
#include "core/TreeEdit.h"
#include "platform/DeleteTree.h"
#include "platform/Trash.h"
#include "tui/ScanScreen.h"
#include "tui/TBrowser.h"

namespace varnelok {

namespace {

TSeenEntry SeenFolder(const TNode& node) {
  TSeenEntry seen;
  seen.Folder = true;
  seen.Dev = node.Dev;
  seen.Ino = node.Ino;
  return seen;
}

// A file with one link is given its folder's device and inode 0; with Links 2 or more both numbers
// come from the entry itself.
TSeenEntry SeenFile(const TNode& folder, const TFileEntry& entry) {
  TSeenEntry seen;
  seen.Dev = entry.Links > 1 ? entry.Dev : folder.Dev;
  seen.Ino = entry.Links > 1 ? entry.Ino : 0;
  seen.Kind = entry.Kind;
  seen.Size = entry.Size;
  seen.Mtime = entry.Mtime;
  return seen;
}

// Walks the table from its start until the reader reports the wanted offset, the value RowsOf
// stored in the row. On false, entry holds whatever was read last and must not be used.
bool EntryAt(const TNode& folder, size_t offset, TFileEntry& entry) {
  TFileTableReader table = folder.FileTable();
  size_t at = 0;
  while (table.Next(entry, &at)) {
    if (at == offset) return true;
  }
  return false;
}

}  // namespace

// Null means the list has no holder at the cursor. RowToActOn stops on that before RowPath or
// RemoveFromTree would dereference it.
TNode* TBrowser::Holder() const {
  return Finding ? (Cursor < FoundHolders.size() ? FoundHolders[Cursor] : nullptr) : Current;
}

std::string_view TBrowser::OwnName(const TRow& row) const {
  return Finding && Cursor < FoundNames.size() ? FoundNames[Cursor] : row.Name;
}

std::string TBrowser::RowPath(const TRow& row) const {
  if (row.Folder != nullptr) return NodePath(*row.Folder);
  std::string path = NodePath(*Holder());
  // A root path already ends in a slash: "/" and "etc" must give "/etc", while "/usr" needs one
  // added.
  if (path.empty() || path.back() != '/') path += '/';
  return path.append(OwnName(row));
}

bool TBrowser::Confirm(const std::string& question) {
  const int line = Screen.Rows() - 1;
  Screen.Fill(line, 0, TLook::Selected);
  Screen.Put(line, 1, question + " [y/N]", TLook::Selected);
  Screen.Show();
  int key = Screen.ReadKey(-1);
  while (key == TScreen::KeyResize) {
    Draw();
    Screen.Fill(line, 0, TLook::Selected);
    Screen.Put(Screen.Rows() - 1, 1, question + " [y/N]", TLook::Selected);
    Screen.Show();
    key = Screen.ReadKey(-1);
  }
  return key == 'y' || key == 'Y';
}

bool TBrowser::AskText(const std::string& prompt, std::string& text) {
  text.clear();
  for (;;) {
    const int line = Screen.Rows() - 1;
    Screen.Fill(line, 0, TLook::Selected);
    // Three columns are kept back: the left margin, the underscore that marks the cursor, and a
    // spare. On 80 columns a prompt of 30 leaves 47 for the text.
    Screen.Put(line, 1, prompt + NameOnScreen(text, Screen.Columns() - 3 - static_cast<int>(prompt.size())) + "_",
               TLook::Selected);
    Screen.Show();
    const int key = Screen.ReadKey(-1);
    if (key == 27) return false;
    // Enter on an empty text counts as giving up, so a caller that gets true has at least one byte
    // to work with.
    if (key == '\r' || key == '\n' || key == TKeys::Enter) return !text.empty();
    if (key == TKeys::Backspace || key == 0x7f || key == 0x08) {
      // Takes off a whole UTF-8 sequence.
      while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xc0) == 0x80) text.pop_back();
      if (!text.empty()) text.pop_back();
    } else if (key >= 0x20 && key < 0x100 && key != 0x7f) {
      text += static_cast<char>(key);
    } else if (key == TScreen::KeyResize) {
      Draw();
    }
  }
}

void TBrowser::SwitchMeasure() {
  if (Shown.Growth) {
    Message = "The growth view keeps the measure it was compared in";
    return;
  }
  const int32_t measure = Shown.Tree.Measure() == ShowAllocated ? ShowBytes : ShowAllocated;
  // Totals are worked out from the root, not from the open folder, so that going up later meets
  // figures in the same measure. The hard-link pass comes after, on the new totals.
  ComputeTotals(*Shown.Tree.First(), measure);
  Shown.Tree.SetMeasure(measure);
  Shown.State.ShowType = measure;
  if (Shown.Filter.HardLinksOnce) CountHardLinksOnce(Shown.Tree, measure);
  Rebuild();
  Message = measure == ShowAllocated ? "Showing allocated bytes (disk usage)" : "Showing apparent sizes";
}

void TBrowser::Rescan() {
  if (!Shown.OnDisk() || Shown.Growth) {
    Message = Shown.Growth ? "The growth view is not rescanned" : "Not this machine's disk: nothing to rescan";
    return;
  }
  TCountingFileSystem watched(*Shown.Fs, Shown.Tree.Measure() == ShowAllocated);
  TScanProgress progress;
  TScanOptions options = Shown.Options;
  options.Progress = &progress;
  TScanEnv env{Shown.Tree, watched, Shown.Text, Shown.State};
  TFreshFolder fresh;
  const bool stopped = ScanWithProgress(Screen, NodePath(*Current), watched, progress,
                                        [&] { fresh = ScanFolderAgain(env, *Current, options); });
  if (stopped || fresh.Aborted) {
    Message = "Rescan stopped: the folder keeps its earlier figures";
    return;
  }
  TScanEnv treeEnv{Shown.Tree, *Shown.Fs, Shown.Text, Shown.State};
  if (fresh.Gone && Current->Parent != nullptr) {
    // The parent is read first because Current is the node being removed. The root has no parent,
    // so it goes on to PutInPlace even when it is gone.
    TNode* parent = Current->Parent;
    RemoveFolder(treeEnv, *Current, Shown.Filter);
    Open(parent);
    Message = "The folder is gone";
    return;
  }
  PutInPlace(treeEnv, *Current, fresh, Shown.Filter);
  Rebuild();
}

// Called after the questions and right before the disk is touched, since an entry may be replaced
// while the user is still deciding.
bool TBrowser::StillWhatWasSeen(const TRow& row, const std::string& path) {
  TSeenEntry seen;
  if (row.Folder != nullptr) {
    seen = SeenFolder(*row.Folder);
  } else {
    TFileEntry entry;
    if (!EntryAt(*Holder(), row.Offset, entry)) return false;
    seen = SeenFile(*Holder(), entry);
  }
  const std::optional<std::string> replaced = ReplacedSince(path, seen);
  if (!replaced) return true;
  Message = "Not what the scan saw (" + *replaced + " is there now): nothing done; r rescans the folder";
  return false;
}

bool TBrowser::RemoveFromTree(const TRow& row) {
  TScanEnv env{Shown.Tree, *Shown.Fs, Shown.Text, Shown.State};
  if (row.Folder != nullptr) {
    RemoveFolder(env, *row.Folder, Shown.Filter);
  } else if (!RemoveFile(env, *Holder(), row.Offset, Shown.Filter)) {
    return false;
  }
  // The offsets of a list's other files in the same folder may have moved: it is made again.
  if (Finding) {
    // Handing the list its own title and query runs the same search again over the changed tree.
    ShowList(ListTitle, ListQuery, Cursor);
  } else {
    Rebuild();
  }
  return true;
}

const TRow* TBrowser::RowToActOn(const char* nothing) {
  const TRow* selected = Selected();
  if (selected == nullptr || Holder() == nullptr) return nullptr;
  if (!Shown.OnDisk()) {
    Message = std::string("Not this machine's disk: ") + nothing;
    return nullptr;
  }
  if (Shown.Growth) {
    Message = "The growth view shows changes: m 9 goes back to the sizes to act on entries";
    return nullptr;
  }
  return selected;
}

void TBrowser::Trash() {
  const TRow* selected = RowToActOn("nothing can be moved to the trash here");
  if (selected == nullptr) return;
  // RemoveFromTree fills Rows anew, which would leave the pointer dangling, so the row is copied.
  // The texts are likewise made before the entry goes.
  const TRow row = *selected;
  const std::string path = RowPath(row);
  const std::string what = "'" + NameOnScreen(row.Name, 40) + "' (" + HumanSize(row.Size) + ")";
  if (!Confirm("Move " + what + " to the trash?")) return;
  if (!StillWhatWasSeen(row, path)) return;
  if (std::optional<std::string> problem = MoveToTrash(path)) {
    Message = "Not moved to the trash: " + *problem;
    return;
  }
  RemoveFromTree(row);
  Message = "Moved " + what + " to the trash";
}

void TBrowser::Delete() {
  const TRow* selected = RowToActOn("nothing can be deleted here");
  if (selected == nullptr) return;
  const TRow row = *selected;
  const std::string path = RowPath(row);
  const std::string what = "'" + NameOnScreen(row.Name, 40) + "' (" + HumanSize(row.Size) + ")";
  if (!Confirm("Delete " + what + " for good, not to the trash?")) return;
  if (!Confirm("Really delete " + what + "? It cannot be undone.")) return;
  if (!StillWhatWasSeen(row, path)) return;
  const std::optional<std::string> problem = DeleteForGood(path);
  if (problem) {
    // Part of a folder may be gone: the folder that holds it is read again.
    if (row.Folder != nullptr) {
      Rescan();
      // Set after Rescan, which may write a Message of its own.
      Message = "Stopped: " + *problem;
      return;
    }
    Message = "Not deleted: " + *problem;
    return;
  }
  RemoveFromTree(row);
  Message = "Deleted " + what;
}

}  // namespace varnelok
