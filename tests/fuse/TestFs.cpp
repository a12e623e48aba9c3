// A file system for the tests, over FUSE's low-level interface. Every lookup, attribute
// query and listing is answered after a set latency, from a timer thread, so any number of
// requests can be in flight at once however few threads serve them; a few folders never
// answer at all. What it holds:
//   /small                 a file of 5000 bytes
//   /tree/gG/dD/fF         G × D folders of F files each (--tree=G,D,F), sizes 1000 to 10600
//   /hang/                 opens, but its listing never answers
//   /hangstat/{a,b,stuck,z}  a 1000, b 2000, z 4000 bytes; the lookup of stuck never answers
// Usage: varnelok_testfs MOUNTPOINT [--latency-ms=N] [--tree=G,D,F] [--stats=FILE]
// It runs in the foreground until SIGTERM or SIGINT, then unmounts. --stats names a file
// that receives "peak N" (the most requests ever in flight at once) whenever that grows.
#define FUSE_USE_VERSION 34
#include <fuse_lowlevel.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Filled by main before the session loop and the timer thread start and only read after that, so
// the handlers and TDelayer use it without a lock.
struct TConfig {
  std::chrono::microseconds Latency{0};
  uint64_t Groups = 2, Dirs = 3, Files = 4;
  std::string Stats;
} Config;

// FUSE gives the mounted root inode number 1, so RootIno can't move. The numbers from 10 to 99
// belong to nothing, and Describe turns them away.
constexpr fuse_ino_t RootIno = 1, TreeIno = 2, HangIno = 3, HangStatIno = 4, AIno = 5, BIno = 6, StuckIno = 7,
                     ZIno = 8, SmallIno = 9, FirstGenerated = 100;

// Generated inodes lie in three blocks without gaps: groups, then folders, then files. With the
// default 2,3,4 the groups are 100 and 101, the folders 102 to 107, the files 108 to 131. Describe
// and Entries undo this arithmetic, so all of it has to change together.
fuse_ino_t GroupIno(uint64_t g) { return FirstGenerated + g; }
fuse_ino_t DirIno(uint64_t g, uint64_t d) { return FirstGenerated + Config.Groups + g * Config.Dirs + d; }
fuse_ino_t FileIno(uint64_t g, uint64_t d, uint64_t f) {
  // With the default tree, g 1, d 2, f 3 gives 100 + 2 + 6 + (1 * 3 + 2) * 4 + 3 = 131, the last
  // file.
  return FirstGenerated + Config.Groups + Config.Groups * Config.Dirs + (g * Config.Dirs + d) * Config.Files + f;
}

struct TNodeInfo {
  bool Folder = false;
  off_t Size = 0;
};

// What inode ino is; false for none.
bool Describe(fuse_ino_t ino, TNodeInfo& node) {
  switch (ino) {
    case RootIno: case TreeIno: case HangIno: case HangStatIno: node = {true, 0}; return true;
    case AIno: node = {false, 1000}; return true;
    case BIno: node = {false, 2000}; return true;
    case StuckIno: node = {false, 3000}; return true;
    case ZIno: node = {false, 4000}; return true;
    case SmallIno: node = {false, 5000}; return true;
    default: break;
  }
  // Has to come before the subtraction, which would wrap around for a smaller unsigned number.
  if (ino < FirstGenerated) return false;
  uint64_t at = ino - FirstGenerated;
  if (at < Config.Groups + Config.Groups * Config.Dirs) {
    node = {true, 0};
    return true;
  }
  // From here on at is the file's running number over the whole tree, which also sets its size.
  at -= Config.Groups + Config.Groups * Config.Dirs;
  if (at >= Config.Groups * Config.Dirs * Config.Files) return false;
  // File 1 has 1000 + 37 * 100 = 4700 bytes. The remainder runs from 0 to 96, so sizes stay within
  // 1000 to 10600. TreeBytes in FuseTest.cpp sums the same formula and must match it.
  node = {false, static_cast<off_t>(1000 + (at * 37 % 97) * 100)};
  return true;
}

