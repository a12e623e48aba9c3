// Sharing the folders of a tree among threads: every folder that holds files is visited
// once, whatever the thread count and whatever the tree's counts of entries say, and what
// the threads gather adds up to what one thread finds. The list of folders that several
// threads make holds every folder once, parents first.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "bench/GeneratedTree.h"
#include "core/FolderColumns.h"
#include "core/FolderShare.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/TreeVisit.h"
#include "core/treemap/StoreSource.h"

namespace varnelok {
namespace {

void ScanGenerated(TFolderTree& tree, uint64_t entries) {
  TGeneratedFileSystem fs(entries);
  TTextOutput out;
  TProgramState state;
  TScanEnv env{tree, fs, out, state};
  ScanDirectory(env, "/generated");
  ASSERT_FALSE(tree.Empty());
}

TEST(FolderShareTest, EveryFolderWithFilesOnceOnAnyThreadCount) {
  TFolderTree tree;
  ScanGenerated(tree, 200000);
  TNode& root = *tree.First();
  std::map<const TNode*, int> expected;
  VisitTree(root, [&](const TNode& folder) {
    if (folder.FileCount > 0) expected[&folder] = 1;
  });
  ASSERT_GT(expected.size(), 1000u);
  auto check = [&](const char* what) {
    for (const size_t threads : {size_t{1}, size_t{2}, size_t{5}, size_t{16}}) {
      std::mutex lock;
      std::map<const TNode*, int> seen;
      bool slotsInRange = true;
      ShareFolders(root, threads, [&](size_t slot, const TNode& folder) {
        const std::lock_guard<std::mutex> hold(lock);
        ++seen[&folder];
        slotsInRange = slotsInRange && slot < threads;
      });
      EXPECT_EQ(seen, expected) << what << ", " << threads << " threads";
      EXPECT_TRUE(slotsInRange) << what << ", " << threads << " threads";
    }
  };
  check("counts of entries as the scan made them");
  // The threads cut the tree by the entries each folder has below it; counts that are
  // wrong may share the work badly, but must not lose or repeat a folder.
  VisitTree(root, [](TNode& folder) { folder.Entries = 0; });
  root.Entries = 200000;
  check("no entries counted below the root");
  VisitTree(root, [](TNode& folder) { folder.Entries = 1 << 30; });
  check("every folder counted huge");
}

TEST(FolderShareTest, CancelledVisitsNothing) {
  TFolderTree tree;
  ScanGenerated(tree, 20000);
  for (const size_t threads : {size_t{1}, size_t{4}}) {
    std::atomic<int> visits{0};
    ShareFolders(*tree.First(), threads, [&](size_t, const TNode&) { ++visits; }, [] { return true; });
    EXPECT_EQ(visits.load(), 0) << threads << " threads";
  }
}

TEST(FolderShareTest, CategoryTotalsOfManyThreadsAreThoseOfOne) {
  TFolderTree tree;
  ScanGenerated(tree, 600000);   // enough entries for several threads
  const TNode& root = *tree.First();
  ASSERT_GT(ThreadsFor(root, 200000), 1u);
  TCategoryTotals expected;
  VisitTree(root, [&](const TNode& folder) {
    EachFile(folder, [&](const TFileEntry& entry, size_t) {
      const TFileCategory category = entry.Kind == TFileKind::Regular ? CategoryOfName(entry.Name) : CategoryOther;
      expected.Size[category] += entry.Size;
      ++expected.Count[category];
    });
  });
  const TCategoryTotals totals = CategoryTotals(root, ShowBytes);
  EXPECT_EQ(totals.Size, expected.Size);
  EXPECT_EQ(totals.Count, expected.Count);
  int64_t files = 0;
  for (const int64_t count : totals.Count) files += count;
  EXPECT_GT(files, 500000);
}

TEST(FolderShareTest, ListOfManyThreadsHasEveryFolderOnceParentsFirst) {
  TFolderTree tree;
  ScanGenerated(tree, 600000);
  TNode& root = *tree.First();
  ASSERT_GT(ThreadsFor(root, 200000), 1u);
  const TFolderList list = ListFolders(root);
  ASSERT_EQ(list.Folders.size(), tree.NodeCount());
  ASSERT_EQ(list.Parents.size(), list.Folders.size());
  EXPECT_EQ(list.Folders[0], &root);
  EXPECT_EQ(list.Parents[0], -1);
  std::map<const TNode*, int> seen;
  for (size_t i = 0; i < list.Folders.size(); ++i) {
    ++seen[list.Folders[i]];
    if (i == 0) continue;
    ASSERT_GE(list.Parents[i], 0) << i;
    ASSERT_LT(static_cast<size_t>(list.Parents[i]), i) << i;
    ASSERT_EQ(list.Folders[static_cast<size_t>(list.Parents[i])], list.Folders[i]->Parent) << i;
  }
  EXPECT_EQ(seen.size(), list.Folders.size());   // none twice
}

}  // namespace
}  // namespace varnelok
