// Figures of the file store: the bytes it keeps per entry of a real tree, how fast the files
// pane fills for a folder of 100,000 files, and "largest below" on the whole tree.
//     varnelok_storebench TREE
// Runs on the offscreen platform; the pane's figures include the view's layout and a paint.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/LargestFiles.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "platform/IcuCollator.h"
#include "platform/LinuxFileSystem.h"
#include "platform/System.h"
#include "ui/panes/TFilesModel.h"

using namespace varnelok;

namespace {

double Seconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

void Scan(const std::string& path, TFolderTree& tree) {
  TLinuxFileSystem fs;
  TTextOutput out;
  TProgramState state;
  TScanEnv env{tree, fs, out, state};
  TScanOptions options;
  options.Threads = DefaultThreads(AvailableCpus());
  ScanDirectory(env, path, options);
}

// Shows folder in a files list, as the pane does: fill, sort, lay out, paint.
double TimeFilesPane(const TNode& folder, int32_t measure, bool largest, const TCollator& collator, int* rows) {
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
  view.repaint();
  QApplication::processEvents();
  *rows = model.rowCount();
  return Seconds(timer);
}

}  // namespace

int main(int argc, char** argv) {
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
  const double scan = Seconds(timer);
  const TNode& root = *tree.First();
  const double entries = static_cast<double>(root.Entries + 1);
  std::printf("scan of %s: %.3f s, %.0f entries (%zu folders)\n", argv[1], scan, entries, tree.NodeCount());
  std::printf("store: %.1f MiB reserved, %.1f bytes per entry, names included\n",
              static_cast<double>(tree.BytesReserved()) / (1 << 20), static_cast<double>(tree.BytesReserved()) / entries);
  int rows = 0;
  double best = 1e9;
  for (int i = 0; i < 5; ++i) best = std::min(best, TimeFilesPane(root, tree.Measure(), true, collator, &rows));
  std::printf("largest below on the root: %.3f s for %d rows (best of 5)\n", best, rows);

  // A folder of 100,000 files, in memory where the machine allows it.
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string folder = std::string(base) + "/varnelok-bench-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) return 1;
  for (int i = 0; i < 100000; ++i) {
    const int fd = open((folder + "/file-" + std::to_string(i * 7919 % 100000)).c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0 && ftruncate(fd, (i * 104729) % 1000000) != 0) {}
    if (fd >= 0) close(fd);
  }
  TFolderTree wide;
  Scan(folder, wide);
  best = 1e9;
  for (int i = 0; i < 5; ++i) best = std::min(best, TimeFilesPane(*wide.First(), wide.Measure(), false, collator, &rows));
  std::printf("files pane for a folder of %d files: %.3f s (best of 5)\n", rows, best);
  if (std::system(("rm -rf '" + folder + "'").c_str()) != 0) return 1;
  return 0;
}
