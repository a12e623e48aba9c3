#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/FolderTree.h"

namespace varnelok {

// The subfolders of a walk's top whose walks have ended, handed from the workers to the
// thread that shows the tree while it grows. A folder is added once its whole subtree is
// done: from then on no worker writes any node of that subtree (nor reads its Row or its
// children), so the reader may read it while the walk goes on elsewhere. The top itself
// is the walk's until the end. One add per such folder and no lock: a slot each, claimed
// by a counter; one thread takes.
class TFinishedFolders {
 public:
  // The top has count subfolders: called once, by the worker that listed the top, before
  // any of them is walked.
  void Open(const TNode& top, size_t count) {
    Slots = std::make_unique<std::atomic<TNode*>[]>(count);
    Size = count;
    Top = &top;
    Ready.store(true, std::memory_order_release);
  }
  // A subfolder of the top whose walk has ended.
  void Add(TNode* folder) {
    const size_t at = Claimed.fetch_add(1, std::memory_order_relaxed);
    if (at < Size) Slots[at].store(folder, std::memory_order_release);
  }
  // Appends the folders added since the last call, in the order their slots were claimed;
  // one claimed but not yet stored, and those after it, come next time.
  void Take(std::vector<TNode*>& out) {
    if (!Ready.load(std::memory_order_acquire)) return;
    for (; Read < Size; ++Read) {
      TNode* folder = Slots[Read].load(std::memory_order_acquire);
      if (folder == nullptr) break;
      out.push_back(folder);
    }
  }
  // The top, once Open was called and seen by Take; before, null. Only its name is
  // fixed while the walk runs.
  const TNode* TopFolder() const { return Ready.load(std::memory_order_acquire) ? Top : nullptr; }

 private:
  std::unique_ptr<std::atomic<TNode*>[]> Slots;
  size_t Size = 0;
  const TNode* Top = nullptr;
  std::atomic<bool> Ready{false};
  std::atomic<size_t> Claimed{0};
  size_t Read = 0;   // the reader's own
};

}  // namespace varnelok
