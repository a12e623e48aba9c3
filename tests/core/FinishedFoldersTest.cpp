#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/FinishedFolders.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "tests/core/GatedFileSystem.h"

namespace varnelok {
namespace {

using namespace std::chrono_literals;
using testing::TGatedFileSystem;
using testing::TMemDir;


// The walk hands over each subfolder of the scanned folder once, when its whole subtree
// is done (its total final, every folder below labelled), while a slow sibling still
// waits; the slow one comes when it ends; the scanned folder itself never does.
TEST(FinishedFoldersTest, SubfoldersComeWhenTheirSubtreesAreDone) {
  for (const int threads : {1, 2, 0}) {
    TGatedFileSystem fs;
    fs.AddDots(&fs.Root);
    fs.AddFile(&fs.Root, "top", 1);
    TMemDir* a = fs.AddDir(&fs.Root, "a");
    fs.AddFile(a, "f", 100);
    TMemDir* deep = fs.AddDir(fs.AddDir(a, "x"), "y");
    fs.AddFile(deep, "g", 1000);
    fs.AddDir(a, "empty");
    TMemDir* b = fs.AddDir(&fs.Root, "b");
    fs.AddFile(b, "h", 20);
    fs.AddFile(fs.AddDir(&fs.Root, "c"), "i", 3);
    // Last, so that even a walk of one thread gets to the others first.
    fs.AddFile(fs.AddDir(&fs.Root, "slow"), "s", 5);
    const std::map<std::string, int64_t> totals{{"a", 1100}, {"b", 20}, {"c", 3}, {"slow", 5}};

    TFolderTree tree;
    TTextOutput out;
    TProgramState state;
    TFinishedFolders finished;
    TScanOptions options;
    options.Threads = threads;
    options.Finished = &finished;
    std::thread scan([&] {
      TScanEnv env{tree, fs, out, state};
      ScanDirectory(env, "/r", options);
    });
    std::vector<TNode*> taken;
    for (int i = 0; i < 500 && taken.size() < 3; ++i) {
      finished.Take(taken);
      std::this_thread::sleep_for(2ms);
    }
    // What is taken is read while the walk goes on, as a view would.
    std::map<std::string, int64_t> seen;
    for (const TNode* folder : taken) {
      std::vector<const TNode*> below{folder};
      while (!below.empty()) {
        const TNode* node = below.back();
        below.pop_back();
        EXPECT_TRUE(node->HasData) << node->NameView() << " below " << folder->NameView();
        for (uint32_t k = 0; k < node->ChildCount; ++k) below.push_back(node->Children[k]);
      }
      seen[std::string(folder->NameView())] = folder->Size;
    }
    EXPECT_EQ(seen, (std::map<std::string, int64_t>{{"a", 1100}, {"b", 20}, {"c", 3}})) << threads;
    ASSERT_NE(finished.TopFolder(), nullptr);
    EXPECT_EQ(finished.TopFolder()->NameView(), "/r");
    fs.Gate->Release();
    scan.join();
    finished.Take(taken);
    seen.clear();
    for (const TNode* folder : taken) seen[std::string(folder->NameView())] += folder->Size;
    EXPECT_EQ(seen, totals) << threads;
    EXPECT_EQ(taken.size(), tree.First()->ChildCount);
  }
}

// A walk stopped before its end hands over only what ended, and Take before the scanned
// folder was listed gives nothing. The slow listing is left behind by the stop.
TEST(FinishedFoldersTest, StoppedWalkHandsOverOnlyWhatEnded) {
  TFinishedFolders idle;
  std::vector<TNode*> none;
  idle.Take(none);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(idle.TopFolder(), nullptr);

  TGatedFileSystem fs;
  fs.Abandon = true;
  fs.AddFile(fs.AddDir(&fs.Root, "done"), "f", 7);
  fs.AddFile(fs.AddDir(&fs.Root, "slow"), "s", 5);
  TFolderTree tree;
  TTextOutput out;
  TProgramState state;
  TScanProgress progress;
  TFinishedFolders finished;
  TScanOptions options;
  options.Finished = &finished;
  options.Progress = &progress;
  std::thread scan([&] {
    TScanEnv env{tree, fs, out, state};
    ScanDirectory(env, "/r", options);
  });
  std::vector<TNode*> taken;
  for (int i = 0; i < 500 && taken.empty(); ++i) {
    finished.Take(taken);
    std::this_thread::sleep_for(2ms);
  }
  progress.Abort = true;
  scan.join();
  fs.Gate->Release();
  finished.Take(taken);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0]->NameView(), "done");
  EXPECT_EQ(taken[0]->Size, 7);
  EXPECT_EQ(taken[0]->Flags & NodeIncomplete, 0);
}

}  // namespace
}  // namespace varnelok
