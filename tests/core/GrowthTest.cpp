#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <stdexcept>

#include "tests/core/ByteCollator.h"
#include "tests/core/MemoryFileSystem.h"
#include "tests/core/SnapshotKit.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/snapshot/Growth.h"
#include "core/snapshot/GrowthFiles.h"

namespace varnelok {
namespace {

using testing::TMemDir;
using testing::TMemoryFileSystem;

struct TScanned {
  TFolderTree Tree;
  TTextOutput Out;
  TProgramState State;

  TScanned(TMemoryFileSystem& fs, int32_t showType) {
    State.ShowType = showType;
    TScanEnv env{Tree, fs, Out, State};
    ScanDirectory(env, "/r", {});
  }
  std::string Printed(int32_t sortType) {
    std::ostringstream text;
    testing::TByteCollator collator;
    PrintTree(Tree, INT64_MAX, sortType, collator, text);
    return text.str();
  }
};

const TNode& Child(const TNode& node, std::string_view name) {
  for (uint32_t i = 0; i < node.ChildCount; ++i) {
    if (node.Children[i]->NameView() == name) return *node.Children[i];
  }
  throw std::runtime_error("no child " + std::string(name));
}

// Last week: a holds f, b holds g (and a folder below it), c holds h.
void Before(TMemoryFileSystem& fs) {
  TMemDir* a = fs.AddDir(&fs.Root, "a");
  fs.AddFile(a, "f", 10000).Mtime = 1;
  fs.AddFile(a, "same", 300).Mtime = 1;
  fs.AddFile(a, "touched", 300).Mtime = 1;
  TMemDir* b = fs.AddDir(&fs.Root, "b");
  fs.AddFile(b, "g", 50000);
  fs.AddFile(fs.AddDir(b, "inner"), "i", 4000);
  fs.AddFile(fs.AddDir(&fs.Root, "c"), "h", 2000);
  fs.AddFile(&fs.Root, "top", 1000);
}

// Now: f grew, n is new in a, b is gone, c is the same, d is new.
void After(TMemoryFileSystem& fs) {
  TMemDir* a = fs.AddDir(&fs.Root, "a");
  fs.AddFile(a, "f", 30000).Mtime = 2;
  fs.AddFile(a, "same", 300).Mtime = 1;
  fs.AddFile(a, "touched", 300).Mtime = 5;
  fs.AddFile(a, "n", 5000);
  fs.AddFile(fs.AddDir(&fs.Root, "c"), "h", 2000);
  fs.AddFile(fs.AddDir(fs.AddDir(&fs.Root, "d"), "e"), "x", 7000);
  fs.AddFile(&fs.Root, "top", 1000);
}

TEST(GrowthTest, LabelsOrderAndLeaving) {
  TMemoryFileSystem before, after;
  Before(before);
  After(after);
  TScanned saved(before, ShowBytes), now(after, ShowBytes);
  const std::string plainByName = now.Printed(SortByName);
  ShowGrowth(now.Tree, saved.Tree);
  EXPECT_TRUE(InGrowth(now.Tree));
  // The root: 45,600 now against 67,600 then. Sorted by size means by growth.
  EXPECT_EQ(now.Printed(SortBySize),
            "      -21 kb  /r\n"
            "        +24 kb  a\n"
            "          +6 kb  d (new)\n"
            "            +6 kb  e (new)\n"
            "          0 kb  c\n"
            "        -52 kb  b (gone)\n"
            "            -3 kb  inner (gone)\n");
  EXPECT_EQ(now.Printed(SortByName),
            "      -21 kb  /r\n"
            "        +24 kb  a\n"
            "        -52 kb  b (gone)\n"
            "            -3 kb  inner (gone)\n"
            "          0 kb  c\n"
            "          +6 kb  d (new)\n"
            "            +6 kb  e (new)\n");
  const TNode& gone = Child(*now.Tree.First(), "b");
  EXPECT_EQ(gone.Size, 0);
  EXPECT_EQ(gone.Change, -54000);
  EXPECT_EQ(TFolderTree::Name(gone, 256), "b");
  EXPECT_EQ(now.Tree.NodeCount(), 7u);

  // What changed in a folder, largest growth first; the files that are the same are left out.
  const TNode& a = Child(*now.Tree.First(), "a");
  const std::vector<TFileChange> inA = FileChanges(&a, SavedFolder(saved.Tree, a), ShowBytes);
  ASSERT_EQ(inA.size(), 3u);
  EXPECT_EQ(inA[0].Name, "f");
  EXPECT_EQ(inA[0].Change, 20000);
  EXPECT_EQ(inA[0].Growth, GrowthSame);
  EXPECT_EQ(inA[1].Name, "n");
  EXPECT_EQ(inA[1].Growth, GrowthNew);
  EXPECT_EQ(inA[2].Name, "touched");
  EXPECT_EQ(inA[2].Change, 0);
  const std::vector<TFileChange> inB = FileChanges(&gone, SavedFolder(saved.Tree, gone), ShowBytes);
  ASSERT_EQ(inB.size(), 1u);
  EXPECT_EQ(inB[0].Name, "g");
  EXPECT_EQ(inB[0].Change, -50000);
  EXPECT_EQ(inB[0].Growth, GrowthGone);
  const TNode& e = Child(Child(*now.Tree.First(), "d"), "e");
  EXPECT_EQ(SavedFolder(saved.Tree, e), nullptr);
  const std::vector<TFileChange> inE = FileChanges(&e, nullptr, ShowBytes);
  ASSERT_EQ(inE.size(), 1u);
  EXPECT_EQ(inE[0].Growth, GrowthNew);
  EXPECT_EQ(inE[0].Change, 7000);

  // Leaving the view gives back the plain tree, gone folders and all.
  LeaveGrowth(now.Tree);
  EXPECT_FALSE(InGrowth(now.Tree));
  EXPECT_EQ(now.Printed(SortByName), plainByName);
  EXPECT_EQ(now.Tree.NodeCount(), 5u);
  EXPECT_EQ(CountObjects(now.Tree), CountObjects(TScanned(after, ShowBytes).Tree));
}

// The files that changed in and below a folder, by their path below it, largest growth
// first; with a limit, those of the largest changes either way. Folders are matched by name
// among many siblings too.
TEST(GrowthTest, ChangesBelowAFolder) {
  TMemoryFileSystem before, after;
  Before(before);
  After(after);
  TScanned saved(before, ShowBytes), now(after, ShowBytes);
  ShowGrowth(now.Tree, saved.Tree);
  auto listed = [](const std::vector<TFileChange>& changes) {
    std::string text;
    for (const TFileChange& change : changes) {
      text += change.Name + (change.Growth == GrowthNew ? " new " : change.Growth == GrowthGone ? " gone " : " ") +
              std::to_string(change.Change) + ", ";
    }
    return text;
  };
  const TNode& root = *now.Tree.First();
  const struct {
    const TNode* Top;
    size_t Limit;
    const char* Expected;
    size_t Count;
  } cases[] = {
      {&root, 100, "a/f 20000, d/e/x new 7000, a/n new 5000, a/touched 0, b/inner/i gone -4000, b/g gone -50000, ", 6},
      {&root, 3, "a/f 20000, d/e/x new 7000, b/g gone -50000, ", 6},
      {&Child(root, "b"), 100, "inner/i gone -4000, g gone -50000, ", 2},
      {&Child(root, "c"), 100, "", 0},
      {&root, 0, "", 6},
  };
  for (const auto& one : cases) {
    size_t count = 99;
    EXPECT_EQ(listed(ChangesBelow(*one.Top, saved.Tree, ShowBytes, one.Limit, &count)), one.Expected)
        << one.Top->NameView() << " " << one.Limit;
    EXPECT_EQ(count, one.Count) << one.Top->NameView() << " " << one.Limit;
  }

  TMemoryFileSystem wideBefore, wideAfter;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "s" + std::to_string(i);
    wideBefore.AddFile(wideBefore.AddDir(&wideBefore.Root, name), "f", 100);
    if (i != 13) wideAfter.AddFile(wideAfter.AddDir(&wideAfter.Root, name), "f", i == 7 ? 300 : 100);
  }
  TScanned wideSaved(wideBefore, ShowBytes), wideNow(wideAfter, ShowBytes);
  ShowGrowth(wideNow.Tree, wideSaved.Tree);
  EXPECT_EQ(listed(ChangesBelow(*wideNow.Tree.First(), wideSaved.Tree, ShowBytes, 100)), "s7/f 200, s13/f gone -100, ");
}

TEST(GrowthTest, ChangeIsInTheMeasureShown) {
  TMemoryFileSystem before, after;
  Before(before);
  After(after);
  // 32 KiB clusters: a had three files of one cluster each, now f takes one more and n one.
  TScanned saved(before, ShowCdRom), now(after, ShowCdRom);
  ShowGrowth(now.Tree, saved.Tree);
  EXPECT_EQ(now.Tree.First()->Children[0]->Change, 32768);
  // In percent the totals are bytes, and so are the changes; leaving relabels in percent.
  TScanned percent(after, ShowPercent);
  ShowGrowth(percent.Tree, saved.Tree);
  EXPECT_EQ(percent.Tree.First()->Change, 45600 - 67600);
  LeaveGrowth(percent.Tree);
  EXPECT_EQ(percent.Printed(SortByName), TScanned(after, ShowPercent).Printed(SortByName));
}

TEST(GrowthTest, DeepChainsComeAndGo) {
  // A chain of 100,000 folders gone, and another one new: no recursion anywhere.
  constexpr int Depth = 100000;
  auto chain = [](const char* name) {
    std::string text = "[1,2,{},[{\"name\":\"/r\"}";
    for (int i = 0; i < Depth; ++i) text += std::string(",[{\"name\":\"") + name + "\"},{\"name\":\"f\",\"asize\":1}";
    return text + std::string(Depth, ']') + "]]";
  };
  TFolderTree saved, now;
  TSnapshotInfo info;
  ASSERT_EQ(testing::ReadText(chain("old"), saved, info), "");
  ASSERT_EQ(testing::ReadText(chain("new"), now, info), "");
  ComputeTotals(*now.First(), ShowBytes);
  ShowGrowth(now, saved);
  EXPECT_EQ(now.First()->ChildCount, 2u);
  EXPECT_EQ(now.First()->Children[1]->Change, -Depth);
  EXPECT_EQ(now.NodeCount(), 2u * Depth + 1);
  testing::TStringSink sink;
  EXPECT_TRUE(WriteSnapshot(now, info, sink));   // gone folders are not written
  EXPECT_EQ(sink.Text.find("old"), std::string::npos);
  LeaveGrowth(now);
  EXPECT_EQ(now.First()->ChildCount, 1u);
  EXPECT_EQ(now.NodeCount(), size_t{Depth} + 1);
}

TEST(GrowthTest, WrittenTheGrowthViewIsTheTreeAsItIsNow) {
  // Gone from the root: b; gone from a folder that is kept: a/old.
  TMemoryFileSystem before, after;
  TMemDir* a = before.AddDir(&before.Root, "a");
  before.AddFile(before.AddDir(a, "kept"), "k", 300);
  before.AddFile(before.AddDir(a, "old"), "o", 500);
  before.AddFile(before.AddDir(&before.Root, "b"), "g", 700);
  after.AddFile(after.AddDir(after.AddDir(&after.Root, "a"), "kept"), "k", 300);
  TScanned saved(before, ShowBytes), now(after, ShowBytes);
  const auto written = [](const TFolderTree& tree) {
    TSnapshotInfo info;
    testing::TStringSink sink;
    EXPECT_TRUE(WriteSnapshot(tree, info, sink));
    return sink.Text;
  };
  const std::string plain = written(now.Tree);
  ShowGrowth(now.Tree, saved.Tree);
  ASSERT_EQ(now.Tree.NodeCount(), 5u);
  EXPECT_EQ(written(now.Tree), plain);
}

TEST(GrowthTest, CaptionSuffixInLocalTime) {
  const char* zone = std::getenv("TZ");
  const std::string saved = zone != nullptr ? zone : "";
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(GrowthSuffix(0), " - Growth since 1970-01-01 00:00");
  setenv("TZ", "CET-1", 1);
  tzset();
  EXPECT_EQ(GrowthSuffix(1700000000), " - Growth since 2023-11-14 23:13");
  if (zone != nullptr) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace varnelok
