#pragma once

#include <cstddef>

namespace varnelok {

// Writes all size bytes of data to fd: again after a signal, and after waiting on a
// descriptor that its opener left non-blocking. Returns 0, or the errno of the write that
// failed (EIO for a write that took nothing).
int WriteAll(int fd, const void* data, size_t size);

}  // namespace varnelok
