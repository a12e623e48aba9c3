/*
 * Starts threads with small stacks and works out how many CPUs and threads to use. Joined and
 * detached threads both go through StartThread, which passes a heap copy of the work to RunWork
 * and returns false when the thread cannot be created. For the CPU count, cgroup text and quotas
 * become numbers in which 0 means no limit, UsableCpus takes the least of those that do limit, and
 * DefaultThreads scales a CPU count to a thread count.
 */
#include "core/Threads.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <thread>

namespace varnelok {

namespace {

constexpr size_t StackBytes = 512 * 1024;

void* RunWork(void* argument) {
  // Takes over the pointer StartThread releases, so the work and its captures are freed when this
  // function ends.
  std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(argument));
  (*work)();
  return nullptr;
}

bool StartThread(std::function<void()> work, bool detached, pthread_t& thread) {
  auto owned = std::make_unique<std::function<void()>>(std::move(work));
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setstacksize(&attributes, StackBytes);
  if (detached) pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  // owned keeps the work until creation succeeds, so a failed start frees it. The later release
  // touches only the local pointer, which is fine even if the new thread has already finished and
  // deleted the work.
  const int failed = pthread_create(&thread, &attributes, RunWork, owned.get());
  pthread_attr_destroy(&attributes);
  if (failed != 0) return false;
  owned.release();   // the thread owns it now
  return true;
}

// The number must fill the whole text: "max" and "100 " both fail.
bool ParseNumber(std::string_view text, int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool TThreads::Start(std::function<void()> work) {
  pthread_t thread;
  if (!StartThread(std::move(work), false, thread)) return false;
  Handles.push_back(thread);
  return true;
}

void TThreads::JoinAll() {
  for (unsigned long handle : Handles) pthread_join(static_cast<pthread_t>(handle), nullptr);
  // The destructor calls JoinAll again, and joining a thread twice is undefined, so the handles
  // must go.
  Handles.clear();
}

void RunOnThreads(size_t threads, const std::function<void(size_t)>& work) {
  TThreads crew;
  // The first failed start ends the loop, so the slots in use have no gaps. Capturing work by
  // reference holds because the crew is joined before this function returns.
  for (size_t slot = 1; slot < threads && crew.Start([&work, slot] { work(slot); }); ++slot) {}
  work(0);
  crew.JoinAll();
}

bool StartDetached(std::function<void()> work) {
  pthread_t thread;
  return StartThread(std::move(work), true, thread);
}

void UseOwnCredentials() {
  // Setting a flag of the thread's credentials, even to the value it has, makes the kernel
  // give the thread a fresh copy of them.
  const int keep = prctl(PR_GET_KEEPCAPS, 0, 0, 0, 0);
  if (keep >= 0) prctl(PR_SET_KEEPCAPS, keep, 0, 0, 0);
}

int AffinityCpus() {
  cpu_set_t set;
  // The call fails when the kernel's CPU mask is larger than cpu_set_t; the fallback below may
  // report 0, hence its floor of 1.
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int CpusOfQuota(int64_t quota, int64_t period) {
  if (quota <= 0 || period <= 0) return 0;
  // Rounds up, so 150000 per 100000 gives 2. The cap keeps the result within int.
  return static_cast<int>(std::min<int64_t>((quota + period - 1) / period, 1 << 20));
}

int CpusOfCpuMax(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) return 0;
  int64_t quota = 0;
  int64_t period = 0;
  if (!ParseNumber(text.substr(0, space), quota) || !ParseNumber(text.substr(space + 1), period)) return 0;
  return CpusOfQuota(quota, period);
}

std::vector<TCgroupPath> CpuCgroups(std::string_view text) {
  // Lines "ID:CONTROLLERS:PATH": v2's has ID 0 and no controllers; v1's cpu controller
  // may share its line with others ("cpu,cpuacct").
  std::vector<TCgroupPath> found;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // Both minimums cover a last line without a newline, where find returns npos.
    text.remove_prefix(std::min(end + 1, text.size()));
    const size_t first = line.find(':');
    // Only the first two colons separate fields; later ones belong to the path.
    const size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos) continue;
    const std::string_view id = line.substr(0, first);
    std::string_view controllers = line.substr(first + 1, second - first - 1);
    const std::string_view path = line.substr(second + 1);
    if (path.empty() || path[0] != '/') continue;
    bool cpu = false;
    while (!controllers.empty() && !cpu) {
      const size_t comma = std::min(controllers.find(','), controllers.size());
      // Whole names are compared, so "cpuset" does not count as "cpu".
      cpu = controllers.substr(0, comma) == "cpu";
      controllers.remove_prefix(std::min(comma + 1, controllers.size()));
    }
    // The loop has used up controllers, so the field is cut from the line again.
    if (id == "0" && line.substr(first + 1, second - first - 1).empty()) {
      found.push_back({true, std::string(path)});
    } else if (cpu) {
      found.push_back({false, std::string(path)});
    }
  }
  return found;
}

int UsableCpus(int affinity, const std::vector<int>& quotas) {
  int cpus = std::max(affinity, 1);
  for (int quota : quotas) {
    // Affinity 8 with quotas 0 and 3 gives 3.
    if (quota > 0) cpus = std::min(cpus, quota);
  }
  return cpus;
}

// One CPU gives 2 threads, 8 give 16, and 64 or more give 128.
int DefaultThreads(int cpus) { return std::clamp(cpus * 2, 2, 128); }

}  // namespace varnelok
