#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>

namespace varnelok {

// Work run off the window's thread: started when made, on a thread of its own, or right
// here when no thread can be had (then the window waits). What the work throws is kept for
// the window's thread, which joins it and rethrows.
class TAsideWork {
 public:
  explicit TAsideWork(std::function<void()> work) : Work(std::move(work)) {
    try {
      Worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      Run();
    }
  }
  TAsideWork(const TAsideWork&) = delete;
  TAsideWork& operator=(const TAsideWork&) = delete;
  ~TAsideWork() { Join(); }

  bool Done() const { return Ended.load(); }
  void Join() {
    if (Worker.joinable()) Worker.join();
  }
  // After Join: what the work threw, thrown again.
  void RethrowFailure() const {
    if (Failure) std::rethrow_exception(Failure);
  }

 private:
  std::function<void()> Work;
  std::exception_ptr Failure;
  std::atomic<bool> Ended{false};
  std::thread Worker;

  void Run() {
    try {
      Work();
    } catch (...) {
      Failure = std::current_exception();
    }
    Ended = true;
  }
};

}  // namespace varnelok
