#include "app/OutputStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/WriteAll.h"

namespace varnelok {

namespace {

bool StandardClosed[3] = {false, false, false};

}  // namespace

void HoldStandardDescriptors() {
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    StandardClosed[fd] = true;
    // The lowest free number is fd itself, since the ones below it are open by now.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

bool ClosedAtStart(int fd) { return fd >= 0 && fd < 3 && StandardClosed[fd]; }

class TOutputStream::TBuffer : public std::streambuf {
 public:
  TBuffer(int fd, bool ownsFd) : Fd(fd), OwnsFd(ownsFd), Space(64 * 1024) {
    if (ClosedAtStart(fd)) Broken = EBADF;
    setp(Space.data(), Space.data() + Space.size());
  }

  int Error() const { return Failed; }

  bool Finish() {
    sync();
    if (OwnsFd && Fd >= 0) {
      if (close(Fd) != 0 && Failed == 0 && errno != EINTR) Failed = errno;
      Fd = -1;
    }
    return Failed == 0;
  }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override { return Drain() ? 0 : -1; }

 private:
  int Fd;
  bool OwnsFd;
  int Broken = 0;   // the errno every write fails with, for a descriptor closed at start
  int Failed = 0;
  std::vector<char> Space;

  // Writes the buffer out; false once a write has failed.
  bool Drain() {
    const char* at = pbase();
    const char* end = pptr();
    setp(Space.data(), Space.data() + Space.size());
    if (Failed != 0) return false;
    if (at != end && Broken != 0) Failed = Broken;
    if (Failed == 0) Failed = WriteAll(Fd, at, static_cast<size_t>(end - at));
    return Failed == 0;
  }
};

TOutputStream::TOutputStream(int fd, bool ownsFd)
    : std::ostream(nullptr), Buffer(std::make_unique<TBuffer>(fd, ownsFd)) {
  rdbuf(Buffer.get());
}

TOutputStream::~TOutputStream() { Buffer->Finish(); }

bool TOutputStream::Finish() {
  flush();
  return Buffer->Finish();
}

int TOutputStream::Error() const { return Buffer->Error(); }

int FinishOutput(TOutputStream& out, int status) {
  if (out.Finish()) return status;
  const std::string message = std::string("varnelok: write error: ") + std::strerror(out.Error()) + "\n";
  // Straight to the descriptor: standard error may be the very stream that failed.
  WriteAll(STDERR_FILENO, message.data(), message.size());
  return 1;
}

}  // namespace varnelok
