#include "platform/LinuxFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace varnelok {

namespace {

constexpr size_t ListBufferBytes = 32 * 1024;

// A folder's identity, sizes, time, owner and mode from what statx told.
void TakeStatx(const struct statx& sx, TDirInfo& info) {
  // The device number as stat gives it, and ncdu writes it.
  info.Dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  info.Ino = sx.stx_ino;
  info.Size = static_cast<int64_t>(sx.stx_size);
  info.Allocated = static_cast<int64_t>(sx.stx_blocks) * 512;
  info.Mtime = sx.stx_mtime.tv_sec;
  info.Uid = sx.stx_uid;
  info.Gid = sx.stx_gid;
  info.Mode = sx.stx_mode;
}

bool Identify(int fd, int parent, TDirInfo& info) {
  struct statx sx;
  if (statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_SIZE | STATX_BLOCKS | STATX_MTIME | STATX_UID | STATX_GID | STATX_MODE | STATX_TYPE, &sx) != 0) return false;
  TakeStatx(sx, info);
  if (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) {
    info.MountRoot = (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  } else if (parent >= 0) {
    // Kernels before 5.8 do not tell mount roots; a change of device marks most of them.
    struct stat up;
    info.MountRoot = fstat(parent, &up) == 0 && up.st_dev != info.Dev;
  }
  if (info.MountRoot) {
    struct statfs fs;
    info.Pseudo = fstatfs(fd, &fs) == 0 && IsPseudoFileSystem(static_cast<unsigned long>(fs.f_type));
  }
  return true;
}

// What Identify tells of a folder that could not be opened, by its name in parent, when it
// is still a folder; info is left as it is otherwise.
void IdentifyUnopened(int parent, const char* name, TDirInfo& info) {
  struct statx sx;
  constexpr unsigned Wanted = STATX_INO | STATX_SIZE | STATX_BLOCKS | STATX_MTIME | STATX_UID | STATX_GID | STATX_MODE | STATX_TYPE;
  if (statx(parent, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, Wanted, &sx) != 0 || !S_ISDIR(sx.stx_mode)) return;
  TakeStatx(sx, info);
  info.MountRoot = (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

TEntryKind KindOfType(unsigned type) {
  switch (type) {
    case DT_DIR: return TEntryKind::Folder;
    case DT_REG: return TEntryKind::File;
    case DT_LNK: return TEntryKind::Symlink;
    default: return TEntryKind::Other;
  }
}

TEntryKind KindOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return TEntryKind::Folder;
  if (S_ISREG(mode)) return TEntryKind::File;
  if (S_ISLNK(mode)) return TEntryKind::Symlink;
  return TEntryKind::Other;
}

// Sizes, time and identity of the entry called name in the folder of handle.
void Measure(int handle, const char* name, TEntryStat& stat) {
  struct stat st;
  if (fstatat(handle, name, &st, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0) {
    // An entry that vanished since the listing keeps its name and counts nothing.
    if (errno == ENOENT) stat.Vanished = true;
    else stat.Error = errno;
    return;
  }
  stat.Kind = KindOfMode(st.st_mode);
  if (stat.Kind == TEntryKind::Folder) return;
  stat.Size = static_cast<int64_t>(st.st_size);
  stat.Allocated = static_cast<int64_t>(st.st_blocks) * 512;
  stat.Mtime = st.st_mtim.tv_sec;
  stat.MtimeNs = static_cast<uint32_t>(st.st_mtim.tv_nsec);
  stat.Ino = st.st_ino;
  stat.Uid = st.st_uid;
  stat.Gid = st.st_gid;
  stat.Mode = st.st_mode;
  stat.Links = static_cast<uint32_t>(std::min<nlink_t>(st.st_nlink, UINT32_MAX));
  if (stat.Links > 1) stat.Dev = st.st_dev;
}

}  // namespace

bool IsPseudoFileSystem(unsigned long magic) {
  static constexpr unsigned long Pseudo[] = {
      PROC_SUPER_MAGIC,   SYSFS_MAGIC,       CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, DEBUGFS_MAGIC,
      TRACEFS_MAGIC,      SECURITYFS_MAGIC,  PSTOREFS_MAGIC,     BPF_FS_MAGIC,        0x62656570 /* configfs */,
      EFIVARFS_MAGIC,     DEVPTS_SUPER_MAGIC, 0x19800202 /* mqueue */, BINFMTFS_MAGIC, 0x65735543 /* fusectl */,
      SELINUX_MAGIC,      SMACK_MAGIC,       NSFS_MAGIC,         RDTGROUP_SUPER_MAGIC, HUGETLBFS_MAGIC,
      0x5a3c69f0 /* apparmorfs */};
  return std::find(std::begin(Pseudo), std::end(Pseudo), magic) != std::end(Pseudo);
}

int TLinuxFileSystem::OpenRoot(const std::string& path, TDirInfo& info, int& err) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return -1;
  }
  Identify(fd, -1, info);
  return fd;
}

