#include <gtest/gtest.h>

#include "tests/core/MemoryFileSystem.h"
#include "core/FileModes.h"
#include "core/LargestFiles.h"
#include "core/Scan.h"
#include "core/TextReport.h"

namespace varnelok {
namespace {

using testing::TMemDir;
using testing::TMemoryFileSystem;

TEST(FileStoreTest, TableKeepsEveryField) {
  const std::string longName(300, 'n');
  const TFileEntry entries[] = {
      {"plain", 4097, 8192, 1700000000, 0, 0, 1, TFileKind::Regular, 0},
      {"", 0, 0, 0, 0, 0, 1, TFileKind::Other, 0},
      {"\xff\xfe raw bytes", INT64_MAX, INT64_MAX, -5000000000, 0, 0, 1, TFileKind::Symlink, FileUnmeasured},
      {"linked", 10, 4096, 1700000001, 0xfd01, 1ULL << 40, 3, TFileKind::Regular, FileUncounted},
      {"older", 1, 512, 1600000000, 0, 0, 1, TFileKind::Regular, FileExcluded},
      // Allocated bytes beside the size: none, a whole block more than it needs, some
      // without any size, and the size's blocks where rounding up saturates.
      {"sparse", 1 << 20, 0, 1600000000, 0, 0, 1, TFileKind::Regular, 0},
      {"preallocated", 4096, 8192, 1600000000, 0, 0, 1, TFileKind::Regular, 0},
      {"no size", 0, 4096, 1600000000, 0, 0, 1, TFileKind::Other, 0},
      {"near the top", INT64_MAX - 100, INT64_MAX, 1600000000, 0, 0, 1, TFileKind::Regular, 0},
  };
  TFileTableWriter writer;
  std::vector<size_t> offsets;
  for (const TFileEntry& e : entries) offsets.push_back(writer.Append(e));
  offsets.push_back(writer.Append({longName, 1, 1, 0, 0, 0, 1, TFileKind::Regular, 0}));
  std::vector<uint8_t> bytes(writer.Bytes().begin(), writer.Bytes().end());
  SetFileMarks(bytes.data(), offsets[0], FileUncounted);

  TFileTableReader reader(bytes.data(), bytes.size());
  TFileEntry got;
  size_t offset = 0;
  for (size_t i = 0; i < std::size(entries); ++i) {
    ASSERT_TRUE(reader.Next(got, &offset));
    const TFileEntry& e = entries[i];
    EXPECT_EQ(offset, offsets[i]);
    EXPECT_EQ(got.Name, e.Name);
    EXPECT_EQ(got.Size, e.Size);
    EXPECT_EQ(got.Allocated, e.Allocated);
    EXPECT_EQ(got.Mtime, e.Mtime);
    EXPECT_EQ(got.Kind, e.Kind);
    EXPECT_EQ(got.Links, e.Links);
    EXPECT_EQ(got.Dev, e.Dev);
    EXPECT_EQ(got.Ino, e.Ino);
    EXPECT_EQ(got.Marks, i == 0 ? uint8_t{FileUncounted} : e.Marks) << i;
  }
  ASSERT_TRUE(reader.Next(got));
  EXPECT_EQ(got.Name, longName.substr(0, 255));
  EXPECT_FALSE(reader.Next(got));
  // A table cut short ends early and reads nothing past its end.
  TFileTableReader cut(bytes.data(), offsets[1] + 1);
  EXPECT_TRUE(cut.Next(got));
  EXPECT_FALSE(cut.Next(got));
  // A folder without files has no table at all: a null one of no bytes.
  for (TFileTableReader none : {TFileTableReader(), TFileTableReader(nullptr, 0)}) EXPECT_FALSE(none.Next(got));
}

// Every file keeps its inode and the nanoseconds of its time, whatever came before it:
// what tells a file from another moved in under its name.
TEST(FileStoreTest, TableKeepsEveryFilesInodeAndNanoseconds) {
  const struct {
    uint64_t Ino;
    uint32_t Nanos;
    int64_t Mtime;
  } cases[] = {
      {1000, 0, 1700000000},                 // an inode, no nanoseconds
      {1001, 123456789, 1700000000},         // the next inode, nanoseconds whole
      {1002, 123456789, 1700000000},         // the same nanoseconds again
      {999, 123460000, 1700000001},          // a lower inode, nanoseconds close by
      {999, 999999999, -5000000000},         // the same inode, the most nanoseconds, before 1970
      {0, 0, 1600000000},                    // none of them (a source without inodes)
      {0, 7, 1600000000},                    // nanoseconds alone
      {UINT64_MAX, 5, (int64_t{1} << 59) - 1},   // the largest inode and time
      {1, 0, -(int64_t{1} << 59) + 1},       // down to the smallest
      {(1ULL << 63) + 7, 5, 0},              // inodes far apart, both ways
      {3, 5, 0},
      {(1ULL << 62) + 3, 0, 0},
      {0, 0, UnknownTime},                   // a time not known stays so
      {5, UnkeptNanos, 1600000000},          // nanoseconds not kept
      {6, UnkeptNanos, 1600000000},
      {7, 0, 1600000000},
      {0, UnkeptNanos, 1600000000},          // nothing at all
  };
  TFileTableWriter writer;
  for (const auto& c : cases) {
    TFileEntry entry;
    entry.Name = "f";
    entry.Ino = c.Ino;
    entry.MtimeNs = c.Nanos;
    entry.Mtime = c.Mtime;
    writer.Append(entry);
  }
  TFileTableReader reader(writer.Bytes().data(), writer.Bytes().size());
  TFileEntry got;
  for (const auto& c : cases) {
    ASSERT_TRUE(reader.Next(got));
    EXPECT_EQ(got.Ino, c.Ino) << c.Ino;
    EXPECT_EQ(got.MtimeNs, c.Nanos) << c.Ino;
    EXPECT_EQ(got.Mtime, c.Mtime) << c.Ino;
    EXPECT_EQ(got.Links, 1u);
  }
  EXPECT_FALSE(reader.Next(got));
}

TEST(FileStoreTest, ModesAsLsWritesThem) {
  // A special bit shares the place of an execute bit: lower case when execute is also set, upper
  // case when it is not. So 04755 gives "rws" for the owner, while 02644 gives "r-S" for the
  // group.
  const struct {
    uint32_t Mode;
    const char* Text;
    const char* Kind;
  } cases[] = {
      {0100644, "-rw-r--r--", "regular file"}, {0040755, "drwxr-xr-x", "folder"},
      {0120777, "lrwxrwxrwx", "symbolic link"}, {0100000, "----------", "regular file"},
      {0104755, "-rwsr-xr-x", "regular file"}, {0102644, "-rw-r-Sr--", "regular file"},
      {0041777, "drwxrwxrwt", "folder"},       {0041776, "drwxrwxrwT", "folder"},
      {0010600, "prw-------", "named pipe"},   {0, "?---------", "unknown"},
  };
  for (const auto& one : cases) {
    EXPECT_EQ(ModeText(one.Mode), one.Text) << std::oct << one.Mode;
    EXPECT_STREQ(ModeKind(one.Mode), one.Kind) << std::oct << one.Mode;
  }
}

struct TStoreFixture {
  TMemoryFileSystem Fs;
  TStoreFixture() {
    Fs.AddDots(&Fs.Root);
    // 5 GiB long with one 4096-byte block allocated, so it ranks first by size but only ties with
    // the small files by allocation.
    Fs.AddFile(&Fs.Root, "sparse.img", 5LL << 30, 4096).Mtime = 1000;
    TMemDir* docs = Fs.AddDir(&Fs.Root, "docs");
    Fs.AddDots(docs);
    Fs.AddFile(docs, "a.txt", 100).Mtime = 3000;
    Fs.AddFile(docs, "b.txt", 100).Mtime = 2000;
    TMemDir::TEntry& link = Fs.AddFile(docs, "twice", 8192);
    link.Links = 2;
    link.Ino = 77;
    docs->Entries.push_back({"to-a", TEntryKind::Symlink, 5, nullptr, 0, 500});
    docs->Entries.push_back({"fifo", TEntryKind::Other, 0, nullptr, 0, 400});
    TMemDir* deep = Fs.AddDir(docs, "deep");
    // Allocation rounds up to whole 4096-byte blocks: 40000 bytes need ten, which is 40960.
    Fs.AddFile(deep, "z", 40000).Mtime = 9000;
  }
};

TEST(FileStoreTest, ScanKeepsEveryEntry) {
  TStoreFixture f;
  for (int threads : {1, 8}) {
    TFolderTree tree;
    TTextOutput out;
    TProgramState state;
    state.ShowType = ShowAllocated;
    TScanEnv env{tree, f.Fs, out, state};
    TScanOptions options;
    options.Threads = threads;
    ScanDirectory(env, "/s", options);
    const TNode& root = *tree.First();
    const TNode& docs = *root.Children[0];
    // Sparse: 4 KiB on disk, not 5 GiB.
    EXPECT_EQ(root.Size, 4096 + 4096 + 4096 + 8192 + 40960);
    // From the top: sparse.img, docs, the five files in docs, deep, and z. The dot entries are not
    // among these nine.
    EXPECT_EQ(root.Entries, 1 + 1 + 5 + 1 + 1);
    EXPECT_EQ(docs.Entries, 5 + 1 + 1);
    EXPECT_EQ(root.Newest, 9000);
    EXPECT_EQ(docs.Dots, 2);
    // Listed counts what the folder itself holds, dots included, so z inside deep is missing here
    // although Entries counts it.
    EXPECT_EQ(docs.Listed(), 2 + 5 + 1);

    // Files come in the order they were added, without the subfolder deep or anything in it.
    const std::vector<TFileRef> files = FilesOf(docs, ShowAllocated);
    ASSERT_EQ(files.size(), 5u);
    const struct {
      const char* Name;
      TFileKind Kind;
      int64_t Size, Measured, Mtime;
      uint32_t Links;
    } expected[] = {{"a.txt", TFileKind::Regular, 100, 4096, 3000, 1}, {"b.txt", TFileKind::Regular, 100, 4096, 2000, 1},
                    {"twice", TFileKind::Regular, 8192, 8192, 0, 2},   {"to-a", TFileKind::Symlink, 5, 0, 500, 1},
                    {"fifo", TFileKind::Other, 0, 0, 400, 1}};
    for (size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(files[i].Entry.Name, expected[i].Name);
      EXPECT_EQ(files[i].Entry.Kind, expected[i].Kind) << i;
      EXPECT_EQ(files[i].Entry.Size, expected[i].Size) << i;
      EXPECT_EQ(files[i].Measured, expected[i].Measured) << i;
      EXPECT_EQ(files[i].Entry.Mtime, expected[i].Mtime) << i;
      EXPECT_EQ(files[i].Entry.Links, expected[i].Links) << i;
    }
    EXPECT_EQ(files[2].Entry.Ino, 77u);

    // Totals made again from the tables agree with the walk's, in every measure.
    for (int32_t show : {ShowBytes, ShowAllocated, ShowCdRom, ShowAllocated}) {
      // Rewrites the totals in the nodes themselves, so root shows the new sums. ShowAllocated
      // comes round again last to prove that nothing of the other measures sticks.
      ComputeTotals(*tree.First(), show);
      const int64_t bytes = (5LL << 30) + 100 + 100 + 8192 + 5 + 40000;
      // Sizes rounded up to 32768: one unit each for a.txt, b.txt, twice and to-a, two for z, none
      // for the empty fifo. 5 GiB is already a whole multiple.
      const int64_t cdrom = 32768 * 6 + (5LL << 30);
      EXPECT_EQ(root.Size, show == ShowBytes ? bytes : show == ShowCdRom ? cdrom : 4096 * 3 + 8192 + 40960) << show;
      EXPECT_EQ(root.Entries, 9);
      EXPECT_EQ(root.Newest, 9000);
    }
  }
}

TEST(FileStoreTest, LargestBelow) {
  TStoreFixture f;
  TFolderTree tree;
  TTextOutput out;
  TProgramState state;
  TScanEnv env{tree, f.Fs, out, state};
  ScanDirectory(env, "/s");
  const TNode& root = *tree.First();
  std::vector<std::string> names;
  // The measure is passed in here, independent of the one the tree was scanned with.
  for (const TFileRef& ref : LargestBelow(root, 4, ShowAllocated)) names.push_back(RelativePath(root, ref));
  // Equal sizes in byte order of their paths: docs/a.txt, docs/b.txt, sparse.img.
  EXPECT_EQ(names, (std::vector<std::string>{"docs/deep/z", "docs/twice", "docs/a.txt", "docs/b.txt"}));
  // A limit above the number of files returns them all, with the symlink and the fifo but no
  // folders.
  EXPECT_EQ(LargestBelow(root, 100, ShowBytes).size(), 7u);
  EXPECT_EQ(RelativePath(root, LargestBelow(root, 1, ShowBytes)[0]), "sparse.img");
  // Paths start below the folder that is passed in, hence no "docs/" in front.
  EXPECT_EQ(RelativePath(*root.Children[0], LargestBelow(*root.Children[0], 1, ShowBytes)[0]), "deep/z");
  EXPECT_TRUE(LargestBelow(root, 0, ShowBytes).empty());
}

}  // namespace
}  // namespace varnelok
