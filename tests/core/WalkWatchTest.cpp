#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/WalkWatch.h"
#include "tests/core/MemoryFileSystem.h"
#include "tests/core/TestGate.h"

namespace varnelok {
namespace {

using namespace std::chrono_literals;
using testing::TMemDir;
using testing::TMemoryFileSystem;

TEST(WalkWatchTest, WorkersAddedOnlyWhileTheyWaitOnTheFileSystem) {
  struct {
    int Workers, Sleeping;
    int64_t Queued;
    int CpuMs;   // of 20 ms
    int Cpus, Limit, Add;
  } const cases[] = {
      {2, 0, 50, 1, 1, 256, 2},      // waiting, folders queued: as many again
      {64, 0, 500, 2, 8, 256, 64},
      {200, 0, 500, 2, 8, 256, 56},  // no more than the limit
      {4, 0, 2, 0, 8, 256, 2},       // no more than there are folders waiting
      {2, 0, 50, 15, 1, 256, 0},     // the CPU is busy: a warm cache, more would not help
      {30, 0, 50, 200, 15, 256, 0},
      {30, 0, 50, 140, 15, 256, 30},  // 140 of 300 ms: under half, waiting
      {4, 1, 50, 0, 8, 256, 0},      // a worker sleeps: there is not enough work
      {4, 0, 0, 0, 8, 256, 0},       // nothing queued
      {256, 0, 50, 0, 8, 256, 0},    // at the limit
  };
  for (const auto& c : cases) {
    TWalkSample sample;
    sample.Workers = c.Workers;
    sample.Sleeping = c.Sleeping;
    sample.Queued = c.Queued;
    sample.Cpu = std::chrono::milliseconds(c.CpuMs);
    sample.Wall = 20ms;
    EXPECT_EQ(WorkersToAdd(sample, c.Cpus, c.Limit), c.Add) << c.Workers << " workers, " << c.CpuMs << " ms CPU";
  }
}

// Growth needs two samples in a row that want it, and stops for good once two growths in
// a row have not brought a quarter more calls a second.
TEST(WalkWatchTest, GrowthGoesOnWhileItPays) {
  TWalkSample blocked;
  blocked.Workers = 4;
  blocked.Queued = 100;
  blocked.Cpu = 1ms;
  blocked.Wall = 20ms;
  TWalkSample busy = blocked;
  busy.Cpu = 80ms;
  struct TStep {
    const TWalkSample* Sample;
    int64_t Calls;   // made in the sample
    int Add;
  };
  // Calls double with each growth; a busy sample breaks the pair that wants one.
  const std::vector<TStep> pays = {{&blocked, 100, 0}, {&blocked, 100, 4}, {&blocked, 200, 0}, {&blocked, 200, 0},
                                   {&blocked, 200, 4}, {&blocked, 400, 0}, {&busy, 400, 0},    {&blocked, 400, 0},
                                   {&blocked, 400, 4}};
  // The first growth pays, the next two do not.
  const std::vector<TStep> stalls = {{&blocked, 100, 0}, {&blocked, 100, 4}, {&blocked, 200, 0}, {&blocked, 200, 0},
                                     {&blocked, 200, 4}, {&blocked, 210, 0}, {&blocked, 210, 0}, {&blocked, 210, 4},
                                     {&blocked, 210, 0}, {&blocked, 210, 0}, {&blocked, 210, 0}, {&blocked, 210, 0}};
  for (const auto* steps : {&pays, &stalls}) {
    TGrowthPolicy growth(8, 256);
    int64_t calls = 0;
    for (size_t i = 0; i < steps->size(); ++i) {
      calls += (*steps)[i].Calls;
      EXPECT_EQ(growth.Next(*(*steps)[i].Sample, calls), (*steps)[i].Add) << "sample " << i;
    }
    EXPECT_EQ(growth.Stopped(), steps == &stalls);
  }
}

using testing::TGate;

// A memory file system where the listing of folders named "hang" stops after its first
// Deliver entries until the gate opens, and the disk-space query waits for it too.
class THangingFileSystem : public TMemoryFileSystem {
 public:
  std::shared_ptr<TGate> Gate = std::make_shared<TGate>();
  size_t Deliver = 0;
  bool DiskHangs = false;

