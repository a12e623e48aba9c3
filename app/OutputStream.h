#pragma once

#include <memory>
#include <ostream>

namespace varnelok {

// Call first in main, before anything opens a file: puts /dev/null on each of the
// descriptors 0, 1 and 2 that is closed, so that no file opened later takes its number,
// and remembers which ones were closed.
void HoldStandardDescriptors();

// Whether fd (0, 1 or 2) was closed when HoldStandardDescriptors ran.
bool ClosedAtStart(int fd);

// A buffered std::ostream over a file descriptor that remembers why writing failed.
// After the first failed write it drops everything, and the stream's badbit is set.
// A standard descriptor that was closed at start fails its first write with EBADF.
//
//   TOutputStream out(STDOUT_FILENO);
//   out << ...;
//   return FinishOutput(out, status);
class TOutputStream : public std::ostream {
 public:
  // Writes to fd. With ownsFd the stream closes fd in Finish, and a failed close counts
  // as a failed write.
  explicit TOutputStream(int fd, bool ownsFd = false);
  ~TOutputStream() override;
  TOutputStream(const TOutputStream&) = delete;
  TOutputStream& operator=(const TOutputStream&) = delete;

  // Writes what is buffered (and closes an owned fd). True when everything was written.
  bool Finish();
  // The errno of the first failed write, 0 while none failed.
  int Error() const;

 private:
  class TBuffer;
  std::unique_ptr<TBuffer> Buffer;
};

// Finishes out. When some of it could not be written, prints "varnelok: write error: "
// and the reason on standard error and returns 1; otherwise returns status.
int FinishOutput(TOutputStream& out, int status);

}  // namespace varnelok
