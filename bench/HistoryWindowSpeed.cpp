// Times opening the history window: THistoryDialog over a directory with N recorded scans
// (100 by default), from reading the index to the first paint of its picture and list, on
// the offscreen platform. Records a small tree N times, at daily fake times, in a
// temporary history that it removes.
//   QT_QPA_PLATFORM=offscreen varnelok_historyuibench [--scans N]
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "platform/HistoryStore.h"
#include "platform/LinuxFileSystem.h"
#include "ui/actions/THistoryDialog.h"
#include "ui/actions/THistoryPlot.h"

using namespace varnelok;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int scans = 100;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--scans") scans = std::atoi(argv[++i]);
  }
  char pattern[] = "/var/tmp/varnelok-historyui-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return std::perror("mkdtemp"), 1;
  const std::string root = std::string(pattern) + "/history", tree = std::string(pattern) + "/tree";
  std::system(("mkdir -p '" + tree + "/sub'").c_str());
  std::ofstream(tree + "/sub/f") << std::string(1000, 'x');

  TFolderTree scanned;
  TTextOutput text;
  TProgramState state;
  TLinuxFileSystem fs;
  TScanEnv env{scanned, fs, text, state};
  ScanDirectory(env, tree, {});
  const THistoryStore store(root, HistoryDirectory(tree));
  THistoryRecord record;
  record.Tree = &scanned;
  record.Info.ProgName = "varnelok";
  record.Info.HasTimestamp = true;
  const int64_t now = std::time(nullptr);
  for (int i = 0; i < scans; ++i) {
    record.Info.Timestamp = now - int64_t(scans - i) * 86400;
    std::string error;
    std::vector<std::string> warnings;
    THistoryStore(root, HistoryDirectory(tree)).Record(record, error, warnings);
  }

  QElapsedTimer clock;
  clock.start();
  const THistoryRead read = store.Read();
  std::vector<std::string> paths;
  for (const THistoryEntry& e : read.Index.Entries) paths.push_back(store.ScanPath(e));
  auto* dialog = new THistoryDialog(read.Index, paths, {}, {}, nullptr);
  dialog->show();
  dialog->Plot()->repaint();
  dialog->List()->viewport()->repaint();
  QCoreApplication::processEvents();
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  std::printf("history window with %zu scans: index read, list filled, picture and list painted in %.4f s (target under 0.3 s)\n",
              read.Index.Entries.size(), seconds);
  delete dialog;
  std::system(("rm -rf '" + std::string(pattern) + "'").c_str());
  return 0;
}
