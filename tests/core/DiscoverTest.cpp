/*
 * Checks the lists and statistics drawn from a folder tree. The first test builds folders in
 * memory, scans them into a TFolderTree and compares each list, flattened to a string of paths,
 * with the expected order. The second reads a saved scan from text instead and follows files
 * without a time through the statistics, the lists by age and the export. In both, the tree has to
 * be filled before its first node is taken as the root for the queries.
 */
#include <gtest/gtest.h>

#include "tests/core/MemoryFileSystem.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/discover/Discover.h"
#include "core/discover/Statistics.h"
#include "tests/core/SnapshotKit.h"

namespace varnelok {
namespace {

using testing::TMemDir;
using testing::TMemoryFileSystem;

// A space follows each path, the last one too, so expected strings end in a space and an empty
// list gives an empty string.
std::string Paths(const TNode& top, const std::vector<TFileRef>& refs) {
  std::string text;
  for (const TFileRef& ref : refs) text += RelativePath(top, ref) + " ";
  return text;
}

TEST(DiscoverTest, ListsOnTheFakeFileSystem) {
  TMemoryFileSystem fs;
  auto file = [&](TMemDir* dir, const char* name, int64_t size, int64_t allocated, int64_t mtime) -> TMemDir::TEntry& {
    TMemDir::TEntry& entry = fs.AddFile(dir, name, size, allocated);
    entry.Mtime = mtime;
    return entry;
  };
  TMemDir* a = fs.AddDir(&fs.Root, "a");
  TMemDir* b = fs.AddDir(&fs.Root, "b");
  file(&fs.Root, "old", 10, 4096, 100);
  file(a, "new", 10, 4096, 900);
  file(a, "same-time-2", 10, 4096, 500);
  file(b, "same-time-1", 10, 4096, 500);
  file(b, "sparse", 10 << 20, 4096, 300);                 // 10 MiB, one block
  file(b, "half", 1 << 20, 600 * 1024, 300);              // more than half allocated
  file(b, "small-sparse", 100 * 1024, 0, 300);            // 100 KiB, none allocated
  TMemDir::TEntry& twice = file(a, "twice", 7, 4096, 200);
  twice.Links = 2, twice.Ino = 5;
  TMemDir::TEntry& thrice = file(b, "thrice", 7, 4096, 200);
  thrice.Links = 3, thrice.Ino = 6;
  // Newest of all and with the most links, so it would lead both of those lists if the exclusion
  // did not hold.
  TMemDir::TEntry& left = file(b, "left-out", 10, 4096, 9999);
  left.Links = 4, left.Ino = 8;
  a->Entries.push_back({"dangling", TEntryKind::Symlink, 8, nullptr, 0, 250});
  a->Entries.push_back({"fine", TEntryKind::Symlink, 3, nullptr, 0, 250});
  // Unlike the two links above it gets no entry in fs.Links, and it must not be reported as
  // broken.
  b->Entries.push_back({"unreadable", TEntryKind::Symlink, 3, nullptr, 0, 250});
  fs.Links["/t/a/dangling"] = {"../gone", true};
  fs.Links["/t/a/fine"] = {"new", false};

  struct TExclude : TExcluder {
    bool Excluded(std::string_view name, std::string_view) const override { return name == "left-out"; }
    bool NeedsPath() const override { return false; }
  } exclude;
  TFolderTree tree;
  TTextOutput out;
  TProgramState state;
  TScanEnv env{tree, fs, out, state};
  TScanOptions options;
  options.Filter.Exclude = &exclude;
  ScanDirectory(env, "/t", options);
  const TNode& root = *tree.First();

  // Equal times go by path: a/same-time-2 precedes b/same-time-1, and of three files at 300,
  // b/half takes the last of four places. Hard links go by link count, 3 before 2. The sparse list
  // omits b/half, with 600 KiB of 1 MiB allocated, and the symbolic links, though they have a size
  // and no allocated bytes.
  const struct {
    const char* Name;
    std::vector<TFileRef> Got;
    const char* Expected;
  } cases[] = {
      {"newest", NewestBelow(root, 4, ShowBytes), "a/new a/same-time-2 b/same-time-1 b/half "},
      {"oldest", OldestBelow(root, 3, ShowBytes), "old a/twice b/thrice "},
      {"hard links", HardLinkedBelow(root, 10, ShowBytes), "b/thrice a/twice "},
      {"sparse", SparseBelow(root, 10, ShowBytes), "b/sparse b/small-sparse "},
      {"none", NewestBelow(root, 0, ShowBytes), ""},
  };
  for (const auto& one : cases) EXPECT_EQ(Paths(root, one.Got), one.Expected) << one.Name;
  // The measure changes the number reported, not the file in front: b/sparse gives its 4096
  // allocated bytes here.
  EXPECT_EQ(SparseBelow(root, 10, ShowAllocated).front().Measured, 4096);

  const std::vector<TBrokenLink> broken = BrokenLinksBelow(fs, root, 10, ShowBytes);
  // Stops the test on any other count, since the next lines index broken[0].
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(RelativePath(root, broken[0].File), "a/dangling");
  EXPECT_EQ(broken[0].Target, "../gone");

  std::string folders;
  // b reaches seven only with left-out counted, so an excluded file still adds to FileCount. The
  // root has one file and two folders, three in all, and misses the limit of two.
  for (const TNode* node : FoldersWithMostEntries(root, 2)) folders += RelativeFolderPath(root, *node) + ":" + std::to_string(node->FileCount + node->ChildCount) + " ";
  EXPECT_EQ(folders, "b:7 a:5 ");
}

// A saved scan without times (ncdu without -e): its files are of no year, neither new nor
// old, and an export of it gives them no time, where 1970 would be a wrong answer.
TEST(DiscoverTest, FilesWithoutTimesAreOfAnUnknownAge) {
  TFolderTree tree;
  TSnapshotInfo info;
  ASSERT_EQ(testing::ReadText(R"([1,0,{"progname":"ncdu"},[{"name":"/r"},{"name":"a","asize":10},)"
                              R"({"name":"b","asize":20},{"name":"c","asize":30,"mtime":1700000000}]])",
                              tree, info),
            "");
  const TNode& root = *tree.First();
  const TStatistics stats = ComputeStatistics(root, ShowBytes, 1700000000, {});
  ASSERT_EQ(stats.Years.size(), 2u);
  EXPECT_EQ(stats.Years[0].Year, UnknownYear);
  EXPECT_EQ(stats.Years[0].Count.Files, 2);
  // 1700000000 falls in mid-November 2023, so no time zone can move it to another year.
  EXPECT_EQ(stats.Years[1].Year, 2023);
  TStatRow unknown;
  unknown.Table = TStatRow::Years;
  unknown.Year = UnknownYear;
  // Larger files come first: b has 20 bytes, a has 10.
  EXPECT_EQ(Paths(root, FilesOfStatRow(root, unknown, ShowBytes, 10)), "b a ");
  TStatRow first = unknown;
  first.Year = 1;   // the open-ended first year takes no file without a time
  EXPECT_EQ(Paths(root, FilesOfStatRow(root, first, ShowBytes, 10)), "");
  // The limit of 10 has room for all three files, so a and b are absent for want of a time.
  EXPECT_EQ(Paths(root, NewestBelow(root, 10, ShowBytes)), "c ");
  EXPECT_EQ(Paths(root, OldestBelow(root, 10, ShowBytes)), "c ");

  testing::TStringSink out;
  ASSERT_TRUE(WriteSnapshot(tree, info, out, 1));
  EXPECT_EQ(out.Text.find("\"mtime\":-"), std::string::npos) << out.Text;
  EXPECT_NE(out.Text.find("\"mtime\":1700000000"), std::string::npos) << out.Text;
}

}  // namespace
}  // namespace varnelok
