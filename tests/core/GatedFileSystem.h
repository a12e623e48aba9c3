#pragma once

#include <atomic>
#include <memory>
#include <string_view>

#include "tests/core/MemoryFileSystem.h"
#include "tests/core/TestGate.h"

namespace varnelok::testing {

// A memory file system whose listing of every folder named "slow" waits until the gate
// opens, then lists the folder, or, with Abandon, touches nothing more: the file system may
// be gone by then. The threads a scan leaves behind share the gate.
class TGatedFileSystem : public TMemoryFileSystem {
 public:
  std::shared_ptr<TGate> Gate = std::make_shared<TGate>();
  bool Abandon = false;
  int OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) override {
    const int fd = TMemoryFileSystem::OpenChild(parent, name, info, err);
    if (name == "slow") SlowFd = fd;
    return fd;
  }
  bool List(int handle, TListSink& sink, int& err) override {
    if (handle == SlowFd.load()) {
      std::shared_ptr<TGate> gate = Gate;
      const bool abandon = Abandon;
      gate->Wait();
      if (abandon) return true;
    }
    return TMemoryFileSystem::List(handle, sink, err);
  }

 private:
  std::atomic<int> SlowFd{-2};
};

}  // namespace varnelok::testing
