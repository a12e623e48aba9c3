// Times the treemap: layout and render of a whole scanned tree at 1600×1000, and zooming
// into a folder of 100,000 files made in a temporary folder; and measures the memory a
// render takes beside its picture.
//   varnelok_treemapbench [--runs N] [--threads N] [TREE]
// TREE defaults to $VARNELOK_BENCH_TREE or /var/tmp/varnelok-bench-tree.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/treemap/StoreSource.h"
#include "core/treemap/TreemapRender.h"
#include "platform/LinuxFileSystem.h"
#include "platform/System.h"

namespace {

// Heap bytes in use and the most in use since the last reset, counted by the global
// operator new and delete below.
std::atomic<int64_t> HeapInUse{0};
std::atomic<int64_t> HeapPeak{0};

// Counts the usable size of a block, not the size asked for, because malloc_usable_size gives the
// same number again when the block is freed. What new adds and delete takes off therefore cancel
// exactly. Both counters are atomic since render threads may allocate at the same time.
void CountAllocation(void* p) {
  const int64_t now = HeapInUse += static_cast<int64_t>(malloc_usable_size(p));
  // A failed exchange loads the current peak into peak, so the loop ends once now is stored or
  // another thread has recorded a peak at least as high.
  for (int64_t peak = HeapPeak.load(); now > peak && !HeapPeak.compare_exchange_weak(peak, now);) {}
}

}  // namespace

void* operator new(size_t size) {
  // malloc(0) may return null, which the next line would take for exhausted memory, so an empty
  // request becomes one byte.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  CountAllocation(p);
  return p;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  // The size has to be read before free, after which p may no longer be asked about.
  HeapInUse -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
// The size passed in is ignored: it is the requested one, while the counter holds usable sizes.
void operator delete(void* p, size_t) noexcept { operator delete(p); }

using namespace varnelok;

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Fills tree from the folder at path with the scan's own default thread count; the --threads
// option reaches only the render. No timer runs here, so the figures leave the scan out.
void Scan(TFolderTree& tree, const std::string& path) {
  TLinuxFileSystem fs;
  TTextOutput text;
  TProgramState state;
  TScanEnv env{tree, fs, text, state};
  TScanOptions options;
  options.Threads = DefaultThreads(AvailableCpus());
  ScanDirectory(env, path, options);
}

struct TTiming {
  double Median = 0, Fastest = 0;
  int64_t PeakHeap = 0;   // the most heap a render took beside the picture
};

TTiming TimeRender(const TNode& top, int32_t measure, int width, int height, int threads, int runs,
                   const TRenderTint* tint = nullptr) {
  const TStoreSource source(measure);
  const TTreemapItem root = TStoreSource::RootItem(top);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  TRenderOptions options;
  options.Threads = threads;
  options.Tint = tint;
  std::vector<double> times;
  TTiming timing;
  for (int run = 0; run < runs; ++run) {
    HeapPeak = HeapInUse.load();
    const int64_t before = HeapInUse.load();
    const auto start = std::chrono::steady_clock::now();
    RenderTreemap(source, root, {pixels.data(), width, height}, options);
    times.push_back(Seconds(std::chrono::steady_clock::now() - start));
    timing.PeakHeap = std::max(timing.PeakHeap, HeapPeak.load() - before);
  }
  std::sort(times.begin(), times.end());
  timing.Median = times[times.size() / 2];
  timing.Fastest = times.front();
  return timing;
}

// A tint as the window's reclaimable one asks it: a hash lookup for every folder and every
// file drawn, every tenth folder washed with all below it, striped.
TRenderTint TenthTinted(const TNode& top, std::unordered_set<uint64_t>& washed) {
  std::vector<const TNode*> stack{&top};
  for (size_t n = 0; !stack.empty(); ++n) {
    const TNode* node = stack.back();
    stack.pop_back();
    if (n % 10 == 9) washed.insert(TStoreSource::IdOf(*node));
    for (uint32_t i = 0; i < node->ChildCount; ++i) stack.push_back(node->Children[i]);
  }
  TRenderTint tint;
  tint.Colour = 0x308CC6;
  tint.Alpha = 120;
  tint.Stripe = 0xFFFFFF;
  tint.StripeAlpha = 200;
  tint.Folder = [&washed](uint64_t id) { return washed.count(id) > 0; };
  // As in the window, the file's folder is looked up, and a washed one names no files.
  tint.File = [&washed](uint64_t folder, const TTreemapItem& file) {
    return washed.count(folder) > 0 && file.Folder;
  };
  return tint;
}

// A folder of count files with sizes spread from a byte to a gigabyte, sparse on disk.
std::string MakeWideFolder(const std::string& base, int count) {
  // mkdtemp writes the unique name over the X's in place, so pattern is the folder's real path
  // from here on. A failure returns an empty string, which main tests for.
  std::string pattern = base + "/varnelok-treemap-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return {};
  // The fixed seed gives the same sequence of extensions and sizes each time, so that figures from
  // different runs can be compared.
  std::mt19937 random(1);
  const char* const extensions[] = {".c", ".jpg", ".mkv", ".tar.gz", ".pdf", ".so", ".iso", ".deb", ".mp3", ""};
  for (int i = 0; i < count; ++i) {
    const std::string name = pattern + "/file" + std::to_string(i) + extensions[random() % 10];
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) continue;
    // Spreads the sizes evenly over the powers of ten: an exponent of 0 gives 1 byte, 4.5 gives
    // 31,622 bytes, and one just under 9 nearly a gigabyte.
    const double exponent = std::uniform_real_distribution<double>(0, 9)(random);
    // Sets the length without writing data. A failure is accepted and leaves an empty file; the
    // empty branch only uses the result.
    if (ftruncate(fd, static_cast<off_t>(std::pow(10, exponent))) != 0) {}
    close(fd);
  }
  return pattern;
}

