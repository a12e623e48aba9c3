// The disk a history takes: scans TREE once and records it as if once a day for DAYS days
// (365 by default), thinning after each record as --record does, into a temporary history
// folder that it removes at the end. Prints the scans kept, the disk they take, the size of
// one saved scan and the time a record took.
//   varnelok_historybench [--days N] [TREE]
// TREE defaults to $VARNELOK_BENCH_TREE or /var/tmp/varnelok-bench-tree.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/snapshot/SnapshotReader.h"
#include "platform/HistoryStore.h"
#include "platform/LinuxFileSystem.h"
#include "platform/System.h"

using namespace varnelok;

int main(int argc, char** argv) {
  int days = 365;
  const char* env = std::getenv("VARNELOK_BENCH_TREE");
  std::string tree = env != nullptr ? env : "/var/tmp/varnelok-bench-tree";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--days" && i + 1 < argc) days = std::atoi(argv[++i]);
    else tree = arg;
  }
  char pattern[] = "/var/tmp/varnelok-historybench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return std::perror("mkdtemp"), 1;
  const std::string root = pattern;

  TFolderTree scanned;
  TTextOutput text;
  TProgramState state;
  TLinuxFileSystem fs;
  TScanEnv scanEnv{scanned, fs, text, state};
  ScanDirectory(scanEnv, tree, {});
  THistoryStore store(root, HistoryDirectory(tree));
  const TKeepPolicy keep = DefaultKeepPolicy();
  THistoryRecord record;
  record.Tree = &scanned;
  record.Info.ProgName = "varnelok";
  record.Info.HasTimestamp = true;
  record.Info.ObjectCount = CountObjects(scanned);
  record.Keep = &keep;
  record.Threads = std::min(AvailableCpus(), 8);
  const int64_t start = std::time(nullptr) - int64_t(days) * 86400;
  double slowest = 0, total = 0;
  for (int day = 0; day < days; ++day) {
    record.Info.Timestamp = start + int64_t(day) * 86400;
    std::string error;
    std::vector<std::string> warnings;
    const auto t0 = std::chrono::steady_clock::now();
    if (!store.Record(record, error, warnings)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    slowest = std::max(slowest, took);
    total += took;
  }
  const THistoryRead read = store.Read();
  int64_t bytes = 0, blocks = 0;
  for (const THistoryEntry& e : read.Index.Entries) {
    struct stat st;
    if (stat(store.ScanPath(e).c_str(), &st) == 0) bytes += st.st_size, blocks += st.st_blocks * 512;
  }
  const size_t kept = read.Index.Entries.size();
  std::printf("%d daily records of %s (%lld objects): %zu scans kept, %.1f MiB (%.1f MiB on disk), %.2f MiB a scan\n",
              days, tree.c_str(), static_cast<long long>(record.Info.ObjectCount), kept, double(bytes) / (1 << 20),
              double(blocks) / (1 << 20), kept > 0 ? double(bytes) / double(kept) / (1 << 20) : 0.0);
  std::printf("writing a record (saved scan, index, thinning): %.3f s on average, %.3f s at most\n", total / days, slowest);
  std::system(("rm -rf '" + root + "'").c_str());
  return 0;
}
