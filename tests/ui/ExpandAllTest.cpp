#include <QTest>

#include "tests/ui/UiFixture.h"
#include "tests/core/MemoryFileSystem.h"
#include "ui/tree/TExpandAll.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TMemDir;
using testing::TMemoryFileSystem;

std::string NameOf(const QModelIndex& index) { return std::string(TFolderTree::Name(*TFolderModel::NodeOf(index), 256)); }

// The names of index's children, and below each one that is open, its own in brackets.
std::string OpenTree(TFormFixture& f, const QModelIndex& index) {
  std::string text;
  for (int i = 0; i < f.Model().rowCount(index); ++i) {
    const QModelIndex child = f.Model().index(i, 0, index);
    if (!text.empty()) text += ' ';
    text += NameOf(child);
    if (f.Form->Tree()->isExpanded(child)) text += " [" + OpenTree(f, child) + "]";
  }
  return text;
}

QModelIndex Child(TFormFixture& f, const QModelIndex& parent, const std::string& name) {
  for (int i = 0; i < f.Model().rowCount(parent); ++i) {
    const QModelIndex child = f.Model().index(i, 0, parent);
    if (NameOf(child) == name) return child;
  }
  return {};
}

void ExpandAll(TFormFixture& f, const QModelIndex& index) {
  f.Form->Tree()->setCurrentIndex(index);
  QTest::keyClick(f.Form->Tree(), Qt::Key_Asterisk);
  ASSERT_TRUE(testing::WaitFor([&] { return !f.Form->ExpandingAll(); }));
  QCoreApplication::processEvents();
  f.Form->Tree()->repaint();
}

TEST(ExpandAllTest, OpensEveryLevelSortedAsExpandingSortsIt) {
  auto fs = std::make_unique<TMemoryFileSystem>();
  TMemDir* b = fs->AddDir(&fs->Root, "b");
  fs->AddFile(b, "f", 1000);
  fs->AddFile(fs->AddDir(b, "y"), "f", 10);
  TMemDir* x = fs->AddDir(b, "x");
  fs->AddFile(x, "f", 500);
  fs->AddFile(fs->AddDir(x, "deep"), "f", 1);
  TMemDir* a = fs->AddDir(&fs->Root, "a");
  fs->AddFile(a, "f", 3000);
  fs->AddDir(a, "q");
  fs->AddDir(&fs->Root, "C");
  TFormFixture f;
  f.Fs = std::move(fs);
  f.Start("/mem");
  EXPECT_EQ(OpenTree(f, f.Root()), "a b C");

  ExpandAll(f, f.Root());
  EXPECT_EQ(OpenTree(f, f.Root()), "a [q] b [x [deep] y] C");
  EXPECT_EQ(f.Form->Tree()->currentIndex(), f.Root());
  EXPECT_FALSE(f.Form->Tree()->isExpanded(Child(f, f.Root(), "C")));   // nothing below it to show

  // A change of order still collapses everything; "*" below one folder opens only there.
  f.Trigger("Sort2");
  EXPECT_EQ(OpenTree(f, f.Root()), "a b C");
  ExpandAll(f, Child(f, f.Root(), "b"));
  EXPECT_EQ(OpenTree(f, f.Root()), "a b [x [deep] y] C");
  EXPECT_EQ(NameOf(f.Form->Tree()->currentIndex()), "b");
}

TEST(ExpandAllTest, DeepChainOpensDownToTheLimitAndNeverCrashes) {
  constexpr int Depth = 100000;
  auto fs = std::make_unique<TMemoryFileSystem>();
  TMemDir* dir = &fs->Root;
  for (int i = 0; i < Depth; ++i) dir = fs->AddDir(dir, "d");
  TFormFixture f;
  f.Fs = std::move(fs);
  f.Start("/chain");
  QTreeView* tree = f.Form->Tree();
  QTest::keyClick(tree, Qt::Key_Home);
  ExpandAll(f, f.Root());

  std::vector<QModelIndex> chain{f.Root()};
  while (f.Model().rowCount(chain.back()) > 0 && chain.size() <= MaxOpenDepth + 1) {
    chain.push_back(f.Model().index(0, 0, chain.back()));
  }
  ASSERT_EQ(chain.size(), MaxOpenDepth + 2);
  EXPECT_TRUE(tree->isExpanded(chain[MaxOpenDepth - 1]));
  EXPECT_FALSE(tree->isExpanded(chain[MaxOpenDepth]));
  EXPECT_EQ(tree->indexBelow(chain[MaxOpenDepth - 1]), chain[MaxOpenDepth]);   // shown, not opened

  // Neither "*" nor a plain expansion opens a folder at the limit.
  ExpandAll(f, chain[MaxOpenDepth]);
  EXPECT_FALSE(tree->isExpanded(chain[MaxOpenDepth]));
  tree->expand(chain[MaxOpenDepth]);
  tree->repaint();
  EXPECT_FALSE(tree->isExpanded(chain[MaxOpenDepth]));
  tree->expand(chain[MaxOpenDepth - 1]);   // open already: stays so
  EXPECT_TRUE(tree->isExpanded(chain[MaxOpenDepth - 1]));

  // Whatever lays the whole view out again copes with what is open.
  f.Trigger("Show3");
  tree->repaint();
  EXPECT_EQ(f.Label(chain[MaxOpenDepth]), "  0%  d");
  f.Trigger("Show1");
  EXPECT_EQ(f.Form->StatusText(1).toStdString(), std::to_string(1 + Depth) + " Objects");
}

