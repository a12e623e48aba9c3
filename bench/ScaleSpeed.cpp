// The walk and the store on a generated tree of N entries, through the file-system
// interface, with nothing on disk: the time and the peak memory per entry.
//   varnelok_scalebench ENTRIES [THREADS]
// prints "entries N seconds S ns/entry T peak-rss-bytes R bytes/entry B". Run it once per
// size, in a process of its own (bench/scale.py does), so that each peak is its own.
//   varnelok_scalebench --ncdu FILE.gz ENTRIES
// writes the same tree as a gzip'd ncdu export instead, folder after folder, holding no
// more than the path being written.
//
// The tree is the one of bench/GeneratedTree.h.
#include <malloc.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/Threads.h"
#include "platform/System.h"
#include "bench/GeneratedTree.h"

namespace varnelok {
namespace {

// Writes folder and everything below it as ncdu's JSON: an array of its own object, its
// files and its subfolders' arrays.
void WriteNcdu(gzFile out, const TGenFolder& folder, const std::string& name, uint64_t ino) {
  gzprintf(out, "[{\"name\":\"%s\",\"asize\":4096,\"dsize\":4096,\"ino\":%llu}", name.c_str(),
           static_cast<unsigned long long>(ino));
  const TShape shape = ShapeOf(folder);
  for (uint64_t i = 0; i < shape.Files; ++i) {
    const TEntryStat stat = FileStatOf(folder, i);
    gzprintf(out, ",\n{\"name\":\"%s\",\"asize\":%lld,\"dsize\":%lld,\"mtime\":%lld}", NameOf('f', i, folder.Key).c_str(),
             static_cast<long long>(stat.Size), static_cast<long long>(stat.Allocated), static_cast<long long>(stat.Mtime));
  }
  for (uint64_t i = 0; i < shape.Subfolders.size(); ++i) {
    gzputs(out, ",\n");
    WriteNcdu(out, shape.Subfolders[i], NameOf('d', i, folder.Key), shape.Subfolders[i].Key);
  }
  gzputc(out, ']');
}

int ExportNcdu(const char* path, uint64_t entries) {
  gzFile out = gzopen(path, "wb1");
  if (out == nullptr) {
    std::perror(path);
    return 1;
  }
  gzbuffer(out, 1 << 20);
  gzputs(out, "[1,2,{\"progname\":\"varnelok_scalebench\",\"progver\":\"1\",\"timestamp\":1700000000},\n");
  WriteNcdu(out, {1, entries}, "/generated", 1);
  gzputs(out, "]\n");
  return gzclose(out) == Z_OK ? 0 : 1;
}

}  // namespace
}  // namespace varnelok

int main(int argc, char** argv) {
  using namespace varnelok;
  if (argc == 4 && std::string(argv[1]) == "--ncdu") return ExportNcdu(argv[2], std::strtoull(argv[3], nullptr, 10));
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s ENTRIES [THREADS]\n", argv[0]);
    return 2;
  }
  // As the program's main does: one malloc arena for all threads.
  mallopt(M_ARENA_MAX, 1);
  const uint64_t entries = std::strtoull(argv[1], nullptr, 10);
  TGeneratedFileSystem fs(entries);
  TFolderTree tree;
  TTextOutput out;
  TProgramState state;
  TScanEnv env{tree, fs, out, state};
  TScanOptions options;
  options.Threads = argc > 2 ? std::atoi(argv[2]) : 0;
  // As the program runs it: the walk tells workers waiting for a CPU on a busy machine
  // from workers waiting on the file system, and grows only for the latter.
  options.Cpus = AvailableCpus();
  options.ThreadTimes = ThreadRunTimes;
  const auto start = std::chrono::steady_clock::now();
  const TScanResult result = ScanDirectory(env, "/generated", options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  const double rss = static_cast<double>(usage.ru_maxrss) * 1024.0;
  const double objects = static_cast<double>(result.ObjectCount);
  std::printf("entries %lld seconds %.3f ns/entry %.1f peak-rss-bytes %.0f bytes/entry %.1f folders %zu\n",
              static_cast<long long>(result.ObjectCount), seconds, seconds * 1e9 / objects, rss, rss / objects,
              tree.NodeCount());
  return 0;
}
