#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/FileSystem.h"

namespace varnelok {

// One worker of a walk as its watcher sees it: whether it is inside a call of the file
// system, and since which step. The worker only ever stores; the watcher may take a call
// that does not come back away from it, after which the worker touches nothing of the walk.
// A slot has a cache line of its own, as its worker writes it at every call.
class alignas(64) TWatchSlot {
 public:
  // The worker goes into the file system.
  void Enter() { State.store(State.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
  // The worker is back. False when the watcher gave up on the call meanwhile.
  bool Leave() {
    uint64_t now = State.load(std::memory_order_relaxed);
    return now != GivenUp && State.compare_exchange_strong(now, now + 1, std::memory_order_acq_rel);
  }
  // What the watcher reads: odd while the worker is inside a call, each call a new value.
  uint64_t Step() const { return State.load(std::memory_order_acquire); }
  // Takes the call of step away from the worker; false when it has come back meanwhile.
  bool GiveUp(uint64_t step) { return (step & 1) != 0 && State.compare_exchange_strong(step, GivenUp); }
  bool GaveUp() const { return State.load() == GivenUp; }

  bool Listing = false;   // the call is a listing: what its sink holds was read before it

 private:
  static constexpr uint64_t GivenUp = ~uint64_t{0};
  std::atomic<uint64_t> State{0};
};

// A file system that tells the slot of the calling worker when a call goes in and comes
// back. A worker whose call was given up never returns from it: it waits for ever, since
// the walk has gone on without it, and touches nothing but its slot and its own stack
// (what the call opened stays open). The slot must therefore live as long as the thread.
// Calls from threads without a slot pass straight through.
class TWatchedFileSystem : public TFileSystem {
 public:
  explicit TWatchedFileSystem(TFileSystem& inner) : Inner(inner) {}

  // The slot of the calling thread, or null.
  static void SetSlot(TWatchSlot* slot);

  int OpenRoot(const std::string& path, TDirInfo& info, int& err) override;
  int OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) override;
  int OpenBelow(int ancestor, std::string_view path, TDirInfo& info, int& err) override;
  bool List(int handle, TListSink& sink, int& err) override;
  void Close(int handle) override { Inner.Close(handle); }
  int HandleBudget() override { return Inner.HandleBudget(); }
  bool QueryDiskSpace(const std::string& path, TDiskSpace& space) override { return Inner.QueryDiskSpace(path, space); }
  std::string ErrorText(int err) override { return Inner.ErrorText(err); }

 private:
  TFileSystem& Inner;
};

// The disk-space figures for path as fs.QueryDiskSpace gives them, or false when they have
// not come within timeout (a file system that does not answer): the query is left behind
// on a thread of its own. A timeout of 0 waits as long as it takes.
bool QueryDiskSpaceWithin(TFileSystem& fs, const std::string& path, TDiskSpace& space,
                          std::chrono::milliseconds timeout);

// What the walk's watcher decides each tick, from what the walk tells it.
struct TWalkSample {
  int Workers = 0;             // started and not given up
  int Sleeping = 0;            // waiting for work
  int64_t Queued = 0;          // folders waiting for a worker
  // Since the last sample: with PerThread, the time the workers ran or waited to run, each
  // counted; else the CPU time the whole process used.
  std::chrono::nanoseconds Cpu{0};
  bool PerThread = false;
  std::chrono::nanoseconds Wall{0};   // time since the last sample
};

// How many workers to add: as many again (up to limit) when every worker is busy, folders
// wait, and the workers spend most of their time blocked, i.e. waiting on the file system
// (a cold disk, a network, a slow FUSE daemon) rather than running or waiting for a CPU.
// Without PerThread figures, a process that leaves most of its CPUs idle counts as blocked.
// cpus: the CPUs the process may use.
int WorkersToAdd(const TWalkSample& sample, int cpus, int limit);

// Decides, sample after sample, when a walk adds workers: when two samples in a row say
// WorkersToAdd (on a busy machine one alone may catch the workers between turns on a
// CPU), and only while growth pays: when the calls of the file system made per second in
// the two samples after a growth have not gone up by a quarter over the two before it,
// twice in a row, the workers wait on something more threads do not help with (a lock, a
// disk that is already busy), and the walk grows no more.
class TGrowthPolicy {
 public:
  TGrowthPolicy(int cpus, int limit) : Cpus(cpus), Limit(limit) {}
  // sample: as WorkersToAdd takes it; calls: made so far. Returns the workers to add.
  int Next(const TWalkSample& sample, int64_t calls);
  bool Stopped() const { return Done; }

 private:
  int Cpus, Limit;
  int LastWanted = 0;
  int64_t LastCalls = 0;
  int64_t PrevCalls = 0;              // made in the sample before the last
  std::chrono::nanoseconds PrevWall{0};
  double RateBefore = 0;              // calls a second in the two samples before a growth
  int Judging = 0;                    // samples after a growth still to see
  int64_t JudgeCalls = 0;
  std::chrono::nanoseconds JudgeWall{0};
  int Strikes = 0;                    // growths in a row that did not pay
  bool Done = false;
};

// The CPU time the whole process has used.
std::chrono::nanoseconds ProcessCpuTime();

}  // namespace varnelok
