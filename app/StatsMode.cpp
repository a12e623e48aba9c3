/*
 * Prints statistics of a folder tree as tables and, for the word "disk", an account of the file
 * system's used space. RunStats fills the tree from a scan or a saved one, computes the figures
 * once and shares out the asked words: "disk" goes to PrintDisk, the others through
 * PrintStatistics to PrintTable. There a TTable lives for one branch, and its aligned rows come
 * out only when it is destroyed, so its scope decides where they land in the output.
 */
#include "app/StatsMode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "app/PrintMode.h"
#include "app/SnapshotMode.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/snapshot/SnapshotReader.h"
#include "core/DiskRows.h"
#include "platform/DiskFacts.h"
#include "platform/OwnerNames.h"
#include "platform/SnapshotFile.h"

namespace varnelok {

namespace {

// One table of --stats: its rows are kept until the end, so that its columns line up, or
// printed as tab-separated rows under the table's word for --format=tsv.
class TTable {
 public:
  // The title is written at once, the aligned rows by the destructor. Both references are used
  // until then, so the stream and the statistics have to outlive the table.
  TTable(std::ostream& out, const TStatistics& stats, const char* title, const std::string& word, bool tsv)
      : Out(out), Stats(stats), Word(word), Tsv(tsv) {
    if (!Tsv) Out << title << '\n';
  }
  // The first pass finds the widest cell of each column, the second pads to it: names to the left,
  // the other columns to the right. The note on unread folders belongs to this form alone, as the
  // tab-separated one returns first.
  ~TTable() {
    if (Tsv) return;
    size_t widths[4] = {0, 0, 0, 0};
    for (const auto& row : Rows) {
      for (size_t i = 0; i < 4; ++i) widths[i] = std::max(widths[i], Width(row[i]));
    }
    for (const auto& row : Rows) {
      std::string text = row[0];
      for (size_t i = 1; i < 4; ++i) {
        // A column that is empty in all rows takes no room, not even its two blanks.
        if (widths[i] == 0) continue;
        // Names are filled up here, before the second column: with the widest name at 8, a name of
        // 3 gets 8 - 3 + 2 = 7 blanks. The next line then aligns the cell itself, so "42" in a
        // column of 5 gets 3 more.
        text.append(i == 1 ? widths[0] - Width(row[0]) + 2 : 2, ' ');
        text.append(widths[i] - Width(row[i]), ' ').append(row[i]);
      }
      while (!text.empty() && text.back() == ' ') text.pop_back();
      Out << text << '\n';
    }
    if (Stats.FoldersUnread > 0) {
      Out << "(" << Stats.FoldersUnread << (Stats.FoldersUnread == 1 ? " folder" : " folders")
          << " could not be read: their files are not counted)\n";
    }
  }
  void Row(const std::string& name, const TStatCount& count) {
    char share[32];
    // Shares are of all bytes counted, not of the table's own rows: 250 of 1000 gives "25.0%".
    // With no bytes at all the share is 0.0%, which avoids dividing by zero.
    const double whole = static_cast<double>(Stats.All.Bytes);
    std::snprintf(share, sizeof share, "%.1f%%", whole > 0 ? 100.0 * static_cast<double>(count.Bytes) / whole : 0.0);
    Add({PrintableText(name), std::to_string(count.Files), std::to_string(count.Bytes), share});
  }
  // Puts a single figure in the bytes column and leaves count and share empty; the tab-separated
  // row keeps its empty count field, so the columns do not shift.
  void Line(const std::string& name, int64_t value) { Add({name, "", std::to_string(value), ""}); }