int TLinuxFileSystem::OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) {
  char zname[NAME_MAX + 2];
  if (name.size() > NAME_MAX) {
    err = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(zname, name.data(), name.size());
  zname[name.size()] = '\0';
  const int fd = openat(parent, zname, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    // A folder that may not be read may still be measured, as its parent lists it.
    if (err != ENOENT && err != ENOTDIR && err != ELOOP) IdentifyUnopened(parent, zname, info);
    return -1;
  }
  Identify(fd, parent, info);
  return fd;
}

bool TLinuxFileSystem::List(int handle, TListSink& sink, int& err) {
  // On the stack: worker stacks have room for it, and it costs no allocation.
  alignas(struct dirent64) char buffer[ListBufferBytes];
  for (;;) {
    const ssize_t got = getdents64(handle, buffer, ListBufferBytes);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += entry->d_reclen;
      const char* name = entry->d_name;
      TEntryStat stat;
      stat.Kind = KindOfType(entry->d_type);
      if (stat.Kind != TEntryKind::Folder && sink.Wanted(name)) Measure(handle, name, stat);
      sink.Entry(name, stat);
    }
  }
}

void TLinuxFileSystem::Close(int handle) { close(handle); }

int OpenDescriptors() {
  DIR* fds = opendir("/proc/self/fd");
  if (fds == nullptr) return 16;   // no /proc: a guess on the safe side
  int count = -1;                  // the listing's own descriptor
  while (const struct dirent* entry = readdir(fds)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(fds);
  return std::max(count, 0);
}

void GrowDescriptorTable(int count) {
  struct rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const int64_t soft = limit.rlim_cur == RLIM_INFINITY ? 65536 : static_cast<int64_t>(limit.rlim_cur);
  const int64_t top = std::min<int64_t>(OpenDescriptors() + std::max(count, 0), soft - 1);
  const int probe = open("/", O_PATH | O_CLOEXEC);
  if (probe < 0) return;
  // A descriptor placed at the far end and closed again leaves the table grown for good.
  if (top > probe) {
    const int far = fcntl(probe, F_DUPFD_CLOEXEC, static_cast<int>(top));
    if (far >= 0) close(far);
  }
  close(probe);
}

int TLinuxFileSystem::HandleBudget() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 64;
  const int64_t soft = limit.rlim_cur == RLIM_INFINITY ? 65536 : static_cast<int64_t>(limit.rlim_cur);
  // What the process does not have open, less what the rest of it may need meanwhile.
  return static_cast<int>(std::clamp<int64_t>(soft - OpenDescriptors() - Spare, 2, 8192));
}

int TLinuxFileSystem::OpenBelow(int ancestor, std::string_view path, TDirInfo& info, int& err) {
  // Paths longer than the kernel takes go in pieces, each ending at a "/".
  constexpr size_t Piece = PATH_MAX - 1;
  int fd = ancestor;
  std::string part;
  for (size_t at = 0; at < path.size();) {
    size_t end = path.size();
    if (end - at > Piece) {
      end = path.rfind('/', at + Piece);
      if (end == std::string_view::npos || end <= at) {
        if (fd != ancestor) Close(fd);
        err = ENAMETOOLONG;
        return -1;
      }
    }
    part.assign(path.substr(at, end - at));
    struct open_how how {};
    how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    int next = static_cast<int>(syscall(SYS_openat2, fd, part.c_str(), &how, sizeof how));
    if (next < 0 && (errno == ENOSYS || errno == EINVAL)) {
      // A kernel before openat2: one name after the other.
      next = TFileSystem::OpenBelow(fd, part, info, err);
      if (fd != ancestor) Close(fd);
      if (next < 0) return -1;
      fd = next;
      at = end + 1;
      continue;
    }
    if (next < 0) err = errno;
    if (fd != ancestor) Close(fd);
    if (next < 0) return -1;
    fd = next;
    at = end + 1;
  }
  if (fd == ancestor) {
    err = EINVAL;
    return -1;
  }
  Identify(fd, -1, info);
  return fd;
}

