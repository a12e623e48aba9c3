#include "core/FolderShare.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "core/Threads.h"
#include "core/TreeVisit.h"

namespace varnelok {

size_t ThreadsFor(const TNode& top, int64_t entriesPerThread) {
  return static_cast<size_t>(std::clamp<int64_t>(top.Entries / std::max<int64_t>(entriesPerThread, 1), 1, AffinityCpus()));
}

void ShareFolders(const TNode& top, size_t threads, const std::function<void(size_t, const TNode&)>& visit,
                  const std::function<bool()>& cancelled) {
  if (threads <= 1) {
    VisitTree(top, [&](const TNode& folder) {
      if (cancelled && cancelled()) return TVisit::Stop;
      if (folder.FileCount > 0) visit(0, folder);
      return TVisit::Descend;
    });
    return;
  }
  std::vector<const TNode*> folders;
  VisitTree(top, [&](const TNode& folder) {
    if (folder.FileCount > 0) folders.push_back(&folder);
  });
  // Runs of folders, taken in turn, so that a thread that meets wide folders takes fewer.
  constexpr size_t Run = 256;
  std::atomic<size_t> next{0};
  auto work = [&](size_t slot) {
    for (size_t at; (at = next.fetch_add(Run)) < folders.size();) {
      if (cancelled && cancelled()) return;
      for (size_t i = at; i < std::min(at + Run, folders.size()); ++i) visit(slot, *folders[i]);
    }
  };
  TThreads crew;
  for (size_t slot = 1; slot < threads && crew.Start([&work, slot] { work(slot); }); ++slot) {}
  work(0);   // runs that no thread could be had for are left to this one
  crew.JoinAll();
}

}  // namespace varnelok
