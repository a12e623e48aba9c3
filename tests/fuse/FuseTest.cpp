// The walk on the test file system: one that answers every call late, and folders that
// never answer. Skipped where FUSE cannot be mounted.
#include <gtest/gtest.h>
#include <sched.h>

#include <cerrno>
#include <chrono>
#include <string_view>
#include <thread>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "platform/LinuxFileSystem.h"
#include "platform/System.h"
#include "tests/fuse/TestFsMount.h"
#include "tests/platform/RunMode.h"

namespace varnelok {
namespace {

using testing::TTestFsMount;

#define SKIP_WITHOUT(mount) \
  if (!(mount).Skipped().empty()) GTEST_SKIP() << (mount).Skipped()

// The sizes the test file system gives the files of its tree (TestFs.cpp), summed.
int64_t TreeBytes(uint64_t groups, uint64_t dirs, uint64_t files) {
  int64_t sum = 0;
  for (uint64_t at = 0; at < groups * dirs * files; ++at) sum += static_cast<int64_t>(1000 + (at * 37 % 97) * 100);
  return sum;
}

const TNode* Child(const TNode& node, std::string_view name) {
  for (uint32_t i = 0; i < node.ChildCount; ++i) {
    if (node.Children[i]->NameView() == name) return node.Children[i];
  }
  return nullptr;
}

struct TWalkRun {
  TFolderTree Tree;
  TTextOutput Out;
  TProgramState State;
  TLinuxFileSystem Fs;
  TScanProgress Progress;
  TScanResult Result;
  std::chrono::duration<double> Took{};

  void Scan(const std::string& path, TScanOptions options) {
    TScanEnv env{Tree, Fs, Out, State};
    options.Progress = &Progress;
    const auto start = std::chrono::steady_clock::now();
    Result = ScanDirectory(env, path, options);
    Took = std::chrono::steady_clock::now() - start;
  }
};

// Restricts this thread, and the threads it starts, to one CPU while it lives.
class TOneCpu {
 public:
  TOneCpu() {
    sched_getaffinity(0, sizeof Saved, &Saved);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &Saved)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    sched_setaffinity(0, sizeof one, &one);
  }
  ~TOneCpu() { sched_setaffinity(0, sizeof Saved, &Saved); }

 private:
  cpu_set_t Saved;
};

// On one CPU the walk starts two threads; a file system that answers each call after 2 ms
// leaves them waiting, and the walk keeps far more calls in flight than it has CPUs.
TEST(FuseTest, SlowFileSystemGetsManyCallsInFlight) {
  TTestFsMount fs({"--latency-ms=2", "--tree=10,10,20"});
  SKIP_WITHOUT(fs);
  TOneCpu oneCpu;
  ASSERT_EQ(AvailableCpus(), 1);
  TWalkRun run;
  TScanOptions options;
  options.Cpus = AvailableCpus();
  run.Scan(fs.Path() + "/tree", options);
  const TNode& root = *run.Tree.First();
  EXPECT_EQ(root.Error, 0);
  EXPECT_EQ(root.Size, TreeBytes(10, 10, 20));
  // The tree, its 10 groups of 10 folders, each listing "." and ".." and its entries.
  EXPECT_EQ(run.Result.ObjectCount, 1 + 12 + 10 * 12 + 100 * 22);
  EXPECT_GE(fs.PeakInFlight(), 32) << "the walk took " << run.Took.count() << " s";

  // A count asked for is kept to, however slow the file system.
  TWalkRun fixed;
  options.Threads = 2;
  fixed.Scan(fs.Path() + "/tree/g0/d0", options);
  EXPECT_EQ(fixed.Tree.First()->Size, TreeBytes(1, 1, 20));
}

// A folder whose listing never answers, and one where one entry's size never comes: both
// are given up after the timeout, keep what was read, and say "not answering"; the rest of
// the tree is whole, and a second scan does not wait for the threads left behind.
TEST(FuseTest, FoldersThatNeverAnswerAreGivenUp) {
  TTestFsMount fs({"--tree=2,3,4"});
  SKIP_WITHOUT(fs);
  for (int scan = 0; scan < 2; ++scan) {
    TWalkRun run;
    TScanOptions options;
    options.TimeoutMs = 500;
    run.Scan(fs.Path(), options);
    const TNode& root = *run.Tree.First();
    const TNode* hang = Child(root, "hang");
    const TNode* hangStat = Child(root, "hangstat");
    const TNode* tree = Child(root, "tree");
    ASSERT_TRUE(hang != nullptr && hangStat != nullptr && tree != nullptr);
    EXPECT_EQ(hang->Error, ETIMEDOUT);
    EXPECT_EQ(hang->FileCount, 0u);
    // a and b came before stuck; z, after it, was never reached. The second time the
    // kernel holds the listing itself behind the lookup of stuck left from the first.
    EXPECT_EQ(hangStat->Error, ETIMEDOUT);
    if (scan == 0) {
      EXPECT_EQ(hangStat->FileCount, 2u);
      EXPECT_EQ(hangStat->Size, 3000);
    }
    EXPECT_EQ(tree->Error, 0);
    EXPECT_EQ(tree->Size, TreeBytes(2, 3, 4));
    EXPECT_EQ(root.Size, 5000 + hangStat->Size + TreeBytes(2, 3, 4));
    EXPECT_EQ(run.Fs.ErrorText(hang->Error), "not answering");
    EXPECT_FALSE(run.Result.Aborted);
    EXPECT_LT(run.Took.count(), 20.0) << "scan " << scan;
  }
}

// A stop asked for while a call hangs ends the scan without waiting for the timeout.
TEST(FuseTest, StopDoesNotWaitForHungCalls) {
  TTestFsMount fs({"--latency-ms=2", "--tree=4,10,50"});
  SKIP_WITHOUT(fs);
  TWalkRun run;
  std::thread stopper([&run] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run.Progress.Abort = true;
  });
  run.Scan(fs.Path(), TScanOptions{});
  stopper.join();
  EXPECT_TRUE(run.Result.Aborted);
  EXPECT_LT(run.Took.count(), 5.0);
}

// Headless: a line on standard error for each folder given up, and status 1.
TEST(FuseTest, HeadlessReportsFoldersNotAnswering) {
  TTestFsMount fs({"--tree=1,1,1"});
  SKIP_WITHOUT(fs);
  const testing::TRun run = testing::Invoke({"--print", "--timeout=1", "--depth=1", fs.Path()});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("cannot read '" + fs.Path() + "/hang': not answering\n"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("cannot read '" + fs.Path() + "/hangstat': not answering\n"), std::string::npos) << run.Err;
  EXPECT_NE(run.Out.find("  tree\n"), std::string::npos) << run.Out;
}

}  // namespace
}  // namespace varnelok
