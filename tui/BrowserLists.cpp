/*
 * Fills the browser with rows gathered from the whole subtree below the open folder: found names,
 * the lists of the menu, and statistics. Each list is a query handed to ShowList, which runs it,
 * keeps it for later and builds Rows next to FoundPaths, FoundHolders and FoundNames; all four
 * share one index, so none may be reordered alone. Statistics keep StatRows and StatNames in step
 * with Rows the same way, and opening one of those rows leads to another ShowList. Finding and
 * InStatistics tell the drawing and action code which kind of rows is on screen.
 */
#include <algorithm>
#include <ctime>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "core/discover/Discover.h"
#include "core/discover/Duplicates.h"
#include "core/snapshot/Growth.h"
#include "core/FileTypes.h"
#include "core/snapshot/Snapshot.h"
#include "platform/SnapshotFile.h"
#include "core/discover/FindNames.h"
#include "tui/TBrowser.h"

namespace varnelok {

namespace {

// The matches a search keeps; beyond them the list says how many there were.
constexpr size_t FoundLimit = 10000;

// A folder as a row of a list.
TFileRef FolderRef(const TNode& node) {
  TFileRef ref;
  // A set Node marks the reference as a folder; ShowList takes its holder from the node's parent
  // and its item count from the node.
  ref.Folder = node.Parent;
  ref.Node = const_cast<TNode*>(&node);
  ref.Measured = node.Size;
  ref.Entry.Name = node.NameView();
  ref.Entry.Mtime = node.Newest;
  return ref;
}

// One choice of the m menu: its key, its title, and whether it reads the disk.
struct TMenuList {
  char Key;
  const char* Title;
  bool ReadsDisk;
};

// ReadsDisk only adds a remark to the menu line. The switch in Menu checks OnDisk by itself, and
// its cases must match these keys.
constexpr TMenuList MenuLists[] = {
    {'1', "largest files", false},
    {'2', "newest files", false},
    {'3', "oldest files", false},
    {'4', "files with several names", false},
    {'5', "sparse files", false},
    {'6', "folders with the most entries", false},
    {'7', "broken symbolic links", true},
    {'8', "duplicate files (reads them)", true},
    {'9', "growth since a saved scan (asks for its file), or back from it", false},
    {'0', "statistics: files by type, year and owner", false},
};

// The files of every group of identical files below top, most space to get back first, a
// group's files together; empty when the user stopped the search with q or Esc.
std::vector<TFileRef> DuplicatesBelow(TScreen& screen, TFileSystem& fs, const TNode& top, int32_t measure) {
  TDuplicateProgress progress;
  TDuplicateOptions options;
  options.Threads = 4;
  options.Progress = &progress;
  std::atomic<bool> done{false};
  TDuplicateResult result;
  // The search runs on its own thread so that this one can keep drawing and reading keys. It works
  // on locals of this function by reference, so the function must not return before the join.
  std::thread search([&] {
    result = FindDuplicates(fs, top, options);
    done = true;
  });
  while (!done.load()) {
    screen.Clear();
    screen.Put(2, 2, "Comparing files: " + HumanSize(progress.BytesRead.load()) + " of " +
                         HumanSize(progress.BytesToRead.load()) + " read. q or Esc stops.");
    screen.Show();
    // The limit on the wait lets the figures be drawn anew while no key is pressed. After an abort
    // the loop goes on until the search itself has ended.
    const int key = screen.ReadKey(100);
    if (key == 'q' || key == 27) progress.Abort = true;
  }
  search.join();
  std::vector<TFileRef> refs;
  // Read only after the join, when the search thread can no longer write to result.
  if (result.Aborted) return refs;
  for (const TDuplicateGroup& group : result.Groups) {
    for (const TDuplicateFile& file : group.Files) {
      TFileRef ref;
      ref.Folder = file.Folder;
      ref.Offset = file.Offset;
      TFileTableReader table = file.Folder->FileTable();
      size_t at = 0;
      // Stops with the wanted file in ref.Entry, which MeasuredSize and later the row's mark and
      // time are taken from.
      while (table.Next(ref.Entry, &at) && at != file.Offset) {}
      ref.Measured = MeasuredSize(ref.Entry, measure);
      refs.push_back(ref);
    }
  }
  return refs;
}

}  // namespace

void TBrowser::ShowList(const std::string& title, const std::function<std::vector<TFileRef>()>& query, size_t cursor) {
  ListTitle = title;
  ListQuery = query;
  // After a removal, title and query are the members themselves. Assigning them to themselves
  // changes nothing, and the query runs before the old list is cleared.
  std::vector<TFileRef> refs = query();
  FoundPaths.clear();
  FoundHolders.clear();
  FoundNames.clear();
  FoundPaths.reserve(refs.size());
  for (const TFileRef& ref : refs) {
    // Paths are relative to Current, so a query has to search below the folder that is open.
    FoundPaths.push_back(RelativePath(*Current, ref));
    // For a folder this is its parent, for a file the folder it lies in: in both cases the node
    // whose contents include the entry.
    FoundHolders.push_back(ref.Node != nullptr ? ref.Node->Parent : const_cast<TNode*>(ref.Folder));
    FoundNames.push_back(ref.Node != nullptr ? ref.Node->NameView() : ref.Entry.Name);
  }
  Rows.clear();
  for (size_t i = 0; i < refs.size(); ++i) {
    const TFileRef& ref = refs[i];
    const char mark = ref.Node != nullptr ? RowMark(*ref.Node) : FileMark(ref.Entry);
    Rows.push_back({FoundPaths[i], ref.Node, ref.Offset, ref.Measured, ref.Node != nullptr ? ref.Node->Entries : 0,
                    ref.Entry.Mtime, mark});
  }
  Finding = true;
  InStatistics = false;
  Top = 0;
  // When the last of ten rows was removed, cursor 9 becomes 8, the new last row.
  Cursor = Rows.empty() ? 0 : std::min(cursor, Rows.size() - 1);
}

void TBrowser::Find() {
  std::string text;
  if (!AskText("Find names below this folder: ", text)) return;
  // The list is made again after an entry of it went, long after this returns.
  auto count = std::make_shared<size_t>(0);
  const TNode* top = Current;
  const int32_t measure = Shown.Tree.Measure();
  ShowList("matches of '" + text + "'", [top, text, measure, count] {
    TNameSearch search(*top, text, FoundLimit, measure);
    // Step works in portions and returns true once the search is finished.
    while (!search.Step(1 << 20)) {}
    *count = search.Count();
    std::vector<TFileRef> matches = search.TakeMatches();
    // Largest first; matches of equal size keep the order in which the search met them.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const TFileRef& a, const TFileRef& b) { return a.Measured > b.Measured; });
    return matches;
  });
  // The count goes on past the limit: with 12,500 matches the list has 10,000 rows and the message
  // gives both numbers.
  if (*count > Rows.size()) {
    Message = GroupedCount(static_cast<int64_t>(*count)) + " matches, the first " +
              GroupedCount(static_cast<int64_t>(FoundLimit)) + " listed";
  }
}

void TBrowser::Menu() {
  Screen.Clear();
  Screen.Fill(0, 0, TLook::Header);
  Screen.Put(0, 1, "Varnelok ~ lists below " + NameOnScreen(NodePath(*Current), Screen.Columns() - 30), TLook::Header);
  int line = 2;
  for (const TMenuList& list : MenuLists) {
    std::string text = std::string(1, list.Key) + "  " + list.Title;
    if (list.ReadsDisk && !Shown.OnDisk()) text += " (this machine's disk only)";
    Screen.Put(line++, 2, text);
  }
  Screen.Put(line + 1, 2, "In a list Enter opens an entry's folder, d and D act on it, i tells", TLook::Dim);
  Screen.Put(line + 2, 2, "about it and q goes back. Any other key closes this menu.", TLook::Dim);
  Screen.Show();
  const int key = Screen.ReadKey(-1);
  // The queries below outlive this call, since ListQuery runs them again after a removal.
  // Capturing top by reference binds the node itself, not this local name, and measure is copied.
  const TNode& top = *Current;
  const int32_t measure = Shown.Tree.Measure();
  TFileSystem* fs = Shown.Fs;
  switch (key) {
    case '1': ShowList("largest files", [&top, measure] { return LargestBelow(top, DiscoverRows, measure); }); break;
    case '2': ShowList("newest files", [&top, measure] { return NewestBelow(top, DiscoverRows, measure); }); break;
    case '3': ShowList("oldest files", [&top, measure] { return OldestBelow(top, DiscoverRows, measure); }); break;
    case '4':
      ShowList("files with several names", [&top, measure] { return HardLinkedBelow(top, DiscoverRows, measure); });
      break;
    case '5': ShowList("sparse files", [&top, measure] { return SparseBelow(top, DiscoverRows, measure); }); break;
    case '6':
      ShowList("folders with the most entries", [&top] {
        std::vector<TFileRef> refs;
        for (const TNode* node : FoldersWithMostEntries(top, DiscoverRows)) {
          // The open folder would otherwise be listed inside itself, and when it is the root it
          // has no parent to serve as holder.
          if (node != &top) refs.push_back(FolderRef(*node));
        }
        return refs;
      });
      break;
    case '7':
      if (!Shown.OnDisk()) {
        Message = "Not this machine's disk: its links cannot be followed here";
        break;
      }
      ShowList("broken symbolic links", [&top, measure, fs] {
        std::vector<TFileRef> refs;
        for (const TBrokenLink& link : BrokenLinksBelow(*fs, top, DiscoverRows, measure)) refs.push_back(link.File);
        return refs;
      });
      break;
    case '8':
      if (!Shown.OnDisk()) {
        Message = "Not this machine's disk: its files cannot be compared here";
        break;
      }
      // Removing an entry from this list runs the query again, and with it the whole comparison.
      ShowList("duplicate files", [this, &top, measure, fs] { return DuplicatesBelow(Screen, *fs, top, measure); });
      break;
    case '9': SwitchGrowth(); break;
    case '0': ShowStatistics(); break;
    default: break;
  }
}

void TBrowser::SwitchGrowth() {
  if (Shown.Growth) {
    LeaveGrowth(Shown.Tree);
    Shown.Growth = false;
    Open(Shown.Tree.First());
    Message = "Sizes again, not their change";
    return;
  }
  std::string file;
  if (!AskText("Saved scan to compare with: ", file)) return;
  TFolderTree saved;
  TSnapshotInfo info;
  std::string problem;
  // Reading into a local tree means a failed read leaves the shown one as it was.
  if (!ReadSnapshotFile(file, saved, info, problem)) {
    Message = problem;
    return;
  }
  // The saved tree is counted by the same rule and measure as the shown one, or the change would
  // include the difference between the two ways of counting.
  if (Shown.Filter.HardLinksOnce) {
    ComputeTotals(*saved.First(), Shown.Tree.Measure());
    CountHardLinksOnce(saved, Shown.Tree.Measure());
  }
  ShowGrowth(Shown.Tree, saved);
  Shown.Growth = true;
  Open(Shown.Tree.First());
  const std::string since = GrowthSuffix(info.Timestamp);
  // Cuts the 15 characters of " - Growth since" and keeps the rest with its leading space.
  // GrowthSuffix must begin with that text.
  Message = "The change of each folder since" + since.substr(std::string_view(" - Growth since").size());
}

void TBrowser::ShowStatistics() {
  const TStatistics stats = ComputeStatistics(*Current, Shown.Tree.Measure(), std::time(nullptr));
  StatRows.clear();
  StatNames.clear();
  std::vector<TStatCount> counts;
  // The single place that appends to the three vectors, so that one index fits them all.
  const auto add = [&](TStatRow row, std::string name, const TStatCount& count) {
    StatRows.push_back(std::move(row));
    StatNames.push_back(std::move(name));
    counts.push_back(count);
  };
  for (const TTypeStat& type : stats.Types) {
    TStatRow row;
    row.Table = TStatRow::Types;
    row.Category = type.Category;
    add(row, std::string("type ") + CategoryInfo(type.Category).Name, type.Count);
  }
  for (const TPeriodStat& year : stats.Years) {
    TStatRow row;
    row.Table = TStatRow::Years;
    row.Year = year.Year;
    add(row, "year " + std::to_string(year.Year), year.Count);
  }
  for (const TOwnerStat& user : stats.Users) {
    TStatRow row;
    row.Table = TStatRow::Users;
    row.Id = user.Id;
    add(row, "user " + (user.Id == UnknownId ? std::string("unknown") : std::to_string(user.Id)), user.Count);
  }
  Rows.clear();
  // Rows are made once StatNames is complete, when its strings no longer move as the vector grows.
  for (size_t i = 0; i < StatRows.size(); ++i) {
    Rows.push_back({StatNames[i], nullptr, 0, counts[i].Bytes, counts[i].Files, 0, ' '});
  }
  Finding = false;
  InStatistics = true;
  ListTitle = "statistics (" + GroupedCount(stats.All.Files) + " files; Enter lists them)";
  Cursor = Top = 0;
}

void TBrowser::OpenStatRow() {
  if (Cursor >= StatRows.size()) return;
  const TNode& top = *Current;
  // Copied into the query, because StatRows is filled anew the next time statistics are shown.
  const TStatRow row = StatRows[Cursor];
  const int32_t measure = Shown.Tree.Measure();
  ShowList("files of " + StatNames[Cursor],
           [&top, row, measure] { return FilesOfStatRow(top, row, measure, DiscoverRows); });
}

void TBrowser::OpenFound() {
  if (Cursor >= FoundHolders.size()) return;
  TNode* holder = FoundHolders[Cursor];
  // A copy of the name, so that it does not depend on the list, which Open leaves behind.
  const std::string name(FoundNames[Cursor]);
  Open(holder, name);
}

}  // namespace varnelok
