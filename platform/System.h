#pragma once

namespace varnelok {

// The number of CPUs this process may run on (its affinity mask), at least 1.
int AvailableCpus();

}  // namespace varnelok
