#include "core/Threads.h"

#include <pthread.h>

#include <memory>

namespace varnelok {

namespace {

constexpr size_t StackBytes = 512 * 1024;

void* RunWork(void* argument) {
  std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(argument));
  (*work)();
  return nullptr;
}

}  // namespace

bool TThreads::Start(std::function<void()> work) {
  auto owned = std::make_unique<std::function<void()>>(std::move(work));
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setstacksize(&attributes, StackBytes);
  pthread_t thread;
  const int failed = pthread_create(&thread, &attributes, RunWork, owned.get());
  pthread_attr_destroy(&attributes);
  if (failed != 0) return false;
  owned.release();   // the thread owns it now
  Handles.push_back(thread);
  return true;
}

void TThreads::JoinAll() {
  for (unsigned long handle : Handles) pthread_join(static_cast<pthread_t>(handle), nullptr);
  Handles.clear();
}

}  // namespace varnelok
