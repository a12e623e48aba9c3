// Figures of the file store: the bytes it keeps per entry of a real tree, how fast the files
// pane fills for a folder of 100,000 files, "largest below" on the whole tree, refreshing a
// folder of 100,000 files inside the tree, and what counting hard links once costs.
//     varnelok_storebench TREE
// Runs on the offscreen platform; the pane's figures include the view's layout and a paint.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ctime>
#include <string>
#include <vector>
#include <algorithm>

#include "core/LargestFiles.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/TreeEdit.h"
#include "core/discover/Discover.h"
#include "core/discover/Statistics.h"
#include "platform/IcuCollator.h"
#include "platform/LinuxFileSystem.h"
#include "platform/System.h"
#include "ui/panes/TFilesModel.h"

using namespace varnelok;

namespace {

double Seconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

// Fills the caller's tree and returns the seconds ScanDirectory took. The file system, output and
// options are set up before the timer starts, so they are not in the figure. Callers that want
// only the time still pass a tree, which they then throw away.
double Scan(const std::string& path, TFolderTree& tree, bool linksOnce = false) {
  TLinuxFileSystem fs;
  TTextOutput out;
  TProgramState state;
  TScanEnv env{tree, fs, out, state};
  TScanOptions options;
  options.Threads = DefaultThreads(AvailableCpus());
  options.Filter.HardLinksOnce = linksOnce;
  QElapsedTimer timer;
  timer.start();
  ScanDirectory(env, path, options);
  return Seconds(timer);
}

// Takes its list by value, so the sort leaves the caller's order alone. The list must not be
// empty. Of nine times it returns the one at index 4, the middle; of an even number it would
// return the upper of the two in the middle.
double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Medians of alternating scans of path with hard links counted at each name and once.
void TimeLinksOnce(const std::string& path, const char* what) {
  std::vector<double> each, once;
  // One scan of each kind per round, so that a drift in cache or machine load falls on both series
  // alike. The two trees are new in every round and are freed outside the timed part.
  for (int i = 0; i < 9; ++i) {
    TFolderTree a, b;
    each.push_back(Scan(path, a, false));
    once.push_back(Scan(path, b, true));
  }
  // The percentage is the change from counting every name: medians of 1.1 s once and 1.0 s each
  // print as +10.0%.
  std::printf("hard links once on %s: %.3f s against %.3f s (%+.1f%%)\n", what, Median(once), Median(each),
              (Median(once) / Median(each) - 1) * 100);
}

// Refreshing the folder wide inside the tree at top, against scanning wide alone.
void TimeRefresh(const std::string& top) {
  TFolderTree tree;
  Scan(top, tree);
  TNode* wide = nullptr;
  // Looks among the direct subfolders of top only; without a "wide" there, nothing is measured or
  // printed.
  for (uint32_t i = 0; i < tree.First()->ChildCount; ++i) {
    if (tree.First()->Children[i]->NameView() == "wide") wide = tree.First()->Children[i];
  }
  if (wide == nullptr) return;
  TLinuxFileSystem fs;
  TTextOutput out;
  TProgramState state;
  TScanEnv env{tree, fs, out, state};
  TScanOptions options;
  options.Threads = DefaultThreads(AvailableCpus());
  std::vector<double> refresh, alone;
  for (int i = 0; i < 9; ++i) {
    // The time covers both halves of a refresh, reading the folder again and putting the result
    // into the tree, and is read before the lone scan begins. Every round works on the same tree
    // and the same node, so wide has to stay valid after PutInPlace.
    QElapsedTimer timer;
    timer.start();
    const TFreshFolder fresh = ScanFolderAgain(env, *wide, options);
    PutInPlace(env, *wide, fresh, options.Filter);
    refresh.push_back(Seconds(timer));
    TFolderTree single;
    alone.push_back(Scan(top + "/wide", single));
  }
  std::printf("refresh of a folder of %u files in a tree of %lld entries: %.3f s; scanning it alone: %.3f s\n",
              wide->FileCount, static_cast<long long>(tree.First()->Entries), Median(refresh), Median(alone));
}

// A folder of count files in folder, of sizes that vary.
void MakeFiles(const std::string& folder, int count) {
  mkdir(folder.c_str(), 0755);
  for (int i = 0; i < count; ++i) {
    // Creates the names in a scattered order, not by rising number: with 100,000 files, i = 1
    // makes file-7919 and i = 13 makes file-2947. Since 7919 is prime, each number below count
    // comes up exactly once as long as count is not a multiple of it; the hard links made in main
    // rely on finding all of these names.
    const int fd = open((folder + "/file-" + std::to_string(i * 7919 % count)).c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0 && ftruncate(fd, (i * 104729) % 1000000) != 0) {}
    if (fd >= 0) close(fd);
  }
}

// Shows folder in a files list, as the pane does: fill, sort, lay out, paint.
double TimeFilesPane(const TNode& folder, int32_t measure, bool largest, const TCollator& collator, int* rows) {
  // A new model and view for each call, so no run profits from rows or layout left by the one
  // before. The view is shown empty and its events are handled before the timer starts, which
  // keeps the cost of opening a window out of the figure.
  TFilesModel model(collator);
  QTreeView view;
  view.resize(600, 800);
  view.setUniformRowHeights(true);
  view.setRootIsDecorated(false);
  view.setModel(&model);
  view.show();
  QApplication::processEvents();
  QElapsedTimer timer;
  timer.start();
  model.ShowFolder(&folder, ShowBytes, measure, largest);
  // repaint() paints at once instead of queueing an update, and the event loop then handles what
  // was posted meanwhile, so both count in the time.
  view.repaint();
  QApplication::processEvents();
  *rows = model.rowCount();
  return Seconds(timer);
}

}  // namespace

