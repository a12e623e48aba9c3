#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/DiskRows.h"
#include "core/FreedPass.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "tests/core/MemoryFileSystem.h"
#include "tests/core/SnapshotKit.h"

namespace varnelok {
namespace {

using testing::TMemDir;
using testing::TMemoryFileSystem;

// Extents by the file's path below the scanned folder, as a file system would give them.
struct TFakeSource : TExtentSource {
  struct TFile {
    TExtentStatus Status = TExtentStatus::Read;
    std::vector<TExtent> Extents;
  };
  std::map<std::string, TFile> Files;
  std::map<std::string, std::pair<uint32_t, int64_t>> Stats;   // links and allocated, from the tree
  bool Shares = true;               // what SharesExtents says of every folder
  std::atomic<int> Calls{0};        // of Extents
  std::mutex ExpectedLock;
  std::vector<std::vector<uint64_t>> Expected;   // the inodes of each ExpectFolder

  bool SharesExtents(int) override { return Shares; }
  void ExpectFolder(int, const std::vector<uint64_t>& inodes) override {
    std::lock_guard<std::mutex> hold(ExpectedLock);
    Expected.push_back(inodes);
  }

  TExtentStatus Extents(int, std::string_view folderPath, std::string_view name, TFileExtents& out, int& err) override {
    ++Calls;
    std::string path(folderPath);
    if (!path.empty()) path += '/';
    path += name;
    const auto at = Files.find(path);
    if (at == Files.end()) return TExtentStatus::Gone;
    out.Links = Stats.at(path).first;
    out.Allocated = Stats.at(path).second;
    out.Extents = at->second.Extents;
    err = at->second.Status == TExtentStatus::Read ? 0 : EACCES;
    return at->second.Status;
  }
};

// A tree and its extents, scanned in ShowFreed.
struct TFreedSample {
  TMemoryFileSystem Fs;
  TFakeSource Source;
  TFolderTree Tree;
  std::map<std::string, TMemDir*> Dirs;

