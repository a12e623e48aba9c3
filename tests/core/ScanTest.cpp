#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tests/core/ByteCollator.h"
#include "tests/core/MemoryFileSystem.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/UnreadableFolders.h"

namespace varnelok {
namespace {

using testing::TMemDir;
using testing::TMemoryFileSystem;

struct TScanRun {
  TFolderTree Tree;
  TTextOutput Out;
  TProgramState State;
  TScanResult Result;

  TScanRun(TMemoryFileSystem& fs, const std::string& path, int32_t showType = ShowBytes, int threads = 0) {
    State.ShowType = showType;
    Rescan(fs, path, threads);
  }
  void Rescan(TMemoryFileSystem& fs, const std::string& path, int threads = 0) {
    TScanEnv env{Tree, fs, Out, State};
    TScanOptions options;
    options.Threads = threads;
    Result = ScanDirectory(env, path, options);
  }
  std::string Printed(int32_t sortType = 0) {
    std::ostringstream text;
    testing::TByteCollator collator;
    PrintTree(Tree, INT64_MAX, sortType, collator, text);
    return text.str();
  }
};

TEST(ScanTest, SmallTree) {
  TMemoryFileSystem fs;
  fs.AddDots(&fs.Root);
  fs.AddFile(&fs.Root, "top.bin", 3000);
  TMemDir* b = fs.AddDir(&fs.Root, "b");
  fs.AddDots(b);
  fs.AddFile(b, "one", 2048);
  TMemDir* cache = fs.AddDir(&fs.Root, ".cache");
  fs.AddFile(cache, "blob", 200000);
  TMemDir* a = fs.AddDir(b, "a");
  fs.AddFile(a, "two", 4096 * 3);

  TScanRun run(fs, "/home/u");
  EXPECT_EQ(run.Out.Caption, "Varnelok - /home/u");
  EXPECT_EQ(run.Out.Status[0], "Free Space: 10 MB");
  // 1 for the root; root lists . .. top.bin b .cache; b lists . .. one a; .cache lists
  // blob; a lists two.
  EXPECT_EQ(run.Out.Status[1], "12 Objects");
  EXPECT_EQ(run.Result.ObjectCount, 12);
  // Children in listing order; dot folders are walked and counted like any other.
  EXPECT_EQ(run.Printed(),
            "    212 kb  /home/u\n"
            "        14 kb  b\n"
            "          12 kb  a\n"
            "      195 kb  .cache\n");
  const TNode* root = run.Tree.First();
  EXPECT_EQ(root->Size, 3000 + 2048 + 12288 + 200000);
  EXPECT_EQ(root->NamePos, 13);
  EXPECT_EQ(run.Tree.NodeCount(), 4u);
  EXPECT_EQ(NodePath(*root->Children[0]->Children[0]), "/home/u/b/a");
  EXPECT_EQ(fs.Open.load(), 0);
}

TEST(ScanTest, RootNames) {
  TMemoryFileSystem fs;
  fs.AddDir(&fs.Root, "home");
  struct {
    const char* Path;
    const char* Name;
  } const cases[] = {{"/", "/"}, {"/srv/", "/srv"}, {"/srv", "/srv"}, {"rel/dir", "rel/dir"}};
  for (const auto& c : cases) {
    TScanRun run(fs, c.Path);
    EXPECT_EQ(run.Tree.First()->NameView(), c.Name);
    EXPECT_EQ(run.Out.Caption, std::string("Varnelok - ") + c.Path);
  }
  TScanRun run(fs, "/");
  EXPECT_EQ(NodePath(*run.Tree.First()->Children[0]), "/home");
}

TEST(ScanTest, MeasuresAndDiskFigures) {
  TMemoryFileSystem fs;
  for (int64_t size : {0, 1, 4096, 4097}) fs.AddFile(&fs.Root, "f" + std::to_string(size), size);
  EXPECT_EQ(TScanRun(fs, "/d", ShowBytes).Tree.First()->Size, 8194);
  EXPECT_EQ(TScanRun(fs, "/d", ShowAllocated).Tree.First()->Size, 0 + 4096 + 4096 + 8192);
  EXPECT_EQ(TScanRun(fs, "/d", ShowCdRom).Tree.First()->Size, 4 * 32768 - 32768);
  EXPECT_EQ(TScanRun(fs, "/d", ShowPercent).Tree.First()->Size, 8194);

  // A failed disk query keeps the last figures; before any success they are zero, which
  // bytes allocated does not need.
  TScanRun run(fs, "/d", ShowAllocated);
  fs.DiskFails = true;
  fs.Space = {512, 0};
  run.Rescan(fs, "/d");
  EXPECT_EQ(run.State.ClusterSize, 4096);
  EXPECT_EQ(run.Out.Status[0], "Free Space: 10 MB");
  TScanRun fresh(fs, "/d", ShowAllocated);
  EXPECT_EQ(fresh.State.ClusterSize, 0);
  EXPECT_EQ(fresh.Out.Status[0], "Free Space: 0 MB");
  EXPECT_EQ(fresh.Tree.First()->Size, 0 + 4096 + 4096 + 8192);
}

TEST(ScanTest, LargeSizesAreExact) {
  TMemoryFileSystem fs;
  TMemDir* big = fs.AddDir(&fs.Root, "big");
  fs.AddFile(big, "disk.img", 5LL << 30);
  fs.AddFile(big, "more.img", 3LL << 30);
  fs.Space = {4096, 7LL << 40};
  TScanRun run(fs, "/v");
  EXPECT_EQ(run.Tree.First()->Size, 8LL << 30);
  EXPECT_EQ(run.Printed(), "  8192 MB  /v\n    8192 MB  big\n");
  EXPECT_EQ(run.Out.Status[0], "Free Space: 7340032 MB");
}

TEST(ScanTest, UnreadableAndBrokenFolders) {
  TMemoryFileSystem fs;
  TMemDir* locked = fs.AddDir(&fs.Root, "locked");
  fs.AddFile(locked, "secret", 50000);
  locked->OpenError = EACCES;
  TMemDir* broken = fs.AddDir(&fs.Root, "broken");
  fs.AddFile(broken, "kept", 4096);
  fs.AddFile(broken, "lost", 8192);
  broken->ListError = EIO;
  broken->ListBreakAfter = 1;
  fs.AddFile(&fs.Root, "plain", 1024);

  TScanRun run(fs, "/r");
  EXPECT_EQ(run.Tree.First()->Size, 4096 + 1024);
  EXPECT_EQ(run.Result.ObjectCount, 1 + 3 + 1);   // the locked folder's listing adds nothing
  EXPECT_EQ(run.Printed(), "        5 kb  /r\n          0 kb  locked\n          4 kb  broken\n");
  std::ostringstream err;
  EXPECT_EQ(ReportUnreadable(run.Tree, fs, err), 2);
  EXPECT_EQ(run.Result.Unreadable, 2);   // the walk's own count, which lets a clean scan skip the report
  EXPECT_EQ(err.str(), "varnelok: cannot read '/r/locked': Permission denied\n"
                       "varnelok: cannot read '/r/broken': error 5\n");

  // The root itself unreadable: a root of 0 and an object count of 1.
  fs.Root.OpenError = ENOENT;
  TScanRun missing(fs, "/nowhere");
  EXPECT_EQ(missing.Printed(), "        0 kb  /nowhere\n");
  EXPECT_EQ(missing.Out.Status[1], "1 Objects");
  EXPECT_EQ(fs.Open.load(), 0);
}

TEST(ScanTest, ListingOutOfMemoryLeavesNothingOpenAndNamesTheFolder) {
  // Deep enough that, when the listing fails, folders above it are kept open for their
  // other subfolders, or (under the small budget) closed and kept alive by their children.
  TMemoryFileSystem fs;
  TMemDir* c = fs.AddDir(fs.AddDir(fs.AddDir(&fs.Root, "a"), "b"), "c");
  TMemDir* fail = fs.AddDir(c, "fail");
  fs.AddFile(fail, "first", 100);
  fs.AddFile(fail, "second", 100);
  fail->ListThrows = true;
  fail->ListBreakAfter = 1;
  for (int i = 0; i < 6; ++i) fs.AddFile(fs.AddDir(fs.AddDir(c, "d" + std::to_string(i)), "sub"), "x", 10);

  const struct {
    int Threads;
    int Budget;
  } cases[] = {{1, 1024}, {1, 6}, {4, 1024}, {4, 12}};
  for (const auto& one : cases) {
    fs.Budget = one.Budget;
    TScanRun run(fs, "/m", ShowBytes, one.Threads);
    const std::string what = std::to_string(one.Threads) + " threads, budget " + std::to_string(one.Budget);
    EXPECT_EQ(fs.Open.load(), 0) << what;
    EXPECT_TRUE(run.Result.OutOfMemory) << what;
    EXPECT_TRUE(run.Tree.First()->Flags & NodeIncomplete) << what;
    std::ostringstream err;
    ReportUnreadable(run.Tree, fs, err);
    EXPECT_EQ(err.str(), "varnelok: cannot read '/m/a/b/c/fail': error " + std::to_string(ENOMEM) + "\n") << what;
  }
}

TEST(ScanTest, PseudoMountsAndBindLoopsAreNotWalked) {
  TMemoryFileSystem fs;
  TMemDir* proc = fs.AddDir(&fs.Root, "proc");
  proc->MountRoot = proc->Pseudo = true;
  fs.AddFile(proc, "kcore", 1LL << 47);
  TMemDir* home = fs.AddDir(&fs.Root, "home");
  fs.AddFile(home, "notes", 2048);
  // A bind mount of the root inside home: same identity as an ancestor.
  home->Entries.push_back({"again", TEntryKind::Folder, 0, &fs.Root});
  // A mount of a real file system is walked.
  TMemDir* disk = fs.AddDir(home, "disk");
  disk->MountRoot = true;
  fs.AddFile(disk, "data", 4096);
  fs.Root.MountRoot = true;

  TScanRun run(fs, "/");
  EXPECT_EQ(run.Printed(),
            "        6 kb  /\n"
            "          0 kb  proc\n"
            "          6 kb  home\n"
            "            0 kb  again\n"
            "            4 kb  disk\n");
  EXPECT_EQ(fs.Open.load(), 0);
}

// A random tree with files and folders of random sizes, made the same for every seed.
void RandomTree(TMemoryFileSystem& fs, TMemDir* dir, std::mt19937& random, int depth, int& folders) {
  const int files = static_cast<int>(random() % 6);
  for (int i = 0; i < files; ++i) fs.AddFile(dir, "f" + std::to_string(i), random() % 100000);
  if (depth == 0) return;
  const int subs = static_cast<int>(random() % 6);
  for (int i = 0; i < subs && folders < 20000; ++i) {
    ++folders;
    RandomTree(fs, fs.AddDir(dir, "d" + std::to_string(random() % 1000)), random, depth - 1, folders);
  }
}

TEST(ScanTest, ResultDoesNotDependOnThreadsOrHandleBudget) {
  TMemoryFileSystem fs;
  std::mt19937 random(42);
  int folders = 0;
  RandomTree(fs, &fs.Root, random, 9, folders);
  ASSERT_GT(folders, 5000);

  TScanRun single(fs, "/t", ShowAllocated, 1);
  const std::string expected = single.Printed(SortBySize);
  for (int budget : {1024, 16}) {
    fs.Budget = budget;
    for (int threads : {2, 8, 33}) {
      fs.MostOpen = 0;
      TScanRun many(fs, "/t", ShowAllocated, threads);
      EXPECT_EQ(many.Result.ObjectCount, single.Result.ObjectCount);
      EXPECT_EQ(many.Printed(SortBySize), expected) << threads << " threads, budget " << budget;
      EXPECT_EQ(fs.Open.load(), 0);
      // The budget counts every handle: the workers' own and the kept ones.
      EXPECT_LE(fs.MostOpen.load(), budget);
    }
  }
}

TEST(ScanTest, DeepChainHasNoDepthLimit) {
  TMemoryFileSystem fs;
  TMemDir* dir = &fs.Root;
  constexpr int Depth = 100000;
  for (int i = 0; i < Depth; ++i) {
    fs.AddFile(dir, "f", 1024);
    dir = fs.AddDir(dir, "d");
  }
  TScanRun run(fs, "/deep", ShowBytes, 4);
  const TNode* node = run.Tree.First();
  EXPECT_EQ(node->Size, int64_t{1024} * Depth);
  int levels = 0;
  while (node->ChildCount == 1) {
    node = node->Children[0];
    ++levels;
  }
  EXPECT_EQ(levels, Depth);
  EXPECT_TRUE(node->HasData);
  PercentLabels(*run.Tree.First());
  std::ostringstream err;
  EXPECT_EQ(ReportUnreadable(run.Tree, fs, err), 0);
  run.Tree.Clear();
  EXPECT_TRUE(run.Tree.Empty());
}

TEST(ScanTest, FewHandlesCostNoMoreOpensThanFolders) {
  // With one handle to keep, folders below a closed handle used to be reached again from
  // the nearest open ancestor, one level at a time: quadratic in the depth. The shapes:
  // a chain, and a comb whose every level holds "leaf" and "c" (the walk goes on through
  // "c"), in both listing orders.
  constexpr int Depth = 3000;
  for (int shape = 0; shape < 3; ++shape) {
    TMemoryFileSystem fs;
    TMemDir* dir = &fs.Root;
    for (int i = 0; i < Depth; ++i) {
      fs.AddFile(dir, "f", 100);
      if (shape == 1) fs.AddFile(fs.AddDir(dir, "leaf"), "x", 1);
      TMemDir* next = fs.AddDir(dir, "c");
      if (shape == 2) fs.AddFile(fs.AddDir(dir, "leaf"), "x", 1);
      dir = next;
    }
    const int64_t folders = 1 + Depth + (shape == 0 ? 0 : Depth);
    for (int budget : {1, 1024}) {
      fs.Budget = budget;
      fs.Opens = 0;
      TScanRun run(fs, "/comb", ShowBytes, 1);
      EXPECT_EQ(run.Tree.First()->Size, Depth * (shape == 0 ? 100 : 101)) << shape;
      EXPECT_EQ(run.Tree.NodeCount(), static_cast<size_t>(folders));
      EXPECT_LE(fs.Opens.load(), 3 * folders) << "shape " << shape << ", budget " << budget;
      EXPECT_EQ(fs.Open.load(), 0);
    }
  }
}

TEST(ScanTest, TotalsSaturate) {
  // Two files of 4 EiB, and one just below the largest size that rounds up past it.
  TMemoryFileSystem fs;
  fs.AddFile(fs.AddDir(&fs.Root, "a"), "x", int64_t{1} << 62);
  fs.AddFile(fs.AddDir(&fs.Root, "b"), "x", int64_t{1} << 62);
  fs.AddFile(&fs.Root, "y", INT64_MAX - 4095, 0);
  for (int32_t show : {ShowBytes, ShowCdRom}) {
    TScanRun run(fs, "/big", show);
    EXPECT_EQ(run.Tree.First()->Size, INT64_MAX) << show;
    EXPECT_EQ(TFolderTree::Label(*run.Tree.First()), "8796093022207 MB  /big");
  }
}

TEST(ScanTest, EveryFolderAboveAnUnreadableOneKnowsHowManyLieBelow) {
  TMemoryFileSystem fs;
  TMemDir* a = fs.AddDir(&fs.Root, "a");
  TMemDir* deep = fs.AddDir(fs.AddDir(a, "b"), "c");
  fs.AddDir(deep, "locked")->OpenError = EACCES;
  fs.AddFile(fs.AddDir(a, "half"), "data", 10).StatError = EACCES;
  fs.AddDir(&fs.Root, "fine");
  TScanRun run(fs, "/r");
  const TNode& root = *run.Tree.First();
  const TUnreadableFolders found = FindUnreadableFolders(root);
  std::string names;
  for (const TNode* folder : found.Folders) names += NodePath(*folder) + " ";
  EXPECT_EQ(names, "/r/a/b/c/locked /r/a/half ");
  const auto child = [](const TNode& node, std::string_view name) {
    for (uint32_t i = 0; i < node.ChildCount; ++i) {
      if (node.Children[i]->NameView() == name) return node.Children[i];
    }
    return static_cast<TNode*>(nullptr);
  };
  const TNode& nodeA = *child(root, "a");
  const TNode& nodeC = *child(*child(nodeA, "b"), "c");
  EXPECT_EQ(found.BelowOf(root), 2);
  EXPECT_EQ(found.BelowOf(nodeA), 2);
  EXPECT_EQ(found.BelowOf(nodeC), 1);
  EXPECT_EQ(found.BelowOf(*child(nodeC, "locked")), 0);   // itself is not below itself
  EXPECT_EQ(found.BelowOf(*child(root, "fine")), 0);
  // Below a subtree only what lies in it counts, and nothing above it.
  const TUnreadableFolders inC = FindUnreadableFolders(nodeC);
  EXPECT_EQ(inC.Folders.size(), 1u);
  EXPECT_EQ(inC.BelowOf(nodeC), 1);
  EXPECT_EQ(inC.BelowOf(nodeA), 0);
}

TEST(ScanTest, EntriesThatCannotBeMeasuredAreReported) {
  // A folder that can be listed but not entered: the names are there, the sizes are not.
  TMemoryFileSystem fs;
  TMemDir* r = fs.AddDir(&fs.Root, "r");
  fs.AddFile(r, "data", 500000).StatError = EACCES;
  fs.AddFile(r, "gone", 0).StatError = 0;
  TScanRun run(fs, "/m");
  const TNode& folder = *run.Tree.First()->Children[0];
  EXPECT_EQ(folder.FileCount, 2u);
  EXPECT_EQ(folder.Size, 0);
  EXPECT_TRUE(folder.Flags & NodeUnmeasured);
  std::ostringstream err;
  EXPECT_EQ(ReportUnreadable(run.Tree, fs, err), 1);
  EXPECT_EQ(run.Result.Unreadable, 1);
  EXPECT_EQ(err.str(), "varnelok: cannot read '/m/r': Permission denied\n");
}

TEST(ScanTest, ProgressAndAbort) {
  TMemoryFileSystem fs;
  for (int i = 0; i < 200; ++i) fs.AddDir(&fs.Root, "d" + std::to_string(i));
  TFolderTree tree;
  TTextOutput out;
  TProgramState state;
  TScanEnv env{tree, fs, out, state};
  TScanProgress progress;
  TScanOptions options;
  options.Progress = &progress;
  int64_t seen = -1;
  options.Wait = [&](const std::function<bool()>& done) {
    while (!done()) seen = progress.ObjectCount.load();
    seen = progress.ObjectCount.load();
  };
  ScanDirectory(env, "/p", options);
  EXPECT_EQ(seen, 201);

  // An aborted scan stops, leaves the status as it was and closes every handle.
  progress.Abort = true;
  out.Status[1] = "unchanged";
  const TScanResult result = ScanDirectory(env, "/p", options);
  EXPECT_TRUE(result.Aborted);
  EXPECT_EQ(out.Status[1], "unchanged");
  EXPECT_EQ(fs.Open.load(), 0);
}

TEST(ScanTest, PercentLabels) {
  struct {
    int64_t Part, Whole, Percent;
    const char* Prefix;
  } const cases[] = {
      {0, 100, 0, "  0%  "},       {5, 100, 5, "  5%  "},    {333, 1000, 33, "33%  "},
      {995, 1000, 99, "99%  "},    {1000, 1000, 100, "100%  "}, {0, 0, 0, "  0%  "},
      {1LL << 40, 1LL << 40, 100, "100%  "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PercentOf(c.Part, c.Whole), c.Percent) << c.Part << "/" << c.Whole;
    EXPECT_EQ(PercentLabel(c.Percent).Prefix, c.Prefix);
    EXPECT_EQ(PercentLabel(c.Percent).NamePos, static_cast<int32_t>(std::string(c.Prefix).size()) + 1);
  }
  EXPECT_EQ(RoundHalfEven(12.5L), 12);
  EXPECT_EQ(RoundHalfEven(13.5L), 14);
  EXPECT_EQ(RoundHalfEven(99.5L), 100);

  TMemoryFileSystem fs;
  fs.AddFile(fs.AddDir(&fs.Root, "half"), "x", 500);
  fs.AddFile(fs.AddDir(&fs.Root, "all of it"), "x", 500);
  fs.AddDir(&fs.Root, "empty");
  for (int32_t show : {ShowPercent, ShowBytes}) {
    TScanRun run(fs, "/q", show);
    if (show != ShowPercent) PercentLabels(*run.Tree.First());
    EXPECT_EQ(run.Printed(), "100%  /q\n  50%  half\n  50%  all of it\n    0%  empty\n");
    EXPECT_EQ(run.Tree.First()->NamePos, 7);
    EXPECT_EQ(run.Tree.First()->Children[1]->NamePos, 6);
    EXPECT_EQ(TFolderTree::Name(*run.Tree.First()->Children[1], 256), "all of it");
  }
}

}  // namespace
}  // namespace varnelok
