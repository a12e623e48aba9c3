#include "app/StatsMode.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>

#include "app/PrintMode.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/snapshot/SnapshotReader.h"
#include "core/DiskRows.h"
#include "platform/DiskFacts.h"
#include "platform/OwnerNames.h"
#include "platform/SnapshotFile.h"

namespace varnelok {

namespace {

class TTable {
 public:
  TTable(std::ostream& out, const TStatistics& stats, const char* title) : Out(out), Stats(stats) { Out << title << '\n'; }
  ~TTable() {
    if (Stats.FoldersUnread > 0) {
      Out << "(" << Stats.FoldersUnread << (Stats.FoldersUnread == 1 ? " folder" : " folders")
          << " could not be read: their files are not counted)\n";
    }
  }
  void Row(const std::string& name, const TStatCount& count) {
    char share[32];
    const double whole = static_cast<double>(Stats.All.Bytes);
    std::snprintf(share, sizeof share, "%.1f%%", whole > 0 ? 100.0 * static_cast<double>(count.Bytes) / whole : 0.0);
    Out << PrintableText(name) << "  " << count.Files << "  " << count.Bytes << "  " << share << '\n';
  }
  void Line(const std::string& name, int64_t value) { Out << name << "  " << value << '\n'; }

 private:
  std::ostream& Out;
  const TStatistics& Stats;
};

std::string ExtensionLabel(const std::string& extension) {
  if (extension.empty()) return "(no extension)";
  return extension.front() == '(' ? extension : std::string("*.").append(extension);
}

std::string MonthLabel(const TPeriodStat& month) {
  char label[32];
  std::snprintf(label, sizeof label, "%04d-%02d", month.Year, month.Month);
  return label;
}

void PrintTable(const std::string& which, const TStatistics& stats, TOwnerNames& names, std::ostream& out) {
  if (which == "types") {
    TTable table(out, stats, "File types");
    for (const TTypeStat& type : stats.Types) {
      table.Row(CategoryInfo(type.Category).Name, type.Count);
      for (const TExtensionStat& extension : type.Extensions) table.Row(ExtensionLabel(extension.Extension), extension.Count);
    }
  } else if (which == "sizes") {
    TTable table(out, stats, "File sizes");
    for (int bucket = 0; bucket < SizeBuckets; ++bucket) {
      if (stats.Sizes[static_cast<size_t>(bucket)].Files > 0) table.Row(SizeBucketLabel(bucket), stats.Sizes[static_cast<size_t>(bucket)]);
    }
    table.Line("Median", stats.Median);
    table.Line("90th percentile", stats.Percentile90);
    table.Line("99th percentile", stats.Percentile99);
  } else if (which == "ages") {
    TTable table(out, stats, "File ages");
    for (const TPeriodStat& year : stats.Years) table.Row(std::to_string(year.Year), year.Count);
    for (const TPeriodStat& month : stats.Months) table.Row(MonthLabel(month), month.Count);
  } else if (which == "owners") {
    TTable table(out, stats, "Owners");
    for (const TOwnerStat& user : stats.Users) table.Row(UserLabel(names, user.Id), user.Count);
  } else if (which == "groups") {
    TTable table(out, stats, "Groups");
    for (const TOwnerStat& group : stats.Groups) table.Row(GroupLabel(names, group.Id), group.Count);
  }
}

}  // namespace

void PrintStatistics(const TStatistics& stats, const TCommandLine& line, TOwnerNames& names, std::ostream& out) {
  for (size_t i = 0; i < line.Stats.size(); ++i) {
    if (i > 0) out << '\n';
    PrintTable(line.Stats[i], stats, names, out);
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
  const TDiskRows rows = ComputeDiskRows(*tree.First(), facts);
  const char* part = facts.WholeFileSystem ? "" : " (the folder is not the file system's root)";
  out << "Disk\n";
  out << "Used, as df counts it  " << rows.Used << '\n';
  out << "In the tree (scanned)" << part << "  " << rows.Scanned << '\n';
  out << "Deleted but still open  " << rows.OpenDeleted << '\n';
  for (const TOpenDeleted& file : facts.OpenDeleted)
    out << "  " << file.Pid << ' ' << PrintableText(file.Program) << "  " << file.Allocated << '\n';
  out << "Hidden under mount points  unknown\n";
  out << "Unreadable folders  " << rows.Unreadable << " (size unknown)\n";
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
    TFolderTree loaded;
    TSnapshotInfo info;
    std::string message;
    if (!ReadSnapshotFile(line.ImportFile, loaded, info, message)) {
      err << "varnelok: " << PrintableText(message) << '\n';
      return 2;
    }
    ShowSnapshot(tree, text, state, loaded, info, line.HardLinksOnce);
  } else if (!ScanForText(line, fs, tree, text, state, err)) {
    return 2;
  }
  const TStatistics stats = ComputeStatistics(*tree.First(), line.ShowType, static_cast<int64_t>(std::time(nullptr)));
  TSystemOwnerNames names;
  TCommandLine tables = line;
  std::erase(tables.Stats, "disk");
  PrintStatistics(stats, tables, names, out);
  if (tables.Stats.size() != line.Stats.size()) {
    if (!line.ImportFile.empty()) {
      err << "varnelok: --stats=disk needs the disk itself, not a saved scan\n";
      return 2;
    }
    if (!tables.Stats.empty()) out << '\n';
    if (!PrintDisk(tree, line, out, err)) return 2;
    out.flush();
  }
  if (!line.ImportFile.empty()) return 0;
  return ReportUnreadable(tree, fs, err) > 0 ? 1 : 0;
}

}  // namespace varnelok
