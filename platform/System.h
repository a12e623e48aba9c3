#pragma once

#include <cstdint>

namespace varnelok {

// The number of CPUs this process may use: those of its affinity mask, fewer where the
// CPU quota of its cgroup (cpu.max, or v1's cpu.cfs_quota_us, as in a container) allows
// less; at least 1.
int AvailableCpus();

// The nanoseconds thread tid of this process has run on a CPU and waited for one, from
// its scheduler statistics; false where they cannot be had.
bool ThreadRunTimes(int tid, int64_t& run, int64_t& wait);

}  // namespace varnelok
