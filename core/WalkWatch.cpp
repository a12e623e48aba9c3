/*
 * Keeps a walk going when the file system stalls, and decides when it gets more workers. Each
 * wrapped call marks the calling thread's slot on the way in and out; a thread whose mark was
 * taken away meanwhile parks in WaitForEver. QueryDiskSpaceWithin bounds its wait in another way,
 * with a detached thread and an answer both sides share. WorkersToAdd judges a single sample, and
 * TGrowthPolicy::Next joins samples and checks afterwards whether a growth paid.
 */
#include "core/WalkWatch.h"

#include <time.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "core/Threads.h"

namespace varnelok {

namespace {

thread_local TWatchSlot* CurrentSlot = nullptr;

[[noreturn]] void WaitForEver() {
  for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
}

// Back from a call that opened fd: when the call was given up, the walk has gone on
// without this thread, which waits for ever. It touches nothing that the walk may have
// freed meanwhile, the file system included, so fd stays open.
int Back(TWatchSlot* slot, int fd) {
  // Leave and GiveUp compete for one state, so just one wins. Entering from step 0 gives 1; Leave
  // makes it 2, but after GiveUp(1) Leave fails and the result must not reach the caller.
  if (slot == nullptr || slot->Leave()) return fd;
  WaitForEver();
}

// Passes a listing on to the walk's sink with the worker outside the file system.
class TWatchedSink : public TListSink {
 public:
  // Inner may be touched only between Leave and Enter: outside that stretch the watcher can give
  // up the call, and the walk may free what the sink uses. Each Enter also gives a new step, so a
  // long listing that delivers entries doesn't look like one stuck call.
  TWatchedSink(TListSink& inner, TWatchSlot& slot) : Inner(inner), Slot(slot) {}
  bool Wanted(std::string_view name) override {
    if (!Slot.Leave()) WaitForEver();
    const bool wanted = Inner.Wanted(name);
    Slot.Enter();
    return wanted;
  }
  void Entry(std::string_view name, const TEntryStat& stat) override {
    if (!Slot.Leave()) WaitForEver();
    Inner.Entry(name, stat);
    Slot.Enter();
  }

 private:
  TListSink& Inner;
  TWatchSlot& Slot;
};

}  // namespace

void TWatchedFileSystem::SetSlot(TWatchSlot* slot) { CurrentSlot = slot; }

int TWatchedFileSystem::OpenRoot(const std::string& path, TDirInfo& info, int& err) {
  TWatchSlot* slot = CurrentSlot;
  if (slot != nullptr) slot->Enter();
  return Back(slot, Inner.OpenRoot(path, info, err));
}

int TWatchedFileSystem::OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) {
  TWatchSlot* slot = CurrentSlot;
  if (slot != nullptr) slot->Enter();
  return Back(slot, Inner.OpenChild(parent, name, info, err));
}

int TWatchedFileSystem::OpenBelow(int ancestor, std::string_view path, TDirInfo& info, int& err) {
  TWatchSlot* slot = CurrentSlot;
  if (slot != nullptr) slot->Enter();
  return Back(slot, Inner.OpenBelow(ancestor, path, info, err));
}

bool TWatchedFileSystem::List(int handle, TListSink& sink, int& err) {
  TWatchSlot* slot = CurrentSlot;
  if (slot == nullptr) return Inner.List(handle, sink, err);
  TWatchedSink watched(sink, *slot);
  // Set before Enter, whose release store makes it visible to a watcher that reads the odd step.
  slot->Listing = true;
  slot->Enter();
  const bool listed = Inner.List(handle, watched, err);
  if (!slot->Leave()) WaitForEver();
  slot->Listing = false;
  return listed;
}

