// The parallel walk. Every folder is one task: open it relative to its parent's handle,
// list it, sum its files, make nodes for its subfolders and queue them. Totals travel up
// the tree as each folder's last child finishes, so no thread ever waits on another's
// subtree and the result does not depend on which thread took which folder. After the
// walk comes its crew: the workers' threads, and the watcher that adds workers while they
// wait on the file system and gives up calls that do not come back.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "core/FinishedFolders.h"
#include "core/LargestFiles.h"
#include "core/Threads.h"
#include "core/Walk.h"

namespace varnelok {

namespace walk {

void TWalk::Run(TNode& root, const TScanOptions& options) {
  Root = &root;
  ThreadTimes = options.ThreadTimes;
  Finished = options.Finished;
  Outstanding = 1;
  // The crew is started before the root is queued. Thread starts that meet workers already
  // busy wait for a CPU, and the last of a large crew would then join the walk late.
  // With no more threads to be had, the walk goes on with those it has.
  int started = 0;
  while (started < Shape.Threads && StartWorker()) ++started;
  {
    std::lock_guard<std::mutex> guard(Queues[0].Lock);
    Queues[0].Tasks.push_back({&root, nullptr});
    Queues[0].Size = 1;
  }
  {
    std::lock_guard<std::mutex> guard(SleepLock);
    Wake.notify_one();
  }
  if (started == 0) {
    Work(0);   // not even one: this thread walks alone
  } else {
    TThreads watcher;
    watcher.Start([this] { Watch(); });
    if (options.Wait) options.Wait([this] { return Outstanding.load() == 0; });
    {
      // Under the same lock as the count, so that the watcher cannot start a worker
      // between the last one's end and the walk's.
      std::unique_lock<std::mutex> guard(Crew->Lock);
      Crew->Gone.wait(guard, [this] { return Crew->Running == 0; });
      Crew->Ended = true;
    }
    {
      std::lock_guard<std::mutex> guard(WatchLock);
      Done = true;
    }
    WatchWake.notify_all();
    watcher.JoinAll();
  }
  for (TWorkerStore& store : Stores) store.Builder.HandOver();
}

void TWalk::Work(size_t self) {
  TFolderSink sink;
  sink.NanosSince = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() -
                    TFolderSink::NanosKeptFor;
  sink.ShowType = Env.State.ShowType;
  sink.Exclude = Filter.Exclude;
  sink.KeepLinks = Filter.HardLinksOnce;
  Slots[self].Sink = &sink;
  TTask task;
  TWorkerSlot& slot = Slots[self];
  // The entries counted go out about as often as the watcher ticks, and when many wait.
  constexpr int64_t ManyEntries = 1 << 14;
  for (;;) {
    if (Pop(self, task) || Steal(self, task)) {
      slot.Task = task;
      try {
        Process(self, task, sink);
      } catch (const std::bad_alloc&) {
        // Out of memory: the walk stops everywhere, and the scan says it is incomplete.
        // The folder keeps the reason; what it held open has been let go.
        if (task.Node->Error == 0) SetError(task.Node, ENOMEM);
        OutOfMemory = true;
        Progress.Abort = true;
      }
      ++slot.UnsentDone;
      const uint64_t tick = Ticks.load(std::memory_order_relaxed);
      if (tick != slot.SeenTick || slot.UnsentEntries.load(std::memory_order_relaxed) >= ManyEntries) {
        slot.SeenTick = tick;
        Progress.ObjectCount.fetch_add(slot.UnsentEntries.exchange(0), std::memory_order_relaxed);
      }
      continue;
    }
    // Nothing to do: the counts go out first, so that the walk ends only once all are in.
    if (SendCounts(self)) {
      std::lock_guard<std::mutex> guard(SleepLock);
      Wake.notify_all();
      break;
    }
    std::unique_lock<std::mutex> guard(SleepLock);
    ++Sleepers;
    Wake.wait(guard, [this] { return AnyQueued() || Outstanding.load() == 0; });
    --Sleepers;
    if (Outstanding.load() == 0) break;
  }
  Handles.Uncache(self, -1);
}

bool TWalk::SendCounts(size_t self) {
  TWorkerSlot& slot = Slots[self];
  if (slot.UnsentEntries.load(std::memory_order_relaxed) != 0) {
    Progress.ObjectCount.fetch_add(slot.UnsentEntries.exchange(0), std::memory_order_relaxed);
  }
  const int64_t done = std::exchange(slot.UnsentDone, 0);
  return done != 0 && Outstanding.fetch_sub(done) == done;
}

void TWalk::SendCountsOfSlowCalls() {
  const int started = Started.load();
  for (int i = 0; i < started; ++i) {
    TWorkerSlot& slot = Slots[static_cast<size_t>(i)];
    if (slot.Abandoned) continue;
    const uint64_t step = slot.Watch->Step();
    const bool stayed = (step & 1) != 0 && step == slot.CountStep;
    slot.CountStep = step;
    if (!stayed || slot.UnsentEntries.load(std::memory_order_relaxed) == 0) continue;
    // The walk is held open meanwhile, so that it never ends before the count is in.
    int64_t outstanding = Outstanding.load();
    while (outstanding != 0 && !Outstanding.compare_exchange_weak(outstanding, outstanding + 1)) {}
    if (outstanding == 0) return;
    Progress.ObjectCount.fetch_add(slot.UnsentEntries.exchange(0), std::memory_order_relaxed);
    if (Outstanding.fetch_sub(1) == 1) {
      std::lock_guard<std::mutex> guard(SleepLock);
      Wake.notify_all();
    }
  }
}

bool TWalk::AnyQueued() const {
  const size_t started = std::max<size_t>(static_cast<size_t>(Started.load()), 1);
  for (size_t i = 0; i < started; ++i) {
    if (Queues[i].Size.load() > 0) return true;
  }
  return false;
}

int64_t TWalk::QueuedCount() const {
  const size_t started = std::max<size_t>(static_cast<size_t>(Started.load()), 1);
  size_t count = 0;
  for (size_t i = 0; i < started; ++i) count += Queues[i].Size.load(std::memory_order_relaxed);
  return static_cast<int64_t>(count);
}

bool TWalk::Pop(size_t self, TTask& task) {
  TWorkerQueue& queue = Queues[self];
  if (queue.Size.load(std::memory_order_relaxed) == 0) return false;
  std::lock_guard<std::mutex> guard(queue.Lock);
  if (queue.Tasks.empty()) return false;
  task = queue.Tasks.back();
  queue.Tasks.pop_back();
  queue.Size.store(queue.Tasks.size(), std::memory_order_relaxed);
  return true;
}

bool TWalk::Steal(size_t self, TTask& task) {
  const size_t started = static_cast<size_t>(Started.load());
  for (size_t k = 1; k < started; ++k) {
    TWorkerQueue& queue = Queues[(self + k) % started];
    if (queue.Size.load(std::memory_order_relaxed) == 0) continue;
    std::lock_guard<std::mutex> guard(queue.Lock);
    if (queue.Tasks.empty()) continue;
    task = queue.Tasks.front();
    queue.Tasks.pop_front();
    queue.Size.store(queue.Tasks.size(), std::memory_order_relaxed);
    return true;
  }
  return false;
}

void TWalk::Push(size_t self, TNode* node, THandle* handle) {
  const uint32_t count = node->ChildCount;
  // The tasks are counted before another worker can take one; the ones this worker has
  // done and not yet sent pay for them, so that the shared count is seldom written.
  TWorkerSlot& slot = Slots[self];
  if (slot.UnsentDone >= count) {
    slot.UnsentDone -= count;
  } else {
    Outstanding += count - std::exchange(slot.UnsentDone, 0);
  }
  uint32_t queued = 0;
  size_t pending = 0;
  TWorkerQueue& queue = Queues[self];
  try {
    std::lock_guard<std::mutex> guard(queue.Lock);
    // Last child deepest in the stack, so this worker goes on with the first one.
    for (uint32_t i = count; i-- > 0; ++queued) queue.Tasks.push_back({node->Children[i], handle});
    pending = queue.Tasks.size();
    queue.Size.store(pending);
  } catch (...) {
    {
      std::lock_guard<std::mutex> guard(queue.Lock);
      queue.Size.store(queue.Tasks.size());
    }
    slot.UnsentDone += count - queued;
    for (uint32_t i = queued; i < count; ++i) Handles.Release(handle);
    throw;
  }
  // Share only what this worker will not get to next: a chain of single folders then
  // stays on one thread instead of passing from thread to thread at every step.
  // The lock, taken and let go, lets a worker that found nothing to do fall asleep first;
  // the wake-ups come after it, so that those woken do not wait for the lock at once.
  if (const int sleepers = Sleepers.load(); sleepers > 0 && pending > 1) {
    { std::lock_guard<std::mutex> guard(SleepLock); }
    for (size_t i = 0; i < std::min<size_t>(static_cast<size_t>(sleepers), pending - 1); ++i) Wake.notify_one();
  }
}

bool TWalk::IsLoop(const TNode& node) const {
  for (const TNode* up = node.Parent; up != nullptr; up = up->Parent) {
    if (up->Dev == node.Dev && up->Ino == node.Ino) return true;
  }
  for (const TIdentity& up : RootAncestors) {
    if (up.Dev == node.Dev && up.Ino == node.Ino) return true;
  }
  return false;
}

void TWalk::FindRootAncestors(int fd) {
  TDirInfo info;
  int err = 0;
  uint64_t lastIno = 0;
  uint32_t lastDev = 0;
  for (TFolderFd at(Env.Fs, Env.Fs.OpenChild(fd, "..", info, err)); at && RootAncestors.size() < 4096;) {
    const TIdentity up{static_cast<uint32_t>(info.Dev), info.Ino};
    if (!RootAncestors.empty() && up.Dev == lastDev && up.Ino == lastIno) break;   // ".." of the top is the top itself
    RootAncestors.push_back(up);
    lastDev = up.Dev;
    lastIno = up.Ino;
    at = TFolderFd(Env.Fs, Env.Fs.OpenChild(at.Get(), "..", info, err));
  }
}

void TWalk::Process(size_t self, const TTask& task, TFolderSink& sink) {
  THandleRef parent(Handles, task.Parent);
  TNode* node = task.Node;
  if (Progress.Abort.load(std::memory_order_relaxed)) return;
  if (node->Flags & NodeExcluded) return Finish(node);
  TDirInfo info;
  int err = 0;
  TFolderFd fd(Env.Fs, task.Parent == nullptr ? Env.Fs.OpenRoot(ScanPath, info, err)
                                              : Handles.OpenIn(self, task.Parent, *node, info, err));
  if (!fd) {
    // Not entered, but measured where it could be: its own sizes, time and owner.
    if (info.Mode != 0) {
      Stores[self].Builder.Describe(*node, {info.Dev, info.Ino, info.Mtime, info.Size, info.Allocated, 0, 0, info.Uid,
                                            info.Gid, info.Mode});
    }
    SetError(node, err);
    return Finish(node);
  }
  if (task.Parent == nullptr) {
    FindRootAncestors(fd.Get());
    RootDev = static_cast<uint32_t>(info.Dev);
  }
  TStoreBuilder& builder = Stores[self].Builder;
  builder.Describe(*node, {info.Dev, info.Ino, info.Mtime, info.Size, info.Allocated,
                           static_cast<uint8_t>(info.MountRoot ? NodeMountPoint : 0), 0, info.Uid, info.Gid, info.Mode});
  // A kernel file system's mount point, or a bind mount of one of its own ancestors,
  // shows as an empty folder.
  if (task.Parent != nullptr && info.MountRoot && (info.Pseudo || IsLoop(*node))) {
    node->Flags |= info.Pseudo ? NodeKernelFs : NodeLoop;
    return Finish(node);
  }
  // Another file system, left out on request, as du -x does.
  if (task.Parent != nullptr && Filter.OneFileSystem && node->Dev != RootDev) {
    node->Flags |= NodeOtherFs;
    return Finish(node);
  }
  sink.Reset();
  if (Filter.Exclude != nullptr && Filter.Exclude->NeedsPath()) {
    sink.Path = RelativeFolderPath(*Root, *node);
    if (!sink.Path.empty()) sink.Path += '/';
  }
  if (!Env.Fs.List(fd.Get(), sink, err)) SetError(node, err);
  if (sink.MeasureError != 0) {
    node->Flags |= NodeUnmeasured;
    if (node->Error == 0) SetError(node, sink.MeasureError);
  }
  Slots[self].UnsentEntries.fetch_add(sink.Entries, std::memory_order_relaxed);
  MakeChildren(self, node, sink);
  for (THardLink link : sink.Links) {
    link.Folder = node;
    Stores[self].Links.push_back(link);
  }
  node->Size = sink.Total;
  node->Entries = static_cast<int64_t>(node->FileCount) + node->ChildCount;
  node->Newest = std::max(node->Newest, sink.Newest);
  node->Pending = node->ChildCount;
  if (node == Root && Finished != nullptr) Finished->Open(*node, node->ChildCount);
  if (node->ChildCount == 0) return Finish(node);
  Push(self, node, Handles.Keep(self, node, std::move(fd), std::move(parent)));
}

void TWalk::MakeChildren(size_t self, TNode* node, const TFolderSink& sink) {
  TStoreBuilder& builder = Stores[self].Builder;
  builder.SetFiles(*node, sink.Files, sink.Dots);
  const size_t count = sink.FolderCount();
  if (count == 0) return;
  std::vector<TNode*>& children = Stores[self].Children;
  children.resize(count);
  for (size_t i = 0; i < count; ++i) {
    children[i] = builder.NewFolder(sink.Name(i));
    if (!sink.ExcludedFolders.empty() && sink.ExcludedFolders[i]) children[i]->Flags |= NodeExcluded;
  }
  builder.SetChildren(*node, children.data(), count);
}

void TWalk::Finish(TNode* node) {
  const int32_t showType = Env.State.ShowType;
  for (;;) {
    SetSizeData(*node, node->Size, showType);
    TNode* parent = node->Parent;
    if (parent == nullptr) return;
    if (parent == Root && Finished != nullptr) Finished->Add(node);
    std::atomic_ref<int64_t> size(parent->Size);
    for (int64_t seen = size.load(); !size.compare_exchange_weak(seen, AddSizes(seen, node->Size));) {}
    std::atomic_ref<int64_t>(parent->Entries).fetch_add(node->Entries);
    std::atomic_ref<int64_t> newest(parent->Newest);
    for (int64_t seen = newest.load(); seen < node->Newest && !newest.compare_exchange_weak(seen, node->Newest);) {}
    if (std::atomic_ref<uint32_t>(parent->Pending).fetch_sub(1) != 1) return;
    node = parent;
  }
}

// The crew.

bool TWalk::StartWorker() {
  const int slot = Started.load();
  if (static_cast<size_t>(slot) >= Slots.size()) return false;
  {
    std::lock_guard<std::mutex> guard(Crew->Lock);
    if (Crew->Ended) return false;
    ++Crew->Running;
  }
  Slots[static_cast<size_t>(slot)].Started = true;
  Started = slot + 1;
  const bool started = StartDetached([this, slot, crew = Crew, watch = Slots[static_cast<size_t>(slot)].Watch] {
    UseOwnCredentials();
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
    Ticks.fetch_add(1, std::memory_order_relaxed);
    const auto now = steady_clock::now();
    LookForHungCalls(now);
    SendCountsOfSlowCalls();
    if (tick % TicksPerSample != 0 || Started.load() >= Shape.Limit || growth.Stopped()) continue;
    TWalkSample sample;
    {
      std::lock_guard<std::mutex> guard(Crew->Lock);
      sample.Workers = Crew->Running;
    }
    sample.Sleeping = Sleepers.load();
    sample.Queued = QueuedCount();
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
    Stores[self].Builder.SetFiles(*node, sink.Files, sink.Dots);
    node->Size = sink.Total;
    node->Entries = static_cast<int64_t>(node->FileCount);
    node->Newest = std::max(node->Newest, sink.Newest);
  }
  if (!stopped) Finish(node);
  // What the worker counted before its call was given up is sent for it, its folder as
  // done. The one that takes over starts before this one counts as gone, so the walk never
  // looks finished while folders wait.
  ++slot.UnsentDone;
  if (SendCounts(self)) {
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

}  // namespace walk


void FinishStoppedWalk(TNode& root, int32_t showType) {
  // The folders not finished are those without a label; their parents are not finished
  // either, so they hang together below the root. Children first, each adding what it
  // holds to its parent, which finished children have done already.
  std::vector<std::pair<TNode*, bool>> stack{{&root, false}};
  while (!stack.empty()) {
    auto [node, childrenDone] = stack.back();
    stack.pop_back();
    if (!childrenDone) {
      stack.push_back({node, true});
      for (uint32_t i = 0; i < node->ChildCount; ++i) {
        if (!node->Children[i]->HasData) stack.push_back({node->Children[i], false});
      }
      continue;
    }
    node->Flags |= NodeIncomplete;
    SetSizeData(*node, node->Size, showType);
    if (TNode* parent = node->Parent) {
      parent->Size = AddSizes(parent->Size, node->Size);
      parent->Entries += node->Entries;
      parent->Newest = std::max(parent->Newest, node->Newest);
    }
  }
}

int64_t ScanFolder(TScanEnv& env, const std::string& scanPath, TNode& root, const TScanOptions& options,
                   TScanProgress& progress) {
  // Each worker holds up to two handles of its own, and at least one more keeps the root
  // open; under a small open-file limit fewer workers keep the walk within it.
  const int budget = env.Fs.HandleBudget();
  const walk::TCrewShape shape = walk::CrewShape(options, budget);
  TWatchedFileSystem watched(env.Fs);
  TScanEnv walkEnv{env.Tree, watched, env.Out, env.State};
  walk::TWalk walk(walkEnv, scanPath, shape, budget, progress, options.Filter);
  walk.Run(root, options);
  if (walk.OutOfMemory) root.Flags |= NodeIncomplete;
  if (options.Filter.HardLinksOnce && !progress.Abort.load()) {
    std::vector<THardLink> links = walk.TakeLinks();
    CountLinksOnce(links, env.State.ShowType, env.State.ShowType);
  }
  return root.Size;
}

}  // namespace varnelok