struct TEntry {
  std::string Name;
  fuse_ino_t Ino;
};

std::string Numbered(char prefix, uint64_t n) { return prefix + std::to_string(n); }

// The entries of folder ino in listing order, without "." and "..".
std::vector<TEntry> Entries(fuse_ino_t ino) {
  std::vector<TEntry> list;
  if (ino == RootIno) return {{"small", SmallIno}, {"tree", TreeIno}, {"hang", HangIno}, {"hangstat", HangStatIno}};
  if (ino == HangStatIno) return {{"a", AIno}, {"b", BIno}, {"stuck", StuckIno}, {"z", ZIno}};
  if (ino == TreeIno) {
    for (uint64_t g = 0; g < Config.Groups; ++g) list.push_back({Numbered('g', g), GroupIno(g)});
  } else if (ino >= FirstGenerated && ino < FirstGenerated + Config.Groups) {
    const uint64_t g = ino - FirstGenerated;
    for (uint64_t d = 0; d < Config.Dirs; ++d) list.push_back({Numbered('d', d), DirIno(g, d)});
  } else if (ino >= FirstGenerated + Config.Groups && ino < FirstGenerated + Config.Groups * (1 + Config.Dirs)) {
    // Takes DirIno apart: with the default tree, inode 107 gives at = 5, so group 5 / 3 = 1 and
    // folder 5 % 3 = 2.
    const uint64_t at = ino - FirstGenerated - Config.Groups;
    for (uint64_t f = 0; f < Config.Files; ++f) list.push_back({Numbered('f', f), FileIno(at / Config.Dirs, at % Config.Dirs, f)});
  }
  // Empty for a file, an unknown inode and /hang, so a lookup below any of them ends in ENOENT.
  return list;
}

struct stat StatOf(fuse_ino_t ino, const TNodeInfo& node) {
  struct stat st {};
  st.st_ino = ino;
  st.st_mode = node.Folder ? (S_IFDIR | 0755) : (S_IFREG | 0644);
  st.st_nlink = node.Folder ? 2 : 1;
  st.st_size = node.Size;
  // Counted in units of 512 bytes, rounded up to whole blocks of 4096: 5000 bytes take two blocks,
  // so 16.
  st.st_blocks = (node.Size + 4095) / 4096 * 8;
  st.st_mtime = 1700000000;
  return st;
}

// Replies due later, in due order, from one thread; counts what is in flight.
class TDelayer {
 public:
  void Start() { Thread = std::thread([this] { Run(); }); }
  // Ends the timer thread and waits for it, so no reply runs once this returns. Replies not yet
  // due are not sent.
  void Stop() {
    {
      std::lock_guard<std::mutex> guard(Lock);
      Stopping = true;
    }
    Wake.notify_all();
    if (Thread.joinable()) Thread.join();
  }
  void Later(std::function<void()> reply) {
    // Without latency the reply goes out on the caller's thread; nothing is queued, counted or
    // written to the statistics file.
    if (Config.Latency.count() == 0) {
      reply();
      return;
    }
    size_t peak = 0;
    {
      std::lock_guard<std::mutex> guard(Lock);
      Due.emplace(TClock::now() + Config.Latency, std::move(reply));
      // Due holds just the delayed requests not yet taken for a reply, so those given to
      // NeverAnswer don't count towards the peak.
      if (Due.size() > Peak) peak = Peak = Due.size();
    }
    Wake.notify_one();
    // Written after the lock is released, so that file access doesn't hold up the timer thread.
    // Handlers run on the single thread of fuse_session_loop, so peaks are written in growing
    // order.
    if (peak != 0) WriteStats(peak);
  }

 private:
  std::mutex Lock;
  std::condition_variable Wake;
  // A multimap, since two replies may fall due at the same instant.
  std::multimap<TClock::time_point, std::function<void()>> Due;
  size_t Peak = 0;
  bool Stopping = false;
  std::thread Thread;

