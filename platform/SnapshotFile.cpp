/*
 * Opens saved scans as byte streams, packed or not, and gives the writers of scans their file and
 * descriptor sinks. OpenSnapshotSource reads two bytes to tell the format; TPlainSource hands them
 * out again before the rest, and TInflateSource wraps it when they mark compressed data.
 * ReadSnapshotFile feeds the result to ReadSnapshot and words the failures. A source's Read gives
 * 0 only at the end for a nonempty buffer, and -1 with ErrorText set on failure.
 */
#include "platform/SnapshotFile.h"

#include "core/snapshot/SnapshotReader.h"
#include "platform/WriteAll.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace varnelok {

namespace {

constexpr size_t InputBytes = 256 * 1024;

std::string ErrnoText(int err) { return std::strerror(err); }

// Reads up to size bytes, retrying after signals; -1 with errno on failure.
ptrdiff_t ReadSome(int fd, char* buffer, size_t size) {
  for (;;) {
    const ssize_t got = read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

// Waits until fd has something to read (data, its end, an error), looking at abort (when
// not null) every tenth of a second. False once abort is set.
bool WaitReadable(int fd, const std::atomic<bool>* abort) {
  if (abort == nullptr) return true;
  for (;;) {
    if (abort->load(std::memory_order_relaxed)) return false;
    pollfd wait{fd, POLLIN, 0};
    // Only a timeout, 0, goes round again, so an abort is noticed within about 100 ms.
    if (poll(&wait, 1, 100) != 0) return true;
  }
}

// A descriptor read as it is, after the bytes that were read ahead to look for a magic
// number.
class TPlainSource : public TByteSource {
 public:
  // owned is false for standard input, which must stay open after the source is gone. abort is
  // null for regular files, and reads then go ahead without polling.
  TPlainSource(int fd, bool owned, std::vector<char> ahead, const std::atomic<bool>* abort)
      : Fd(fd), Owned(owned), Ahead(std::move(ahead)), Abort(abort) {}
  ~TPlainSource() override {
    if (Owned) close(Fd);
  }
  ptrdiff_t Read(char* buffer, size_t size) override {
    // The bytes read ahead are returned alone, so a first read of 4096 may give just 2; a short
    // read is not the end.
    if (Taken < Ahead.size()) {
      const size_t n = std::min(size, Ahead.size() - Taken);
      std::memcpy(buffer, Ahead.data() + Taken, n);
      Taken += n;
      return static_cast<ptrdiff_t>(n);
    }
    if (!Ready()) return -1;
    const ptrdiff_t got = ReadSome(Fd, buffer, size);
    if (got < 0) Error = "cannot read: " + ErrnoText(errno);
    return got;
  }
  std::string ErrorText() const override { return Error; }

 private:
  int Fd;
  bool Owned;
  std::vector<char> Ahead;
  size_t Taken = 0;
  const std::atomic<bool>* Abort;
  std::string Error;

  bool Ready() {
    if (WaitReadable(Fd, Abort)) return true;
    Error = "cancelled";
    return false;
  }
};

// A gzip or zlib stream unpacked as it is read.
class TInflateSource : public TByteSource {
 public:
  explicit TInflateSource(std::unique_ptr<TByteSource> input) : Input(std::move(input)), In(InputBytes) {
    // 15 is the largest window, 32 KiB, so data packed with any smaller one unpacks too. When this
    // fails, Read reports it, as a constructor has no result.
    Ready = inflateInit2(&Stream, 15 + 32) == Z_OK;   // 32: take a gzip or a zlib header
  }
  ~TInflateSource() override {
    if (Ready) inflateEnd(&Stream);
  }

  ptrdiff_t Read(char* buffer, size_t size) override {
    if (!Ready) return Fail("out of memory");
    // zlib counts the output space in a uInt, so a larger request is cut down and answered with a
    // short read.
    size = std::min<size_t>(size, UINT32_MAX);
    if (size == 0) return 0;
    Stream.next_out = reinterpret_cast<Bytef*>(buffer);
    Stream.avail_out = static_cast<uInt>(size);
    // Goes on until at least one byte came out, since returning 0 would mean the end. A step may
    // well give none, as when only a header was read or a member is empty.
    while (Stream.avail_out == size) {
      if (Stream.avail_in == 0 && !InputDone) {
        const ptrdiff_t got = Input->Read(In.data(), In.size());
        // Passes the input's own words on, among them "cancelled".
        if (got < 0) return Fail(Input->ErrorText());
        InputDone = got == 0;
        Stream.next_in = reinterpret_cast<Bytef*>(In.data());
        Stream.avail_in = static_cast<uInt>(got);
        continue;
      }
      // The input has run out. That is a proper end only right after a finished member; a cut or
      // empty stream has Ended false and fails.
      if (Stream.avail_in == 0) {
        if (!Ended) return Fail("the compressed data ends early");
        return 0;
      }
      if (Ended) {
        // More after the end of a stream: the next member of a concatenated gzip file.
        inflateReset(&Stream);
        Ended = false;
      }
      // Z_BUF_ERROR only says that no progress was possible with what is there, so the loop goes
      // on and fetches more input.
      const int result = inflate(&Stream, Z_NO_FLUSH);
      if (result == Z_STREAM_END) {
        Ended = true;
      } else if (result == Z_MEM_ERROR) {
        return Fail("out of memory");
      } else if (result != Z_OK && result != Z_BUF_ERROR) {
        return Fail(std::string("damaged compressed data") + (Stream.msg != nullptr ? std::string(" (") + Stream.msg + ")" : ""));
      }
    }
    return static_cast<ptrdiff_t>(size - Stream.avail_out);
  }
  std::string ErrorText() const override { return Error; }

 private:
  std::unique_ptr<TByteSource> Input;
  std::vector<char> In;
  // Zeroed, because inflateInit2 reads the allocator fields: null ones select zlib's own
  // allocator.
  z_stream Stream{};
  bool Ready = false, InputDone = false, Ended = false;
  std::string Error;

  ptrdiff_t Fail(std::string text) {
    Error = std::move(text);
    return -1;
  }
};

// zlib has no fixed magic number: the low half of the first byte must be 8 (deflate), the high
// half at most 7 (the window size), and both bytes together a multiple of 31. 0x78 0x9c passes, as
// 0x789c is 30876 = 31 * 996. Text that begins with "[" (0x5b) fails on the low half, 11.
bool IsCompressed(const std::vector<char>& head) {
  if (head.size() < 2) return false;
  const auto b0 = static_cast<unsigned char>(head[0]), b1 = static_cast<unsigned char>(head[1]);
  if (b0 == 0x1f && b1 == 0x8b) return true;   // gzip
  return (b0 & 0x0f) == 8 && (b0 >> 4) <= 7 && ((b0 << 8) | b1) % 31 == 0;   // zlib
}

}  // namespace

// Returns null with error set on failure. Until TPlainSource takes the descriptor over, each error
// return has to close it here, except standard input.
std::unique_ptr<TByteSource> OpenSnapshotSource(const std::string& path, std::string& error,
                                                const std::atomic<bool>* abort) {
  const bool standardInput = path == "-";
  // Without waiting: the open of a pipe waits for a writer, and a device may never answer.
  const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = ErrnoText(errno);
    return nullptr;
  }
  struct stat st;
  const bool known = fstat(fd, &st) == 0;
  const bool folder = known && S_ISDIR(st.st_mode);
  // Opening a folder for reading succeeds, so it is refused here with the usual text. Standard
  // input may be a pipe or a terminal, but a named path must be a regular file.
  if (folder || (!standardInput && !(known && S_ISREG(st.st_mode)))) {
    if (!standardInput) close(fd);
    error = folder ? ErrnoText(EISDIR) : "not a regular file (a pipe is read as - from standard input)";
    return nullptr;
  }
  // Not waiting was meant for the open alone. Standard input was not opened here, so its flags are
  // left as they are.
  if (!standardInput) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::vector<char> head(2);
  size_t have = 0;
  // A pipe may give one byte at a time. A file of fewer than two bytes ends the loop early and
  // counts as not compressed.
  while (have < head.size()) {
    if (standardInput && !WaitReadable(fd, abort)) {
      error = "cancelled";
      return nullptr;
    }
    const ptrdiff_t got = ReadSome(fd, head.data() + have, head.size() - have);
    if (got < 0) {
      // Taken before close, which may change errno.
      error = ErrnoText(errno);
      if (!standardInput) close(fd);
      return nullptr;
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  head.resize(have);
  const bool compressed = IsCompressed(head);
  auto plain = std::make_unique<TPlainSource>(fd, !standardInput, std::move(head), standardInput ? abort : nullptr);
  if (!compressed) return plain;
  return std::make_unique<TInflateSource>(std::move(plain));
}

bool StartsCompressed(std::string_view head) { return IsCompressed(std::vector<char>(head.begin(), head.end())); }

// The new source owns the given one and destroys it with itself.
std::unique_ptr<TByteSource> InflatingSource(std::unique_ptr<TByteSource> source) {
  return std::make_unique<TInflateSource>(std::move(source));
}

std::string SnapshotDisplayName(const std::string& path) { return path == "-" ? "standard input" : path; }

// Failures while reading name the place, as in "scan.json:3:17: " and the reason, with line and
// byte from ReadSnapshot. On failure tree may already hold a part of the scan.
bool ReadSnapshotFile(const std::string& path, TFolderTree& tree, TSnapshotInfo& info, std::string& message,
                      TReadProgress* progress) {
  std::string why;
  std::unique_ptr<TByteSource> source = OpenSnapshotSource(path, why, progress != nullptr ? &progress->Abort : nullptr);
  if (source == nullptr) {
    message = "cannot open '" + SnapshotDisplayName(path) + "': " + why;
    return false;
  }
  TReadError error;
  if (!ReadSnapshot(*source, tree, info, error, progress)) {
    message = SnapshotDisplayName(path) + ":" + std::to_string(error.Line) + ":" + std::to_string(error.Byte) + ": " + error.Text;
    return false;
  }
  struct stat st;
  // A scan that does not say when it was made gets the file's modification time; standard input
  // has no path to ask.
  if (!info.HasTimestamp && path != "-" && stat(path.c_str(), &st) == 0) info.Timestamp = st.st_mtime;
  return true;
}

bool TAtomicFileSink::Check(const std::string& path) {
  const int error = TOutputFile::Check(path);
  if (error != 0) Error = ErrnoText(error);
  return error == 0;
}

// The error number becomes text at once, here and in Write and Commit, so ErrorText needs no errno
// later.
bool TAtomicFileSink::Open(const std::string& path) {
  if (File.Open(path)) return true;
  Error = ErrnoText(File.Errno());
  return false;
}

bool TAtomicFileSink::Write(const char* data, size_t size) {
  if (File.Write(data, size)) return true;
  Error = ErrnoText(File.Errno());
  return false;
}

bool TAtomicFileSink::Commit() {
  if (File.Commit()) return true;
  Error = ErrnoText(File.Errno());
  return false;
}

bool TDescriptorSink::Write(const char* data, size_t size) {
  // WriteAll returns the error number itself, 0 for success, so errno is not consulted.
  const int error = WriteAll(Fd, data, size);
  if (error != 0) Error = ErrnoText(error);
  return error == 0;
}

}  // namespace varnelok
