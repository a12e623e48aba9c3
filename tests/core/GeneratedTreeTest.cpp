// The walk over a generated tree of 100,000 entries (bench/GeneratedTree.h), checked folder
// by folder against what the generator itself says the tree holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bench/GeneratedTree.h"
#include "core/LargestFiles.h"
#include "core/discover/Discover.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/TreeVisit.h"

namespace varnelok {
namespace {

struct TExpected {
  int64_t Size = 0;
  int64_t Newest = 0;
  int64_t Objects = 0;   // entries listed below, "." and ".." included
  size_t Folders = 0;    // the folder and every folder below it
};

// Compares node with the generated folder, and everything below them, field by field;
// keeps the path of the first folder that differs. Returns the generator's figures.
TExpected Compare(const TNode& node, const TGenFolder& folder, int32_t showType, std::string& mismatch) {
  const TShape shape = ShapeOf(folder);
  TExpected expected;
  expected.Folders = 1;
  expected.Objects = 2 + static_cast<int64_t>(shape.Files + shape.Subfolders.size());
  for (uint64_t i = 0; i < shape.Files; ++i) {
    const TEntryStat stat = FileStatOf(folder, i);
    expected.Size += showType == ShowAllocated ? stat.Allocated : stat.Size;
    expected.Newest = std::max(expected.Newest, stat.Mtime);
  }
  const bool sameShape = node.ChildCount == shape.Subfolders.size() && node.FileCount == shape.Files;
  for (size_t i = 0; sameShape && i < shape.Subfolders.size(); ++i) {
    const TNode& child = *node.Children[i];
    if (child.NameView() != NameOf('d', i, folder.Key) && mismatch.empty()) mismatch = NodePath(child) + ": name";
    const TExpected below = Compare(child, shape.Subfolders[i], showType, mismatch);
    expected.Size += below.Size;
    expected.Newest = std::max(expected.Newest, below.Newest);
    expected.Objects += below.Objects;
    expected.Folders += below.Folders;
  }
  if (!mismatch.empty()) return expected;
  if (!sameShape) {
    mismatch = NodePath(node) + ": " + std::to_string(node.ChildCount) + " folders and " + std::to_string(node.FileCount) +
               " files, generated " + std::to_string(shape.Subfolders.size()) + " and " + std::to_string(shape.Files);
  } else if (node.Size != expected.Size || node.Entries != static_cast<int64_t>(folder.Below) ||
             node.Newest != expected.Newest || !node.HasData || node.Error != 0 || node.Flags != 0) {
    mismatch = NodePath(node) + ": size " + std::to_string(node.Size) + " (generated " + std::to_string(expected.Size) +
               "), entries " + std::to_string(node.Entries) + " (" + std::to_string(folder.Below) + "), newest " +
               std::to_string(node.Newest) + " (" + std::to_string(expected.Newest) + ")";
  }
  return expected;
}

struct TGeneratedCase {
  int Threads;
  int32_t ShowType;
};

class GeneratedTreeTest : public ::testing::TestWithParam<TGeneratedCase> {};

TEST_P(GeneratedTreeTest, WalkHoldsWhatTheGeneratorMade) {
  constexpr uint64_t Entries = 100000;
  TGeneratedFileSystem fs(Entries);
  TFolderTree tree;
  TTextOutput out;
  TProgramState state;
  state.ShowType = GetParam().ShowType;
  TScanEnv env{tree, fs, out, state};
  TScanOptions options;
  options.Threads = GetParam().Threads;
  const TScanResult result = ScanDirectory(env, "/generated", options);

  ASSERT_FALSE(tree.Empty());
  std::string mismatch;
  const TExpected expected = Compare(*tree.First(), fs.RootFolder(), state.ShowType, mismatch);
  EXPECT_EQ(mismatch, "");
  EXPECT_FALSE(result.Aborted);
  EXPECT_EQ(result.ObjectCount, 1 + expected.Objects);   // the root itself, and all it lists
  EXPECT_EQ(tree.NodeCount(), expected.Folders);
  EXPECT_EQ(tree.First()->Entries, static_cast<int64_t>(Entries));
  // A tree that small still has folders of every kind: wide ones, deep ones, empty ones.
  EXPECT_GT(expected.Folders, 1000u);
}

// The generated tree of 500,000 entries, scanned: large enough that several threads share
// its files out.
struct TLargeScan {
  TGeneratedFileSystem Fs{500000};
  TFolderTree Tree;
  TTextOutput Out;
  TProgramState State;
  TLargeScan() {
    TScanEnv env{Tree, Fs, Out, State};
    ScanDirectory(env, "/generated");
  }
};

TEST(GeneratedTreeTest, LargestBelowIsTheBestOfAllFiles) {
  const TLargeScan scan;
  const TNode& root = *scan.Tree.First();
  // Every file, largest first and then by path, by brute force.
  std::vector<std::pair<int64_t, std::string>> all;
  VisitTree(root, [&](const TNode& folder) {
    const std::string path = RelativeFolderPath(root, folder);
    EachFile(folder, [&](const TFileEntry& entry, size_t) {
      all.emplace_back(entry.Size, (path.empty() ? "" : path + "/") + std::string(entry.Name));
    });
  });
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  for (const size_t count : {size_t{1}, size_t{1000}}) {
    const std::vector<TFileRef> largest = LargestBelow(root, count, ShowBytes);
    ASSERT_EQ(largest.size(), count);
    for (size_t i = 0; i < count; ++i) {
      ASSERT_EQ(std::make_pair(largest[i].Measured, RelativePath(root, largest[i])), all[i]) << "row " << i << " of " << count;
    }
  }
}

// The Discover lists share the files out among threads too: each equals its brute-force
// choice, ties in the key broken by path.
TEST(GeneratedTreeTest, DiscoverListsAreTheBestOfAllFiles) {
  const TLargeScan scan;
  const TNode& root = *scan.Tree.First();
  std::vector<std::pair<int64_t, std::string>> all;   // mtime and path of every file
  VisitTree(root, [&](const TNode& folder) {
    const std::string path = RelativeFolderPath(root, folder);
    EachFile(folder, [&](const TFileEntry& entry, size_t) {
      all.emplace_back(entry.Mtime, (path.empty() ? "" : path + "/") + std::string(entry.Name));
    });
  });
  const struct {
    const char* Name;
    std::vector<TFileRef> (*List)(const TNode&, size_t, int32_t);
    int64_t Sign;   // 1: newest first, -1: oldest first
  } lists[] = {{"newest", NewestBelow, 1}, {"oldest", OldestBelow, -1}};
  for (const auto& list : lists) {
    std::sort(all.begin(), all.end(), [&](const auto& a, const auto& b) {
      return a.first != b.first ? a.first * list.Sign > b.first * list.Sign : a.second < b.second;
    });
    const std::vector<TFileRef> rows = list.List(root, DiscoverRows, ShowBytes);
    ASSERT_EQ(rows.size(), DiscoverRows) << list.Name;
    for (size_t i = 0; i < rows.size(); ++i) {
      ASSERT_EQ(std::make_pair(rows[i].Entry.Mtime, RelativePath(root, rows[i])), all[i]) << list.Name << " row " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, GeneratedTreeTest,
                         ::testing::Values(TGeneratedCase{1, ShowBytes}, TGeneratedCase{8, ShowBytes},
                                           TGeneratedCase{8, ShowAllocated}, TGeneratedCase{32, ShowBytes}));

}  // namespace
}  // namespace varnelok