  TMemDir* Dir(const std::string& path) {
    if (path.empty()) return &Fs.Root;
    TMemDir*& dir = Dirs[path];
    if (dir == nullptr) {
      const size_t slash = path.rfind('/');
      dir = Fs.AddDir(slash == std::string::npos ? &Fs.Root : Dir(path.substr(0, slash)),
                      path.substr(slash == std::string::npos ? 0 : slash + 1));
    }
    return dir;
  }
  void File(const std::string& path, std::vector<TExtent> extents, uint32_t links = 1, uint64_t ino = 0,
            TExtentStatus status = TExtentStatus::Read, int64_t allocated = 4096) {
    const size_t slash = path.rfind('/');
    TMemDir::TEntry& entry = Fs.AddFile(Dir(slash == std::string::npos ? "" : path.substr(0, slash)),
                                        path.substr(slash == std::string::npos ? 0 : slash + 1), 1, allocated);
    entry.Links = links;
    entry.Ino = ino;
    Source.Files[path] = {status, std::move(extents)};
    Source.Stats[path] = {links, allocated};
  }
  TFreedFigures Scan(size_t threads) {
    TTextOutput out;
    TProgramState state;
    state.ShowType = ShowFreed;
    TScanEnv env{Tree, Fs, out, state};
    ScanDirectory(env, "/t");
    TFreedOptions options;
    options.Threads = threads;
    return ComputeFreed(*Tree.First(), Fs, Source, options);
  }
  const TNode* Folder(const std::string& name) const {
    const TNode* root = Tree.First();
    if (name.empty()) return root;
    for (uint32_t i = 0; i < root->ChildCount; ++i) {
      if (root->Children[i]->NameView() == name) return root->Children[i];
    }
    return nullptr;
  }
};

TExtent Plain(uint64_t place, uint64_t length) { return {place, length, 0, 0}; }
TExtent Shared(uint64_t place, uint64_t length) { return {place, length, 0, ExtentShared}; }

TEST(FreedPassTest, EachFolderFreesWhatNothingOutsideItHolds) {
  TFreedSample sample;
  sample.File("a/own", {Plain(1 << 20, 4096)});
  sample.File("a/copy1", {Shared(2 << 20, 8192)});   // reflinked copies, both inside a
  sample.File("a/copy2", {Shared(2 << 20, 8192)});
  sample.File("b/copy", {Shared(3 << 20, 4096)});    // one copy in b, one in c
  sample.File("c/copy", {Shared(3 << 20, 4096), Plain(9 << 20, 4096)});
  sample.File("d/snapshot", {Shared(4 << 20, 65536)});   // its origin is outside the tree
  sample.File("e/name1", {Plain(5 << 20, 4096)}, 2, 51);   // both names in e
  sample.File("e/name2", {Plain(5 << 20, 4096)}, 2, 51);
  sample.File("f/name1", {Plain(6 << 20, 4096)}, 2, 61);   // one name in f, one in g
  sample.File("g/name2", {Plain(6 << 20, 4096)}, 2, 61);
  sample.File("f/stray", {Plain(7 << 20, 4096)}, 2, 71);   // its other name is outside
  // Compressed: the size on disk where known, else the length, marked as a bound.
  sample.File("h/known", {{8 << 20, 131072, 1024, ExtentEncoded}, {8 << 20, 131072, 1024, ExtentEncoded}});
  sample.File("i/unknown", {{10 << 20, 131072, 0, ExtentEncoded}});
  sample.File("j/locked", {}, 1, 0, TExtentStatus::Failed, 8192);
  sample.File("j/locked-linked", {}, 2, 91, TExtentStatus::Failed, 8192);
  sample.File("k/fuse", {}, 1, 0, TExtentStatus::Refused, 12288);
  sample.File("k/inline", {{0, 100, 0, ExtentNoPlace}, {0, 50, 0, ExtentNoPlace | ExtentShared}});

  const struct {
    const char* Folder;
    int64_t Freed;
  } cases[] = {
      {"a", 4096 + 8192}, {"b", 0}, {"c", 4096}, {"d", 0}, {"e", 4096}, {"f", 0},
      {"g", 0}, {"h", 1024}, {"i", 131072}, {"j", 8192}, {"k", 12288 + 100},
      {"", 4096 + 8192 + 4096 + 4096 + 4096 + 4096 + 1024 + 131072 + 8192 + 12288 + 100},
  };
  for (size_t threads : {size_t{1}, size_t{4}}) {
    TFreedSample& s = sample;
    s.Tree.Clear();
    const TFreedFigures figures = s.Scan(threads);
    for (const auto& c : cases) {
      ASSERT_NE(s.Folder(c.Folder), nullptr) << c.Folder;
      EXPECT_EQ(figures.Of(s.Folder(c.Folder)), c.Freed) << c.Folder << " on " << threads << " threads";
    }
    EXPECT_EQ(figures.Report.Unopened, 2);
    EXPECT_EQ(figures.Report.Refused, 1);
    EXPECT_TRUE(figures.Report.CompressedAtMost);
    EXPECT_EQ(figures.Report.SharedExtents, 3);   // the copies of a, of b and c, the snapshot's
  }
}

TEST(FreedPassTest, ApplyGivesFoldersTheFiguresAndTheMeasure) {
  TFreedSample sample;
  sample.File("a/copy1", {Shared(1 << 20, 8192)});
  sample.File("b/copy2", {Shared(1 << 20, 8192)});
  const TFreedFigures figures = sample.Scan(2);
  ApplyFreed(sample.Tree, figures);
  EXPECT_EQ(sample.Tree.Measure(), ShowFreed);
  EXPECT_EQ(sample.Folder("")->Size, 8192);
  EXPECT_EQ(sample.Folder("a")->Size, 0);
  EXPECT_EQ(TFolderTree::Label(*sample.Folder("")), "        8 kb  /t");
  EXPECT_EQ(sample.Fs.Open, 0);
}

TExtent Counted(uint64_t place, uint64_t bytes, uint32_t uses) { return {place, bytes, 0, ExtentShared, uses}; }

// Where the source counts every use of an extent, it frees its bytes once in the least
// folder holding all those uses, and nowhere when the scan did not see them all, even if
// it saw several.
TEST(FreedPassTest, ExtentsWhoseUsesAreCountedFreeWhereAllTheirUsesAre) {
  TFreedSample sample;
  sample.File("a/x", {Counted(1 << 20, 8192, 2)}, 1, 11);
  sample.File("a/y", {Counted(1 << 20, 8192, 2)}, 1, 12);
  sample.File("b/x", {Counted(2 << 20, 4096, 3)}, 1, 21);   // its third use is outside the tree
  sample.File("c/y", {Counted(2 << 20, 4096, 3)}, 1, 31);
  sample.File("d/alone", {Counted(3 << 20, 4096, 1)}, 1, 41);   // its only use
  sample.File("e/twice", {Counted(4 << 20, 16384, 2), Counted(4 << 20, 16384, 2)}, 1, 51);
  // A file of two names and a copy of it, all in f: their extent is seen twice, not thrice.
  sample.File("f/name1", {Counted(5 << 20, 4096, 2)}, 2, 61);
  sample.File("f/name2", {Counted(5 << 20, 4096, 2)}, 2, 61);
  sample.File("f/copy", {Counted(5 << 20, 4096, 2)}, 1, 62);
  const struct {
    const char* Folder;
    int64_t Freed;
  } cases[] = {{"a", 8192}, {"b", 0}, {"c", 0}, {"d", 4096}, {"e", 16384}, {"f", 4096},
               {"", 8192 + 4096 + 16384 + 4096}};
  for (size_t threads : {size_t{1}, size_t{3}}) {
    sample.Tree.Clear();
    const TFreedFigures figures = sample.Scan(threads);
    for (const auto& c : cases) EXPECT_EQ(figures.Of(sample.Folder(c.Folder)), c.Freed) << c.Folder << ", " << threads;
  }
  // Each folder's files were named to the source before they were asked for.
  const auto& expected = sample.Source.Expected;
  EXPECT_NE(std::find(expected.begin(), expected.end(), std::vector<uint64_t>{11, 12}), expected.end());
  EXPECT_NE(std::find(expected.begin(), expected.end(), std::vector<uint64_t>{61, 62}), expected.end());
}

// Where the file system shares no extents, and for files without blocks, nothing is read:
// a file frees what it takes, still only where all its names are inside.
TEST(FreedPassTest, NoExtentsAreReadWhereNoneCanBeShared) {
  for (const bool shares : {false, true}) {
    TFreedSample sample;
    sample.Source.Shares = shares;
    sample.File("a/big", {Plain(1 << 20, 8192)}, 1, 0, TExtentStatus::Read, 8192);
    sample.File("a/empty", {}, 1, 0, TExtentStatus::Read, 0);
    sample.File("a/name1", {Plain(2 << 20, 4096)}, 2, 11);
    sample.File("b/name2", {Plain(2 << 20, 4096)}, 2, 11);
    const TFreedFigures figures = sample.Scan(2);
    EXPECT_EQ(figures.Of(sample.Folder("a")), 8192) << shares;
    EXPECT_EQ(figures.Of(sample.Folder("b")), 0) << shares;
    EXPECT_EQ(figures.Of(sample.Folder("")), 8192 + 4096) << shares;
    EXPECT_EQ(sample.Source.Calls.load(), shares ? 3 : 0);
    EXPECT_EQ(figures.Report.Refused + figures.Report.Unopened, 0);
  }
}

// Enough shared extents that each worker merges its references before the end.
TEST(FreedPassTest, ManySharedExtentsAreMergedOnTheWay) {
  TFreedSample sample;
  constexpr int Pairs = 3000;
  for (int i = 0; i < Pairs; ++i) {
    const uint64_t inside = (uint64_t{1} << 30) + uint64_t(i) * 8192, across = (uint64_t{2} << 30) + uint64_t(i) * 8192;
    sample.File("a/x" + std::to_string(i), {Shared(inside, 4096), Shared(across, 8192)});
    sample.File("a/y" + std::to_string(i), {Shared(inside, 4096)});
    sample.File("b/z" + std::to_string(i), {Shared(across, 8192)});
  }
  for (size_t threads : {size_t{1}, size_t{3}}) {
    sample.Tree.Clear();
    const TFreedFigures figures = sample.Scan(threads);
    EXPECT_EQ(figures.Of(sample.Folder("a")), int64_t{Pairs} * 4096);
    EXPECT_EQ(figures.Of(sample.Folder("b")), 0);
    EXPECT_EQ(figures.Of(sample.Folder("")), int64_t{Pairs} * (4096 + 8192));
    EXPECT_EQ(figures.Report.SharedExtents, 2 * Pairs);
    EXPECT_LE(figures.Report.TrackedBytes, size_t{4} * 16 * 2 * Pairs);
  }
}

// The mount points of a tree are the folders on its file system with another one (or a
// skipped one) over them, named below the root; what is mounted inside those is not. The
// rows give what lies hidden under them its own place, out of the file system's own.
TEST(DiskRowsTest, MountPointsAndWhatTheyHideTakeTheirRow) {
  testing::TStringSource source(
      "[1,2,{\"progname\":\"t\"},\n"
      "[{\"name\":\"/r\",\"dev\":10,\"dsize\":4096},\n"
      "[{\"name\":\"a\",\"dsize\":4096},{\"name\":\"f\",\"dsize\":8192},\n"
      "[{\"name\":\"m\",\"dev\":20,\"dsize\":4096},[{\"name\":\"n\",\"dev\":30}]]],\n"
      "{\"name\":\"x\",\"excluded\":\"otherfs\"},\n"
      "[{\"name\":\"plain\"}]]]\n");
  TFolderTree tree;
  TSnapshotInfo info;
  TReadError error;
  ASSERT_TRUE(ReadSnapshot(source, tree, info, error)) << error.Text;
  EXPECT_EQ(MountPointsBelow(*tree.First(), 10), (std::vector<std::string>{"a/m", "x"}));
  EXPECT_EQ(MountPointsBelow(*tree.First(), 20), std::vector<std::string>{});   // not the tree's file system

  TDiskFacts facts;
  facts.Dev = 10;
  facts.Used = 100000;
  for (const auto& [hidden, own] : {std::pair<int64_t, int64_t>{3000, 100000 - 16384 - 3000}, {-1, 100000 - 16384},
                                    {200000, 0}}) {
    facts.Hidden = hidden;
    const TDiskRows rows = ComputeDiskRows(*tree.First(), facts);
    EXPECT_EQ(rows.Scanned, 16384);
    EXPECT_EQ(rows.Hidden, hidden);
    EXPECT_EQ(rows.Own, own) << "hidden " << hidden;
  }
}

}  // namespace
}  // namespace varnelok
