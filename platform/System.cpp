/*
 * Reads the kernel's text files under /proc and /sys to tell how many CPUs the process may use and
 * how long a thread has run. AvailableCpus finds the mount of each cgroup, AddQuotas collects a
 * limit at each level up to the root, and UsableCpus sets these against the affinity mask. A quota
 * file that cannot be read adds no limit.
 */
#include "platform/System.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Threads.h"

namespace varnelok {

namespace {

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream file(path);
  if (!file) return false;
  std::ostringstream all;
  all << file.rdbuf();
  text = all.str();
  return true;
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// The quota of a cgroup is bounded by its ancestors' too: the least along the way up.
void AddQuotas(const std::string& mount, const TCgroupPath& group, std::vector<int>& quotas) {
  std::string path = group.Path;
  for (;;) {
    // For /a/b the rounds read the folders /a/b, /a and the mount itself; the root adds nothing,
    // so no double slash comes up.
    const std::string dir = mount + (path == "/" ? "" : path);
    std::string text;
    if (group.Unified) {
      if (ReadText(dir + "/cpu.max", text)) quotas.push_back(CpusOfCpuMax(text));
    } else {
      std::string period;
      if (ReadText(dir + "/cpu.cfs_quota_us", text) && ReadText(dir + "/cpu.cfs_period_us", period)) {
        // stoll throws where the text starts with no number or one out of range; that level then
        // adds no quota and the walk goes on.
        try {
          quotas.push_back(CpusOfQuota(std::stoll(text), std::stoll(period)));
        } catch (const std::exception&) {
        }
      }
    }
    if (path == "/" || path.empty()) return;
    const size_t slash = path.rfind('/');
    path = slash == 0 ? "/" : path.substr(0, slash);
  }
}

}  // namespace

bool ThreadRunTimes(int tid, int64_t& run, int64_t& wait) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/task/%d/schedstat", tid);
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return false;
  long long ran = 0, waited = 0;
  const bool read = std::fscanf(file, "%lld %lld", &ran, &waited) == 2;
  std::fclose(file);
  run = ran;
  wait = waited;
  return read;
}

int AvailableCpus() {
  std::vector<int> quotas;
  std::string groups;
  if (ReadText("/proc/self/cgroup", groups)) {
    for (const TCgroupPath& group : CpuCgroups(groups)) {
      std::string mount = "/sys/fs/cgroup";
      if (group.Unified) {
        // Where v1 and v2 are mounted side by side, the v2 tree lies in unified and the top has no
        // cgroup.controllers.
        if (!Exists(mount + "/cgroup.controllers")) mount += "/unified";
      } else {
        mount += Exists(mount + "/cpu,cpuacct/cpu.cfs_period_us") ? "/cpu,cpuacct" : "/cpu";
      }
      AddQuotas(mount, group, quotas);
    }
  }
  return UsableCpus(AffinityCpus(), quotas);
}

}  // namespace varnelok
