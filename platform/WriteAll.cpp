/*
 * Calls write until the kernel has taken every byte, as one call may take only a part.
 */
#include "platform/WriteAll.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace varnelok {

int WriteAll(int fd, const void* data, size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t put = write(fd, at, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd wait{fd, POLLOUT, 0};
      // Waits without a time limit; after an error on the descriptor the next write reports it.
      poll(&wait, 1, -1);
      continue;
    }
    if (put <= 0) return put < 0 ? errno : EIO;
    at += put;
    size -= static_cast<size_t>(put);
  }
  return 0;
}

}  // namespace varnelok
