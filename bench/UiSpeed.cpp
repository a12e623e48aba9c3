// Times what the window does with large trees: expanding a folder of 100,000 subfolders
// (which sorts them) and switching a tree of a million folders to percent labels. Runs on
// the offscreen platform; the figures include the view's layout and one paint.
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>
#include <cstdio>
#include <random>

#include "core/Scan.h"
#include "platform/IcuCollator.h"
#include "ui/main/TFolderModel.h"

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
  const size_t folders = 1 + 1000 + 1000 * 1000;
  std::printf("switch %zu folders to percent labels: %.3f s\n", folders, static_cast<double>(timer.nsecsElapsed()) / 1e9);
  std::printf("node: %zu bytes, plus %zu for its place in its parent's list, plus its name\n", sizeof(TNode), sizeof(TNode*));
  std::printf("a million-folder tree in memory: %.1f bytes per folder, names included\n",
              static_cast<double>(big.BytesReserved()) / static_cast<double>(folders));
  return 0;
}
