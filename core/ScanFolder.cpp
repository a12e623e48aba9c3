// The parallel walk. Every folder is one task: open it relative to its parent's handle,
// list it, sum its files, make nodes for its subfolders and queue them. Totals travel up
// the tree as each folder's last child finishes, so no thread ever waits on another's
// subtree and the result does not depend on which thread took which folder.
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

#include <unistd.h>

#include "core/Threads.h"
#include <vector>

#include "core/LargestFiles.h"
#include "core/Scan.h"
#include "core/WalkWatch.h"

namespace varnelok {

namespace {

// An open folder whose subfolders have not all been opened yet. When too many handles are
// open, the folder's own handle is closed (Fd -1) and its subfolders reopen it through
// the nearest open ancestor, which the Parent chain keeps alive.
struct THandle {
  int Fd = -1;
  std::atomic<uint32_t> Refs{0};
  THandle* Parent = nullptr;   // owned reference, held only while Fd is -1
  TNode* Node = nullptr;
};

struct TTask {
  TNode* Node;
  THandle* Parent;   // owned reference; null for the root
};

// Collects one listing: the packed table of its non-folder entries with their sum, and the
// names of its subfolders.
class TFolderSink : public TListSink {
 public:
  int32_t ShowType = ShowBytes;
  const TExcluder* Exclude = nullptr;
  std::string Path;                    // of the folder listed, relative to the root, with "/"
  bool KeepLinks = false;
  std::vector<THardLink> Links;        // entries with several names, Folder not yet set
  std::vector<uint8_t> ExcludedFolders;   // per subfolder, whether it is left out
  int64_t Total = 0;
  int64_t Entries = 0;
  int64_t Newest = 0;
  int MeasureError = 0;
  uint8_t Dots = 0;
  TFileTableWriter Files;
  std::vector<char> Names;
  std::vector<uint32_t> Ends;

 private:
  bool LastExcluded = false;

 public:

