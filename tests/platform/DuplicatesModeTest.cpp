/*
 * Checks the duplicate search against an independent answer and checks what its command line mode
 * prints. A fixture on disk supplies the hard cases: links, empty files, odd names, and files that
 * differ only at the end or in the middle. One test scans it and compares the groups found with
 * those of a plain byte comparison; the next compares the printed text. The last two cover files
 * that cannot be read or that changed after the scan.
 */
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <set>

#include "tests/core/MemoryFileSystem.h"
#include "tests/platform/RunMode.h"
#include "tests/platform/TempTree.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/discover/Duplicates.h"
#include "platform/LinuxFileSystem.h"

namespace varnelok {
namespace {

using testing::TTempTree;
using TGroupSet = std::set<std::vector<std::string>>;

// A generator with a fixed start, so equal sizes give equal bytes on every run. The shift by 16
// skips the low bits, which repeat after short periods in a generator of this kind.
std::string Pattern(size_t bytes) {
  std::string data(bytes, '\0');
  uint32_t x = 12345;
  for (char& c : data) c = static_cast<char>((x = x * 1103515245 + 12345) >> 16);
  return data;
}

// data with the byte at at changed.
std::string Flipped(std::string data, size_t at) {
  data[at] = static_cast<char>(data[at] ^ 1);
  return data;
}

// The stream is a temporary, so the data is flushed and closed when the statement ends and later
// steps see the whole file. The folder must exist already.
void Write(const TTempTree& t, const std::string& relative, const std::string& data) {
  std::ofstream(t.At(relative), std::ios::binary) << data;
}

// The edge cases of a duplicate search, on disk.
void MakeFixture(const TTempTree& t) {
  const std::string big = Pattern(200000);
  for (const char* dir : {"big", "copy", "copy/deep", "other", "s", "t", "x", "h", "e", "sparse", "n"}) t.Dir(dir);
  Write(t, "big/a", big);
  Write(t, "copy/deep/a", big);
  Write(t, "big/last", Flipped(big, big.size() - 1));   // first block equal, last not
  Write(t, "big/middle", Flipped(big, 100000));         // both ends equal, middle not
  Write(t, "other/middle", Flipped(big, 100000));
  for (const char* name : {"s/one", "t/two", "x/three"}) Write(t, name, "hello\n");
  Write(t, "s/neq", "hellO\n");
  t.Link("one", "s/link");                                // a link to a duplicate
  // Two names of one inode and a real copy, 16 bytes each: the group is h/copy and h/l1, without
  // l2. The pair p1 and p2 has no copy at all and must form no group.
  Write(t, "h/l1", "linked-data-1234");
  link(t.At("h/l1").c_str(), t.At("h/l2").c_str());
  Write(t, "h/copy", "linked-data-1234");
  Write(t, "h/p1", "pair only");
  link(t.At("h/p1").c_str(), t.At("h/p2").c_str());
  Write(t, "e/0", "");
  Write(t, "e/1", "");
  for (const char* name : {"sparse/a", "sparse/b", "sparse/c"}) t.File(name, 100 << 20);
  // One byte in the middle sets b apart from a and c, which stay equal, though all three have the
  // same size.
  const int fd = open(t.At("sparse/b").c_str(), O_WRONLY);
  if (fd >= 0 && pwrite(fd, "\1", 1, 50 << 20) == 1) close(fd);
  Write(t, "n/new\nline", "names!");
  Write(t, "n/\xff\xfe", "names!");
}

// Compares block by block. The last block may be short, so the counts are compared as well, and a
// round in which both files give nothing means that both ended together.
bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  std::vector<char> p(1 << 20), q(1 << 20);
  for (;;) {
    x.read(p.data(), static_cast<std::streamsize>(p.size()));
    y.read(q.data(), static_cast<std::streamsize>(q.size()));
    if (x.gcount() != y.gcount() || !std::equal(p.begin(), p.begin() + x.gcount(), q.begin())) return false;
    if (x.gcount() == 0) return true;
  }
}

// The groups that comparing every two regular files of equal size byte for byte gives, one
// name per inode (its first), paths relative to root.
TGroupSet ComparedGroups(const std::string& root, int64_t minSize) {
  // nftw takes a plain function pointer, so the lambda cannot capture. It reaches the list through
  // this static pointer, which is good only during the call.
  static std::vector<std::tuple<std::string, off_t, dev_t, ino_t>>* files;
  std::vector<std::tuple<std::string, off_t, dev_t, ino_t>> found;
  files = &found;
  // FTW_PHYS reports symbolic links as links instead of following them, so s/link never enters the
  // list.
  nftw(root.c_str(), [](const char* path, const struct stat* st, int type, struct FTW*) {
    if (type == FTW_F && S_ISREG(st->st_mode)) files->emplace_back(path, st->st_size, st->st_dev, st->st_ino);
    return 0;
  }, 16, FTW_PHYS);
  // Sorting by path decides which name of an inode counts as its first, and gives the files in a
  // group a fixed order.
  std::sort(found.begin(), found.end());
  std::set<std::pair<dev_t, ino_t>> inodes;
  std::vector<std::string> paths;
  for (const auto& [path, size, dev, ino] : found) {
    // Empty files are left out whatever minSize says. The insert succeeds only for the first name
    // of an inode.
    if (size >= std::max<int64_t>(minSize, 1) && inodes.insert({dev, ino}).second) paths.push_back(path);
  }
  TGroupSet groups;
  // Equality of bytes carries over, so a file already in a group need not start one: its inner
  // loop is skipped and its group of one is dropped.
  std::vector<bool> taken(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    std::vector<std::string> group{paths[i].substr(root.size() + 1)};
    for (size_t j = i + 1; j < paths.size() && !taken[i]; ++j) {
      struct stat a, b;
      stat(paths[i].c_str(), &a);
      stat(paths[j].c_str(), &b);
      if (!taken[j] && a.st_size == b.st_size && SameBytes(paths[i], paths[j])) {
        group.push_back(paths[j].substr(root.size() + 1));
        taken[j] = true;
      }
    }
    if (group.size() > 1) groups.insert(group);
  }
  return groups;
}

TEST(DuplicatesModeTest, GroupsOnDiskAreThoseOfAByteComparison) {
  TTempTree t;
  MakeFixture(t);
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  TLinuxFileSystem fs;
  TScanEnv env{tree, fs, text, state};
  ScanDirectory(env, t.Path);
  // At 17 the groups of 16 and 6 bytes go, which leaves three; 200001 is one above the size of the
  // big files, which leaves only the sparse pair.
  for (const int64_t minSize : {1, 17, 200001}) {
    SCOPED_TRACE(minSize);
    const TDuplicateResult result = FindDuplicates(fs, *tree.First(), {minSize, 4, nullptr});
    TGroupSet groups;
    for (const TDuplicateGroup& group : result.Groups) {
      std::vector<std::string> paths;
      for (const TDuplicateFile& file : group.Files) paths.push_back(DuplicatePath(*tree.First(), file));
      groups.insert(paths);
    }
    EXPECT_EQ(groups, ComparedGroups(t.Path, minSize));
    EXPECT_EQ(groups.size(), minSize == 1 ? 6u : minSize == 17 ? 3u : 1u);
    EXPECT_TRUE(result.Skipped.empty());
  }
  // The byte check agrees, and refuses two names of one file.
  auto file = [&](const TNode& folder, std::string_view name) {
    // A file is named by its folder, an offset in that folder's table and its time, so the table
    // is walked until the name matches.
    TFileTableReader table = folder.FileTable();
    TFileEntry entry;
    size_t offset = 0;
    while (table.Next(entry, &offset) && entry.Name != name) {}
    return TDuplicateFile{&folder, static_cast<uint32_t>(offset), entry.Mtime};
  };
  std::map<std::string, const TNode*> folders;
  for (uint32_t i = 0; i < tree.First()->ChildCount; ++i) folders[std::string(tree.First()->Children[i]->NameView())] = tree.First()->Children[i];
  const TNode& sparse = *folders.at("sparse");
  const TNode& h = *folders.at("h");
  EXPECT_EQ(CheckSameBytes(fs, file(sparse, "a"), file(sparse, "c"), 100 << 20).Verdict, TSameBytes::Same);
  EXPECT_EQ(CheckSameBytes(fs, file(sparse, "a"), file(sparse, "b"), 100 << 20).Verdict, TSameBytes::Different);
  EXPECT_EQ(CheckSameBytes(fs, file(h, "l1"), file(h, "l2"), 16).Verdict, TSameBytes::SameFile);
  EXPECT_EQ(CheckSameBytes(fs, file(h, "l1"), file(h, "copy"), 16).Verdict, TSameBytes::Same);
}

// The groups come with the most bytes in copies first: three files of 6 bytes count 12 and stand
// before two that count 6. A newline in a name is printed as a question mark, other odd bytes as
// they are. The second case gives the root with a slash at its end, which must not be doubled in
// the paths.
TEST(DuplicatesModeTest, PrintsGroupsAsFdupesDoes) {
  TTempTree t;
  MakeFixture(t);
  const std::string d = t.Path + "/";
  const struct {
    std::vector<std::string> Args;
    std::string Out, Err;
  } cases[] = {
      {{"--duplicates", t.Path},
       d + "sparse/a\n" + d + "sparse/c\n\n" + d + "big/a\n" + d + "copy/deep/a\n\n" + d + "big/middle\n" + d +
           "other/middle\n\n" + d + "h/copy\n" + d + "h/l1\n\n" + d + "s/one\n" + d + "t/two\n" + d + "x/three\n\n" + d +
           "n/new?line\n" + d + "n/\xff\xfe\n\n",
       "6 groups, 13 files, " + std::to_string((100 << 20) + 400000 + 16 + 12 + 6) + " bytes in copies\n"},
      {{"--duplicates", "--min-size=17", "--threads=1", "--exclude=sparse", "--", d},
       d + "big/a\n" + d + "copy/deep/a\n\n" + d + "big/middle\n" + d + "other/middle\n\n",
       "2 groups, 4 files, 400000 bytes in copies\n"},
  };
  for (const auto& c : cases) {
    const testing::TRun run = testing::Invoke(c.Args);
    EXPECT_EQ(run.Out, c.Out);
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.Status, 0);
  }
}