  int OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) override {
    const int fd = TMemoryFileSystem::OpenChild(parent, name, info, err);
    if (name == "hang") {
      std::lock_guard<std::mutex> guard(HungLock);
      Hung.push_back(fd);
    }
    return fd;
  }
  bool List(int handle, TListSink& sink, int& err) override {
    if (!IsHung(handle)) return TMemoryFileSystem::List(handle, sink, err);
    // The first entries, as a listing that stops in the middle delivers them.
    struct TFirst : TListSink {
      TListSink& Inner;
      size_t Left;
      TFirst(TListSink& inner, size_t left) : Inner(inner), Left(left) {}
      bool Wanted(std::string_view name) override { return Inner.Wanted(name); }
      void Entry(std::string_view name, const TEntryStat& stat) override {
        if (Left > 0) {
          --Left;
          Inner.Entry(name, stat);
        }
      }
    } first(sink, Deliver);
    TMemoryFileSystem::List(handle, first, err);
    std::shared_ptr<TGate> gate = Gate;
    gate->Wait();
    return true;
  }
  bool QueryDiskSpace(const std::string& path, TDiskSpace& space) override {
    if (DiskHangs) {
      std::shared_ptr<TGate> gate = Gate;
      gate->Wait();
      return false;
    }
    return TMemoryFileSystem::QueryDiskSpace(path, space);
  }

 private:
  std::mutex HungLock;
  std::vector<int> Hung;
  bool IsHung(int handle) {
    std::lock_guard<std::mutex> guard(HungLock);
    return std::find(Hung.begin(), Hung.end(), handle) != Hung.end();
  }
};

struct TRun {
  TFolderTree Tree;
  TTextOutput Out;
  TProgramState State;
  TScanResult Result;
  void Scan(TFileSystem& fs, TScanOptions options) {
    TScanEnv env{Tree, fs, Out, State};
    Result = ScanDirectory(env, "/r", options);
  }
  const TNode* Child(std::string_view name) const {
    const TNode& root = *Tree.First();
    for (uint32_t i = 0; i < root.ChildCount; ++i) {
      if (root.Children[i]->NameView() == name) return root.Children[i];
    }
    return nullptr;
  }
};

// A listing that stops answering is given up after the timeout with what it delivered;
// the rest of the tree is whole; when the call comes back late, the tree is not touched.
TEST(WalkWatchTest, HungListingIsGivenUpWithWhatItDelivered) {
  for (const int threads : {1, 0}) {
    THangingFileSystem fs;
    fs.AddDots(&fs.Root);
    TMemDir* a = fs.AddDir(&fs.Root, "a");
    fs.AddFile(a, "one", 100);
    TMemDir* hang = fs.AddDir(&fs.Root, "hang");
    fs.AddDots(hang);
    fs.AddFile(hang, "early", 10);
    fs.AddFile(hang, "late", 1000);
    fs.AddDir(hang, "below");
    fs.Deliver = 3;   // ".", ".." and early
    TMemDir* b = fs.AddDir(&fs.Root, "b");
    fs.AddFile(b, "two", 200);

    TRun run;
    TScanOptions options;
    options.Threads = threads;
    options.TimeoutMs = 100;
    run.Scan(fs, options);
    const TNode* given = run.Child("hang");
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->Error, ETIMEDOUT);
    EXPECT_EQ(given->FileCount, 1u);
    EXPECT_EQ(given->Size, 10);
    EXPECT_EQ(given->ChildCount, 0u);
    EXPECT_EQ(run.Tree.First()->Size, 100 + 10 + 200);
    EXPECT_EQ(run.Child("b")->Size, 200);
    EXPECT_EQ(run.Result.ObjectCount, 1 + 5 + 1 + 3 + 1);
    EXPECT_FALSE(run.Result.Aborted);

    fs.Gate->Release();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(given->FileCount, 1u);
    EXPECT_EQ(given->ChildCount, 0u);
    EXPECT_EQ(run.Tree.First()->Size, 310);
  }
}

