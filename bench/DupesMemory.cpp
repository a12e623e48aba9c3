// The heap that the duplicate search takes beyond the store, counted exactly: every
// allocation of this program goes through the counting operator new below.
//   varnelok_dupesbench DIRECTORY [THREADS]
// scans DIRECTORY, searches it, and prints
//   "candidates N groups G files F peak-bytes B bytes/candidate P result-bytes R seconds S"
// B is the most the search had allocated at once beyond what was allocated before it (the
// store and the rest), the readers' buffers included; P is B / N; R is what its result still
// holds once it returned. A candidate is a regular file of at least one byte whose size
// another file shares, each file with several names counted once. THREADS defaults to the
// number --duplicates takes.
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <set>
#include <string>
#include <utility>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/Threads.h"
#include "core/TreeVisit.h"
#include "core/discover/Duplicates.h"
#include "platform/LinuxFileSystem.h"
#include "platform/System.h"

namespace {

std::atomic<int64_t> Live{0};
std::atomic<int64_t> Peak{0};

void* Counted(size_t bytes, size_t align, bool nothrow) {
  if (bytes == 0) bytes = 1;
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (bytes + align - 1) / align * align)
                                              : std::malloc(bytes);
  if (p == nullptr) {
    if (nothrow) return nullptr;
    throw std::bad_alloc();
  }
  const int64_t now = Live.fetch_add(static_cast<int64_t>(malloc_usable_size(p))) + static_cast<int64_t>(malloc_usable_size(p));
  for (int64_t peak = Peak.load(); now > peak && !Peak.compare_exchange_weak(peak, now);) {}
  return p;
}

void Uncounted(void* p) {
  if (p == nullptr) return;
  Live.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)));
  std::free(p);
}

}  // namespace

void* operator new(size_t n) { return Counted(n, 0, false); }
void* operator new[](size_t n) { return Counted(n, 0, false); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Counted(n, 0, true); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Counted(n, 0, true); }
void* operator new(size_t n, std::align_val_t a) { return Counted(n, static_cast<size_t>(a), false); }
void* operator new[](size_t n, std::align_val_t a) { return Counted(n, static_cast<size_t>(a), false); }
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return Counted(n, static_cast<size_t>(a), true); }
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return Counted(n, static_cast<size_t>(a), true); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t) noexcept { Uncounted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Uncounted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Uncounted(p); }
void operator delete(void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Uncounted(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Uncounted(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Uncounted(p); }

namespace varnelok {
namespace {

// Regular files of at least one byte whose size another one shares, one per file.
int64_t CountCandidates(const TNode& root) {
  std::map<int64_t, int64_t> sizes;
  std::set<std::pair<uint64_t, uint64_t>> inodes;
  VisitFiles(root, [&](const TNode&, const TFileEntry& entry, size_t) {
    if (entry.Kind != TFileKind::Regular || (entry.Marks & (FileExcluded | FileUnmeasured)) != 0 || entry.Size < 1) return;
    if (entry.Links > 1 && !inodes.emplace(entry.Dev, entry.Ino).second) return;
    ++sizes[entry.Size];
  });
  int64_t count = 0;
  for (const auto& [size, files] : sizes) count += files > 1 ? files : 0;
  return count;
}

int Run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: varnelok_dupesbench DIRECTORY [THREADS]\n");
    return 2;
  }
  TLinuxFileSystem fs;
  TFolderTree tree;
  TTextOutput out;
  TProgramState state;
  TScanEnv env{tree, fs, out, state};
  ScanDirectory(env, argv[1]);
  const int64_t candidates = CountCandidates(*tree.First());

  TDuplicateOptions options;
  options.Threads = argc > 2 ? std::atoi(argv[2]) : DefaultThreads(AvailableCpus());
  const int64_t before = Live.load();
  Peak.store(before);
  const auto start = std::chrono::steady_clock::now();
  int64_t peak = 0, held = 0;
  size_t groups = 0, files = 0;
  {
    const TDuplicateResult result = FindDuplicates(fs, *tree.First(), options);
    peak = Peak.load() - before;
    held = Live.load() - before;
    groups = result.Groups.size();
    for (const TDuplicateGroup& group : result.Groups) files += group.Files.size();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("candidates %lld groups %zu files %zu peak-bytes %lld bytes/candidate %.1f result-bytes %lld seconds %.3f\n",
              static_cast<long long>(candidates), groups, files, static_cast<long long>(peak),
              candidates > 0 ? static_cast<double>(peak) / static_cast<double>(candidates) : 0.0,
              static_cast<long long>(held), seconds);
  return 0;
}

}  // namespace
}  // namespace varnelok

int main(int argc, char** argv) { return varnelok::Run(argc, argv); }
