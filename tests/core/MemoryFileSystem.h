#pragma once

#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "core/FileSystem.h"

namespace varnelok::testing {

// A file system in memory, for cases a real one cannot show on demand: unreadable
// folders under root, listings that break off, mount points, bind-mount loops, and a
// small handle budget. It counts open handles so tests can check that none leak.
struct TMemDir {
  struct TEntry {
    std::string Name;
    TEntryKind Kind;
    int64_t Size = 0;
    TMemDir* Dir = nullptr;   // for folders; may point at an ancestor to make a loop
    int64_t Allocated = 0;
    int64_t Mtime = 0;
    uint32_t Links = 1;
    uint64_t Ino = 0;         // 0: not given
    int StatError = 0;        // errno that measuring the entry fails with
    // Reading the file: what it holds when opened, which may not match Size, and faults.
    std::string Data{};
    int OpenFileError = 0;    // errno that opening it for reading fails with
    int ReadError = 0;        // errno that every read fails with
    bool WrittenWhileRead = false;   // each read moves its modification time on
    int64_t Writes = 0;
    uint32_t Uid = UINT32_MAX;   // owner, group and st_mode; not known by default
    uint32_t Gid = UINT32_MAX;
    uint32_t Mode = 0;
  };
  std::vector<TEntry> Entries;
  uint64_t Ino = 0;
  int OpenError = 0;          // errno that opening this folder fails with
  int ListError = 0;          // errno that listing fails with, after ListBreakAfter entries
  size_t ListBreakAfter = 0;
  bool ListThrows = false;    // listing throws std::bad_alloc after ListBreakAfter entries
  bool MountRoot = false;
  bool Pseudo = false;
  TMemDir* Up = nullptr;      // what ".." opens; none above the root
  int64_t Size = 0;           // the folder's own sizes and time
  int64_t Allocated = 0;
  int64_t Mtime = 0;
  uint32_t Uid = UINT32_MAX;
  uint32_t Gid = UINT32_MAX;
  uint32_t Mode = 0;
};

class TMemoryFileSystem : public TFileSystem {
 public:
  TMemDir Root;
  int Budget = 1024;
  TDiskSpace Space{4096, 10 * 1024 * 1024};
  bool DiskFails = false;
  std::atomic<int> Open{0};
  std::atomic<int> MostOpen{0};
  std::atomic<int64_t> Opens{0};   // successful opens, in all

  TMemoryFileSystem() { Root.Ino = 1; }

  TMemDir* NewDir() {
    std::lock_guard<std::mutex> guard(Lock);
    Dirs.emplace_back();
    Dirs.back().Ino = Dirs.size() + 1;
    return &Dirs.back();
  }
  // Adds a folder entry to parent and returns the new folder.
  TMemDir* AddDir(TMemDir* parent, const std::string& name) {
    TMemDir* dir = NewDir();
    dir->Up = parent;
    parent->Entries.push_back({name, TEntryKind::Folder, 0, dir});
    return dir;
  }
  // A regular file; its allocated bytes are its size rounded up to 4 KiB unless given.
  TMemDir::TEntry& AddFile(TMemDir* parent, const std::string& name, int64_t size, int64_t allocated = -1) {
    const int64_t blocks = allocated >= 0 ? allocated : (size + 4095) / 4096 * 4096;
    parent->Entries.push_back({name, TEntryKind::File, size, nullptr, blocks});
    return parent->Entries.back();
  }
  void AddDots(TMemDir* dir) {
    dir->Entries.insert(dir->Entries.begin(), {{".", TEntryKind::Folder, 0, nullptr}, {"..", TEntryKind::Folder, 0, nullptr}});
  }

  // Where Root is mounted. Empty: every path opens Root; else paths below it open the
  // folders below Root.
  std::string RootPath;