bool TLinuxFileSystem::QueryDiskSpace(const std::string& path, TDiskSpace& space) {
  struct statvfs vfs;
  if (statvfs(path.c_str(), &vfs) != 0) return false;
  space.ClusterSize = static_cast<int64_t>(vfs.f_frsize);
  space.FreeBytes = static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
  return true;
}

std::string TLinuxFileSystem::ErrorText(int err) {
  // What the walk says of a folder it gave up on, and what a soft network mount says of one.
  if (err == ETIMEDOUT) return "not answering";
  char buffer[256];
  return strerror_r(err, buffer, sizeof buffer);
}

namespace {

// Opens name in the folder of parent, following no link at the end, not even on a kernel
// before openat2.
int OpenFileAt(int parent, const std::string& name, int flags) {
  return openat(parent, name.c_str(), flags | O_NOFOLLOW);
}

// Opens path below ancestor with flags, following no link anywhere; -1 with errno set.
int OpenFilePath(TFileSystem& fs, int ancestor, std::string_view path, int flags) {
  const size_t slash = path.rfind('/');
  if (path.size() < PATH_MAX) {
    const std::string whole(path);
    struct open_how how {};
    how.flags = static_cast<uint64_t>(flags | O_NOFOLLOW);
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const int fd = static_cast<int>(syscall(SYS_openat2, ancestor, whole.c_str(), &how, sizeof how));
    if (fd >= 0 || (errno != ENOSYS && errno != EINVAL)) return fd;
    if (slash == std::string_view::npos) return OpenFileAt(ancestor, whole, flags);
  } else if (slash == std::string_view::npos) {
    errno = ENAMETOOLONG;
    return -1;
  }
  // A path the kernel does not take in one piece, or a kernel without openat2: the folder
  // one name after the other, then the file in it.
  TDirInfo info;
  int err = 0;
  const int folder = fs.OpenBelow(ancestor, path.substr(0, slash), info, err);
  if (folder < 0) {
    errno = err;
    return -1;
  }
  const int fd = OpenFileAt(folder, std::string(path.substr(slash + 1)), flags);
  const int saved = errno;
  close(folder);
  errno = saved;
  return fd;
}

bool StateOfDescriptor(int fd, TFileState& state) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  state.Regular = S_ISREG(st.st_mode);
  state.Size = static_cast<int64_t>(st.st_size);
  state.MtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  state.Dev = (static_cast<uint64_t>(major(st.st_dev)) << 20) | minor(st.st_dev);
  state.Ino = st.st_ino;
  return true;
}

}  // namespace

int TLinuxFileSystem::OpenFile(int ancestor, std::string_view path, TReadPattern pattern, TFileState& state, int& err) {
  // Non-blocking, so that a file replaced by a fifo since the scan does not hang the open.
  constexpr int Flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = OpenFilePath(*this, ancestor, path, Flags | O_NOATIME);
  if (fd < 0 && errno == EPERM) fd = OpenFilePath(*this, ancestor, path, Flags);   // not our file
  if (fd < 0) {
    err = errno;
    return -1;
  }
  if (!StateOfDescriptor(fd, state)) {
    err = errno;
    close(fd);
    return -1;
  }
  if (state.Regular && pattern != TReadPattern::Once) {
    posix_fadvise(fd, 0, 0, pattern == TReadPattern::Whole ? POSIX_FADV_SEQUENTIAL : POSIX_FADV_RANDOM);
  }
  return fd;
}

int64_t TLinuxFileSystem::ReadFile(int file, int64_t offset, void* buffer, size_t bytes, int& err) {
  for (;;) {
    const ssize_t got = pread(file, buffer, bytes, offset);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    err = errno;
    return -1;
  }
}

bool TLinuxFileSystem::StateOf(int file, TFileState& state, int& err) {
  if (StateOfDescriptor(file, state)) return true;
  err = errno;
  return false;
}

bool TLinuxFileSystem::ReadLink(const std::string& path, std::string& target, bool& broken, int& err) {
  char buffer[PATH_MAX + 1];
  const ssize_t got = readlink(path.c_str(), buffer, sizeof buffer - 1);
  if (got < 0) {
    err = errno;
    return false;
  }
  target.assign(buffer, static_cast<size_t>(got));
  struct stat st;
  broken = stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR || errno == ELOOP);
  return true;
}

}  // namespace varnelok