// The mean time of hit-testing random points of the map, as a click or a tooltip does.
double TimeHitTests(const TNode& top, int32_t measure, int width, int height) {
  const TStoreSource source(measure);
  const TTreemapItem root = TStoreSource::RootItem(top);
  const TRect whole{0, 0, double(width), double(height)};
  std::mt19937 random(3);
  constexpr int Points = 300;
  size_t depth = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < Points; ++i) {
    const auto hit = HitTest(source, root, whole, static_cast<int>(random() % width), static_cast<int>(random() % height));
    // A point that hits nothing adds 0, so misses pull the printed average depth down.
    depth += hit ? hit->Depth : 0;
  }
  const double seconds = Seconds(std::chrono::steady_clock::now() - start) / Points;
  std::printf("%-44s mean %.2f ms (tiles at depth %.1f on average)\n", "hit-testing a point", seconds * 1e3,
              static_cast<double>(depth) / Points);
  return seconds;
}

// The median time of the legend's totals, which the window adds to every picture.
void TimeTotals(const TNode& top, int32_t measure, int runs) {
  std::vector<double> times;
  int64_t files = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const TCategoryTotals totals = CategoryTotals(top, measure);
    times.push_back(Seconds(std::chrono::steady_clock::now() - start));
    // Starts again in each run so that the printed count is that of one pass, not the sum over all
    // runs.
    files = 0;
    for (int64_t n : totals.Count) files += n;
  }
  std::sort(times.begin(), times.end());
  std::printf("%-44s median %.3f s (%lld files)\n", "the legend's totals", times[times.size() / 2],
              static_cast<long long>(files));
}

void Report(const char* what, const TTiming& t, int width, int height) {
  // Four bytes a pixel: 1600×1000 makes 6.4 MB. A render that takes 0.64 MB beside it is reported
  // as map/picture 1.10.
  const double image = 4.0 * width * height;
  std::printf("%-44s median %.3f s, fastest %.3f s; heap beside the %.1f MB picture %.2f MB (map/picture %.2f)\n",
              what, t.Median, t.Fastest, image / 1e6, static_cast<double>(t.PeakHeap) / 1e6,
              (image + static_cast<double>(t.PeakHeap)) / image);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 9;
  int threads = AvailableCpus();
  const char* env = std::getenv("VARNELOK_BENCH_TREE");
  std::string treePath = env != nullptr && *env != '\0' ? env : "/var/tmp/varnelok-bench-tree";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--threads" && i + 1 < argc) {
      threads = std::max(1, std::atoi(argv[++i]));
    } else {
      treePath = arg;
    }
  }
  const int width = 1600, height = 1000;

  TFolderTree tree;
  Scan(tree, treePath);
  if (tree.Empty() || tree.First()->Entries == 0) {
    std::fprintf(stderr, "no tree at %s (bench/run.sh builds it)\n", treePath.c_str());
    return 1;
  }
  std::printf("%s: %lld entries, %d render threads\n", treePath.c_str(),
              static_cast<long long>(tree.First()->Entries), threads);
  char what[96];
  std::snprintf(what, sizeof what, "whole tree at %dx%d", width, height);
  Report(what, TimeRender(*tree.First(), tree.Measure(), width, height, threads, runs), width, height);
  std::unordered_set<uint64_t> washed;
  const TRenderTint tint = TenthTinted(*tree.First(), washed);
  std::snprintf(what, sizeof what, "whole tree, a tenth of its folders tinted");
  Report(what, TimeRender(*tree.First(), tree.Measure(), width, height, threads, runs, &tint), width, height);
  TimeHitTests(*tree.First(), tree.Measure(), width, height);
  TimeTotals(*tree.First(), tree.Measure(), runs);

  const char* tmp = std::getenv("TMPDIR");
  const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp != nullptr ? tmp : "/tmp");
  const std::string wide = MakeWideFolder(base, 100000);
  if (wide.empty()) return 1;
  TFolderTree wideTree;
  Scan(wideTree, wide);
  std::system(("rm -rf '" + wide + "'").c_str());
  std::snprintf(what, sizeof what, "zoom into a folder of %lld files", static_cast<long long>(wideTree.First()->Entries));
  Report(what, TimeRender(*wideTree.First(), wideTree.Measure(), width, height, threads, runs), width, height);
  TimeHitTests(*wideTree.First(), wideTree.Measure(), width, height);
  TimeTotals(*wideTree.First(), wideTree.Measure(), runs);
  return 0;
}
