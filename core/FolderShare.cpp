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

namespace {

// A share of the work: a folder's own files, or the folder and everything below it.
struct TPiece {
  const TNode* Folder;
  int64_t Weight;   // the entries it reads, about
  bool Whole;
};

// Cuts the tree into pieces of at most about most entries, by the entries each folder has
// below it: a folder with more is cut into its own files and its subfolders, each looked
// at the same way. Only the few large folders near the top are looked at here; the rest
// of the tree is walked by the threads that take its pieces. Largest first.
std::vector<TPiece> CutTree(const TNode& top, int64_t most) {
  std::vector<TPiece> pieces;
  std::vector<const TNode*> open{&top};
  while (!open.empty()) {
    const TNode& folder = *open.back();
    open.pop_back();
    if (folder.Entries <= most || folder.ChildCount == 0) {
      pieces.push_back({&folder, folder.Entries, true});
      continue;
    }
    if (folder.FileCount > 0) pieces.push_back({&folder, static_cast<int64_t>(folder.FileCount), false});
    for (uint32_t c = 0; c < folder.ChildCount; ++c) open.push_back(folder.Children[c]);
  }
  std::sort(pieces.begin(), pieces.end(), [](const TPiece& a, const TPiece& b) { return a.Weight > b.Weight; });
  return pieces;
}

}  // namespace

void ShareFolders(const TNode& top, size_t threads, const std::function<void(size_t, const TNode&)>& visit,
                  const std::function<bool()>& cancelled) {
  auto walk = [&](size_t slot, const TNode& from) {
    return VisitTree(from, [&](const TNode& folder) {
      if (cancelled && cancelled()) return TVisit::Stop;
      if (folder.FileCount > 0) visit(slot, folder);
      return TVisit::Descend;
    });
  };
  if (threads <= 1) {
    walk(0, top);
    return;
  }
  // Many more pieces than threads, so that the last ones even out what each thread took.
  const int64_t most = std::max<int64_t>(top.Entries / static_cast<int64_t>(threads * 32), 256);
  const std::vector<TPiece> pieces = CutTree(top, most);
  std::atomic<size_t> next{0};
  std::atomic<bool> stopped{false};
  auto work = [&](size_t slot) {
    for (size_t at; !stopped.load(std::memory_order_relaxed) && (at = next.fetch_add(1)) < pieces.size();) {
      const TPiece& piece = pieces[at];
      if (piece.Whole) {
        if (!walk(slot, *piece.Folder)) stopped = true;
      } else if (cancelled && cancelled()) {
        stopped = true;
      } else {
        visit(slot, *piece.Folder);
      }
    }
  };
  RunOnThreads(threads, work);
}

}  // namespace varnelok
