#pragma once

#include <condition_variable>
#include <mutex>

namespace varnelok::testing {

// Calls that block until the test opens the gate; shared (by a shared_ptr) with the threads
// a scan leaves behind, so it outlives the test's own objects.
struct TGate {
  std::mutex Lock;
  std::condition_variable Opened;
  bool Open = false;
  void Wait() {
    std::unique_lock<std::mutex> guard(Lock);
    Opened.wait(guard, [this] { return Open; });
  }
  void Release() {
    std::lock_guard<std::mutex> guard(Lock);
    Open = true;
    Opened.notify_all();
  }
};

}  // namespace varnelok::testing
