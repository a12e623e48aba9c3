// The parallel walk. Every folder is one task: open it relative to its parent's handle,
// list it, sum its files, make nodes for its subfolders and queue them. Totals travel up
// the tree as each folder's last child finishes, so no thread ever waits on another's
// subtree and the result does not depend on which thread took which folder.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "Scan.h"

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

// Collects one listing: the sum of its files and the names of its subfolders.
class TFolderSink : public TListSink {
 public:
  int32_t ShowType = ShowBytes;
  int64_t ClusterSize = 0;
  int64_t Total = 0;
  int64_t Entries = 0;
  std::vector<char> Names;
  std::vector<uint32_t> Ends;

  void Reset() {
    Total = 0;
    Entries = 0;
    Names.clear();
    Ends.clear();
  }
  std::string_view Name(size_t i) const {
    const uint32_t begin = i == 0 ? 0 : Ends[i - 1];
    return {Names.data() + begin, Ends[i] - begin};
  }
  void Entry(std::string_view name, TEntryKind kind, int64_t size) override {
    ++Entries;
    if (kind == TEntryKind::Other) {
      Total += MeasuredSize(size, ShowType, ClusterSize);
    } else if (name != "." && name != "..") {
      Names.insert(Names.end(), name.begin(), name.end());
      Ends.push_back(static_cast<uint32_t>(Names.size()));
    }
  }
};

struct TWorkerQueue {
  std::mutex Lock;
  std::deque<TTask> Tasks;
};

class TWalk {
 public:
  TWalk(TScanEnv& env, const std::string& scanPath, int threads, TScanProgress& progress)
      : Env(env), ScanPath(scanPath), Progress(progress), Queues(static_cast<size_t>(threads)),
        Arenas(static_cast<size_t>(threads)), NodeCounts(static_cast<size_t>(threads), 0) {
    Budget = std::max(1, Env.Fs.HandleBudget());
  }

  void Run(TNode& root, const TScanOptions& options) {
    Outstanding = 1;
    Queued = 1;
    Queues[0].Tasks.push_back({&root, nullptr});
    std::vector<std::thread> workers;
    for (size_t i = 0; i < Queues.size(); ++i) workers.emplace_back([this, i] { Work(i); });
    if (options.Wait) options.Wait([this] { return Outstanding.load() == 0; });
    for (std::thread& worker : workers) worker.join();
    for (size_t i = 0; i < Arenas.size(); ++i) Env.Tree.Adopt(std::move(Arenas[i]), NodeCounts[i]);
  }

 private:
  TScanEnv& Env;
  const std::string& ScanPath;
  TScanProgress& Progress;
  std::vector<TWorkerQueue> Queues;
  std::vector<TArena> Arenas;
  std::vector<size_t> NodeCounts;
  int Budget = 1;
  std::atomic<int> OpenHandles{0};
  std::atomic<int64_t> Outstanding{0};   // tasks queued or being processed
  std::atomic<int64_t> Queued{0};        // tasks waiting in some queue
  std::atomic<int> Sleepers{0};
  std::mutex SleepLock;
  std::condition_variable Wake;

