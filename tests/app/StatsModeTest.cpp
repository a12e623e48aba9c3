/*
 * Checks the statistics of a scanned tree on three levels: the computed tables, the files behind a
 * table row, and the printed text. TStatsFixture scans a small in-memory tree in its constructor,
 * so a test can pass the first node of its Tree straight to ComputeStatistics or FilesOfStatRow;
 * the fixture has to stay alive as long as that node is used. The fixture tests pass a fixed date
 * in June 2026 as the current time, which keeps the monthly rows the same on whatever day they
 * run. The last test writes real files, runs the program on them and compares its table and TSV
 * output with totals it adds up itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <regex>

#include "tests/core/MemoryFileSystem.h"
#include "tests/platform/RunMode.h"
#include "tests/platform/TempTree.h"
#include "app/StatsMode.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/discover/Statistics.h"

namespace varnelok {
namespace {

using testing::TMemDir;
using testing::TMemoryFileSystem;

// Noon on the given day in the local time zone, as seconds since 1970. The struct counts years
// from 1900 and months from 0, so 2026-06-01 is stored as 126, 5, 1.
int64_t LocalTime(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  // A negative value lets mktime work out whether daylight saving applies on that date; a fixed 0
  // or 1 could shift the result by an hour.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

// Names for two known ids and plain digits for others, so the expected tables do not depend on the
// accounts of the machine that runs the test.
class TNames : public TOwnerNames {
 public:
  std::string UserName(uint32_t uid) override { return uid == 1000 ? "ann" : std::to_string(uid); }
  std::string GroupName(uint32_t gid) override { return gid == 100 ? "users" : std::to_string(gid); }
};

// Files of two owners, of sizes in several buckets and of several years, a symbolic link,
// a hard link with two names, a file left out by a pattern and a folder that cannot be read.
struct TStatsFixture {
  TMemoryFileSystem Fs;
  TFolderTree Tree;
  TTextOutput Out;
  TProgramState State;

  explicit TStatsFixture(bool linksOnce) {
    // Adds a file whose two size arguments are equal and hands back its entry, so that the caller
    // can still set the link count and inode.
    auto file = [&](TMemDir* dir, const char* name, int64_t size, uint32_t uid, int64_t mtime) -> TMemDir::TEntry& {
      TMemDir::TEntry& entry = Fs.AddFile(dir, name, size, size);
      entry.Uid = uid;
      entry.Gid = 100;
      entry.Mtime = mtime;
      return entry;
    };
    file(&Fs.Root, "empty", 0, 1000, LocalTime(2026, 6, 1));
    file(&Fs.Root, "one.TXT", 1, 1000, LocalTime(2026, 6, 1));
    file(&Fs.Root, "three.txt", 3, 2000, LocalTime(2025, 7, 10));
    TMemDir* photos = Fs.AddDir(&Fs.Root, "photos");
    file(photos, "a.jpg", 1024, 1000, LocalTime(2025, 6, 30));
    file(photos, "b.jpg", 1500, 2000, LocalTime(2020, 1, 1));
    file(photos, "c.png", 4096, 2000, LocalTime(2020, 2, 1));
    TMemDir::TEntry& big = file(photos, "big.iso", 1 << 20, 2000, LocalTime(2026, 5, 31));
    // The same inode and a link count of 2 on both entries make big.iso and zz-big-again two names
    // of one file. With linksOnce the scan counts 8 files instead of 9, and the name that stays is
    // big.iso.
    big.Links = 2;
    big.Ino = 9;
    TMemDir::TEntry& again = file(&Fs.Root, "zz-big-again", 1 << 20, 2000, LocalTime(2026, 5, 31));
    again.Links = 2;
    again.Ino = 9;
    // The link is counted like a file of 5 bytes. It is the one listed under id 4294967295 in the
    // owner rows, which the printed tables show as "unknown".
    photos->Entries.push_back({"link", TEntryKind::Symlink, 5, nullptr, 0, LocalTime(2026, 6, 2)});
    // The folder fails to open, which gives FoldersUnread its 1 and the printed tables their
    // closing note.
    Fs.AddDir(&Fs.Root, "locked")->OpenError = EACCES;
    TScanEnv env{Tree, Fs, Out, State};
    TScanOptions options;
    options.Filter.HardLinksOnce = linksOnce;
    ScanDirectory(env, "/s", options);
  }
};

// Writes the rows in the order they have in the vector, each as id:files/bytes and a blank, so
// comparing the text checks the sorting as well as the counts.
std::string Rows(const std::vector<TOwnerStat>& rows) {
  std::string text;
  for (const TOwnerStat& row : rows) text += std::to_string(row.Id) + ":" + std::to_string(row.Count.Files) + "/" + std::to_string(row.Count.Bytes) + " ";
  return text;
}

TEST(StatisticsTest, OwnersSizesAgesAndTypes) {
  for (bool linksOnce : {false, true}) {
    TStatsFixture f(linksOnce);
    const int64_t big = linksOnce ? 0 : 1 << 20;   // the second name of big.iso
    const TStatistics stats = ComputeStatistics(*f.Tree.First(), ShowBytes, LocalTime(2026, 6, 15));
    EXPECT_EQ(stats.All.Files, linksOnce ? 8 : 9);
    // The link's 5 bytes are part of the total: 1055205 with the large file counted once, 2103781
    // with both names.
    EXPECT_EQ(stats.All.Bytes, 1 + 3 + 1024 + 1500 + 4096 + (1 << 20) + big + 5);
    EXPECT_EQ(stats.FoldersUnread, 1);
    // Owners come with the most bytes first. User 2000 has three.txt, b.jpg, c.png and big.iso,
    // 1054175 bytes; user 1000 has empty, one.TXT and a.jpg, 1025 bytes.
    EXPECT_EQ(Rows(stats.Users), "2000:" + std::to_string(linksOnce ? 4 : 5) + "/" + std::to_string(3 + 1500 + 4096 + (1 << 20) + big) +
                                     " 1000:3/1025 4294967295:1/5 ");
    EXPECT_EQ(Rows(stats.Groups).substr(0, 4), "100:");

    // Bucket 0 is for empty files; bucket n from 1 on holds sizes from 2^(n-1) up to but not
    // including 2^n. So 1024 and 1500 share bucket 11 and add up to 2524, while 4096, exactly
    // 2^12, opens bucket 13.
    const struct {
      int Bucket;
      const char* Label;
      int64_t Files, Bytes;
    } sizes[] = {{0, "0 B", 1, 0}, {1, "1 B-2 B", 1, 1}, {2, "2 B-4 B", 1, 3}, {3, "4 B-8 B", 1, 5},
                 {11, "1 KiB-2 KiB", 2, 2524}, {13, "4 KiB-8 KiB", 1, 4096},
                 {21, "1 MiB-2 MiB", linksOnce ? 1 : 2, (1 << 20) + big}};
    int64_t listed = 0;
    for (const auto& one : sizes) {
      EXPECT_EQ(SizeBucketLabel(one.Bucket), one.Label);
      EXPECT_EQ(stats.Sizes[static_cast<size_t>(one.Bucket)].Files, one.Files) << one.Label;
      EXPECT_EQ(stats.Sizes[static_cast<size_t>(one.Bucket)].Bytes, one.Bytes) << one.Label;
      listed += one.Files;
    }
    EXPECT_EQ(listed, stats.All.Files);   // no file in any other bucket
    // Sorted: 0 1 3 5 1024 1500 4096 1M (1M): the values at ranks ceil(n/2), ceil(0.9n), ceil(0.99n).
    EXPECT_EQ(stats.Median, linksOnce ? 5 : 1024);
    // The rank is the last one in both runs: ceil(8.1) is 9 of nine files and ceil(7.2) is 8 of
    // eight. The 99th percentile lands there too, so both are the large file.
    EXPECT_EQ(stats.Percentile90, 1 << 20);
    EXPECT_EQ(stats.Percentile99, 1 << 20);

    // Years are listed oldest first and those without files are left out, here 2021 to 2024.
    std::string years;
    for (const TPeriodStat& year : stats.Years) years += std::to_string(year.Year) + ":" + std::to_string(year.Count.Files) + " ";
    EXPECT_EQ(years, linksOnce ? "2020:2 2025:2 2026:4 " : "2020:2 2025:2 2026:5 ");
    // Months differ from years: the table has twelve entries up to the current month, even though
    // files fall in just three of them.
    ASSERT_EQ(stats.Months.size(), 12u);
    // Year and month are folded into one number, so July 2025 becomes 202507 and one check covers
    // both.
    EXPECT_EQ(stats.Months.front().Year * 100 + stats.Months.front().Month, 202507);
    EXPECT_EQ(stats.Months.back().Year * 100 + stats.Months.back().Month, 202606);
    EXPECT_EQ(stats.Months[0].Count.Files, 1);    // three.txt; a.jpg of 2025-06 is older
    EXPECT_EQ(stats.Months[10].Count.Files, linksOnce ? 1 : 2);   // big.iso
    EXPECT_EQ(stats.Months[11].Count.Files, 3);   // empty, one.TXT, link

    // The order inside a type is by bytes too: png with 4096 precedes jpg with 2524 although it
    // has fewer files. one.TXT and three.txt are both counted under txt, so the case of an
    // extension does not matter. With linksOnce, Other is ahead of Documents by 5 bytes to 4.
    std::string types;
    for (const TTypeStat& type : stats.Types) {
      types += std::string(CategoryInfo(type.Category).Name) + "(";
      for (const TExtensionStat& e : type.Extensions) types += e.Extension + ":" + std::to_string(e.Count.Files) + " ";
      types += ") ";
    }
    // Most bytes first: with both names of the large file counted, the one without an
    // extension makes Other the largest type.
    EXPECT_EQ(types, linksOnce ? "Disk images(iso:1 ) Images(png:1 jpg:2 ) Other((symbolic link):1 :1 ) Documents(txt:2 ) "
                               : "Other(:2 (symbolic link):1 ) Disk images(iso:1 ) Images(png:1 jpg:2 ) Documents(txt:2 ) ");
  }
}

// Every row of every table, as the rows that FilesOfStatRow takes.
TStatRow RowOf(TStatRow::TTable table) {
  // Fields other than the table keep their defaults; the caller fills in those that pick out its
  // row.
  TStatRow row;
  row.Table = table;
  return row;
}

// Turns the statistics into pairs of a row to look up and the count expected for it. A table added
// to TStatistics needs a loop here, or EveryRowListsTheFilesItCounts will not cover it.
std::vector<std::pair<TStatRow, TStatCount>> EveryRow(const TStatistics& stats) {
  std::vector<std::pair<TStatRow, TStatCount>> rows;
  for (const TTypeStat& type : stats.Types) {
    TStatRow row = RowOf(TStatRow::Types);
    row.Category = type.Category;
    // The type's own row is stored as a copy before the loop below turns the same variable into
    // extension rows.
    rows.push_back({row, type.Count});
    for (const TExtensionStat& e : type.Extensions) {
      // The category set above stays in the row, so an extension is looked up within its type.
      row.Table = TStatRow::Extensions, row.Extension = e.Extension;
      rows.push_back({row, e.Count});
    }
  }
  // Empty buckets are included, so a bucket with a count of 0 must also list no files.
  for (int bucket = 0; bucket < SizeBuckets; ++bucket) {
    TStatRow row = RowOf(TStatRow::Sizes);
    row.Bucket = bucket;
    rows.push_back({row, stats.Sizes[static_cast<size_t>(bucket)]});
  }
  // Years and months have the same element type, so one loop serves both; the vectors are passed
  // by pointer and not copied.
  for (const auto& [table, periods] : {std::pair(TStatRow::Years, &stats.Years), std::pair(TStatRow::Months, &stats.Months)}) {
    for (const TPeriodStat& period : *periods) {
      TStatRow row = RowOf(table);
      row.Year = period.Year, row.Month = period.Month;
      rows.push_back({row, period.Count});
    }
  }
  for (const auto& [table, owners] : {std::pair(TStatRow::Users, &stats.Users), std::pair(TStatRow::Groups, &stats.Groups)}) {
    for (const TOwnerStat& owner : *owners) {
      TStatRow row = RowOf(table);
      row.Id = owner.Id;
      rows.push_back({row, owner.Count});
    }
  }
  return rows;
}

TEST(StatisticsTest, EveryRowListsTheFilesItCounts) {
  // Both ways of counting a file with several names, and a measure that is not the size.
  for (const auto& [linksOnce, measure] : {std::pair(false, ShowBytes), std::pair(true, ShowBytes), std::pair(false, ShowCdRom)}) {
    TStatsFixture f(linksOnce);
    const TNode& top = *f.Tree.First();
    // The measure given here must be the one given to FilesOfStatRow below, as the bytes of the
    // two are compared.
    const TStatistics stats = ComputeStatistics(top, measure, LocalTime(2026, 6, 15));
    const auto rows = EveryRow(stats);
    // The twelve months, each type and extension and each owner are rows, with files.
    EXPECT_GT(rows.size(), 12u + SizeBuckets + 8u);
    for (const auto& [row, count] : rows) {
      // Joins the fields that identify a row, so a failure among these many rows says which one it
      // was.
      const std::string name = std::to_string(row.Table) + " " + std::to_string(row.Category) + " " + row.Extension + " " +
                               std::to_string(row.Bucket) + " " + std::to_string(row.Year) + "-" + std::to_string(row.Month) +
                               " " + std::to_string(row.Id);
      // The limit of 1000 is far above the nine files of the fixture. A list cut short by it would
      // no longer match the count.
      const std::vector<TFileRef> files = FilesOfStatRow(top, row, measure, 1000);
      int64_t bytes = 0;
      for (const TFileRef& ref : files) bytes += ref.Measured;
      EXPECT_EQ(static_cast<int64_t>(files.size()), count.Files) << name;
      EXPECT_EQ(bytes, count.Bytes) << name;
      // Equal neighbours pass, since is_sorted objects only when a later file is strictly larger
      // than the one before it.
      EXPECT_TRUE(std::is_sorted(files.begin(), files.end(),
                                 [](const TFileRef& a, const TFileRef& b) { return a.Measured > b.Measured; }))
          << name;
    }
  }
  TStatsFixture f(false);
  const TNode& top = *f.Tree.First();
  std::string names;
  TStatRow ann = RowOf(TStatRow::Users);
  ann.Id = 1000;
  // User 1000 has files of 1024, 1 and 0 bytes, so a limit of 2 drops the empty one. Paths are
  // relative to the top folder.
  for (const TFileRef& ref : FilesOfStatRow(top, ann, ShowBytes, 2)) names += RelativePath(top, ref) + " ";
  EXPECT_EQ(names, "photos/a.jpg one.TXT ");   // the largest two of three
  names.clear();
  TStatRow june = RowOf(TStatRow::Months);
  june.Year = 2025, june.Month = 6;   // before the twelve months: a.jpg of 2025-06-30 all the same
  for (const TFileRef& ref : FilesOfStatRow(top, june, ShowBytes, 10)) names += RelativePath(top, ref) + " ";
  EXPECT_EQ(names, "photos/a.jpg ");
}

TEST(StatisticsTest, PrintedTables) {
  TStatsFixture f(true);
  const TStatistics stats = ComputeStatistics(*f.Tree.First(), ShowBytes, LocalTime(2026, 6, 15));
  TCommandLine line;
  // The tables are printed in the order asked for here, which is not the order that a bare --stats
  // gives.
  line.Stats = {"owners", "groups", "sizes"};
  TNames names;
  std::ostringstream out;
  // Buckets without files are not printed, and the note on unread folders follows each table.
  // 1055200 of 1055205 bytes rounds to 100.0%, which makes the percent column of the groups one
  // character wider than that of the owners.
  PrintStatistics(stats, line, names, out);
  EXPECT_EQ(out.str(),
            "Owners\n"
            "2000     4  1054175  99.9%\n"
            "ann      3     1025   0.1%\n"
            "unknown  1        5   0.0%\n"
            "(1 folder could not be read: their files are not counted)\n"
            "\n"
            "Groups\n"
            "users    7  1055200  100.0%\n"
            "unknown  1        5    0.0%\n"
            "(1 folder could not be read: their files are not counted)\n"
            "\n"
            "File sizes\n"
            "0 B              1        0   0.0%\n"
            "1 B-2 B          1        1   0.0%\n"
            "2 B-4 B          1        3   0.0%\n"
            "4 B-8 B          1        5   0.0%\n"
            "1 KiB-2 KiB      2     2524   0.2%\n"
            "4 KiB-8 KiB      1     4096   0.4%\n"
            "1 MiB-2 MiB      1  1048576  99.4%\n"
            "Median                    5\n"
            "90th percentile     1048576\n"
            "99th percentile     1048576\n"
            "(1 folder could not be read: their files are not counted)\n");
}

TEST(StatisticsTest, OwnersSizesAndAgesOfARealTree) {
  // fchown to another user fails without the needed privilege, so the test is skipped rather than
  // failed for ordinary users.
  if (geteuid() != 0) GTEST_SKIP() << "giving files to other users needs root";
  // Ids that have no names here, so the tables show them as numbers.
  constexpr uint32_t Ann = 54321, Bob = 54322;
  const struct {
    const char* Path;
    size_t Size;
    uint32_t Uid;
    int Year;
  } files[] = {{"a", 0, Ann, 2019}, {"b", 700, Ann, 2019}, {"sub/c", 5000, Bob, 2023},
               {"sub/d", 6000, Bob, 2023}, {"sub/e", 70000, Ann, 2023}, {"f", 1, Bob, 2021}};
  testing::TTempTree t;
  // O_CREAT makes a file but no parent folder, so sub has to exist before sub/c is opened.
  t.Dir("sub");
  std::map<std::string, std::pair<int64_t, int64_t>> owners, sizes, years;   // files and bytes
  for (const auto& file : files) {
    const int fd = open(t.At(file.Path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string data(file.Size, 'x');
    ASSERT_EQ(write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
    // The first time is for access, the second for modification. They are set after the write,
    // which would otherwise move the modification time to now.
    const timespec times[2] = {{LocalTime(file.Year, 3, 1), 0}, {LocalTime(file.Year, 3, 1), 0}};
    ASSERT_EQ(futimens(fd, times), 0);
    ASSERT_EQ(fchown(fd, file.Uid, 0), 0);
    close(fd);
    // A key seen for the first time starts at zero files and zero bytes, so no setup per row is
    // needed.
    const auto add = [&](std::map<std::string, std::pair<int64_t, int64_t>>& table, const std::string& key) {
      ++table[key].first;
      table[key].second += static_cast<int64_t>(file.Size);
    };
    add(owners, std::to_string(file.Uid));
    // Works out the bucket apart from the code under test. For 700 bytes the loop passes 512 and
    // stops at 1024, giving bucket 10; for 0 bytes it stops at once. The bound of 63 keeps the
    // shift within int64_t.
    int bucket = 0;
    while (bucket < 63 && (int64_t{1} << bucket) <= static_cast<int64_t>(file.Size)) ++bucket;
    add(sizes, SizeBucketLabel(bucket));
    add(years, std::to_string(file.Year));
  }
  const testing::TRun run = testing::Invoke({"--stats=owners,sizes,ages", t.Path});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // Every row of the output, by table: name -> files and bytes. Columns are at least two
  // blanks apart; a name holds single blanks at most.
  using TTables = std::map<std::string, std::map<std::string, std::pair<int64_t, int64_t>>>;
  TTables printed;
  std::istringstream in(run.Out);
  std::string title;
  // A row is a name, two whole numbers and a percentage. Lines without the percentage, such as the
  // median or a note in brackets, do not match and are passed over.
  const std::regex row(R"(^(.*\S)  +(\d+)  +(\d+)  +[0-9.]+%$)");
  for (std::string text; std::getline(in, text);) {
    std::smatch cells;
    // A blank line ends a table, and the next line that is not blank is the title of the following
    // one.
    if (text.empty()) {
      title.clear();
    } else if (title.empty()) {
      title = text;
    } else if (std::regex_match(text, cells, row)) {
      printed[title][cells[1]] = {std::stoll(cells[2]), std::stoll(cells[3])};
    }
  }
  EXPECT_EQ(printed["Owners"], owners);
  EXPECT_EQ(printed["File sizes"], sizes);
  // Looks up just the expected years, so further rows in the table do no harm. A missing year
  // reads as 0 files and 0 bytes and fails.
  for (const auto& [year, count] : years) EXPECT_EQ(printed["File ages"][year], count) << year;
  // Ann has 0 + 700 + 70000 = 70700 bytes against 11001 for Bob, so her row must come directly
  // below the title.
  EXPECT_NE(run.Out.find("Owners\n" + std::to_string(Ann) + "  3  70700  "), std::string::npos) << run.Out;

  // The same rows for scripts: the table's word, the name, files and bytes.
  const testing::TRun tsv = testing::Invoke({"--stats=owners,sizes,ages", "--format=tsv", t.Path});
  ASSERT_EQ(tsv.Status, 0) << tsv.Err;
  const std::map<std::string, std::string> titles = {{"owners", "Owners"}, {"sizes", "File sizes"}, {"ages", "File ages"}};
  TTables rows;
  std::istringstream tsvIn(tsv.Out);
  for (std::string text; std::getline(tsvIn, text);) {
    std::vector<std::string> fields;
    // Splits at tabs and keeps empty fields. The last field has no tab after it: substr then stops
    // at the end of the text, and the break comes before npos + 1 could wrap round to 0 and start
    // over.
    for (size_t at = 0;; at = text.find('\t', at) + 1) {
      fields.push_back(text.substr(at, text.find('\t', at) - at));
      if (text.find('\t', at) == std::string::npos) break;
    }
    ASSERT_EQ(fields.size(), 4u) << text;
    // These rows have no file count, and stoll would throw on the empty text.
    if (fields[2].empty()) continue;   // the median and percentiles
    rows[titles.at(fields[0])][fields[1]] = {std::stoll(fields[2]), std::stoll(fields[3])};
  }
  // Compares whole tables, so a row found in only one of the two outputs fails here.
  EXPECT_EQ(rows, printed);
}

}  // namespace
}  // namespace varnelok
