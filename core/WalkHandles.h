#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/FileSystem.h"
#include "core/FolderTree.h"

namespace varnelok {

// An open folder whose subfolders have not all been opened yet. When too many handles are
// open, the folder's own descriptor is closed (Fd -1) and its subfolders reopen it through
// the nearest open ancestor, which the Parent chain keeps alive.
struct THandle {
  int Fd = -1;
  std::atomic<uint32_t> Refs{0};
  THandle* Parent = nullptr;   // owned reference, held only while Fd is -1
  TNode* Node = nullptr;
};

class TWalkHandles;

// Owns one handle of the file system, a folder's or a file's, and closes it when it goes,
// on every path.
class TFolderFd {
 public:
  TFolderFd(TFileSystem& fs, int fd) : Fs(&fs), Fd(fd) {}
  TFolderFd(TFolderFd&& other) noexcept : Fs(other.Fs), Fd(std::exchange(other.Fd, -1)) {}
  TFolderFd& operator=(TFolderFd&& other) noexcept {
    if (this != &other) {
      if (Fd >= 0) Fs->Close(Fd);
      Fs = other.Fs;
      Fd = std::exchange(other.Fd, -1);
    }
    return *this;
  }
  ~TFolderFd() {
    if (Fd >= 0) Fs->Close(Fd);
  }
  int Get() const { return Fd; }
  explicit operator bool() const { return Fd >= 0; }
  // Gives the descriptor up to the caller.
  int Release() { return std::exchange(Fd, -1); }

 private:
  TFileSystem* Fs;
  int Fd;
};

// Owns one reference to a handle (or none) and lets go of it when it goes, on every path.
class THandleRef {
 public:
  THandleRef(TWalkHandles& handles, THandle* handle) : Handles(&handles), Handle(handle) {}
  THandleRef(THandleRef&& other) noexcept : Handles(other.Handles), Handle(std::exchange(other.Handle, nullptr)) {}
  THandleRef(const THandleRef&) = delete;
  THandleRef& operator=(const THandleRef&) = delete;
  ~THandleRef();
  THandle* Get() const { return Handle; }
  // Gives the reference up to the caller.
  THandle* Release() { return std::exchange(Handle, nullptr); }

 private:
  TWalkHandles* Handles;
  THandle* Handle;
};

// The descriptors of one walk: the folders kept open for their subfolders, within a budget
// for the whole walk, and one cached descriptor per worker.
class TWalkHandles {
 public:
  // budget: the handles the whole walk may have open at once (TFileSystem::HandleBudget).
  TWalkHandles(TFileSystem& fs, size_t workers, int budget);

  // Opens node's folder inside the folder of handle. When handle is closed, its folder is
  // reached first and becomes the worker's cached one. A worker never holds more than two
  // descriptors: its cache and the folder it lists.
  int OpenIn(size_t self, THandle* handle, const TNode& node, TDirInfo& info, int& err);

  // A handle for node, whose folder is open as fd and whose ChildCount subfolders are
  // about to be queued, each with one reference to it. Within the budget it keeps fd open
  // (the root's always) and lets go of parent; over it, fd becomes the worker's cache and
  // the handle keeps parent, through which its subfolders reach the folder again.
  THandle* Keep(size_t self, TNode* node, TFolderFd fd, THandleRef parent);

  // Lets go of one reference to handle, closing it and the ancestors it kept alive once
  // their last reference goes.
  void Release(THandle* handle);

  // Makes fd, a descriptor of node's folder owned by the caller, the worker's cached one;
  // fd -1 just empties the cache.
  void Uncache(size_t self, int fd, const TNode* node = nullptr);

 private:
  struct TCachedFolder {
    const TNode* Node = nullptr;
    int Fd = -1;
  };
  // What a worker keeps for itself, on lines of its own. Cache: one descriptor, of the
  // folder it last had to reopen or last closed for want of budget; its subfolders, and
  // the folders next to it, then need no walk from a distant ancestor.
  struct alignas(64) TWorkerHandles {
    TCachedFolder Cache;
    std::string Path;                 // scratch
    std::vector<const TNode*> Way;    // scratch
  };

  TFileSystem& Fs;
  int Budget = 1;
  std::vector<TWorkerHandles> Workers;
  alignas(64) std::atomic<int> OpenHandles{0};

  int Reach(size_t self, THandle* handle, int& err);
};

inline THandleRef::~THandleRef() {
  if (Handle != nullptr) Handles->Release(Handle);
}

}  // namespace varnelok