  static void WriteStats(size_t peak) {
    if (Config.Stats.empty()) return;
    const std::string text = "peak " + std::to_string(peak) + "\n";
    // Written under another name and then renamed over the real one, so a reader finds either the
    // old line or the whole new one.
    const std::string temporary = Config.Stats + ".new";
    if (FILE* file = std::fopen(temporary.c_str(), "w")) {
      std::fputs(text.c_str(), file);
      std::fclose(file);
      std::rename(temporary.c_str(), Config.Stats.c_str());
    }
  }

  // Each wait is followed by a fresh look at Stopping and the earliest reply, so a spurious
  // wake-up, a new request or a stop needs no case of its own.
  void Run() {
    std::unique_lock<std::mutex> guard(Lock);
    while (!Stopping) {
      if (Due.empty()) {
        Wake.wait(guard);
        continue;
      }
      const auto first = Due.begin();
      if (first->first > TClock::now()) {
        Wake.wait_until(guard, first->first);
        continue;
      }
      // Moved out and erased before the lock is released, as Later may change the map while the
      // reply is being sent.
      std::function<void()> reply = std::move(first->second);
      Due.erase(first);
      guard.unlock();
      reply();
      guard.lock();
    }
  }
} Delayer;

std::mutex NeverLock;
std::vector<fuse_req_t> Never;   // requests that are never answered

// Holds on to the request without replying, which leaves the calling process blocked in its system
// call.
void NeverAnswer(fuse_req_t req) {
  std::lock_guard<std::mutex> guard(NeverLock);
  Never.push_back(req);
}

void Lookup(fuse_req_t req, fuse_ino_t parent, const char* name) {
  // Only the lookup hangs: ReadDir still lists stuck, so a walker learns the name and then blocks
  // when it asks for the size.
  if (parent == HangStatIno && std::strcmp(name, "stuck") == 0) return NeverAnswer(req);
  for (const TEntry& entry : Entries(parent)) {
    if (entry.Name != name) continue;
    TNodeInfo node;
    Describe(entry.Ino, node);
    // The cache timeouts stay zero, so the kernel doesn't reuse the entry or its attributes, and
    // repeated queries pay the latency again.
    fuse_entry_param reply {};
    reply.ino = entry.Ino;
    reply.attr = StatOf(entry.Ino, node);
    // The reply is captured by value, because this handler has returned by the time the timer
    // thread sends it.
    return Delayer.Later([req, reply] { fuse_reply_entry(req, &reply); });
  }
  Delayer.Later([req] { fuse_reply_err(req, ENOENT); });
}

void GetAttr(fuse_req_t req, fuse_ino_t ino, fuse_file_info*) {
  TNodeInfo node;
  if (!Describe(ino, node)) return Delayer.Later([req] { fuse_reply_err(req, ENOENT); });
  const struct stat st = StatOf(ino, node);
  Delayer.Later([req, st] { fuse_reply_attr(req, &st, 0); });
}

void OpenDir(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
  TNodeInfo node;
  if (!Describe(ino, node) || !node.Folder) return (void)fuse_reply_err(req, ENOTDIR);
  // Copied, because fi is valid only during this call.
  const fuse_file_info info = *fi;
  Delayer.Later([req, info] { fuse_reply_open(req, &info); });
}

