#include <gtest/gtest.h>

#include <string>

#include "core/FolderColumns.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/TreeVisit.h"
#include "tests/core/MemoryFileSystem.h"

namespace varnelok {
namespace {

using testing::TMemDir;
using testing::TMemoryFileSystem;

// A tree whose owners differ from level to level:
//   /t: 40 bytes of uid 7
//   /t/a: 300 bytes of uid 1, 100 of uid 2; /t/a/deep: 700 bytes of uid 2 (so uid 2 has
//         800 of the 1,100 below a)
//   /t/b: three empty files of uid 3, one of uid 4, and a file of uid 4 with two names
//         (the second counts at the first)
//   /t/e: nothing below it; the folder is uid 5's
//   /t/x: 50 bytes of uid 6 and 1,000 of uid 1 in a file left out by a pattern
struct TOwnersSample {
  TMemoryFileSystem Fs;
  TFolderTree Tree;

  TOwnersSample(int32_t showType) {
    const auto file = [&](TMemDir* dir, const char* name, int64_t size, uint32_t uid, int64_t allocated = -1) -> TMemDir::TEntry& {
      TMemDir::TEntry& entry = Fs.AddFile(dir, name, size, allocated);
      entry.Uid = uid;
      return entry;
    };
    TMemDir* a = Fs.AddDir(&Fs.Root, "a");
    TMemDir* deep = Fs.AddDir(a, "deep");
    TMemDir* b = Fs.AddDir(&Fs.Root, "b");
    TMemDir* e = Fs.AddDir(&Fs.Root, "e");
    Fs.Root.Entries.back().Uid = 5;
    e->Uid = 5;
    TMemDir* x = Fs.AddDir(&Fs.Root, "x");
    file(&Fs.Root, "top", 40, 7);
    file(a, "one", 300, 1, 8192);
    file(a, "two", 100, 2);
    file(deep, "big", 700, 2, 0);   // sparse: no block
    file(b, "empty1", 0, 3);
    file(b, "empty2", 0, 3);
    file(b, "empty3", 0, 3);
    file(b, "empty4", 0, 4);
    TMemDir::TEntry& first = file(b, "linked", 0, 4);
    first.Links = 2, first.Ino = 9;
    TMemDir::TEntry& second = file(b, "linked-again", 0, 4);
    second.Links = 2, second.Ino = 9;
    file(x, "kept", 50, 6);
    file(x, "left-out", 1000, 1);
    struct TExclude : TExcluder {
      bool Excluded(std::string_view name, std::string_view) const override { return name == "left-out"; }
      bool NeedsPath() const override { return false; }
    };
    static const TExclude exclude;
    TTextOutput out;
    TProgramState state;
    state.ShowType = showType;
    TScanEnv env{Tree, Fs, out, state};
    TScanOptions options;
    options.Filter.Exclude = &exclude;
    options.Filter.HardLinksOnce = true;
    ScanDirectory(env, "/t", options);
  }