TEST(ExpandAllTest, RunsInStepsAndStopsWhenTheTreeChanges) {
  auto fs = std::make_unique<TMemoryFileSystem>();
  for (int i = 0; i < 40; ++i) {
    TMemDir* top = fs->AddDir(&fs->Root, std::to_string(1000 + i));
    for (int j = 0; j < 1000; ++j) fs->AddDir(top, std::to_string(j));
  }
  TFormFixture f;
  f.Fs = std::move(fs);
  f.Start("/wide");
  QTreeView* tree = f.Form->Tree();
  tree->setCurrentIndex(f.Root());

  // 40,000 folders take several steps; the window handles events between them. A scan
  // that empties the tree meanwhile stops the expansion.
  QTest::keyClick(tree, Qt::Key_Asterisk);
  EXPECT_TRUE(f.Form->ExpandingAll());
  f.Trigger("Update1");
  EXPECT_FALSE(f.Form->ExpandingAll());
  testing::WaitFor([] { return false; }, 100);
  EXPECT_TRUE(tree->isExpanded(f.Root()));
  EXPECT_FALSE(tree->isExpanded(f.Model().index(0, 0, f.Root())));

  // So does a change of order, which collapses everything.
  tree->setCurrentIndex(f.Root());
  QTest::keyClick(tree, Qt::Key_Asterisk);
  EXPECT_TRUE(f.Form->ExpandingAll());
  f.Trigger("Sort2");
  EXPECT_FALSE(f.Form->ExpandingAll());
  testing::WaitFor([] { return false; }, 100);
  EXPECT_FALSE(tree->isExpanded(f.Model().index(0, 0, f.Root())));

  // Left alone, it opens them all.
  ExpandAll(f, f.Root());
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(tree->isExpanded(f.Model().index(i, 0, f.Root()))) << i;
}

// A tree of folders made in memory: each entry is a parent's index and a name.
struct TShape {
  TFolderTree Tree;
  std::vector<TNode*> Nodes;
  explicit TShape(const std::vector<std::pair<int, const char*>>& folders) {
    Nodes.push_back(Tree.AddRoot("/"));
    std::vector<std::vector<TNode*>> kids(folders.size() + 1);
    for (const auto& [parent, name] : folders) {
      TNode* node = Tree.MainArena().NewNode();
      node->Name = name;
      node->NameLen = static_cast<uint32_t>(std::strlen(name));
      kids[static_cast<size_t>(parent)].push_back(node);
      Nodes.push_back(node);
    }
    for (size_t i = 0; i < Nodes.size(); ++i) {
      if (kids[i].empty()) continue;
      TNode** array = Tree.MainArena().NewChildArray(kids[i].size());
      std::copy(kids[i].begin(), kids[i].end(), array);
      TFolderTree::SetChildren(Nodes[i], array, static_cast<uint32_t>(kids[i].size()));
    }
  }
  std::string Names(const std::vector<TNode*>& nodes) const {
    std::string text;
    for (const TNode* node : nodes) {
      if (!text.empty()) text += ' ';
      text += node->NameView();
    }
    return text;
  }
};

TEST(ExpandAllTest, FoldersToOpenNearestLevelsFirstWithinTheLimits) {
  // / holds A (a1 a2 a3), B, C (c1, c2); c1 holds four folders.
  TShape shape({{0, "A"}, {0, "B"}, {0, "C"}, {1, "a1"}, {1, "a2"}, {1, "a3"}, {3, "c1"}, {3, "c2"},
                {7, "x"}, {7, "y"}, {7, "z"}, {7, "w"}});
  TNode& root = *shape.Nodes[0];
  const struct {
    int64_t MaxRows;
    const char* Opened;
  } cases[] = {
      {100, "/ A C c1"},   // 3 + 3 + 2 + 4 folders shown
      {12, "/ A C c1"},
      {11, "/ A C"},       // c1 would go beyond
      {7, "/ A"},          // so would C, and nothing after it is taken
      {1, "/"},            // the folder itself always opens, as a plain expansion does
  };
  for (const auto& c : cases) EXPECT_EQ(shape.Names(FoldersToOpen(root, c.MaxRows)), c.Opened) << c.MaxRows;
  EXPECT_EQ(shape.Names(FoldersToOpen(*shape.Nodes[3])), "C c1");
  EXPECT_TRUE(FoldersToOpen(*shape.Nodes[2]).empty());   // B has no folders

  std::vector<std::pair<int, const char*>> chain;
  for (int i = 0; i < MaxOpenDepth + 5; ++i) chain.emplace_back(i, "d");
  TShape deep(chain);
  EXPECT_EQ(FoldersToOpen(*deep.Nodes[0]).size(), static_cast<size_t>(MaxOpenDepth));
  EXPECT_EQ(FoldersToOpen(*deep.Nodes[MaxOpenDepth - 1]).size(), 1u);
  EXPECT_TRUE(FoldersToOpen(*deep.Nodes[MaxOpenDepth]).empty());
  EXPECT_EQ(DepthOf(*deep.Nodes[MaxOpenDepth]), MaxOpenDepth);
}

}  // namespace
}  // namespace varnelok