TEST(DuplicatesModeTest, UnreadableFileIsNamedAndSetsTheStatus) {
  TTempTree t;
  for (const char* name : {"a", "b", "c"}) Write(t, name, "same");
  chmod(t.At("c").c_str(), 0);
  // As root every file is readable, so the search runs in a child that gives up root.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  // The child leaves by _exit, so it never goes on into the other tests. The codes 99 and 98 tell
  // which step failed.
  if (child == 0) {
    // The group goes first, because without root the process could no longer change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    const testing::TRun run = testing::Invoke({"--duplicates", t.Path});
    const std::string report = std::to_string(run.Status) + "\n" + run.Out + run.Err;
    if (write(fds[1], report.data(), report.size()) < 0) _exit(98);
    _exit(0);
  }
  // As long as the parent holds a writing end, the read loop below would never see the end of the
  // pipe.
  close(fds[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waiting comes after reading, as a child blocked on a full pipe would never exit.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(report, "1\n" + t.At("a") + "\n" + t.At("b") + "\n\nvarnelok: left out '" + t.At("c") +
                        "': Permission denied\n1 groups, 2 files, 4 bytes in copies\n");
}

TEST(DuplicatesModeTest, FileGrownSinceTheScanIsLeftOut) {
  testing::TMemoryFileSystem fs;
  fs.AddData(&fs.Root, "a", "hello");
  fs.AddData(&fs.Root, "b", "hello");
  // The data has 15 bytes but the recorded size is 5, and the first five equal the other files. A
  // search that stopped at the recorded size would take it for a copy.
  fs.AddData(&fs.Root, "c", "hello, and more").Size = 5;
  const testing::TRun run = testing::Invoke({"--duplicates", "/r"}, &fs);
  EXPECT_EQ(run.Out, "/r/a\n/r/b\n\n");
  EXPECT_EQ(run.Err, "varnelok: left out '/r/c': changed since the scan or while it was read\n"
                     "1 groups, 2 files, 5 bytes in copies\n");
  EXPECT_EQ(run.Status, 1);
}

}  // namespace
}  // namespace varnelok
