// Times the tree's detail columns on a real tree: the pass that works out every folder's
// files, folders, other measure and owner (the list made on the window's thread, and the
// work done off it), then, in the window on the offscreen platform with View > Details on,
// the time from the end of the scan until the columns show, with the longest stretch in
// which the window handled no events meanwhile, and a click on a column's header.
//     varnelok_columnsbench [--runs N] TREE
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/StallMeter.h"
#include "core/FolderColumns.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "platform/LinuxFileSystem.h"
#include "platform/System.h"
#include "ui/tree/TFolderModel.h"
#include "ui/tree/TFolderView.h"
#include "ui/main/TMainForm.h"

using namespace varnelok;

namespace {

double Seconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}


void TimePass(const std::string& path, int runs) {
  TFolderTree tree;
  TLinuxFileSystem fs;
  TTextOutput out;
  TProgramState state;
  TScanEnv env{tree, fs, out, state};
  TScanOptions options;
  options.Threads = DefaultThreads(AvailableCpus());
  ScanDirectory(env, path, options);
  std::vector<double> lists, passes;
  size_t folders = 0;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    const TFolderList list = ListFolders(*tree.First());
    lists.push_back(Seconds(timer));
    timer.restart();
    const TFolderFactsTable facts = ComputeFolderFacts(list, tree.Measure());
    passes.push_back(Seconds(timer));
    folders = facts.Size();
  }
  std::printf("columns of %s: %zu folders, %lld entries; list on the window's thread %.4f s, pass off it %.4f s "
              "(medians of %d)\n",
              path.c_str(), folders, static_cast<long long>(tree.First()->Entries), Median(lists), Median(passes), runs);
}

void TimeWindow(const std::string& path) {
  TMainFormServices services;
  services.Settings = std::make_unique<TSettingsStore>("/nonexistent/varnelok-columnsbench.ini");
  TMainForm form(path, std::move(services));
  form.resize(900, 700);
  form.show();
  form.Action("ViewDetails")->trigger();
  // From the end of the scan (the tree shows) until the columns do.
  while (form.Directory().empty() || form.IsScanning() || form.Model()->Scanning()) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  TStallMeter stalls;
  QElapsedTimer timer;
  timer.start();
  while (!form.Model()->HasFacts()) QApplication::processEvents(QEventLoop::AllEvents, 5);
  const double shown = Seconds(timer);
  QTreeView& view = *form.Tree();
  QApplication::processEvents();
  view.repaint();
  std::printf("window on %s: columns shown %.3f s after the scan, longest stall meanwhile %.3f s\n", path.c_str(), shown,
              stalls.Seconds());
  // Every folder of the root and of its children open, then the header clicked.
  const QModelIndex root = form.Model()->index(0, 0);
  for (int row = 0; row < form.Model()->rowCount(root); ++row) view.expand(form.Model()->index(row, 0, root));
  QApplication::processEvents();
  for (int column : {TFolderModel::ColumnFiles, TFolderModel::ColumnOwner, TFolderModel::ColumnLabel}) {
    timer.restart();
    emit view.header()->sectionClicked(column);
    QApplication::processEvents();
    view.repaint();
    std::printf("click on the header of column %d: %.3f s with the view's layout and a paint\n", column, Seconds(timer));
  }
  const auto fit = [&] {
    int rows = 0;
    for (QModelIndex at = view.model()->index(0, 0); at.isValid(); at = view.indexBelow(at)) ++rows;
    timer.restart();
    if (auto* folders = qobject_cast<TFolderView*>(&view)) folders->FitColumns();
    std::printf("fitting the columns to %d shown rows: %.3f s\n", rows, Seconds(timer));
  };
  fit();
  // Everything open ("*" on the root), then the same again.
  view.setCurrentIndex(root);
  QKeyEvent star(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, "*");
  QApplication::sendEvent(&view, &star);
  while (form.ExpandingAll()) QApplication::processEvents(QEventLoop::AllEvents, 5);
  QApplication::processEvents();
  fit();
  for (int column : {TFolderModel::ColumnFiles, TFolderModel::ColumnFiles, TFolderModel::ColumnLabel}) {
    TStallMeter clickStalls;
    timer.restart();
    emit view.header()->sectionClicked(column);
    QApplication::processEvents();
    view.repaint();
    QApplication::processEvents();
    std::printf("with all open, click on the header of column %d: %.3f s with the view's layout, the fit and a paint\n",
                column, Seconds(timer));
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int runs = 9;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else path = argv[i];
  }
  if (path.empty()) {
    std::fprintf(stderr, "usage: varnelok_columnsbench [--runs N] TREE\n");
    return 2;
  }
  TimePass(path, runs);
  TimeWindow(path);
  return 0;
}