  void Reset() {
    Total = Entries = Newest = 0;
    MeasureError = 0;
    Dots = 0;
    Files.Clear();
    Names.clear();
    Ends.clear();
    Links.clear();
    ExcludedFolders.clear();
  }
  bool IsExcluded(std::string_view name) {
    if (Exclude == nullptr) return false;
    if (!Exclude->NeedsPath()) return Exclude->Excluded(name, {});
    const size_t base = Path.size();
    Path += name;
    const bool excluded = Exclude->Excluded(name, Path);
    Path.resize(base);
    return excluded;
  }
  bool Wanted(std::string_view name) override {
    LastExcluded = IsExcluded(name);
    return !LastExcluded;
  }
  std::string_view Name(size_t i) const {
    const uint32_t begin = i == 0 ? 0 : Ends[i - 1];
    return {Names.data() + begin, Ends[i] - begin};
  }
  void Entry(std::string_view name, const TEntryStat& stat) override {
    ++Entries;
    if (stat.Kind == TEntryKind::Folder) {
      if (name == "." || name == "..") {
        ++Dots;
        return;
      }
      Names.insert(Names.end(), name.begin(), name.end());
      Ends.push_back(static_cast<uint32_t>(Names.size()));
      if (Exclude != nullptr) ExcludedFolders.push_back(IsExcluded(name) ? 1 : 0);
      return;
    }
    TFileEntry entry;
    entry.Name = name;
    entry.Kind = stat.Kind == TEntryKind::File ? TFileKind::Regular
                                               : (stat.Kind == TEntryKind::Symlink ? TFileKind::Symlink : TFileKind::Other);
    entry.Size = stat.Size;
    entry.Allocated = stat.Allocated;
    entry.Mtime = stat.Mtime;
    entry.Links = stat.Links;
    entry.Dev = stat.Dev;
    entry.Ino = stat.Ino;
    if (Exclude != nullptr && LastExcluded) {
      entry.Marks |= FileExcluded;
    } else if (stat.Error != 0) {
      entry.Marks |= FileUnmeasured;
      if (MeasureError == 0) MeasureError = stat.Error;
    }
    LastExcluded = false;
    const size_t offset = Files.Append(entry);
    if (KeepLinks && entry.Links > 1 && !(entry.Marks & FileExcluded)) Links.push_back({nullptr, offset, entry.Dev, entry.Ino});
    Total = AddSizes(Total, MeasuredSize(entry, ShowType));
    Newest = std::max(Newest, entry.Mtime);
  }
};

// One descriptor a worker keeps for itself: the folder it last had to reopen, or last
// closed for want of budget. Its subfolders, and the folders next to it, then need no
// walk from a distant ancestor.
struct TCachedFolder {
  const TNode* Node = nullptr;
  int Fd = -1;
};

// How many workers a walk has, and how long it waits for a call of the file system.
struct TCrewShape {
  int Threads = 1;   // to start with
  int Limit = 1;     // the most it grows to while its workers wait on the file system
  int Cpus = 1;      // the CPUs the process may use
  int Spare = 0;      // workers that may take over from ones whose call was given up
  std::chrono::milliseconds Timeout{0};   // a call not back after this is given up; 0: never
  size_t Slots() const { return static_cast<size_t>(Limit + Spare); }
};

// What a walk shares with its workers' threads, which may outlive it when a call of
// theirs never comes back.
struct TCrew {
  std::mutex Lock;
  std::condition_variable Gone;
  int Running = 0;
};

// What the watcher knows of one worker.
struct TWorkerSlot {
  // Shared with the worker's thread, which keeps it when it is left behind in a call.
  std::shared_ptr<TWatchSlot> Watch = std::make_shared<TWatchSlot>();
  bool Started = false;
  bool Abandoned = false;        // its call was given up; the thread is left behind
  TTask Task{};                  // the folder it walks now
  const TListSink* Sink = nullptr;
  uint64_t SeenStep = 0;         // the watcher's last look
  std::chrono::steady_clock::time_point SeenAt;
  std::atomic<int> Tid{0};       // the thread's id, once it runs
  int64_t Active = -1;           // ns it had run or waited to run at the last sample
};

struct TWorkerQueue {
  std::mutex Lock;
  std::deque<TTask> Tasks;
};

class TWalk {
 public:
  // budget: the handles the whole walk may have open at once (TFileSystem::HandleBudget).
  TWalk(TScanEnv& env, const std::string& scanPath, const TCrewShape& shape, int budget, TScanProgress& progress,
        const TScanFilter& filter)
      : Env(env), ScanPath(scanPath), Progress(progress), Filter(filter), Shape(shape), Slots(shape.Slots()),
        Queues(shape.Slots()), Arenas(shape.Slots()), NodeCounts(shape.Slots(), 0), Caches(shape.Slots()),
        PathScratch(shape.Slots()), WayScratch(shape.Slots()), Links(shape.Slots()) {
    // What the workers do not hold themselves keeps folders open for their subfolders.
    Budget = std::max(1, budget - 2 * static_cast<int>(shape.Slots()));
  }

  // The names of files with several names that the walk met, when the filter asks.
  std::vector<THardLink> TakeLinks() {
    std::vector<THardLink> all;
    for (std::vector<THardLink>& mine : Links) all.insert(all.end(), mine.begin(), mine.end());
    return all;
  }

  void Run(TNode& root, const TScanOptions& options) {
    Root = &root;
    ThreadTimes = options.ThreadTimes;
    Outstanding = 1;
    Queued = 1;
    Queues[0].Tasks.push_back({&root, nullptr});
    // With no more threads to be had, the walk goes on with those it has.
    int started = 0;
    while (started < Shape.Threads && StartWorker()) ++started;
    if (started == 0) {
      Work(0);   // not even one: this thread walks alone
    } else {
      TThreads watcher;
      watcher.Start([this] { Watch(); });
      if (options.Wait) options.Wait([this] { return Outstanding.load() == 0; });
      {
        std::unique_lock<std::mutex> guard(Crew->Lock);
        Crew->Gone.wait(guard, [this] { return Crew->Running == 0; });
      }
      {
        std::lock_guard<std::mutex> guard(WatchLock);
        Done = true;
      }
      WatchWake.notify_all();
      watcher.JoinAll();
    }
    for (size_t i = 0; i < Arenas.size(); ++i) Env.Tree.Adopt(std::move(Arenas[i]), NodeCounts[i]);
  }