void ReadDir(fuse_req_t req, fuse_ino_t ino, size_t size, off_t offset, fuse_file_info*) {
  if (ino == HangIno) return NeverAnswer(req);
  std::vector<TEntry> list = Entries(ino);
  list.insert(list.begin(), {{".", ino}, {"..", ino == RootIno ? RootIno : RootIno}});
  std::vector<char> buffer(size);
  size_t used = 0;
  // The offset is the index of the next entry, as each entry is stored with i + 1. In /hangstat, a
  // has index 2 and carries offset 3, so a call resuming there starts with b. This relies on
  // Entries giving the same order every time.
  for (size_t i = static_cast<size_t>(offset); i < list.size(); ++i) {
    TNodeInfo node;
    Describe(list[i].Ino, node);
    const struct stat st = StatOf(list[i].Ino, node);
    const size_t need = fuse_add_direntry(req, buffer.data() + used, size - used, list[i].Name.c_str(), &st,
                                          static_cast<off_t>(i + 1));
    // fuse_add_direntry returns the size it needs and writes nothing when that doesn't fit; the
    // entry then comes with the next call.
    if (need > size - used) break;
    used += need;
  }
  buffer.resize(used);
  // Past the last entry the buffer is empty, which tells the kernel that the listing has ended.
  Delayer.Later([req, buffer] { fuse_reply_buf(req, buffer.data(), buffer.size()); });
}

void ReleaseDir(fuse_req_t req, fuse_ino_t, fuse_file_info*) { fuse_reply_err(req, 0); }

// Answered at once, whatever the latency: 4 GiB in all, half of it free.
void StatFs(fuse_req_t req, fuse_ino_t) {
  struct statvfs vfs {};
  vfs.f_bsize = vfs.f_frsize = 4096;
  vfs.f_blocks = 1 << 20;
  vfs.f_bfree = vfs.f_bavail = 1 << 19;
  vfs.f_namemax = 255;
  fuse_reply_statfs(req, &vfs);
}

bool ParseTree(const char* text) {
  unsigned long long g = 0, d = 0, f = 0;
  // F may be 0, which gives empty folders. Config is changed only once all three numbers are
  // accepted.
  if (std::sscanf(text, "%llu,%llu,%llu", &g, &d, &f) != 3 || g == 0 || d == 0) return false;
  Config.Groups = g;
  Config.Dirs = d;
  Config.Files = f;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s MOUNTPOINT [--latency-ms=N] [--tree=G,D,F] [--stats=FILE]\n", argv[0]);
    return 2;
  }
  const char* mountpoint = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--latency-ms=", 0) == 0) {
      // Goes through microseconds to allow fractions: 0.5 becomes 500.
      Config.Latency = std::chrono::microseconds(static_cast<int64_t>(std::atof(arg.c_str() + 13) * 1000));
    } else if (arg.rfind("--tree=", 0) == 0 && ParseTree(arg.c_str() + 7)) {
    } else if (arg.rfind("--stats=", 0) == 0) {
      Config.Stats = arg.substr(8);
    } else {
      // A --tree value that ParseTree refuses ends up here too.
      std::fprintf(stderr, "%s: unknown argument %s\n", argv[0], arg.c_str());
      return 2;
    }
  }
  fuse_lowlevel_ops ops {};
  ops.lookup = Lookup;
  ops.getattr = GetAttr;
  ops.opendir = OpenDir;
  ops.readdir = ReadDir;
  ops.releasedir = ReleaseDir;
  ops.statfs = StatFs;
  char name[] = "varnelok_testfs";
  char option[] = "-o";
  char fsname[] = "fsname=varnelok_testfs,subtype=varnelok_testfs";
  char* fuseArgv[] = {name, option, fsname, nullptr};
  fuse_args args = FUSE_ARGS_INIT(3, fuseArgv);
  fuse_session* session = fuse_session_new(&args, &ops, sizeof ops, nullptr);
  if (session == nullptr) return 3;
  if (fuse_set_signal_handlers(session) != 0 || fuse_session_mount(session, mountpoint) != 0) {
    fuse_session_destroy(session);
    return 3;   // no FUSE here: the tests that need it skip
  }
  // Started only after the mount has succeeded, so the early returns above leave no running thread
  // behind.
  Delayer.Start();
  const int result = fuse_session_loop(session);
  // Comes before the session is destroyed, since delayed replies still use it.
  Delayer.Stop();
  fuse_session_unmount(session);
  fuse_remove_signal_handlers(session);
  fuse_session_destroy(session);
  return result == 0 ? 0 : 1;
}
