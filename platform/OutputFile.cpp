#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <vector>

#include "platform/WriteAll.h"

namespace varnelok {

std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<size_t>(st.st_size) + 1, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return {};
    target.resize(static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    path = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  return {};
}

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary files being written, for the signal handlers: a handler may run on any
// thread at any moment, so it only reads these slots and calls unlink.
constexpr int PendingSlots = 16;
std::atomic<const char*> Pending[PendingSlots];

extern "C" void RemovePendingAndEnd(int signal) {
  for (std::atomic<const char*>& slot : Pending) {
    if (const char* path = slot.load()) unlink(path);
  }
  // SA_RESETHAND has put the default action back: the signal ends the program on return.
  raise(signal);
}

// Takes SIGINT, SIGTERM and SIGHUP where they would end the program, never where someone
// ignores or handles them (nohup, the window's own handlers).
void HandleEndingSignals() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction old {};
      if (sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) continue;
      struct sigaction take {};
      take.sa_handler = RemovePendingAndEnd;
      take.sa_flags = static_cast<int>(SA_RESETHAND);
      sigemptyset(&take.sa_mask);
      sigaction(signal, &take, nullptr);
    }
  });
}

int RememberPending(const char* path) {
  HandleEndingSignals();
  for (int i = 0; i < PendingSlots; ++i) {
    const char* none = nullptr;
    if (Pending[i].compare_exchange_strong(none, path)) return i;
  }
  return -1;
}

// Creates a new file of a name of its own beside target, ".NAME-XXXXXX", with mode (the
// umask applies, as to every file the kernel creates). The name is in the signal handlers'
// slot (slot, -1 when none was free) before the file exists, so that no signal between
// the two leaves it behind. Returns its descriptor, or -1.
int CreateTemporary(const std::string& target, mode_t mode, std::string& name, int& slot) {
  static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const size_t slash = target.rfind('/');
  const std::string stem = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." +
                           (slash == std::string::npos ? target : target.substr(slash + 1)) + "-";
  name.reserve(stem.size() + 6);   // no reallocation, so the slot's pointer stays good
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    name = stem;
    for (const unsigned char r : random) name += Letters[r % (sizeof Letters - 1)];
    if (slot < 0) slot = RememberPending(name.c_str());
    const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    const int error = errno;
    if (slot >= 0) Pending[slot].store(nullptr);   // the name is someone else's, or none
    slot = -1;
    if (error != EEXIST) {
      errno = error;
      return -1;
    }
  }
  errno = EEXIST;
  return -1;
}

// What Open does with a path.
struct TPlan {
  int Error = 0;
  bool Direct = false;    // a pipe, terminal or device: written straight into
  bool Exists = false;    // a regular file is there
  bool InPlace = false;   // ... that is written in place at Commit
  mode_t Mode = 0;        // ... and its permissions
  std::string Target;
};

bool MayWrite(const std::string& path) { return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

TPlan PlanFor(const std::string& path) {
  TPlan plan;
  // stat follows every link, /proc's own included, to what is written in the end.
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    plan.Error = S_ISDIR(st.st_mode) ? EISDIR : 0;
    plan.Direct = true;
    plan.Target = path;
    return plan;
  }
  plan.Target = FollowLinks(path);
  if (plan.Target.empty()) {
    plan.Error = ELOOP;
    return plan;
  }
  plan.Exists = stat(plan.Target.c_str(), &st) == 0;
  if (plan.Exists) {
    // A file the user could not open for writing is refused, as a shell redirect refuses
    // it, though the folder would let a new file take its name.
    if (!MayWrite(plan.Target)) plan.Error = errno;
    plan.InPlace = st.st_nlink > 1 || st.st_uid != geteuid();
    plan.Mode = st.st_mode & 07777;
  } else if (!MayWrite(FolderOf(plan.Target))) {
    plan.Error = errno;
  }
  return plan;
}

}  // namespace

TOutputFile::~TOutputFile() {
  if (Fd >= 0) close(Fd);
  if (!Temporary.empty()) unlink(Temporary.c_str());
  Forget();
}

void TOutputFile::Forget() {
  if (Slot >= 0) Pending[Slot].store(nullptr);
  Slot = -1;
}

int TOutputFile::Check(const std::string& path) {
  const TPlan plan = PlanFor(path);
  if (plan.Error == 0 && plan.Direct && !MayWrite(path)) return errno;
  return plan.Error;
}

bool TOutputFile::Open(const std::string& path, mode_t mode, bool force) {
  const TPlan plan = PlanFor(path);
  if (plan.Error != 0) {
    Error = plan.Error;
    return false;
  }
  Direct = plan.Direct;
  InPlace = plan.InPlace;
  Target = plan.Target;
  if (Direct) {
    Fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0) Error = errno;
    return Fd >= 0;
  }
  // A new file gets mode through the umask at its creation; a file written again keeps
  // its own permissions, and force sets them whatever the umask.
  const bool keep = plan.Exists && !InPlace;
  Fd = CreateTemporary(Target, keep ? 0600 : mode, Temporary, Slot);
  if (Fd < 0) {
    Error = errno;
    Temporary.clear();
    return false;
  }
  if ((keep || force) && !InPlace && fchmod(Fd, keep && !force ? plan.Mode : mode) != 0) {
    Error = errno;
    return false;
  }
  return true;
}

bool TOutputFile::Write(const void* data, size_t size) {
  if (Error == 0) Error = WriteAll(Fd, data, size);
  return Error == 0;
}

bool TOutputFile::CopyInPlace() {
  if (lseek(Fd, 0, SEEK_SET) != 0) return (Error = errno) == 0;
  const int out = open(Target.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  if (out < 0) return (Error = errno) == 0;
  std::vector<char> buffer(256 * 1024);
  for (;;) {
    const ssize_t got = read(Fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Error = errno;
    if (got <= 0 || (Error = WriteAll(out, buffer.data(), static_cast<size_t>(got))) != 0) break;
  }
  if (Error == 0 && fsync(out) != 0) Error = errno;
  if (close(out) != 0 && Error == 0) Error = errno;
  return Error == 0;
}

bool TOutputFile::Commit() {
  if (Error != 0) return false;
  if (Direct) {
    const int fd = Fd;
    Fd = -1;
    if (close(fd) != 0) Error = errno;
    return Error == 0;
  }
  if (InPlace) {
    CopyInPlace();
  } else if (fsync(Fd) != 0) {
    Error = errno;
  }
  if (close(Fd) != 0 && Error == 0) Error = errno;
  Fd = -1;
  if (Error == 0 && !InPlace && rename(Temporary.c_str(), Target.c_str()) != 0) Error = errno;
  if (Error != 0) return false;
  if (InPlace) unlink(Temporary.c_str());
  Forget();
  Temporary.clear();
  // The new name lasts once the folder's entry is on disk too.
  if (const int folder = open(FolderOf(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

}  // namespace varnelok