  int OpenRoot(const std::string& path, TDirInfo& info, int& err) override {
    TMemDir* dir = &Root;
    if (!RootPath.empty() && path.compare(0, RootPath.size(), RootPath) == 0) {
      size_t at = RootPath.size();
      while (dir != nullptr && at < path.size()) {
        while (at < path.size() && path[at] == '/') ++at;
        const size_t end = std::min(path.find('/', at), path.size());
        if (end == at) break;
        const std::string part = path.substr(at, end - at);
        TMemDir* next = nullptr;
        for (const TMemDir::TEntry& e : dir->Entries) {
          if (e.Name == part && e.Dir != nullptr) next = e.Dir;
        }
        dir = next;
        at = end;
      }
      if (dir == nullptr) {
        err = ENOENT;
        return -1;
      }
    }
    return OpenDir(dir, info, err);
  }
  int OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) override {
    TMemDir* dir = At(parent);
    if (name == ".." && dir->Up != nullptr) return OpenDir(dir->Up, info, err);
    for (const TMemDir::TEntry& e : dir->Entries) {
      if (e.Name == name && e.Dir != nullptr) return OpenDir(e.Dir, info, err);
    }
    err = ENOENT;
    return -1;
  }
  bool List(int handle, TListSink& sink, int& err) override {
    TMemDir* dir = At(handle);
    for (size_t i = 0; i < dir->Entries.size(); ++i) {
      if (dir->ListThrows && i == dir->ListBreakAfter) throw std::bad_alloc();
      if (dir->ListError != 0 && i == dir->ListBreakAfter) {
        err = dir->ListError;
        return false;
      }
      const TMemDir::TEntry& e = dir->Entries[i];
      TEntryStat stat;
      stat.Kind = e.Kind;
      if (e.Kind != TEntryKind::Folder && sink.Wanted(e.Name)) {
        if (e.StatError != 0) {
          stat.Error = e.StatError;
        } else {
          stat.Size = e.Size;
          stat.Allocated = e.Allocated;
          stat.Mtime = e.Mtime;
          stat.Links = e.Links;
          stat.Uid = e.Uid;
          stat.Gid = e.Gid;
          stat.Mode = e.Mode;
          if (e.Links > 1) stat.Dev = 7;
          stat.Ino = e.Ino;   // as a real file system gives every file's
        }
      }
      sink.Entry(e.Name, stat);
    }
    return true;
  }
  void Close(int handle) override {
    std::lock_guard<std::mutex> guard(Lock);
    Handles.erase(handle);
    Files.erase(handle);
    --Open;
  }
  // A regular file that holds data.
  TMemDir::TEntry& AddData(TMemDir* parent, const std::string& name, const std::string& data) {
    TMemDir::TEntry& e = AddFile(parent, name, static_cast<int64_t>(data.size()));
    e.Data = data;
    return e;
  }
  int OpenFile(int ancestor, std::string_view path, TReadPattern, TFileState& state, int& err) override {
    TMemDir* dir = At(ancestor);
    for (size_t at = 0;;) {
      const size_t slash = path.find('/', at);
      const std::string_view part = path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
      TMemDir::TEntry* found = nullptr;
      for (TMemDir::TEntry& e : dir->Entries) {
        if (e.Name == part) found = &e;
      }
      if (found == nullptr || (slash != std::string_view::npos && found->Dir == nullptr)) {
        err = found == nullptr ? ENOENT : found->Kind == TEntryKind::Symlink ? ELOOP : ENOTDIR;
        return -1;
      }
      if (slash == std::string_view::npos) {
        if (found->Kind == TEntryKind::Symlink || found->OpenFileError != 0) {
          err = found->Kind == TEntryKind::Symlink ? ELOOP : found->OpenFileError;
          return -1;
        }
        std::lock_guard<std::mutex> guard(Lock);
        const int handle = Next++;
        Files[handle] = found;
        ++Open;
        state = StateLocked(*found);
        return handle;
      }
      dir = found->Dir;
      at = slash + 1;
    }
  }
  int64_t ReadFile(int file, int64_t offset, void* buffer, size_t bytes, int& err) override {
    std::lock_guard<std::mutex> guard(Lock);
    TMemDir::TEntry& e = *Files.at(file);
    if (e.ReadError != 0) {
      err = e.ReadError;
      return -1;
    }
    if (e.WrittenWhileRead) ++e.Writes;
    const size_t at = std::min(static_cast<size_t>(offset), e.Data.size());
    const size_t n = std::min(bytes, e.Data.size() - at);
    std::memcpy(buffer, e.Data.data() + at, n);
    return static_cast<int64_t>(n);
  }
  bool StateOf(int file, TFileState& state, int&) override {
    std::lock_guard<std::mutex> guard(Lock);
    state = StateLocked(*Files.at(file));
    return true;
  }
  int HandleBudget() override { return Budget; }
  bool QueryDiskSpace(const std::string&, TDiskSpace& space) override {
    if (DiskFails) return false;
    space = Space;
    return true;
  }
  // Symbolic links by their full path: the target and whether it leads nowhere.
  std::map<std::string, std::pair<std::string, bool>> Links;
  bool ReadLink(const std::string& path, std::string& target, bool& broken, int& err) override {
    const auto link = Links.find(path);
    if (link == Links.end()) {
      err = EINVAL;
      return false;
    }
    target = link->second.first;
    broken = link->second.second;
    return true;
  }
  std::string ErrorText(int err) override { return err == EACCES ? "Permission denied" : "error " + std::to_string(err); }

 private:
  std::mutex Lock;
  std::deque<TMemDir> Dirs;
  std::map<int, TMemDir*> Handles;
  std::map<int, TMemDir::TEntry*> Files;
  int Next = 3;

  static TFileState StateLocked(const TMemDir::TEntry& e) {
    TFileState state;
    state.Regular = e.Kind == TEntryKind::File;
    state.Size = static_cast<int64_t>(e.Data.size());
    state.MtimeNs = e.Mtime * 1000000000 + e.Writes;
    state.Dev = 7;
    state.Ino = e.Ino != 0 ? e.Ino : reinterpret_cast<uintptr_t>(&e);
    return state;
  }
  TMemDir* At(int handle) {
    std::lock_guard<std::mutex> guard(Lock);
    return Handles.at(handle);
  }
  int OpenDir(TMemDir* dir, TDirInfo& info, int& err) {
    // As on a disk, a folder that cannot be opened is still measured.
    info = TDirInfo{7, dir->Ino, dir->MountRoot, dir->Pseudo, dir->Size, dir->Allocated, dir->Mtime, dir->Uid, dir->Gid, dir->Mode};
    if (dir->OpenError != 0) {
      err = dir->OpenError;
      return -1;
    }
    std::lock_guard<std::mutex> guard(Lock);
    ++Opens;
    const int handle = Next++;
    Handles[handle] = dir;
    const int now = ++Open;
    int seen = MostOpen.load();
    while (now > seen && !MostOpen.compare_exchange_weak(seen, now)) {}
    return handle;
  }
};

}  // namespace varnelok::testing
