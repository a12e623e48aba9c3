#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "core/FileSystem.h"

namespace varnelok {

// A file system that passes every call on to another and keeps, for a progress screen,
// the bytes of the entries listed so far and the name of a folder opened lately. Costs one
// atomic addition per listing and, now and then, the copy of a name.
class TCountingFileSystem : public TFileSystem {
 public:
  // allocated: count allocated bytes, not sizes.
  TCountingFileSystem(TFileSystem& inner, bool allocated) : Inner(inner), Allocated(allocated) {}

  int64_t Bytes() const { return ListedBytes.load(std::memory_order_relaxed); }
  std::string CurrentFolder() const;

  int OpenRoot(const std::string& path, TDirInfo& info, int& err) override;
  int OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) override;
  int OpenBelow(int ancestor, std::string_view path, TDirInfo& info, int& err) override {
    return Inner.OpenBelow(ancestor, path, info, err);
  }
  bool List(int handle, TListSink& sink, int& err) override;
  void Close(int handle) override { Inner.Close(handle); }
  int HandleBudget() override { return Inner.HandleBudget(); }
  bool QueryDiskSpace(const std::string& path, TDiskSpace& space) override { return Inner.QueryDiskSpace(path, space); }
  std::string ErrorText(int err) override { return Inner.ErrorText(err); }
  int OpenFile(int ancestor, std::string_view path, TReadPattern pattern, TFileState& state, int& err) override {
    return Inner.OpenFile(ancestor, path, pattern, state, err);
  }
  int64_t ReadFile(int file, int64_t offset, void* buffer, size_t bytes, int& err) override {
    return Inner.ReadFile(file, offset, buffer, bytes, err);
  }
  bool StateOf(int file, TFileState& state, int& err) override { return Inner.StateOf(file, state, err); }
  bool ReadLink(const std::string& path, std::string& target, bool& broken, int& err) override {
    return Inner.ReadLink(path, target, broken, err);
  }

 private:
  void Note(std::string_view name);

  TFileSystem& Inner;
  const bool Allocated;
  std::atomic<int64_t> ListedBytes{0};
  std::atomic<uint32_t> Opened{0};
  mutable std::mutex Lock;
  std::string Current;
};

}  // namespace varnelok
