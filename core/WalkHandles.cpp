#include "core/WalkHandles.h"

#include <algorithm>
#include <memory>

namespace varnelok {

namespace {

bool SameFolder(const TDirInfo& info, const TNode& node) {
  return static_cast<uint32_t>(info.Dev) == node.Dev && info.Ino == node.Ino;
}

}  // namespace

TWalkHandles::TWalkHandles(TFileSystem& fs, size_t workers, int budget)
    : Fs(fs), Workers(workers) {
  // What the workers do not hold themselves keeps folders open for their subfolders.
  Budget = std::max(1, budget - 2 * static_cast<int>(workers));
}

void TWalkHandles::Release(THandle* handle) {
  while (handle != nullptr && handle->Refs.fetch_sub(1) == 1) {
    THandle* parent = handle->Parent;
    if (handle->Fd >= 0) {
      Fs.Close(handle->Fd);
      --OpenHandles;
    }
    delete handle;
    handle = parent;
  }
}

void TWalkHandles::Uncache(size_t self, int fd, const TNode* node) {
  TCachedFolder& cache = Workers[self].Cache;
  if (cache.Fd >= 0 && cache.Fd != fd) Fs.Close(cache.Fd);
  cache = {fd >= 0 ? node : nullptr, fd};
}

THandle* TWalkHandles::Keep(size_t self, TNode* node, TFolderFd fd, THandleRef parent) {
  auto handle = std::make_unique<THandle>();
  handle->Refs = node->ChildCount;
  handle->Node = node;
  const bool root = parent.Get() == nullptr;
  if (root || OpenHandles.fetch_add(1) < Budget) {
    if (root) ++OpenHandles;
    handle->Fd = fd.Release();
  } else {
    // Over budget: the handle closes, and its subfolders reach the folder again through
    // the worker's cache, which now holds it, or the nearest open ancestor, which the
    // Parent chain keeps alive.
    --OpenHandles;
    Uncache(self, fd.Release(), node);
    handle->Parent = parent.Release();
  }
  return handle.release();
}

// When handle is closed, its folder is reached from the cache itself when the cache lies
// below it nearer than the nearest open ancestor (going up with "..", which counts only
// when it arrives at the same folder on disk), or else by its path below the nearest of
// the open ancestors and the cache, in one call.
int TWalkHandles::OpenIn(size_t self, THandle* handle, const TNode& node, TDirInfo& info, int& err) {
  if (handle->Fd >= 0) return Fs.OpenChild(handle->Fd, node.NameView(), info, err);
  const int parent = Reach(self, handle, err);
  return parent < 0 ? -1 : Fs.OpenChild(parent, node.NameView(), info, err);
}

// The folder of the closed handle, as the worker's cached one; -1 when it cannot be had.
int TWalkHandles::Reach(size_t self, THandle* handle, int& err) {
  const TNode* target = handle->Node;
  TCachedFolder& cache = Workers[self].Cache;
  if (cache.Node == target) return cache.Fd;
  // The way down from the nearest open ancestor, or from the cache where it is on the way.
  std::vector<const TNode*>& way = Workers[self].Way;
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
        const int next = Fs.OpenChild(fd, "..", reached, err);
        Fs.Close(fd);
        fd = next;
      }
      if (fd >= 0 && SameFolder(reached, *target)) {
        cache = {target, fd};
        return fd;
      }
      if (fd >= 0) Fs.Close(fd);
    }
  }
  if (fromCache) {
    // Down from the cache, a few names as a rule: each step lets go of the one before.
    int fd = cache.Fd;
    cache = {};
    TDirInfo reached;
    for (auto it = way.rbegin(); it != way.rend() && fd >= 0; ++it) {
      const int next = Fs.OpenChild(fd, (*it)->NameView(), reached, err);
      Fs.Close(fd);
      fd = next;
    }
    if (fd >= 0) cache = {target, fd};
    return fd;
  }
  std::string& path = Workers[self].Path;
  path.clear();
  for (auto it = way.rbegin(); it != way.rend(); ++it) {
    if (!path.empty()) path.push_back('/');
    path.append((*it)->NameView());
  }
  // The file system may need a descriptor on the way: the cache makes room for it.
  Uncache(self, -1);
  TDirInfo reached;
  const int fd = Fs.OpenBelow(open->Fd, path, reached, err);
  if (fd >= 0) cache = {target, fd};
  return fd;
}

}  // namespace varnelok