int main(int argc, char** argv) {
  // Has to be set before QApplication is constructed, which is when Qt picks its platform.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TIcuCollator collator;
  if (argc < 2) {
    std::fprintf(stderr, "usage: varnelok_storebench TREE\n");
    return 2;
  }

  TFolderTree tree;
  QElapsedTimer timer;
  timer.start();
  Scan(argv[1], tree);
  // Read now because the same timer is started again for the later figures.
  const double scan = Seconds(timer);
  const TNode& root = *tree.First();
  // Entries counts what lies below the root, so one is added for the root itself.
  const double entries = static_cast<double>(root.Entries + 1);
  std::printf("scan of %s: %.3f s, %.0f entries (%zu folders)\n", argv[1], scan, entries, tree.NodeCount());
  std::printf("store: %.1f MiB in use, %.1f bytes per entry, names included\n",
              static_cast<double>(tree.BytesInUse()) / (1 << 20), static_cast<double>(tree.BytesInUse()) / entries);
  int rows = 0;
  // Starts above any real time, so the first run always replaces it. The least of five runs is the
  // one least disturbed by other work.
  double best = 1e9;
  for (int i = 0; i < 5; ++i) best = std::min(best, TimeFilesPane(root, tree.Measure(), true, collator, &rows));
  std::printf("largest below on the root: %.3f s for %d rows (best of 5)\n", best, rows);
  best = 1e9;
  for (int i = 0; i < 5; ++i) {
    timer.start();
    const TStatistics stats = ComputeStatistics(root, ShowBytes, static_cast<int64_t>(std::time(nullptr)));
    best = std::min(best, Seconds(timer));
    rows = static_cast<int>(stats.All.Files);
  }
  std::printf("statistics (types, sizes, ages, owners, groups) of the root: %.3f s for %d files (best of 5)\n", best, rows);
  TLinuxFileSystem linux;
  // Each entry returns only its number of rows, which gives the differing Discover functions one
  // signature; building and freeing the list both fall inside the time.
  const struct {
    const char* Name;
    std::function<size_t()> Run;
  } lists[] = {
      {"largest files", [&] { return LargestBelow(root, DiscoverRows, ShowBytes).size(); }},
      {"newest files", [&] { return NewestBelow(root, DiscoverRows, ShowBytes).size(); }},
      {"oldest files", [&] { return OldestBelow(root, DiscoverRows, ShowBytes).size(); }},
      {"files with several names", [&] { return HardLinkedBelow(root, DiscoverRows, ShowBytes).size(); }},
      {"broken symbolic links", [&] { return BrokenLinksBelow(linux, root, DiscoverRows, ShowBytes).size(); }},
      {"sparse files", [&] { return SparseBelow(root, DiscoverRows, ShowBytes).size(); }},
      {"folders with most entries", [&] { return FoldersWithMostEntries(root, DiscoverRows).size(); }},
  };
  for (const auto& list : lists) {
    best = 1e9;
    size_t found = 0;
    for (int i = 0; i < 5; ++i) {
      timer.start();
      found = list.Run();
      best = std::min(best, Seconds(timer));
    }
    std::printf("discover %s on the root: %.3f s for %zu rows (best of 5)\n", list.Name, best, found);
  }
  // Leaves before anything is created on disk, so there is nothing to clean up.
  if (argc > 2 && std::string(argv[2]) == "--quick") return 0;

  // A folder of 100,000 files, in memory where the machine allows it, beside the tree
  // (mounted in, where mounting is allowed).
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  // mkdtemp writes the final name over the X's in this string, so paths below it can be built only
  // after that call.
  std::string top = std::string(base) + "/varnelok-bench-XXXXXX";
  if (mkdtemp(top.data()) == nullptr) return 1;
  const std::string folder = top + "/wide";
  MakeFiles(folder, 100000);
  mkdir((top + "/tree").c_str(), 0755);
  // Mounting usually needs privileges. Where it fails, "tree" stays an empty folder and the
  // refresh is timed in a tree that holds little more than "wide".
  const bool mounted = mount(argv[1], (top + "/tree").c_str(), nullptr, MS_BIND | MS_RDONLY, nullptr) == 0;
  TFolderTree wide;
  Scan(folder, wide);
  best = 1e9;
  for (int i = 0; i < 5; ++i) best = std::min(best, TimeFilesPane(*wide.First(), wide.Measure(), false, collator, &rows));
  std::printf("files pane for a folder of %d files: %.3f s (best of 5)\n", rows, best);
  TimeRefresh(top);
  // Must come before the rm -rf at the end, which would otherwise descend through the mount into
  // TREE itself. MNT_DETACH takes the mount off the path at once, even if something still uses it.
  if (mounted) umount2((top + "/tree").c_str(), MNT_DETACH);
  TimeLinksOnce(argv[1], "the tree");
  // Many hard links: 100 folders of 2,000 names each for 20,000 files.
  const std::string links = top + "/links";
  // The files' first names go into "links-0", beside "links" and not in it, so the scan of "links"
  // meets only the names made below.
  MakeFiles(links + "-0", 20000);
  mkdir(links.c_str(), 0755);
  for (int d = 0; d < 100; ++d) {
    const std::string sub = links + "/" + std::to_string(d);
    mkdir(sub.c_str(), 0755);
    for (int i = 0; i < 2000; ++i) {
      // Ten folders in a row use up the 20,000 files, then the numbers start over: d = 13, i = 5
      // gives 26005 % 20000 = 6005, the same file as d = 3, i = 5. Each file so gets ten names,
      // all in different folders.
      const int file = (d * 2000 + i) % 20000;
      if (link((links + "-0/file-" + std::to_string(file)).c_str(), (sub + "/l" + std::to_string(i)).c_str()) != 0) {}
    }
  }
  TimeLinksOnce(links, "200,000 names of 20,000 files");
  if (std::system(("rm -rf '" + top + "'").c_str()) != 0) return 1;
  return 0;
}
