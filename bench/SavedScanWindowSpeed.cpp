// Times the window on a large saved scan (bench/scale_import.py writes one of a generated
// tree): opening it, expanding the folder with the number of entries below it closest to a
// million, the treemap of the root, "Largest below" on the root and Discover > Newest Files.
// Each time runs until the window has laid out and painted what changed, and beside it the
// longest stretch in which the window handled no events. Runs on the offscreen platform.
//   varnelok_savedscanuibench FILE [ENTRIES]
// ENTRIES (default 1000000) is the size of the folder to expand.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/StallMeter.h"
#include "core/TreeVisit.h"
#include "ui/tree/TFolderModel.h"
#include "ui/main/TMainForm.h"
#include "ui/tree/TTreeColumns.h"
#include "ui/panes/TFilesModel.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TTreemapPane.h"
#include "ui/panes/TTreemapView.h"
#include "ui/panes/TWindowPanes.h"

using namespace varnelok;

namespace {

template <typename F>
void RunUntil(QWidget& window, F done) {
  while (!done()) QApplication::processEvents(QEventLoop::AllEvents, 5);
  QApplication::processEvents();
  window.repaint();
  QApplication::processEvents();
}

double Seconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [ENTRIES]\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int64_t wanted = argc > 2 ? std::strtoll(argv[2], nullptr, 10) : 1000000;

  TMainFormServices services;
  services.Settings = std::make_unique<TSettingsStore>("/nonexistent/varnelok-savedscanuibench.ini");
  TMainForm form("", std::move(services));
  form.SetStartScan(argv[1]);
  form.resize(1400, 900);
  QElapsedTimer timer, since;
  timer.start();
  since.start();
  // The detail columns' figures are worked out after the open, while the actions below run.
  double columnsAt = -1;
  if (auto* columns = form.findChild<TTreeColumns*>()) {
    QObject::connect(columns, &TTreeColumns::FactsShown, [&] { columnsAt = Seconds(since); });
  }
  TStallMeter stalls;
  form.show();
  RunUntil(form, [&] { return form.ShowsSavedScan() && !form.IsScanning(); });
  const TNode& top = *form.FolderTree().First();
  std::printf("open %s: %lld entries, %zu folders, in %.3f s (longest stall %.3f s)\n", argv[1],
              static_cast<long long>(top.Entries), form.FolderTree().NodeCount(), Seconds(timer), stalls.Seconds());

  // The folder whose entries below come closest to the size asked for, and the folder that
  // holds the most entries itself; their ancestors are opened first, outside the time.
  TNode* folder = nullptr;
  TNode* widest = nullptr;
  VisitTree(*form.FolderTree().First(), [&](TNode& node) {
    if (folder == nullptr || std::llabs(node.Entries - wanted) < std::llabs(folder->Entries - wanted)) folder = &node;
    if (widest == nullptr || node.Listed() > widest->Listed()) widest = &node;
  });
  QTreeView& view = *form.Tree();
  TFolderModel& model = *form.Model();
  if (QAction* files = form.Action("ViewFiles"); files != nullptr && !files->isChecked()) files->trigger();
  for (TNode* target : {folder, widest}) {
    std::vector<TNode*> chain;
    for (TNode* up = target->Parent; up != nullptr; up = up->Parent) chain.insert(chain.begin(), up);
    for (TNode* up : chain) {
      view.expand(model.IndexOf(up));
      QApplication::processEvents();
    }
    timer.restart();
    stalls.Reset();
    const QModelIndex at = model.IndexOf(target);
    view.expand(at);
    view.setCurrentIndex(at);
    view.scrollTo(at);
    RunUntil(form, [] { return true; });
    std::printf("expand and select %s: %lld entries below, %u subfolders and %u files in it, %d rows in the files pane, in %.3f s (longest stall %.3f s)\n",
                NodePath(*target).c_str(), static_cast<long long>(target->Entries), target->ChildCount, target->FileCount,
                form.Panes().Files()->Model()->rowCount(), Seconds(timer), stalls.Seconds());
  }

  // The treemap of the root.
  view.setCurrentIndex(model.index(0, 0));
  QApplication::processEvents();
  TTreemapView& map = *form.Panes().Treemap()->Map();
  timer.restart();
  stalls.Reset();
  form.Action("ViewTreemap")->trigger();
  RunUntil(form, [&] { return !map.Pending() && !map.Picture().isNull(); });
  std::printf("treemap of the root at %dx%d: %.3f s (%d ms of it the pause that lets a resize rest; longest stall %.3f s)\n",
              map.width(), map.height(), Seconds(timer), 150, stalls.Seconds());
  RunUntil(form, [&] { return !map.Counting(); });
  std::printf("its legend's totals of every file type, filled in after the picture: %.3f s from the start (longest stall %.3f s)\n",
              Seconds(timer), stalls.Seconds());

  // "Largest below" on the root.
  auto* largest = form.findChild<QCheckBox*>("LargestBelow");
  if (largest == nullptr) {
    std::fprintf(stderr, "no \"Largest below\" box\n");
    return 1;
  }
  timer.restart();
  stalls.Reset();
  largest->setChecked(true);
  RunUntil(form, [&] { return !form.Panes().Files()->Counting(); });
  std::printf("largest below the root: %d rows in %.3f s (longest stall %.3f s)\n", form.Panes().Files()->Model()->rowCount(),
              Seconds(timer), stalls.Seconds());
  stalls.Reset();
  const bool waited = columnsAt < 0;
  if (waited) RunUntil(form, [&] { return columnsAt >= 0; });
  std::printf("the detail columns' figures shown %.3f s after the open began", columnsAt);
  if (waited) std::printf(" (longest stall until then %.3f s)", stalls.Seconds());
  std::printf("\n");

  // Discover > Newest Files on the root, which reads every file below it.
  view.setCurrentIndex(model.index(0, 0));
  QApplication::processEvents();
  timer.restart();
  stalls.Reset();
  form.Action("DiscoverNewest")->trigger();
  RunUntil(form, [&] { return !form.IsScanning(); });
  std::printf("Discover > Newest Files on the root: %d rows in %.3f s (longest stall %.3f s)\n",
              form.Panes().Files()->Model()->rowCount(), Seconds(timer), stalls.Seconds());
  return 0;
}