 private:
  using TCells = std::array<std::string, 4>;
  void Add(TCells cells) {
    // Tab-separated rows go out immediately and without the share, the fourth cell.
    if (Tsv) {
      Out << Word << '\t' << cells[0] << '\t' << cells[1] << '\t' << cells[2] << '\n';
    } else {
      Rows.push_back(std::move(cells));
    }
  }
  // Characters, not bytes: a name may be UTF-8.
  static size_t Width(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. "é" is C3 A9: C3
    // & C0 is C0 and counts, A9 & C0 is 80 and does not, so the width is 1.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
  }
  std::ostream& Out;
  const TStatistics& Stats;
  std::string Word;
  bool Tsv;
  std::vector<TCells> Rows;
};

// A label that starts with a parenthesis is kept as it is; "txt" becomes "*.txt".
std::string ExtensionLabel(const std::string& extension) {
  if (extension.empty()) return "(no extension)";
  return extension.front() == '(' ? extension : std::string("*.").append(extension);
}

std::string MonthLabel(const TPeriodStat& month) {
  char label[32];
  std::snprintf(label, sizeof label, "%04d-%02d", month.Year, month.Month);
  return label;
}

// An unknown word prints nothing. The table is a local of its branch, so its rows are out before
// the function returns.
void PrintTable(const std::string& which, const TStatistics& stats, TOwnerNames& names, bool tsv, std::ostream& out) {
  if (which == "types") {
    TTable table(out, stats, "File types", which, tsv);
    for (const TTypeStat& type : stats.Types) {
      table.Row(CategoryInfo(type.Category).Name, type.Count);
      for (const TExtensionStat& extension : type.Extensions) table.Row(ExtensionLabel(extension.Extension), extension.Count);
    }
  } else if (which == "sizes") {
    TTable table(out, stats, "File sizes", which, tsv);
    for (int bucket = 0; bucket < SizeBuckets; ++bucket) {
      // Empty buckets are left out, so the rows need not be neighbouring sizes.
      if (stats.Sizes[static_cast<size_t>(bucket)].Files > 0) table.Row(SizeBucketLabel(bucket), stats.Sizes[static_cast<size_t>(bucket)]);
    }
    table.Line("Median", stats.Median);
    table.Line("90th percentile", stats.Percentile90);
    table.Line("99th percentile", stats.Percentile99);
  } else if (which == "ages") {
    TTable table(out, stats, "File ages", which, tsv);
    for (const TPeriodStat& year : stats.Years) {
      table.Row(year.Year == UnknownYear ? "unknown" : std::to_string(year.Year), year.Count);
    }
    for (const TPeriodStat& month : stats.Months) table.Row(MonthLabel(month), month.Count);
  } else if (which == "owners") {
    TTable table(out, stats, "Owners", which, tsv);
    for (const TOwnerStat& user : stats.Users) table.Row(UserLabel(names, user.Id), user.Count);
  } else if (which == "groups") {
    TTable table(out, stats, "Groups", which, tsv);
    for (const TOwnerStat& group : stats.Groups) table.Row(GroupLabel(names, group.Id), group.Count);
  }
}

}  // namespace

void PrintStatistics(const TStatistics& stats, const TCommandLine& line, TOwnerNames& names, std::ostream& out) {
  for (size_t i = 0; i < line.Stats.size(); ++i) {
    // Stands between tables only, never before the first; tab-separated rows carry their table's
    // word instead.
    if (i > 0 && !line.Tsv) out << '\n';
    PrintTable(line.Stats[i], stats, names, line.Tsv, out);
  }
  out.flush();
}

namespace {

// The rows that explain the used space of the scanned folder's file system.
bool PrintDisk(const TFolderTree& tree, const TCommandLine& line, std::ostream& out, std::ostream& err) {
  TDiskFacts facts;
  int error = 0;
  if (!ReadDiskFacts(line.Directory, facts, error)) {
    err << "varnelok: cannot ask the file system of '" << PrintableText(line.Directory) << "': " << std::strerror(error)
        << '\n';
    return false;
  }
  // Has to be filled before ComputeDiskRows, which takes facts as a whole. The mount points are
  // looked for in the scanned tree.
  facts.Hidden = ReadHiddenUnderMounts(line.Directory, MountPointsBelow(*tree.First(), facts.Dev));
  const TDiskRows rows = ComputeDiskRows(*tree.First(), facts);
  const char* part = facts.WholeFileSystem ? "" : " (the folder is not the file system's root)";
  out << "Disk\n";
  out << "Used, as df counts it  " << rows.Used << '\n';
  out << "In the tree (scanned)" << part << "  " << rows.Scanned << '\n';
  out << "Deleted but still open  " << rows.OpenDeleted << '\n';
  for (const TOpenDeleted& file : facts.OpenDeleted)
    out << "  " << file.Pid << ' ' << PrintableText(file.Program) << "  " << file.Allocated << '\n';
  // A negative figure stands for unknown and is not printed as a number.
  out << "Hidden under mount points  " << (rows.Hidden < 0 ? std::string("unknown") : std::to_string(rows.Hidden))
      << '\n';
  out << "Unreadable folders  " << rows.Unreadable << " (size unknown)\n";
  // When the folder is not the file system's root, this remainder also takes in what lies outside
  // the tree, hence the other label.
  out << (facts.WholeFileSystem ? "The file system's own  " : "The rest (the file system's own, and all outside the tree)  ")
      << rows.Own << '\n';
  out << "Reserved (neither used nor available)  " << rows.Reserved << '\n';
  return true;
}

}  // namespace

int RunStats(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  state.ShowType = line.ShowType;
  if (!line.ImportFile.empty()) {
    if (!ShowImported(line, tree, text, state, err)) return 2;
  } else if (!ScanForText(line, fs, tree, text, state, err)) {
    return 2;
  }
  const TStatistics stats = ComputeStatistics(*tree.First(), line.ShowType, static_cast<int64_t>(std::time(nullptr)));
  TSystemOwnerNames names;
  TCommandLine tables = line;
  // Removes every "disk", so a shorter list below means that it was asked for. The disk account
  // thus comes once and last, wherever the word stood.
  std::erase(tables.Stats, "disk");
  PrintStatistics(stats, tables, names, out);
  if (tables.Stats.size() != line.Stats.size()) {
    // The other tables are already printed when this ends with 2.
    if (!line.ImportFile.empty()) {
      err << "varnelok: --stats=disk needs the disk itself, not a saved scan\n";
      return 2;
    }
    if (!tables.Stats.empty()) out << '\n';
    if (!PrintDisk(tree, line, out, err)) return 2;
    out.flush();
  }
  if (!line.ImportFile.empty()) return 0;
  return ReportUnreadable(tree, fs, err) > 0 || state.SourceFailed ? 1 : 0;
}

}  // namespace varnelok