  const TNode& Folder(std::string_view path) {
    const TNode* at = Tree.First();
    while (!path.empty()) {
      const size_t slash = path.find('/');
      const std::string_view name = path.substr(0, slash);
      const TNode* next = nullptr;
      for (uint32_t i = 0; i < at->ChildCount; ++i) {
        if (at->Children[i]->NameView() == name) next = at->Children[i];
      }
      EXPECT_NE(next, nullptr) << name;
      at = next;
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return *at;
  }
};

TEST(FolderColumnsTest, OwnersFilesFoldersAndTheOtherMeasure) {
  TOwnersSample sample(ShowBytes);
  ASSERT_EQ(sample.Tree.Measure(), ShowBytes);
  const TFolderFactsTable table = ComputeFolderFacts(*sample.Tree.First(), ShowBytes);
  const struct {
    const char* Path;
    int64_t Files, Folders, Allocated;
    uint32_t Owner;
    double Share;
  } cases[] = {
      {"a/deep", 1, 0, 0, 2, 1.0},
      {"a", 3, 1, 8192 + 4096, 2, 800.0 / 1100},
      {"b", 6, 0, 0, 3, 3.0 / 5},           // no bytes: by files, the second name left out
      {"e", 0, 0, 0, 5, 1.0},               // nothing below: the folder's own owner
      {"x", 2, 0, 4096, 6, 1.0},            // the excluded file weighs nothing
      {"", 12, 5, 4096 + 8192 + 4096 + 4096, 2, 800.0 / 1190},
  };
  for (const auto& c : cases) {
    const TNode& node = sample.Folder(c.Path);
    const TFolderFacts* facts = table.Find(&node);
    ASSERT_NE(facts, nullptr) << c.Path;
    EXPECT_EQ(facts->Files, c.Files) << c.Path;
    EXPECT_EQ(facts->Folders, c.Folders) << c.Path;
    EXPECT_EQ(facts->Files + facts->Folders, node.Entries) << c.Path;
    EXPECT_EQ(facts->Other, c.Allocated) << c.Path;
    EXPECT_EQ(facts->Owner, c.Owner) << c.Path;
    EXPECT_NEAR(facts->OwnerShare, c.Share, 1e-6) << c.Path;
  }
  EXPECT_EQ(table.Size(), 6u);
  EXPECT_EQ(table.Find(nullptr), nullptr);
}

TEST(FolderColumnsTest, AllocatedTreeWeighsAllocatedAndShowsSizes) {
  TOwnersSample sample(ShowAllocated);
  ASSERT_EQ(sample.Tree.Measure(), ShowAllocated);
  const TFolderFactsTable table = ComputeFolderFacts(*sample.Tree.First(), ShowAllocated);
  const TFolderFacts* a = table.Find(&sample.Folder("a"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Other, 300 + 100 + 700);      // sizes beside allocated labels
  EXPECT_EQ(a->Owner, 1u);                   // 8,192 allocated bytes against 4,096
  EXPECT_NEAR(a->OwnerShare, 8192.0 / (8192 + 4096), 1e-6);
}

TEST(FolderColumnsTest, ListHasParentsFirstAndStopEndsTheWork) {
  TOwnersSample sample(ShowBytes);
  const TFolderList list = ListFolders(*const_cast<TNode*>(sample.Tree.First()));
  ASSERT_EQ(list.Folders.size(), 6u);
  EXPECT_EQ(list.Parents[0], -1);
  for (size_t i = 1; i < list.Folders.size(); ++i) {
    ASSERT_GE(list.Parents[i], 0);
    ASSERT_LT(static_cast<size_t>(list.Parents[i]), i);
    EXPECT_EQ(list.Folders[static_cast<size_t>(list.Parents[i])], list.Folders[i]->Parent);
  }
  const std::atomic<bool> stop{true};
  EXPECT_TRUE(ComputeFolderFacts(list, ShowBytes, &stop).Empty());
}

// A tree large enough that several threads list it and work its facts out: 30 folders of 30
// folders of 500 files, owned by four users in runs, sizes and blocks varied.
TEST(FolderColumnsTest, FactsOfManyThreadsAreThoseOfOne) {
  TMemoryFileSystem fs;
  uint64_t seed = 1;
  auto next = [&seed] { return seed = seed * 6364136223846793005ull + 1442695040888963407ull, seed >> 33; };
  for (int i = 0; i < 30; ++i) {
    TMemDir* outer = fs.AddDir(&fs.Root, "o" + std::to_string(i));
    for (int j = 0; j < 30; ++j) {
      TMemDir* inner = fs.AddDir(outer, "i" + std::to_string(j));
      for (int k = 0; k < 500; ++k) {
        const uint64_t r = next();
        TMemDir::TEntry& file = fs.AddFile(inner, "f" + std::to_string(k), static_cast<int64_t>(r % 100000),
                                           static_cast<int64_t>(r % 3) * 4096);
        file.Uid = static_cast<uint32_t>((i + j + k / 100) % 4);
      }
    }
  }
  TFolderTree tree;
  TTextOutput out;
  TProgramState state;
  TScanEnv env{tree, fs, out, state};
  ScanDirectory(env, "/t");
  ASSERT_FALSE(tree.Empty());
  const TFolderList list = ListFolders(*tree.First());
  ASSERT_FALSE(list.Parts.empty());
  TFolderList alone = list;   // the same folders, worked out by one thread
  alone.Parts.clear();
  const TFolderFactsTable many = ComputeFolderFacts(list, ShowBytes);
  const TFolderFactsTable one = ComputeFolderFacts(alone, ShowBytes);
  ASSERT_EQ(many.Size(), 1u + 30 + 900);
  ASSERT_EQ(one.Size(), many.Size());
  for (const TNode* node : list.Folders) {
    const TFolderFacts* a = many.Find(node);
    const TFolderFacts* b = one.Find(node);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->Files, b->Files) << NodePath(*node);
    EXPECT_EQ(a->Folders, b->Folders) << NodePath(*node);
    EXPECT_EQ(a->Other, b->Other) << NodePath(*node);
    EXPECT_EQ(a->Owner, b->Owner) << NodePath(*node);
    EXPECT_EQ(a->OwnerShare, b->OwnerShare) << NodePath(*node);
  }
  const TFolderFacts& top = *many.Find(tree.First());
  EXPECT_EQ(top.Files, 450000);
  EXPECT_EQ(top.Folders, 930);
  EXPECT_LT(top.OwnerShare, 0.5f);   // four owners of about a quarter each
  const std::atomic<bool> stop{true};
  EXPECT_TRUE(ComputeFolderFacts(list, ShowBytes, &stop).Empty());
}

}  // namespace
}  // namespace varnelok