// While a call has not come back, the progress counts what was listed before it, on one
// worker (which is inside that call) and on several.
TEST(WalkWatchTest, ProgressCountsWhatWasListedBeforeASlowCall) {
  for (const int threads : {1, 4}) {
    THangingFileSystem fs;
    fs.AddDots(&fs.Root);
    TMemDir* a = fs.AddDir(&fs.Root, "a");
    fs.AddFile(a, "one", 100);
    fs.AddDir(&fs.Root, "hang");
    TScanProgress progress;
    TScanOptions options;
    options.Threads = threads;
    options.Progress = &progress;
    constexpr int64_t listed = 1 + 4 + 1;   // the root, its listing, a's
    int64_t seen = 0;
    options.Wait = [&](const std::function<bool()>& done) {
      const auto until = std::chrono::steady_clock::now() + 10s;
      while ((seen = progress.ObjectCount.load()) < listed && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(1ms);
      }
      fs.Gate->Release();
      while (!done()) std::this_thread::sleep_for(1ms);
    };
    TRun run;
    run.Scan(fs, options);
    EXPECT_EQ(seen, listed) << threads << " threads";
    EXPECT_EQ(run.Result.ObjectCount, listed) << threads << " threads";
  }
}

// The disk-space query of a file system that does not answer leaves the last figures; the
// scan goes on.
TEST(WalkWatchTest, DiskSpaceQueryDoesNotBlockTheScan) {
  THangingFileSystem fs;
  fs.AddFile(&fs.Root, "f", 5);
  TRun run;
  TScanOptions options;
  options.TimeoutMs = 100;
  run.Scan(fs, options);
  EXPECT_EQ(run.State.Disk.FreeBytes, fs.Space.FreeBytes);
  fs.DiskHangs = true;
  fs.Space.FreeBytes = 1;
  const auto start = std::chrono::steady_clock::now();
  run.Scan(fs, options);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(run.State.Disk.FreeBytes, 10 * 1024 * 1024);
  EXPECT_EQ(run.Tree.First()->Size, 5);
  fs.Gate->Release();
}

// A memory file system whose listings of the folders below the root wait until the gate
// opens, so that every worker is busy and folders queue.
class TStallingFileSystem : public TMemoryFileSystem {
 public:
  std::shared_ptr<TGate> Gate = std::make_shared<TGate>();
  int OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) override {
    const int fd = TMemoryFileSystem::OpenChild(parent, name, info, err);
    std::lock_guard<std::mutex> guard(Lock);
    Below.push_back(fd);
    return fd;
  }
  bool List(int handle, TListSink& sink, int& err) override {
    bool below = false;
    {
      std::lock_guard<std::mutex> guard(Lock);
      below = std::find(Below.begin(), Below.end(), handle) != Below.end();
    }
    if (below) Gate->Wait();
    return TMemoryFileSystem::List(handle, sink, err);
  }

 private:
  std::mutex Lock;
  std::vector<int> Below;
};

// The watcher decides to add workers from a sample taken while every worker waited, and
// acts on it only after the last worker has gone and the walk ends: no worker starts then,
// since it would use the walk while it is destroyed (which ThreadSanitizer reports).
TEST(WalkWatchTest, NoWorkerStartsAfterTheWalkHasEnded) {
  TStallingFileSystem fs;
  for (int i = 0; i < 8; ++i) fs.AddFile(fs.AddDir(&fs.Root, "d" + std::to_string(i)), "f", 10);
  std::atomic<int> calls{0};
  TScanOptions options;
  options.Cpus = 1;   // two workers to start with
  // Every worker seems blocked, so the samples after the first two add workers. In the
  // middle of one, the folders are let go and the watcher waits until the walk has ended.
  options.ThreadTimes = [&](int, int64_t& ran, int64_t& waited) {
    ran = waited = 0;
    if (++calls == 5) {
      fs.Gate->Release();
      std::this_thread::sleep_for(300ms);
    }
    return true;
  };
  TRun run;
  run.Scan(fs, options);
  EXPECT_GE(calls.load(), 5);
  EXPECT_EQ(run.Tree.First()->Size, 80);
  EXPECT_EQ(run.Result.ObjectCount, 1 + 8 + 8);
  // A worker started late would run into the freed walk now.
  std::this_thread::sleep_for(100ms);
}

}  // namespace
}  // namespace varnelok
