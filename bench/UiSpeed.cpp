// Times what the window does with large trees: expanding a folder of 100,000 subfolders
// (which sorts them), switching a tree of a million folders to percent labels, and
// expanding everything below a folder ("*"), on a tree of a million folders and, given
// its path, in the window on the benchmark tree, where it also times View > Expand to
// Level 5 and Collapse All. Runs on the offscreen platform; the figures include the view's
// layout and one paint.
//   varnelok_uibench [TREE]
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

#include "bench/StallMeter.h"
#include "core/Scan.h"
#include "core/TreeVisit.h"
#include "platform/IcuCollator.h"
#include "ui/tree/TExpandAll.h"
#include "ui/tree/TFolderModel.h"
#include "ui/main/TMainForm.h"

using namespace varnelok;

namespace {

std::string RandomName(std::mt19937& random) {
  static const char* const Syllables[] = {"ka", "Lo", "mé", "Ri", "sa", "to", "Ün", "ve", "xi", "Zo", "ba", "ñe"};
  std::string name;
  const int parts = 2 + static_cast<int>(random() % 5);
  for (int i = 0; i < parts; ++i) name += Syllables[random() % 12];
  return name + std::to_string(random() % 1000);
}

// Gives parent count children with random names and sizes.
void AddChildren(TFolderTree& tree, TNode* parent, size_t count, std::mt19937& random) {
  TArena& arena = tree.MainArena();
  TNode** kids = arena.NewChildArray(count);
  int64_t total = 0;
  for (size_t i = 0; i < count; ++i) {
    TNode* kid = arena.NewNode();
    const std::string name = RandomName(random);
    kid->Name = arena.CopyName(name);
    kid->NameLen = static_cast<uint32_t>(name.size());
    SetSizeData(*kid, static_cast<int64_t>(random() % 100000000), ShowBytes);
    total += kid->Size;
    kids[i] = kid;
  }
  TFolderTree::SetChildren(parent, kids, static_cast<uint32_t>(count));
  SetSizeData(*parent, total, ShowBytes);
}

double TimeExpand(TFolderTree& tree, int32_t sortType, const TCollator& collator) {
  TFolderModel model(tree);
  QTreeView view;
  view.resize(400, 600);
  view.setUniformRowHeights(true);
  view.setModel(&model);
  QObject::connect(&view, &QTreeView::expanded, [&](const QModelIndex& index) {
    model.SortChildren(*TFolderModel::NodeOf(index), sortType, collator);
  });
  view.show();
  QApplication::processEvents();
  QElapsedTimer timer;
  timer.start();
  view.expand(model.index(0, 0));
  view.repaint();
  QApplication::processEvents();
  return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}


// Runs the event loop until done() and then until the view has laid out and painted.
template <typename F>
void RunUntil(QTreeView& view, F done) {
  while (!done()) QApplication::processEvents(QEventLoop::AllEvents, 5);
  QApplication::processEvents();
  view.repaint();
  QApplication::processEvents();
}

// Folders shown below node once every folder with subfolders is open down to the limits.
int64_t ShownBelow(QTreeView& view, TFolderModel& model, TNode& node) {
  int64_t shown = 0;
  VisitTree(node, [&](TNode& n) {
    if (n.ChildCount == 0 || !view.isExpanded(model.IndexOf(&n))) return TVisit::Skip;
    shown += n.ChildCount;
    return TVisit::Descend;
  });
  return shown;
}

// The window, shown, once it has scanned path.
std::unique_ptr<TMainForm> ScannedWindow(const std::string& path) {
  TMainFormServices services;
  services.Settings = std::make_unique<TSettingsStore>("/nonexistent/varnelok-uibench.ini");
  auto form = std::make_unique<TMainForm>(path, std::move(services));
  form->resize(400, 600);
  form->show();
  while (form->Directory().empty() || form->IsScanning()) QApplication::processEvents(QEventLoop::AllEvents, 5);
  QApplication::processEvents();
  return form;
}

// "*" on the root in the window, on the tree at path.
void TimeExpandAllInWindow(const std::string& path) {
  const std::unique_ptr<TMainForm> window = ScannedWindow(path);
  TMainForm& form = *window;
  QTreeView& view = *form.Tree();
  const QModelIndex root = form.Model()->index(0, 0);
  view.setCurrentIndex(root);
  TStallMeter stalls;
  QElapsedTimer timer;
  timer.start();
  QKeyEvent star(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, "*");
  QApplication::sendEvent(&view, &star);
  RunUntil(view, [&] { return !form.ExpandingAll(); });
  const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  const int64_t folders = 1 + ShownBelow(view, *form.Model(), *TFolderModel::NodeOf(root));
  std::printf("expand all below the root of %s in the window: %lld folders shown in %.3f s, longest stall %.3f s\n",
              path.c_str(), static_cast<long long>(folders), seconds, stalls.Seconds());
}

// View > Expand to Level 5 and then Collapse All in the window, on the tree at path.
void TimeExpandToLevelInWindow(const std::string& path) {
  const std::unique_ptr<TMainForm> window = ScannedWindow(path);
  TMainForm& form = *window;
  QTreeView& view = *form.Tree();
  TNode& root = *TFolderModel::NodeOf(form.Model()->index(0, 0));
  TStallMeter stalls;
  QElapsedTimer timer;
  timer.start();
  form.Action("ExpandLevel5")->trigger();
  RunUntil(view, [&] { return !form.ExpandingAll(); });
  const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  const int64_t folders = 1 + ShownBelow(view, *form.Model(), root);
  timer.restart();
  form.Action("ViewCollapseAll")->trigger();
  view.repaint();
  QApplication::processEvents();
  const double collapse = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  std::printf("expand to level 5 on %s in the window: %lld folders shown in %.3f s, longest stall %.3f s; "
              "collapse all %.3f s\n",
              path.c_str(), static_cast<long long>(folders), seconds, stalls.Seconds(), collapse);
}

// Expanding all on a tree with far more folders than the limit shows.
void TimeExpandAllBeyondLimit(TFolderTree& tree, size_t folders, const TCollator& collator) {
  TFolderModel model(tree);
  QTreeView view;
  view.resize(400, 600);
  view.setUniformRowHeights(true);
  view.setModel(&model);
  view.show();
  QApplication::processEvents();
  TExpandAll job(view, model);
  TStallMeter stalls;
  QElapsedTimer timer;
  timer.start();
  job.Start(*tree.First(), SortByName, collator);
  RunUntil(view, [&] { return !job.Running(); });
  const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  std::printf("expand all below the root of %zu folders: %lld shown (the limit is %lld) in %.3f s, longest stall %.3f s\n",
              folders, static_cast<long long>(ShownBelow(view, model, *tree.First())),
              static_cast<long long>(MaxExpandAllRows), seconds, stalls.Seconds());
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TIcuCollator collator;
  std::mt19937 random(7);

  TFolderTree wide;
  AddChildren(wide, wide.AddRoot("/wide"), 100000, random);
  const double byName = TimeExpand(wide, SortByName, collator);
  const double bySize = TimeExpand(wide, SortBySize, collator);
  std::printf("expand a folder of 100000 subfolders: sort by name %.3f s, by size %.3f s\n", byName, bySize);

  TFolderTree big;
  TNode* root = big.AddRoot("/big");
  AddChildren(big, root, 1000, random);
  for (uint32_t i = 0; i < root->ChildCount; ++i) AddChildren(big, root->Children[i], 1000, random);
  const size_t folders = 1 + 1000 + 1000 * 1000;
  {
    TFolderModel model(big);
    QTreeView view;
    view.resize(400, 600);
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.show();
    view.expand(model.index(0, 0));
    view.expand(model.index(0, 0, model.index(0, 0)));
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    PercentLabels(*big.First());
    model.LabelsChanged();
    view.repaint();
    QApplication::processEvents();
    std::printf("switch %zu folders to percent labels: %.3f s\n", folders, static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  TimeExpandAllBeyondLimit(big, folders, collator);
  if (argc > 1) TimeExpandAllInWindow(argv[1]);
  if (argc > 1) TimeExpandToLevelInWindow(argv[1]);
  std::printf("node: %zu bytes, plus %zu for its place in its parent's list, plus its name\n", sizeof(TNode), sizeof(TNode*));
  std::printf("a million-folder tree in memory: %.1f bytes per folder, names included\n",
              static_cast<double>(big.BytesInUse()) / static_cast<double>(folders));
  return 0;
}
