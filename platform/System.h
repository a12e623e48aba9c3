#pragma once

namespace varnelok {

// The number of CPUs this process may use: those of its affinity mask, fewer where the
// CPU quota of its cgroup (cpu.max, or v1's cpu.cfs_quota_us, as in a container) allows
// less; at least 1.
int AvailableCpus();

}  // namespace varnelok
