#include "core/CountingFileSystem.h"

namespace varnelok {

namespace {

// Passes the entries on and adds up their bytes.
class TSummingSink : public TListSink {
 public:
  TSummingSink(TListSink& inner, bool allocated) : Inner(inner), Allocated(allocated) {}
  bool Wanted(std::string_view name) override { return Inner.Wanted(name); }
  void Entry(std::string_view name, const TEntryStat& stat) override {
    Bytes += Allocated ? stat.Allocated : stat.Size;
    Inner.Entry(name, stat);
  }
  int64_t Bytes = 0;

 private:
  TListSink& Inner;
  const bool Allocated;
};

}  // namespace

std::string TCountingFileSystem::CurrentFolder() const {
  std::lock_guard<std::mutex> guard(Lock);
  return Current;
}

void TCountingFileSystem::Note(std::string_view name) {
  if (name == "." || name == "..") return;   // a way back up names no folder being walked
  // One folder in 32 is plenty for a line redrawn ten times a second, and a busy lock
  // is never waited for.
  if (Opened.fetch_add(1, std::memory_order_relaxed) % 32 != 0) return;
  std::unique_lock<std::mutex> guard(Lock, std::try_to_lock);
  if (guard.owns_lock()) Current.assign(name);
}

int TCountingFileSystem::OpenRoot(const std::string& path, TDirInfo& info, int& err) {
  {
    std::lock_guard<std::mutex> guard(Lock);
    Current = path;
  }
  return Inner.OpenRoot(path, info, err);
}

int TCountingFileSystem::OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) {
  Note(name);
  return Inner.OpenChild(parent, name, info, err);
}

bool TCountingFileSystem::List(int handle, TListSink& sink, int& err) {
  TSummingSink counting(sink, Allocated);
  const bool listed = Inner.List(handle, counting, err);
  ListedBytes.fetch_add(counting.Bytes, std::memory_order_relaxed);
  return listed;
}

}  // namespace varnelok
