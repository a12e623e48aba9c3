#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/FolderTree.h"
#include "tui/TBrowser.h"

namespace varnelok {

namespace {

constexpr int SizeWidth = 10;   // "1023.9 MiB"
constexpr int BarWidth = 10;

std::string RightAligned(const std::string& text, int width) {
  // Padding counts bytes, which equal columns for the ASCII figures passed in. Text longer than
  // the width is returned whole, not cut.
  const int pad = width - static_cast<int>(text.size());
  return pad > 0 ? std::string(static_cast<size_t>(pad), ' ') + text : text;
}

std::string Percent(int64_t part, int64_t whole) {
  char text[16];
  // An empty whole gives 0.0 instead of a division by zero, and the clamp keeps the text at six
  // characters, from "  0.0%" to "100.0%".
  const double share = whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
  std::snprintf(text, sizeof text, "%5.1f%%", std::clamp(share, 0.0, 100.0));
  return text;
}

std::string TimeText(int64_t time) {
  // Zero or less stands for no known time. The blanks are as wide as "2024-01-31 09:05", so the
  // names after the column stay in line.
  if (time <= 0) return "                ";
  const auto t = static_cast<time_t>(time);
  tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// A change of size with its sign: "+1.2 MiB", "-300 B", "0 B".
std::string ChangeText(int64_t change) {
  if (change == 0) return "0 B";
  return (change > 0 ? "+" : "-") + HumanSize(change > 0 ? change : -change);
}

const char* OriginText(const TShownTree& shown) {
  switch (shown.Origin) {
    case TTreeOrigin::SavedScan: return "saved scan";
    case TTreeOrigin::Remote: return "remote";
    // Only a tree from the disk reaches the check below, so a saved or remote tree keeps its own
    // label even in the growth view.
    case TTreeOrigin::Disk: break;
  }
  return shown.Growth ? "growth" : "";
}

}  // namespace

std::string TBrowser::NameOnScreen(std::string_view name, int columns) const {
  return ScreenText(name, Screen.Utf8(), columns);
}

void TBrowser::Draw() {
  Screen.Clear();
  if (Help) {
    DrawHelp();
  } else {
    DrawHeader();
    DrawRows();
    // Drawn after the rows because it covers the lower ones.
    if (Info) DrawInfo();
    DrawFooter();
  }
  Screen.Show();
}

void TBrowser::DrawHeader() {
  Screen.Fill(0, 0, TLook::Header);
  std::string left = "Varnelok ~ ? for help";
  std::string right = OriginText(Shown);
  if (Shown.Tree.First()->Flags & NodeIncomplete) right += right.empty() ? "incomplete" : ", incomplete";
  Screen.Put(0, 1, left, TLook::Header);
  if (!right.empty()) {
    Screen.Put(0, std::max(0, Screen.Columns() - static_cast<int>(right.size()) - 1), right, TLook::Header);
  }
  std::string path = Finding || InStatistics ? ListTitle + " below " : std::string();
  path += NodePath(*Current);
  const std::string total = Shown.Growth ? ChangeText(Current->Change) : HumanSize(Current->Size);
  const std::string figures = " (" + total + ", " + GroupedCount(Current->Entries) + " items) ";
  // The 8 are the leading "--- ", the closing "---" and one spare column. On 80 columns with
  // figures of 24 characters, 48 are left for the path.
  const int room = Screen.Columns() - 8 - static_cast<int>(figures.size());
  Screen.Put(1, 0, "--- " + NameOnScreen(path, std::max(room, 4)) + figures + "---");
}

std::string TBrowser::RowFigures(const TRow& row) const {
  std::string text(1, row.Mark);
  text += ' ';
  text += RightAligned(Shown.Growth ? ChangeText(row.Size) : HumanSize(row.Size), SizeWidth);
  // A change has no share of a total, so the growth view passes 0, for which Percent gives 0.0%
  // and ShareBar an empty bar.
  const int64_t whole = Shown.Growth ? 0 : Current->Size;
  if (Graph == TGraph::Percent || Graph == TGraph::Both) text += ' ' + Percent(row.Size, whole);
  if (Graph == TGraph::Bar || Graph == TGraph::Both) {
    text += " [" + ShareBar(row.Size, whole, BarWidth, Screen.Utf8()) + ']';
  }
  // The statistics count files: their rows always show how many.
  if (Counts || InStatistics) {
    // A file has no item count and gets nine blanks instead, which keeps its name in line with the
    // folders' names.
    text += ' ' + RightAligned(row.Folder != nullptr || InStatistics ? GroupedCount(row.Items) : std::string(), 9);
  }
  if (Sort == TSortKey::Time) text += ' ' + TimeText(row.Mtime);
  return text + "  ";
}

void TBrowser::DrawRow(int line, const TRow& row, bool selected) {
  const std::string figures = RowFigures(row);
  // Measured in columns, not bytes: a full bar of ten block characters is 30 bytes long but ten
  // columns wide.
  const int used = ScreenWidth(figures, Screen.Utf8());
  const int room = Screen.Columns() - used - 1;
  std::string name = NameOnScreen(row.Name, std::max(room, 0));
  // A name never takes more columns than bytes, so when its bytes are fewer than room the slash is
  // sure to fit.
  if (row.Folder != nullptr && static_cast<int>(name.size()) < room) name += '/';
  if (selected) {
    Screen.Fill(line, 0, TLook::Selected);
    Screen.Put(line, 0, figures + name, TLook::Selected);
    return;
  }
  Screen.Put(line, 0, std::string(1, row.Mark), row.Mark == '!' || row.Mark == '.' ? TLook::Mark : TLook::Plain);
  // Column 0 was just drawn in the mark's own look; this relies on RowFigures putting the mark
  // first, as a single byte.
  Screen.Put(line, 1, figures.substr(1));
  Screen.Put(line, used, name, row.Folder != nullptr ? TLook::Folder : TLook::Plain);
}

void TBrowser::DrawRows() {
  const auto height = static_cast<size_t>(ListRows());
  if (Cursor < Top) Top = Cursor;
  // Scrolls just far enough to bring the cursor onto the last line: with 20 lines, Top 0 and
  // Cursor 25, Top becomes 6 and rows 6 to 25 are shown.
  if (Cursor >= Top + height) Top = Cursor - height + 1;
  if (Rows.empty()) {
    Screen.Put(2, 2, Finding ? "Nothing listed." : "Empty folder.", TLook::Dim);
    return;
  }
  for (size_t i = Top; i < Rows.size() && i < Top + height; ++i) {
    DrawRow(2 + static_cast<int>(i - Top), Rows[i], i == Cursor);
  }
}

void TBrowser::DrawFooter() {
  const int line = Screen.Rows() - 1;
  Screen.Fill(line, 0, TLook::Header);
  if (!Message.empty()) {
    Screen.Put(line, 1, NameOnScreen(Message, Screen.Columns() - 2), TLook::Header);
    return;
  }
  const TProgramState& state = Shown.State;
  std::string text = Shown.Tree.Measure() == ShowAllocated ? "Allocated: " : "Apparent: ";
  text += HumanSize(Shown.Tree.First()->Size);
  // A cluster size of 0 means the disk's figures are not known, so the free bytes are not shown as
  // a number.
  text += "  Free: " + (state.Disk.ClusterSize > 0 ? HumanSize(state.Disk.FreeBytes) : std::string("unknown"));
  text += "  Objects: " + GroupedCount(state.ObjectCount);
  Screen.Put(line, 1, text, TLook::Header);
}

std::vector<std::string> TBrowser::InfoLines(const TRow& row) const {
  std::vector<std::string> lines;
  const auto exact = [](int64_t n) { return HumanSize(n) + " (" + GroupedCount(n) + " bytes)"; };
  lines.push_back("Name:  " + NameOnScreen(OwnName(row), Screen.Columns() - 12));
  lines.push_back("Path:  " + NameOnScreen(RowPath(row), Screen.Columns() - 12));
  if (row.Folder != nullptr) {
    const TNode& node = *row.Folder;
    lines.push_back("Type:  folder" + std::string(node.Flags & NodeMountPoint ? ", root of a file system" : ""));
    lines.push_back((Shown.Tree.Measure() == ShowAllocated ? "Allocated: " : "Size:  ") + exact(node.Size));
    lines.push_back("Items: " + GroupedCount(node.Entries) + " below, " + GroupedCount(node.FileCount) + " files and " +
                    GroupedCount(node.ChildCount) + " folders in it");
    lines.push_back("Newest below: " + TimeText(node.Newest) + "   Own time: " + TimeText(node.Mtime));
    if (node.Error != 0) lines.push_back("Error: " + Shown.Fs->ErrorText(node.Error));
    if (node.Flags & NodeIncomplete) lines.push_back("Walk stopped: its figures are a lower bound");
    return lines;
  }
  // A row carries only the file's offset, so the table is walked again for its other fields. If
  // the offset is not met, the panel keeps just the name and path.
  TFileTableReader table = Holder()->FileTable();
  TFileEntry entry;
  size_t offset = 0;
  bool found = false;
  while (!found && table.Next(entry, &offset)) found = offset == row.Offset;
  if (!found) return lines;
  lines.push_back(std::string("Type:  ") + (entry.Kind == TFileKind::Regular ? "file" :
                                            entry.Kind == TFileKind::Symlink ? "symbolic link" : "other"));
  lines.push_back("Size:  " + exact(entry.Size) + "   Allocated: " + HumanSize(entry.Allocated));
  lines.push_back("Time:  " + TimeText(entry.Mtime) + "   Names: " + std::to_string(entry.Links));
  if (entry.Mode != 0) {
    char mode[16];
    // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky:
    // 0100644 is shown as 0644.
    std::snprintf(mode, sizeof mode, "%04o", entry.Mode & 07777);
    lines.push_back(std::string("Mode:  ") + mode + "   Owner: " + std::to_string(entry.Uid) + ":" +
                    std::to_string(entry.Gid));
  }
  return lines;
}

void TBrowser::DrawInfo() {
  const TRow* row = Selected();
  if (row == nullptr || InStatistics) return;
  const std::vector<std::string> lines = InfoLines(*row);
  const int height = static_cast<int>(lines.size()) + 2;
  // The height adds a title and a blank closing line. With 24 screen rows and 4 lines it is 6 and
  // top is 17: title on 17, text on 18 to 21, blank on 22, footer on 23. On a short screen top
  // stops at 2 and the text is cut above the footer.
  const int top = std::max(2, Screen.Rows() - 1 - height);
  Screen.Fill(top, 0, TLook::Header);
  Screen.Put(top, 1, "Information (i closes)", TLook::Header);
  for (int i = 0; i < static_cast<int>(lines.size()) && top + 1 + i < Screen.Rows() - 1; ++i) {
    Screen.Fill(top + 1 + i, 0, TLook::Plain);
    Screen.Put(top + 1 + i, 2, lines[static_cast<size_t>(i)]);
  }
  if (top + height - 1 < Screen.Rows() - 1) Screen.Fill(top + height - 1, 0, TLook::Plain);
}

void TBrowser::DrawHelp() {
  // The marks explained here must agree with what RowMark and FileMark return.
  static const char* const Lines[] = {
      "Up, k / Down, j    move              PgUp, PgDn, Home, End",
      "Right, Enter, l    open the folder   Left, Backspace, h   go up",
      "s  sort by size    n  by name        C  by item count     M  by time",
      "                   (the same key again turns the order round)",
      "a  apparent size or allocated bytes  c  show item counts",
      "g  percent, bar, both or none        i  information panel",
      "r  rescan the folder                 /  find by name below the folder",
      "m  lists below the folder: largest, newest, oldest, hard-linked, sparse files...",
      "d  move to the trash                 D  delete for good (asks twice)",
      "q  quit (among matches: back)        ?  this help",
      "",
      "Marks: ! unreadable  . error or stop below  < excluded  > other file system",
      "       ^ kernel file system  H several names  @ not a regular file  e empty",
      "",
      "Any key closes this help.",
  };
  Screen.Fill(0, 0, TLook::Header);
  Screen.Put(0, 1, "Varnelok ~ keys", TLook::Header);
  int line = 2;
  for (const char* text : Lines) Screen.Put(line++, 2, text);
}

}  // namespace varnelok