bool QueryDiskSpaceWithin(TFileSystem& fs, const std::string& path, TDiskSpace& space,
                          std::chrono::milliseconds timeout) {
  if (timeout.count() <= 0) return fs.QueryDiskSpace(path, space);
  // Shared with the thread that asks, which may outlive this call.
  struct TAnswer {
    std::mutex Lock;
    std::condition_variable Done;
    bool Answered = false;
    bool Known = false;
    TDiskSpace Space;
  };
  auto answer = std::make_shared<TAnswer>();
  // The thread owns copies of path and of the answer pointer, but refers to fs, which must outlive
  // it even after a timeout.
  const bool started = StartDetached([answer, &fs, path] {
    TDiskSpace found;
    const bool known = fs.QueryDiskSpace(path, found);
    // Locked only once the query is back, so that a stalled query can't hold up the caller's
    // timeout.
    std::lock_guard<std::mutex> guard(answer->Lock);
    answer->Answered = true;
    answer->Known = known;
    answer->Space = found;
    answer->Done.notify_all();
  });
  // With no thread to ask, the query runs here and the timeout doesn't apply.
  if (!started) return fs.QueryDiskSpace(path, space);
  std::unique_lock<std::mutex> guard(answer->Lock);
  // The predicate also covers an answer that came before the wait began. On false, space stays as
  // it was.
  if (!answer->Done.wait_for(guard, timeout, [&] { return answer->Answered; }) || !answer->Known) return false;
  space = answer->Space;
  return true;
}

int WorkersToAdd(const TWalkSample& sample, int cpus, int limit) {
  if (sample.Workers <= 0 || sample.Workers >= limit || sample.Sleeping > 0) return 0;
  if (sample.Queued <= 0 || sample.Wall.count() <= 0) return 0;
  // Busy workers that leave more than half of the CPUs they could use idle are waiting.
  const int64_t could = (sample.PerThread ? sample.Workers : std::min(sample.Workers, cpus)) * sample.Wall.count();
  // Four workers on eight CPUs over 100 ms could use 400 ms: 150 ms used means growth, 200 ms
  // doesn't.
  if (sample.Cpu.count() * 2 >= could) return 0;
  // At most doubles: 8 workers, a limit of 12 and 100 queued folders give 4. Queued is capped by
  // limit before the cast, so it fits an int.
  return std::min({sample.Workers, limit - sample.Workers, static_cast<int>(std::min<int64_t>(sample.Queued, limit))});
}

namespace {

double PerSecond(int64_t calls, std::chrono::nanoseconds wall) {
  const double seconds = std::chrono::duration<double>(wall).count();
  return seconds > 0 ? static_cast<double>(calls) / seconds : 0;
}

}  // namespace

int TGrowthPolicy::Next(const TWalkSample& sample, int64_t calls) {
  // calls is a running total, so the difference is taken on every path, even once growth has
  // stopped.
  const int64_t made = calls - LastCalls;
  LastCalls = calls;
  if (Done) return 0;
  if (Judging > 0) {
    JudgeCalls += made;
    JudgeWall += sample.Wall;
    // The first sample after a growth is only added up; the second completes the verdict and then
    // goes on as an ordinary sample.
    if (--Judging > 0) return 0;
    if (PerSecond(JudgeCalls, JudgeWall) >= 1.25 * RateBefore) {
      Strikes = 0;
    } else if (++Strikes >= 2) {
      Done = true;
      return 0;
    }
  }
  const int wanted = WorkersToAdd(sample, Cpus, Limit);
  // The smaller of two successive wishes, so a first sample never adds. After a growth the wish
  // restarts at 0, which puts the next growth three samples later at the earliest.
  const int add = std::min(wanted, LastWanted);
  LastWanted = add > 0 ? 0 : wanted;
  if (add > 0) {
    // Pools this sample with the one before: 300 and 100 calls in 100 ms each make 2000 a second,
    // so the growth must reach 2500 to count as paid.
    RateBefore = PerSecond(made + PrevCalls, sample.Wall + PrevWall);
    Judging = 2;
    JudgeCalls = 0;
    JudgeWall = {};
  }
  PrevCalls = made;
  PrevWall = sample.Wall;
  return add;
}

std::chrono::nanoseconds ProcessCpuTime() {
  timespec now {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace varnelok