  // How many folders were given up because the file system did not answer.
  int64_t GivenUp() const { return GivenUpCount; }

 private:
  struct TIdentity {
    uint32_t Dev;
    uint64_t Ino;
  };

  TScanEnv& Env;
  const std::string& ScanPath;
  TScanProgress& Progress;
  const TScanFilter& Filter;
  TNode* Root = nullptr;
  uint32_t RootDev = 0;
  TCrewShape Shape;
  std::vector<TWorkerSlot> Slots;
  std::shared_ptr<TCrew> Crew = std::make_shared<TCrew>();
  std::atomic<int> Started{0};          // slots in use, given up ones included
  std::mutex WatchLock;
  std::condition_variable WatchWake;
  bool Done = false;                    // the workers are gone: the watcher ends
  int64_t GivenUpCount = 0;
  std::function<bool(int, int64_t&, int64_t&)> ThreadTimes;
  std::vector<TWorkerQueue> Queues;
  std::vector<TArena> Arenas;
  std::vector<size_t> NodeCounts;
  std::vector<TCachedFolder> Caches;
  std::vector<std::string> PathScratch;
  std::vector<std::vector<const TNode*>> WayScratch;
  std::vector<std::vector<THardLink>> Links;
  std::vector<TIdentity> RootAncestors;   // the folders above the scanned one
  int Budget = 1;
  std::atomic<int> OpenHandles{0};
  std::atomic<int64_t> Outstanding{0};   // tasks queued or being processed
  std::atomic<int64_t> Queued{0};        // tasks waiting in some queue
  std::atomic<int> Sleepers{0};
  std::mutex SleepLock;
  std::condition_variable Wake;

