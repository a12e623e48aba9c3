#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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

// Runs work(slot) on up to threads threads at once, this one among them with slot 0, and
// returns when all have returned. Threads that cannot be had are gone without: work takes
// its share itself (from a counter of pieces, say), so that what they would have done is
// done by those there are.
void RunOnThreads(size_t threads, const std::function<void(size_t slot)>& work);

// Starts work on a thread of its own that nobody joins: for a call that may never come
// back (a file system that does not answer). False when no thread can be had.
bool StartDetached(std::function<void()> work);

// Gives the calling thread a copy of the process's credentials of its own, the same in
// every field. Every descriptor a thread opens holds a reference on its opener's
// credentials, and every step of a path lookup reads them; while all threads share one
// copy, each open and close by one thread takes that memory away from the lookups of all
// the others. For threads that open and look up many paths at once.
void UseOwnCredentials();

// The CPUs this process may run on by its affinity mask, at least 1.
int AffinityCpus();

// The CPUs a CPU quota of quota microseconds per period allows, rounded up; 0 when there
// is no limit (quota negative, or a period of 0).
int CpusOfQuota(int64_t quota, int64_t period);

// The CPUs the text of a cgroup v2 cpu.max file allows ("200000 100000"); 0 for "max" or
// text it does not understand.
int CpusOfCpuMax(std::string_view text);

// A cgroup of this process whose CPU quota bounds it, as /proc/self/cgroup names it.
struct TCgroupPath {
  bool Unified = false;   // cgroup v2 (cpu.max); else v1's cpu controller (cpu.cfs_*)
  std::string Path;       // below the hierarchy's mount, beginning with "/"
};

// The cgroups in the text of /proc/self/cgroup that may hold a CPU quota: the unified one
// and the one of v1's cpu controller, where present.
std::vector<TCgroupPath> CpuCgroups(std::string_view procSelfCgroup);

// The CPUs usable of affinity CPUs under the quotas found (each 0 when it sets no limit):
// the least of them, at least 1.
int UsableCpus(int affinity, const std::vector<int>& quotas);

// Worker threads a scan starts with on the given number of usable CPUs: two for each, as
// many as keep the CPUs busy on a warm cache. A walk that finds its threads waiting on the
// file system rather than running starts more (see ScanFolder).
int DefaultThreads(int cpus);

}  // namespace varnelok
