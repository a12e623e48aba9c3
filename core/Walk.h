#pragma once

// The parts of the parallel walk (ScanFolder.cpp): the walk itself and its crew, the
// workers it starts and the watcher that adds workers and gives up hung calls
// (at the end of the file).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/FolderSink.h"
#include "core/Scan.h"
#include "core/TreeBuilder.h"
#include "core/WalkHandles.h"
#include "core/WalkWatch.h"

namespace varnelok::walk {

struct TTask {
  TNode* Node;
  THandle* Parent;   // owned reference; null for the root
};

// The folders one worker has queued, on cache lines of their own, as that worker takes
// its lock the most. Size follows Tasks under the lock, so that others can pass an empty
// queue by without taking its lock.
struct alignas(64) TWorkerQueue {
  std::mutex Lock;
  std::deque<TTask> Tasks;
  std::atomic<size_t> Size{0};
};

// What one worker builds and gathers, on lines of its own, as it writes them at every
// folder.
struct alignas(64) TWorkerStore {
  explicit TWorkerStore(TFolderTree& tree) : Builder(tree, TStoreBuilder::TAside{}) {}
  TStoreBuilder Builder;   // building aside
  std::vector<TNode*> Children;   // scratch
  std::vector<THardLink> Links;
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
  bool Ended = false;   // the walk saw no worker running and ends: no worker starts any more
};

// What the watcher knows of one worker, on lines of its own.
struct alignas(64) TWorkerSlot {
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
  // What the worker has counted and not yet added to the walk's shared figures, which it
  // would otherwise write at every folder: entries listed, and tasks done (less those it
  // queued since, which they pay for). The watcher sends the entries of a worker that
  // stays in one call; UnsentDone is the worker's alone, written before it goes into a
  // call, until the watcher has given up on that call and takes it over.
  std::atomic<int64_t> UnsentEntries{0};
  int64_t UnsentDone = 0;
  uint64_t SeenTick = 0;         // the watcher's tick when the worker last sent its entries
  uint64_t CountStep = 0;        // the worker's step at the watcher's last tick
};

class TWalk {
 public:
  // budget: the handles the whole walk may have open at once (TFileSystem::HandleBudget).
  TWalk(TScanEnv& env, const std::string& scanPath, const TCrewShape& shape, int budget, TScanProgress& progress,
        const TScanFilter& filter)
      : Env(env), ScanPath(scanPath), Progress(progress), Filter(filter), Shape(shape), Slots(shape.Slots()),
        Queues(shape.Slots()), Handles(env.Fs, shape.Slots(), budget) {
    Stores.reserve(shape.Slots());
    for (size_t i = 0; i < shape.Slots(); ++i) Stores.emplace_back(env.Tree);
  }

  // The names of files with several names that the walk met, when the filter asks.
  std::vector<THardLink> TakeLinks() {
    std::vector<THardLink> all;
    for (TWorkerStore& store : Stores) all.insert(all.end(), store.Links.begin(), store.Links.end());
    return all;
  }

  void Run(TNode& root, const TScanOptions& options);

  std::atomic<bool> OutOfMemory{false};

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
  std::function<bool(int, int64_t&, int64_t&)> ThreadTimes;
  TFinishedFolders* Finished = nullptr;
  std::vector<TWorkerQueue> Queues;
  TWalkHandles Handles;
  std::vector<TWorkerStore> Stores;
  std::vector<TIdentity> RootAncestors;   // the folders above the scanned one
  // Tasks queued or being processed, plus those done whose workers have not yet sent the
  // count (UnsentDone): it comes to 0 only once every task is done and every count sent.
  alignas(64) std::atomic<int64_t> Outstanding{0};
  alignas(64) std::atomic<uint64_t> Ticks{0};   // the watcher's, so that counts go out now and then
  alignas(64) std::atomic<int> Sleepers{0};
  std::mutex SleepLock;
  std::condition_variable Wake;

  // Starts a worker on the next free slot; false when there is none, no thread, or the walk
  // has ended (Run saw no worker running).
  bool StartWorker();
  // Every few milliseconds while the walk runs: more workers while those there are wait on
  // the file system, and the calls that have not come back within the timeout given up.
  void Watch();
  int Running();
  // Calls of the file system made so far (two steps each), of the workers not given up.
  int64_t CallsMade() const;
  // The time each worker ran or waited to run since the last sample, of the workers seen
  // at both.
  void SampleThreads(TWalkSample& sample);
  void LookForHungCalls(std::chrono::steady_clock::time_point now);
  // The call of worker self has not come back: its folder is finished as one that does not
  // answer, with what its listing delivered before, and another worker takes its place;
  // in a walk that was stopped, the folder just stays unfinished. The thread is left
  // behind, holding its reference to the parent folder for good.
  void GiveUpWorker(size_t self);
  void Work(size_t self);
  bool Pop(size_t self, TTask& task);
  // Whether some queue holds a task.
  bool AnyQueued() const;
  int64_t QueuedCount() const;
  // Adds what worker self counted to the shared figures; true when that ended the walk.
  bool SendCounts(size_t self);
  // Sends the entries of the workers that have been in one call since the last tick, so
  // that what they listed before it shows while it lasts.
  void SendCountsOfSlowCalls();
  // Takes the oldest task of another worker: the shallowest, usually the largest subtree.
  bool Steal(size_t self, TTask& task);
  // Queues node's subfolders, each holding one of handle's references. Those that cannot
  // be queued for want of memory give their references back at once.
  void Push(size_t self, TNode* node, THandle* handle);
  bool IsLoop(const TNode& node) const;
  // The identities of the folders above the scanned one, up to the top, so that a bind
  // mount of one of them inside the tree is known for a loop too.
  void FindRootAncestors(int fd);
  void SetError(TNode* node, int err) {
    if (node->Error == 0) Progress.Unreadable.fetch_add(1, std::memory_order_relaxed);
    node->Error = static_cast<uint8_t>(std::clamp(err, 1, 255));
  }
  // Walks one folder. What it holds (its own descriptor, its reference to its parent's
  // handle) is let go on every way out, a thrown bad_alloc included.
  void Process(size_t self, const TTask& task, TFolderSink& sink);
  // Hands the listing to the builder in one piece: the file table, and a node for each
  // subfolder.
  void MakeChildren(size_t self, TNode* node, const TFolderSink& sink);
  // The folder's walk is complete: label it and hand its figures to its parent, finishing
  // each ancestor whose last child this was.
  void Finish(TNode* node);
};

// The workers of a walk. A count the caller gives is kept to. The default starts with
// DefaultThreads and grows, while the workers wait on the file system, to as many as keep
// enough calls in flight for a slow one (a network, a cold disk): up to MaxGrownThreads,
// and no more than half the handles allow.
TCrewShape CrewShape(const TScanOptions& options, int budget);

}  // namespace varnelok::walk
