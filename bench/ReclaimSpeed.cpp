// Times matching the reclaimable rules against a scanned tree beside the scan itself: N
// rounds of a scan of TREE followed by the match on its tree (this machine's home, user and
// kernel), and prints the median and fastest of each and the match's share of the scan.
//   varnelok_reclaimbench [--runs N] [--rules FILE] [--threads N] TREE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "app/ReclaimMode.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "platform/LinuxFileSystem.h"
#include "platform/System.h"

using namespace varnelok;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Takes its own copy, so sorting leaves the caller's run order alone. The list must not be empty.
// With an even count it returns the upper of the two middle values: 1, 2, 3, 4 gives index 2, so
// 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 9;
  size_t threads = static_cast<size_t>(AvailableCpus());
  std::string rulesFile = ShippedRulesPath(), tree;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      // atoi yields 0 for text that isn't a number; raising that to 1 guarantees one run, which
      // Median and min_element below need.
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      threads = static_cast<size_t>(std::max(1, std::atoi(argv[++i])));
    } else if (std::strcmp(argv[i], "--rules") == 0 && i + 1 < argc) {
      rulesFile = argv[++i];
    } else {
      // Any other argument lands here, including an option given last without its value, and a
      // later one replaces an earlier one.
      tree = argv[i];
    }
  }
  if (tree.empty()) {
    std::fprintf(stderr, "usage: %s [--runs N] [--rules FILE] [--threads N] TREE\n", argv[0]);
    return 2;
  }
  std::vector<TReclaimRule> rules;
  std::ostringstream problems;
  if (!LoadReclaimRules(UserRulesPath(), rulesFile, rules, problems)) {
    std::fprintf(stderr, "%s", problems.str().c_str());
    return 2;
  }
  TArena::LeaveBlocksToExit();
  std::vector<double> scans, matches;
  size_t found = 0;
  int64_t bytes = 0;
  for (int run = 0; run < runs; ++run) {
    // A fresh tree for each run, destroyed at the end of the iteration, after both times have been
    // taken.
    TFolderTree folders;
    TLinuxFileSystem fs;
    TTextOutput text;
    TProgramState state;
    TScanEnv env{folders, fs, text, state};
    auto start = std::chrono::steady_clock::now();
    // Runs with the default scan options: the thread count from the command line goes only to the
    // match.
    ScanDirectory(env, tree);
    scans.push_back(Seconds(start));
    start = std::chrono::steady_clock::now();
    const std::vector<TReclaimMatch> result = MatchReclaimable(*folders.First(), tree, rules, ThisMachine(), &fs,
                                                               static_cast<int64_t>(std::time(nullptr)), ShowBytes,
                                                               threads);
    matches.push_back(Seconds(start));
    found = result.size();
    // Starts again each run, so the printed count and bytes are those of the last run, not a sum
    // over all.
    bytes = 0;
    for (const TReclaimMatch& match : result) bytes = AddSizes(bytes, match.Size);
  }
  const double scan = Median(scans), match = Median(matches);
  std::printf("threads: %zu, rules: %zu, matches: %zu (%lld bytes)\n", threads, rules.size(), found,
              static_cast<long long>(bytes));
  std::printf("scan:  median %.3f s, fastest %.3f s (%d runs)\n", scan, *std::min_element(scans.begin(), scans.end()),
              runs);
  std::printf("match: median %.4f s, fastest %.4f s\n", match, *std::min_element(matches.begin(), matches.end()));
  // A ratio of two separately taken medians, which may come from different runs: 0.05 s over 2 s
  // prints 2.50%.
  std::printf("match / scan: %.2f%% (goal: at most 5%%)\n", 100.0 * match / scan);
  return 0;
}
