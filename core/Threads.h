#pragma once

#include <functional>
#include <vector>

namespace varnelok {

// Worker threads with small stacks: the walk and the sorts use no recursion, so a few
// hundred KiB do, and many workers fit where address space is tight. Start returns false
// when no more threads can be had; the caller goes on with the ones it has.
class TThreads {
 public:
  TThreads() = default;
  TThreads(const TThreads&) = delete;
  TThreads& operator=(const TThreads&) = delete;
  ~TThreads() { JoinAll(); }

  bool Start(std::function<void()> work);
  void JoinAll();
  size_t Size() const { return Handles.size(); }

 private:
  std::vector<unsigned long> Handles;
};

}  // namespace varnelok
