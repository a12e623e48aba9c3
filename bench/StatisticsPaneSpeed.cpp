// Times the statistics pane in the window on a tree given by its path: how long after a
// folder is selected its statistics show, and the longest stretch in which the window's
// event loop handled nothing, when the pane is turned on, and while the selection moves
// from folder to folder, first waiting for each folder's numbers, then moving on every
// 10 ms without waiting.
// Runs on the offscreen platform.
//   varnelok_statsbench TREE
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>

#include "bench/StallMeter.h"
#include "ui/tree/TFolderModel.h"
#include "ui/main/TMainForm.h"
#include "ui/panes/TStatisticsPane.h"
#include "ui/panes/TWindowPanes.h"

using namespace varnelok;

namespace {


// Runs the event loop for ms milliseconds, or until done().
template <typename F>
void Run(int ms, F done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TREE\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TMainFormServices services;
  services.Settings = std::make_unique<TSettingsStore>("/nonexistent/varnelok-statsbench.ini");
  TMainForm form(argv[1], std::move(services));
  form.resize(900, 700);
  form.show();
  QElapsedTimer scan;
  scan.start();
  Run(600000, [&] { return !form.Directory().empty() && !form.IsScanning(); });
  std::printf("scanned %s in %.1f s\n", argv[1], static_cast<double>(scan.nsecsElapsed()) / 1e9);
  TStallMeter opening;
  QTimer::singleShot(0, [&] { form.Action("ViewStatistics")->trigger(); });
  Run(1, [] { return false; });
  TStatisticsPane& pane = *form.Panes().Statistics();
  QTreeView& tree = *form.Tree();
  TFolderModel& model = *form.Model();
  const QModelIndex root = model.index(0, 0);
  auto shown = [&] { return !pane.Counting() && pane.Folder() != nullptr; };
  // The pane's first showing, with the root's statistics, is not a switch of folders.
  QElapsedTimer first;
  first.start();
  Run(60000, shown);
  const double firstSeconds = static_cast<double>(first.nsecsElapsed()) / 1e9;
  Run(200, [] { return false; });
  opening.Tick.stop();
  std::printf("View > Statistics on the root: shown in %.3f s; longest stall %.4f s (the pane's first layout and paint)\n",
              firstSeconds, opening.Seconds());
  // Each folder below the root, and the root again.
  std::vector<QModelIndex> folders;
  for (int row = 0; row < model.rowCount(root); ++row) folders.push_back(model.index(row, 0, root));
  folders.push_back(root);

  TStallMeter stalls;
  double slowest = 0, rootTime = 0, worst = 0;
  const char* worstName = "";
  for (const QModelIndex& folder : folders) {
    stalls.Reset();
    QElapsedTimer timer;
    // Selected from inside the event loop, as a click would be.
    QTimer::singleShot(0, [&] {
      timer.start();
      tree.setCurrentIndex(folder);
    });
    Run(1, [] { return false; });
    Run(60000, shown);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    slowest = std::max(slowest, seconds);
    if (folder == root) rootTime = std::max(rootTime, seconds);
    if (stalls.Seconds() > worst) {
      worst = stalls.Seconds();
      worstName = folder == root ? "the root" : "a folder below it";
    }
  }
  std::printf("%zu folders, each shown before the next: the root's statistics in %.3f s, the slowest in %.3f s; "
              "longest stall %.4f s (on %s)\n",
              folders.size(), rootTime, slowest, worst, worstName);

  // Moving on every 10 ms: most counts are dropped before they end.
  stalls.Reset();
  QElapsedTimer moving;
  moving.start();
  for (int i = 0; i < 100; ++i) {
    QTimer::singleShot(0, [&, i] { tree.setCurrentIndex(folders[static_cast<size_t>(i) % folders.size()]); });
    Run(10, [] { return false; });
  }
  Run(60000, shown);
  std::printf("100 folders selected 10 ms apart: the last one's statistics %.3f s after the first selection; "
              "longest stall %.4f s\n",
              static_cast<double>(moving.nsecsElapsed()) / 1e9, stalls.Seconds());
  return 0;
}