  void Work(size_t self) {
    TFolderSink sink;
    sink.ShowType = Env.State.ShowType;
    sink.ClusterSize = Env.State.ClusterSize;
    TTask task;
    for (;;) {
      if (Pop(self, task) || Steal(self, task)) {
        Process(self, task, sink);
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
      if (Outstanding.load() == 0) return;
    }
  }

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
    for (size_t k = 1; k < Queues.size() && Queued.load() > 0; ++k) {
      TWorkerQueue& queue = Queues[(self + k) % Queues.size()];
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

  // Opens node's folder inside the folder of handle, reopening closed ancestors on the way.
  int OpenIn(THandle* handle, const TNode& node, TDirInfo& info, int& err) {
    if (handle->Fd >= 0) return Env.Fs.OpenChild(handle->Fd, node.NameView(), info, err);
    std::vector<THandle*> closed;
    THandle* open = handle;
    for (; open->Fd < 0; open = open->Parent) closed.push_back(open);
    int fd = open->Fd;
    bool owned = false;
    for (auto it = closed.rbegin(); it != closed.rend() && fd >= 0; ++it) {
      TDirInfo skipped;
      const int next = Env.Fs.OpenChild(fd, (*it)->Node->NameView(), skipped, err);
      if (owned) Env.Fs.Close(fd);
      fd = next;
      owned = true;
    }
    if (fd < 0) return -1;
    const int result = Env.Fs.OpenChild(fd, node.NameView(), info, err);
    Env.Fs.Close(fd);
    return result;
  }

  bool IsLoop(const TNode& node) const {
    for (const TNode* up = node.Parent; up != nullptr; up = up->Parent) {
      if (up->Dev == node.Dev && up->Ino == node.Ino) return true;
    }
    return false;
  }

  void Process(size_t self, const TTask& task, TFolderSink& sink) {
    TNode* node = task.Node;
    if (Progress.Abort.load(std::memory_order_relaxed)) {
      Release(task.Parent);
      return;
    }
    TDirInfo info;
    int err = 0;
    const int fd = task.Parent == nullptr ? Env.Fs.OpenRoot(ScanPath, info, err)
                                          : OpenIn(task.Parent, *node, info, err);
    if (fd < 0) {
      node->Error = static_cast<uint8_t>(std::clamp(err, 1, 255));
      Release(task.Parent);
      Finish(node);
      return;
    }
    node->Dev = static_cast<uint32_t>(info.Dev);
    node->Ino = info.Ino;
    // A kernel file system's mount point, or a bind mount of one of its own ancestors,
    // shows as an empty folder.
    if (task.Parent != nullptr && info.MountRoot && (info.Pseudo || IsLoop(*node))) {
      Env.Fs.Close(fd);
      Release(task.Parent);
      Finish(node);
      return;
    }
    sink.Reset();
    if (!Env.Fs.List(fd, sink, err)) node->Error = static_cast<uint8_t>(std::clamp(err, 1, 255));
    Progress.ObjectCount.fetch_add(sink.Entries, std::memory_order_relaxed);
    MakeChildren(self, node, sink);
    node->Size = sink.Total;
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
      --OpenHandles;
      Env.Fs.Close(fd);
      handle->Parent = task.Parent;   // keeps the way back open
    }
    Push(self, node, handle);
  }

  void MakeChildren(size_t self, TNode* node, const TFolderSink& sink) {
    const size_t count = sink.Ends.size();
    if (count == 0) return;
    TArena& arena = Arenas[self];
    TNode** children = arena.NewChildArray(count);
    for (size_t i = 0; i < count; ++i) {
      TNode* child = arena.NewNode();
      const std::string_view name = sink.Name(i);
      child->Name = arena.CopyName(name);
      child->NameLen = static_cast<uint32_t>(name.size());
      children[i] = child;
    }
    NodeCounts[self] += count;
    TFolderTree::SetChildren(node, children, static_cast<uint32_t>(count));
  }

  // The folder's walk is complete: label it and hand its total to its parent, finishing
  // each ancestor whose last child this was.
  void Finish(TNode* node) {
    const int32_t showType = Env.State.ShowType;
    for (;;) {
      SetSizeData(*node, node->Size, showType);
      TNode* parent = node->Parent;
      if (parent == nullptr) return;
      std::atomic_ref<int64_t>(parent->Size).fetch_add(node->Size);
      if (std::atomic_ref<uint32_t>(parent->Pending).fetch_sub(1) != 1) return;
      node = parent;
    }
  }
};

}  // namespace

// Two per CPU, at least 16. On a cold disk threads wait for reads and more of them keep
// the disk busy (a cold scan of one kernel tree on 2 CPUs: 0.45 s with 4 threads, 0.35 s
// with 16); on a warm cache each thread past two per CPU costs a little (the benchmark
// tree on 16 CPUs: 0.145 s with 32, 0.156 s with 48).
int DefaultThreads(int cpus) { return std::clamp(cpus * 2, 16, 128); }

int64_t ScanFolder(TScanEnv& env, const std::string& scanPath, TNode& root, const TScanOptions& options,
                   TScanProgress& progress) {
  int threads = options.Threads > 0 ? std::min(options.Threads, 256)
                                    : DefaultThreads(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  // Each worker holds a few handles of its own beside the shared budget; under a small
  // open-file limit fewer workers keep the walk from running out of them.
  threads = std::clamp(env.Fs.HandleBudget() / 4, 1, threads);
  TWalk walk(env, scanPath, threads, progress);
  walk.Run(root, options);
  return root.Size;
}

}  // namespace varnelok