  // Starts a worker on the next free slot; false when there is none or no thread.
  bool StartWorker() {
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

  // Every few milliseconds while the walk runs: more workers while those there are wait on
  // the file system, and the calls that have not come back within the timeout given up.
  void Watch() {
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

  // Calls of the file system made so far (two steps each), of the workers not given up.
  int64_t CallsMade() const {
    uint64_t steps = 0;
    const int started = Started.load();
    for (int i = 0; i < started; ++i) {
      if (!Slots[static_cast<size_t>(i)].Abandoned) steps += Slots[static_cast<size_t>(i)].Watch->Step();
    }
    return static_cast<int64_t>(steps / 2);
  }

  // The time each worker ran or waited to run since the last sample, of the workers seen
  // at both.
  void SampleThreads(TWalkSample& sample) {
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

  void LookForHungCalls(std::chrono::steady_clock::time_point now) {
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
      if (now - slot.SeenAt >= patience && slot.Watch->GiveUp(step)) GiveUpWorker(static_cast<size_t>(i));
    }
  }

  // The call of worker self has not come back: its folder is finished as one that does not
  // answer, with what its listing delivered before, and another worker takes its place.
  // The thread is left behind, holding its reference to the parent folder for good.
  void GiveUpWorker(size_t self) {
    TWorkerSlot& slot = Slots[self];
    slot.Abandoned = true;
    ++GivenUpCount;
    TNode* node = slot.Task.Node;
    SetError(node, ETIMEDOUT);
    if (slot.Watch->Listing && slot.Sink != nullptr) {
      const auto& sink = static_cast<const TFolderSink&>(*slot.Sink);
      Progress.ObjectCount.fetch_add(sink.Entries, std::memory_order_relaxed);
      TArena& arena = Arenas[self];
      node->Files = arena.CopyBytes(sink.Files.Bytes());
      node->FileBytes = static_cast<uint32_t>(sink.Files.Bytes().size());
      node->FileCount = sink.Files.Size();
      node->Dots = sink.Dots;
      node->Size = sink.Total;
      node->Entries = static_cast<int64_t>(node->FileCount);
      node->Newest = std::max(node->Newest, sink.Newest);
    }
    Finish(node);
    {
      std::lock_guard<std::mutex> guard(Crew->Lock);
      --Crew->Running;
      Crew->Gone.notify_all();
    }
    if (Outstanding.fetch_sub(1) == 1) {
      std::lock_guard<std::mutex> guard(SleepLock);
      Wake.notify_all();
    } else {
      StartWorker();
    }
  }

  void Work(size_t self) {
    TFolderSink sink;
    sink.ShowType = Env.State.ShowType;
    sink.Exclude = Filter.Exclude;
    sink.KeepLinks = Filter.HardLinksOnce;
    Slots[self].Sink = &sink;
    TTask task;
    for (;;) {
      if (Pop(self, task) || Steal(self, task)) {
        Slots[self].Task = task;
        try {
          Process(self, task, sink);
        } catch (const std::bad_alloc&) {
          // Out of memory: the walk stops everywhere, and the scan says it is incomplete.
          OutOfMemory = true;
          Progress.Abort = true;
        }
        if (Outstanding.fetch_sub(1) == 1) {
          std::lock_guard<std::mutex> guard(SleepLock);
          Wake.notify_all();
        }
        continue;
      }
      std::unique_lock<std::mutex> guard(SleepLock);
      ++Sleepers;
      Wake.wait(guard, [this] { return Queued.load() > 0 || Outstanding.load() == 0; });
      --Sleepers;
      if (Outstanding.load() == 0) break;
    }
    Uncache(self, -1);
  }

 public:
  std::atomic<bool> OutOfMemory{false};

 private:
  bool Pop(size_t self, TTask& task) {
    TWorkerQueue& queue = Queues[self];
    std::lock_guard<std::mutex> guard(queue.Lock);
    if (queue.Tasks.empty()) return false;
    task = queue.Tasks.back();
    queue.Tasks.pop_back();
    --Queued;
    return true;
  }

  // Takes the oldest task of another worker: the shallowest, usually the largest subtree.
  bool Steal(size_t self, TTask& task) {
    const size_t started = static_cast<size_t>(Started.load());
    for (size_t k = 1; k < started && Queued.load() > 0; ++k) {
      TWorkerQueue& queue = Queues[(self + k) % started];
      std::lock_guard<std::mutex> guard(queue.Lock);
      if (queue.Tasks.empty()) continue;
      task = queue.Tasks.front();
      queue.Tasks.pop_front();
      --Queued;
      return true;
    }
    return false;
  }

  void Push(size_t self, TNode* node, THandle* handle) {
    const uint32_t count = node->ChildCount;
    Outstanding += count;
    size_t pending;
    {
      TWorkerQueue& queue = Queues[self];
      std::lock_guard<std::mutex> guard(queue.Lock);
      // Last child deepest in the stack, so this worker goes on with the first one.
      for (uint32_t i = count; i-- > 0;) queue.Tasks.push_back({node->Children[i], handle});
      pending = queue.Tasks.size();
    }
    Queued += count;
    // Share only what this worker will not get to next: a chain of single folders then
    // stays on one thread instead of passing from thread to thread at every step.
    if (const int sleepers = Sleepers.load(); sleepers > 0 && pending > 1) {
      std::lock_guard<std::mutex> guard(SleepLock);
      for (size_t i = 0; i < std::min<size_t>(static_cast<size_t>(sleepers), pending - 1); ++i) Wake.notify_one();
    }
  }

  void Release(THandle* handle) {
    while (handle != nullptr && handle->Refs.fetch_sub(1) == 1) {
      THandle* parent = handle->Parent;
      if (handle->Fd >= 0) {
        Env.Fs.Close(handle->Fd);
        --OpenHandles;
      }
      delete handle;
      handle = parent;
    }
  }

  // Makes fd, a descriptor of node's folder owned by the caller, the worker's cached one;
  // fd -1 just empties the cache.
  void Uncache(size_t self, int fd, const TNode* node = nullptr) {
    TCachedFolder& cache = Caches[self];
    if (cache.Fd >= 0 && cache.Fd != fd) Env.Fs.Close(cache.Fd);
    cache = {fd >= 0 ? node : nullptr, fd};
  }

  static bool SameFolder(const TDirInfo& info, const TNode& node) {
    return static_cast<uint32_t>(info.Dev) == node.Dev && info.Ino == node.Ino;
  }

  // Opens node's folder inside the folder of handle. When handle is closed, its folder is
  // reached first and becomes the worker's cached one: from the cache itself when the
  // cache lies below it nearer than the nearest open ancestor (going up with "..", which
  // counts only when it arrives at the same folder on disk), or else by its path below
  // the nearest of the open ancestors and the cache, in one call. A worker never holds
  // more than two descriptors: its cache and the folder it lists.
  int OpenIn(size_t self, THandle* handle, const TNode& node, TDirInfo& info, int& err) {
    if (handle->Fd >= 0) return Env.Fs.OpenChild(handle->Fd, node.NameView(), info, err);
    const int parent = Reach(self, handle, err);
    return parent < 0 ? -1 : Env.Fs.OpenChild(parent, node.NameView(), info, err);
  }

  // The folder of the closed handle, as the worker's cached one; -1 when it cannot be had.
  int Reach(size_t self, THandle* handle, int& err) {
    const TNode* target = handle->Node;
    TCachedFolder& cache = Caches[self];
    if (cache.Node == target) return cache.Fd;
    // The way down from the nearest open ancestor, or from the cache where it is on the way.
    std::vector<const TNode*>& way = WayScratch[self];
    way.clear();
    THandle* open = handle;
    bool fromCache = false;
    for (; open->Fd < 0; open = open->Parent) {
      way.push_back(open->Node);
      if (open->Parent != nullptr && open->Parent->Node == cache.Node && cache.Node != nullptr) {
        fromCache = true;
        break;
      }
    }
    if (!fromCache && cache.Node != nullptr) {
      int up = 0;
      const TNode* at = cache.Node;
      const int distance = static_cast<int>(way.size());
      for (; at != nullptr && at != target && up < distance; at = at->Parent) ++up;
      if (at == target && up < distance) {
        int fd = cache.Fd;
        cache = {};
        TDirInfo reached;
        for (int i = 0; i < up && fd >= 0; ++i) {
          const int next = Env.Fs.OpenChild(fd, "..", reached, err);
          Env.Fs.Close(fd);
          fd = next;
        }
        if (fd >= 0 && SameFolder(reached, *target)) {
          cache = {target, fd};
          return fd;
        }
        if (fd >= 0) Env.Fs.Close(fd);
      }
    }
    if (fromCache) {
      // Down from the cache, a few names as a rule: each step lets go of the one before.
      int fd = cache.Fd;
      cache = {};
      TDirInfo reached;
      for (auto it = way.rbegin(); it != way.rend() && fd >= 0; ++it) {
        const int next = Env.Fs.OpenChild(fd, (*it)->NameView(), reached, err);
        Env.Fs.Close(fd);
        fd = next;
      }
      if (fd >= 0) cache = {target, fd};
      return fd;
    }
    std::string& path = PathScratch[self];
    path.clear();
    for (auto it = way.rbegin(); it != way.rend(); ++it) {
      if (!path.empty()) path.push_back('/');
      path.append((*it)->NameView());
    }
    // The file system may need a descriptor on the way: the cache makes room for it.
    Uncache(self, -1);
    TDirInfo reached;
    const int fd = Env.Fs.OpenBelow(open->Fd, path, reached, err);
    if (fd >= 0) cache = {target, fd};
    return fd;
  }

  bool IsLoop(const TNode& node) const {
    for (const TNode* up = node.Parent; up != nullptr; up = up->Parent) {
      if (up->Dev == node.Dev && up->Ino == node.Ino) return true;
    }
    for (const TIdentity& up : RootAncestors) {
      if (up.Dev == node.Dev && up.Ino == node.Ino) return true;
    }
    return false;
  }

  // The identities of the folders above the scanned one, up to the top, so that a bind
  // mount of one of them inside the tree is known for a loop too.
  void FindRootAncestors(int fd) {
    TDirInfo info;
    int err = 0;
    uint64_t lastIno = 0;
    uint32_t lastDev = 0;
    for (int at = Env.Fs.OpenChild(fd, "..", info, err); at >= 0 && RootAncestors.size() < 4096;) {
      const TIdentity up{static_cast<uint32_t>(info.Dev), info.Ino};
      if (!RootAncestors.empty() && up.Dev == lastDev && up.Ino == lastIno) {
        Env.Fs.Close(at);
        break;   // ".." of the top is the top itself
      }
      RootAncestors.push_back(up);
      lastDev = up.Dev;
      lastIno = up.Ino;
      const int next = Env.Fs.OpenChild(at, "..", info, err);
      Env.Fs.Close(at);
      at = next;
    }
  }

  static void SetError(TNode* node, int err) { node->Error = static_cast<uint8_t>(std::clamp(err, 1, 255)); }

  void Process(size_t self, const TTask& task, TFolderSink& sink) {
    TNode* node = task.Node;
    if (Progress.Abort.load(std::memory_order_relaxed)) {
      Release(task.Parent);
      return;
    }
    if (node->Flags & NodeExcluded) {
      Release(task.Parent);
      Finish(node);
      return;
    }
    TDirInfo info;
    int err = 0;
    const int fd = task.Parent == nullptr ? Env.Fs.OpenRoot(ScanPath, info, err)
                                          : OpenIn(self, task.Parent, *node, info, err);
    if (fd < 0) {
      SetError(node, err);
      Release(task.Parent);
      Finish(node);
      return;
    }
    if (task.Parent == nullptr) {
      FindRootAncestors(fd);
      RootDev = static_cast<uint32_t>(info.Dev);
    }
    node->Dev = static_cast<uint32_t>(info.Dev);
    if (info.MountRoot) node->Flags |= NodeMountPoint;
    node->Ino = info.Ino;
    node->Mtime = node->Newest = info.Mtime;
    node->OwnSize = info.Size;
    node->OwnAllocated = info.Allocated;
    // A kernel file system's mount point, or a bind mount of one of its own ancestors,
    // shows as an empty folder.
    if (task.Parent != nullptr && info.MountRoot && (info.Pseudo || IsLoop(*node))) {
      node->Flags |= info.Pseudo ? NodeKernelFs : NodeLoop;
      Env.Fs.Close(fd);
      Release(task.Parent);
      Finish(node);
      return;
    }
    // Another file system, left out on request, as du -x does.
    if (task.Parent != nullptr && Filter.OneFileSystem && node->Dev != RootDev) {
      node->Flags |= NodeOtherFs;
      Env.Fs.Close(fd);
      Release(task.Parent);
      Finish(node);
      return;
    }
    sink.Reset();
    if (Filter.Exclude != nullptr && Filter.Exclude->NeedsPath()) {
      sink.Path = RelativeFolderPath(*Root, *node);
      if (!sink.Path.empty()) sink.Path += '/';
    }
    if (!Env.Fs.List(fd, sink, err)) SetError(node, err);
    if (sink.MeasureError != 0) {
      node->Flags |= NodeUnmeasured;
      if (node->Error == 0) SetError(node, sink.MeasureError);
    }
    Progress.ObjectCount.fetch_add(sink.Entries, std::memory_order_relaxed);
    MakeChildren(self, node, sink);
    for (THardLink link : sink.Links) {
      link.Folder = node;
      Links[self].push_back(link);
    }
    node->Size = sink.Total;
    node->Entries = static_cast<int64_t>(node->FileCount) + node->ChildCount;
    node->Newest = std::max(node->Newest, sink.Newest);
    node->Pending = node->ChildCount;
    if (node->ChildCount == 0) {
      Env.Fs.Close(fd);
      Release(task.Parent);
      Finish(node);
      return;
    }
    auto* handle = new THandle;
    handle->Refs = node->ChildCount;
    handle->Node = node;
    if (task.Parent == nullptr || OpenHandles.fetch_add(1) < Budget) {
      if (task.Parent == nullptr) ++OpenHandles;
      handle->Fd = fd;
      Release(task.Parent);
    } else {
      // Over budget: the handle closes, and its subfolders reach the folder again through
      // the worker's cache, which now holds it, or the nearest open ancestor, which the
      // Parent chain keeps alive.
      --OpenHandles;
      Uncache(self, fd, node);
      handle->Parent = task.Parent;
    }
    Push(self, node, handle);
  }

  void MakeChildren(size_t self, TNode* node, const TFolderSink& sink) {
    TArena& arena = Arenas[self];
    node->Files = arena.CopyBytes(sink.Files.Bytes());
    node->FileBytes = static_cast<uint32_t>(sink.Files.Bytes().size());
    node->FileCount = sink.Files.Size();
    node->Dots = sink.Dots;
    const size_t count = sink.Ends.size();
    if (count == 0) return;
    TNode** children = arena.NewChildArray(count);
    for (size_t i = 0; i < count; ++i) {
      TNode* child = arena.NewNode();
      const std::string_view name = sink.Name(i);
      child->Name = arena.CopyName(name);
      child->NameLen = static_cast<uint32_t>(name.size());
      if (!sink.ExcludedFolders.empty() && sink.ExcludedFolders[i]) child->Flags |= NodeExcluded;
      children[i] = child;
    }
    NodeCounts[self] += count;
    TFolderTree::SetChildren(node, children, static_cast<uint32_t>(count));
  }

  // The folder's walk is complete: label it and hand its figures to its parent, finishing
  // each ancestor whose last child this was.
  void Finish(TNode* node) {
    const int32_t showType = Env.State.ShowType;
    for (;;) {
      SetSizeData(*node, node->Size, showType);
      TNode* parent = node->Parent;
      if (parent == nullptr) return;
      std::atomic_ref<int64_t> size(parent->Size);
      for (int64_t seen = size.load(); !size.compare_exchange_weak(seen, AddSizes(seen, node->Size));) {}
      std::atomic_ref<int64_t>(parent->Entries).fetch_add(node->Entries);
      std::atomic_ref<int64_t> newest(parent->Newest);
      for (int64_t seen = newest.load(); seen < node->Newest && !newest.compare_exchange_weak(seen, node->Newest);) {}
      if (std::atomic_ref<uint32_t>(parent->Pending).fetch_sub(1) != 1) return;
      node = parent;
    }
  }
};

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

}  // namespace

int64_t ScanFolder(TScanEnv& env, const std::string& scanPath, TNode& root, const TScanOptions& options,
                   TScanProgress& progress) {
  // Each worker holds up to two handles of its own, and at least one more keeps the root
  // open; under a small open-file limit fewer workers keep the walk within it.
  const int budget = env.Fs.HandleBudget();
  const TCrewShape shape = CrewShape(options, budget);
  TWatchedFileSystem watched(env.Fs);
  TScanEnv walkEnv{env.Tree, watched, env.Out, env.State};
  TWalk walk(walkEnv, scanPath, shape, budget, progress, options.Filter);
  walk.Run(root, options);
  if (walk.OutOfMemory) root.Flags |= NodeIncomplete;
  if (options.Filter.HardLinksOnce && !progress.Abort.load()) {
    std::vector<THardLink> links = walk.TakeLinks();
    CountLinksOnce(links, env.State.ShowType, env.State.ShowType);
  }
  return root.Size;
}

}  // namespace varnelok
