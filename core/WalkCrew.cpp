// The crew of a walk: its workers' threads, and the watcher that adds workers while they
// wait on the file system and gives up calls that do not come back.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>

#include "core/Threads.h"
#include "core/Walk.h"

namespace varnelok::walk {

bool TWalk::StartWorker() {
  const int slot = Started.load();
  if (static_cast<size_t>(slot) >= Slots.size()) return false;
  {
    std::lock_guard<std::mutex> guard(Crew->Lock);
    ++Crew->Running;
  }
  Slots[static_cast<size_t>(slot)].Started = true;
  Started = slot + 1;
  const bool started = StartDetached([this, slot, crew = Crew, watch = Slots[static_cast<size_t>(slot)].Watch] {
    TWatchedFileSystem::SetSlot(watch.get());
    Slots[static_cast<size_t>(slot)].Tid = static_cast<int>(gettid());
    Work(static_cast<size_t>(slot));
    TWatchedFileSystem::SetSlot(nullptr);
    std::lock_guard<std::mutex> guard(crew->Lock);
    --crew->Running;
    crew->Gone.notify_all();
  });
  if (started) return true;
  Started = slot;
  Slots[static_cast<size_t>(slot)].Started = false;
  std::lock_guard<std::mutex> guard(Crew->Lock);
  --Crew->Running;
  return false;
}

void TWalk::Watch() {
  using namespace std::chrono;
  constexpr milliseconds Tick(10);
  constexpr int TicksPerSample = 2;
  auto lastCpu = ProcessCpuTime();
  auto lastWall = steady_clock::now();
  TGrowthPolicy growth(Shape.Cpus, Shape.Limit);
  for (int tick = 1;; ++tick) {
    {
      std::unique_lock<std::mutex> guard(WatchLock);
      if (WatchWake.wait_for(guard, Tick, [this] { return Done; })) return;
    }
    const auto now = steady_clock::now();
    LookForHungCalls(now);
    if (tick % TicksPerSample != 0 || Started.load() >= Shape.Limit || growth.Stopped()) continue;
    TWalkSample sample;
    {
      std::lock_guard<std::mutex> guard(Crew->Lock);
      sample.Workers = Crew->Running;
    }
    sample.Sleeping = Sleepers.load();
    sample.Queued = Queued.load();
    const auto cpu = ProcessCpuTime();
    sample.Cpu = cpu - lastCpu;
    if (ThreadTimes) SampleThreads(sample);
    sample.Wall = now - lastWall;
    lastCpu = cpu;
    lastWall = now;
    const int add = std::min(growth.Next(sample, CallsMade()), Shape.Limit - Started.load());
    for (int i = 0; i < add && StartWorker(); ++i) {}
  }
}

int TWalk::Running() {
  std::lock_guard<std::mutex> guard(Crew->Lock);
  return Crew->Running;
}

int64_t TWalk::CallsMade() const {
  uint64_t steps = 0;
  const int started = Started.load();
  for (int i = 0; i < started; ++i) {
    if (!Slots[static_cast<size_t>(i)].Abandoned) steps += Slots[static_cast<size_t>(i)].Watch->Step();
  }
  return static_cast<int64_t>(steps / 2);
}

void TWalk::SampleThreads(TWalkSample& sample) {
  sample.PerThread = true;
  sample.Workers = 0;
  sample.Cpu = {};
  const int started = Started.load();
  for (int i = 0; i < started; ++i) {
    TWorkerSlot& slot = Slots[static_cast<size_t>(i)];
    int64_t run = 0, wait = 0;
    if (slot.Abandoned || slot.Tid.load() == 0 || !ThreadTimes(slot.Tid.load(), run, wait)) continue;
    if (slot.Active >= 0) {
      ++sample.Workers;
      sample.Cpu += std::chrono::nanoseconds(run + wait - slot.Active);
    }
    slot.Active = run + wait;
  }
}

void TWalk::LookForHungCalls(std::chrono::steady_clock::time_point now) {
  // A stop asked for does not wait for calls that are slow to come back.
  const auto patience = Progress.Abort.load() ? std::chrono::milliseconds(200) : Shape.Timeout;
  if (patience.count() <= 0) return;
  const int started = Started.load();
  for (int i = 0; i < started; ++i) {
    TWorkerSlot& slot = Slots[static_cast<size_t>(i)];
    if (slot.Abandoned || !slot.Started) continue;
    const uint64_t step = slot.Watch->Step();
    if ((step & 1) == 0 || step != slot.SeenStep) {
      slot.SeenStep = step;
      slot.SeenAt = now;
      continue;
    }
    // The last worker is given up only when another can take its place.
    if (now - slot.SeenAt < patience || (static_cast<size_t>(Started.load()) >= Slots.size() && Running() <= 1)) continue;
    if (slot.Watch->GiveUp(step)) GiveUpWorker(static_cast<size_t>(i));
  }
}

void TWalk::GiveUpWorker(size_t self) {
  TWorkerSlot& slot = Slots[self];
  slot.Abandoned = true;
  TNode* node = slot.Task.Node;
  const bool stopped = Progress.Abort.load();
  if (!stopped) SetError(node, ETIMEDOUT);
  if (slot.Watch->Listing && slot.Sink != nullptr) {
    const auto& sink = static_cast<const TFolderSink&>(*slot.Sink);
    Progress.ObjectCount.fetch_add(sink.Entries, std::memory_order_relaxed);
    Builders[self].SetFiles(*node, sink.Files, sink.Dots);
    node->Size = sink.Total;
    node->Entries = static_cast<int64_t>(node->FileCount);
    node->Newest = std::max(node->Newest, sink.Newest);
  }
  if (!stopped) Finish(node);
  // The one that takes over starts before this one counts as gone, so the walk never
  // looks finished while folders wait.
  if (Outstanding.fetch_sub(1) == 1) {
    std::lock_guard<std::mutex> guard(SleepLock);
    Wake.notify_all();
  } else {
    StartWorker();
  }
  std::lock_guard<std::mutex> guard(Crew->Lock);
  --Crew->Running;
  Crew->Gone.notify_all();
}


// The workers of a walk. A count the caller gives is kept to. The default starts with
// DefaultThreads and grows, while the workers wait on the file system, to as many as keep
// enough calls in flight for a slow one (a network, a cold disk): up to MaxGrownThreads,
// and no more than half the handles allow.
TCrewShape CrewShape(const TScanOptions& options, int budget) {
  constexpr int MaxGrownThreads = 256;
  TCrewShape shape;
  shape.Cpus = options.Cpus > 0 ? options.Cpus : AffinityCpus();
  shape.Timeout = std::chrono::milliseconds(std::max<int64_t>(options.TimeoutMs, 0));
  const int fit = std::max((budget - 1) / 2, 1);
  shape.Threads = std::clamp(options.Threads > 0 ? std::min(options.Threads, 256) : DefaultThreads(shape.Cpus), 1, fit);
  shape.Limit = options.Threads > 0 ? shape.Threads : std::max(shape.Threads, std::min(MaxGrownThreads, fit / 2));
  if (shape.Timeout.count() > 0) shape.Spare = std::clamp(fit - shape.Limit, 0, 16);
  return shape;
}

}  // namespace varnelok::walk
