#include <QTest>

#include "tests/ui/UiFixture.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;

// Typing in the tree selects a shown folder by the beginning of its name, whatever the
// label's prefix, in every measure.
TEST(TypeAheadTest, FindsFolderByBeginningOfName) {
  TTempTree tree;
  for (const char* dir : {"alpha", "alpha/inner", "beta", "Bravo", "12 monkeys", "hidden", "hidden/deep"}) tree.Dir(dir);
  tree.File("beta/b", 10 * 1024);
  tree.File("Bravo/b", 3 * 1024);
  TFormFixture f;
  f.Start(tree.Path);
  QTreeView* view = f.Form->Tree();
  view->expand(f.Model().index(1, 0, f.Root()));   // alpha, so "inner" is shown
  const struct {
    const char* Typed;
    const char* Found;
  } cases[] = {
      {"b", "beta"}, {"BR", "Bravo"}, {"al", "alpha"}, {"inn", "inner"}, {"12", "12 monkeys"},
      {"deep", nullptr},   // inside a folder that is not expanded
      {"x", nullptr},
  };
  for (int showItem = 1; showItem <= 3; showItem += 2) {
    f.Trigger(showItem == 1 ? "Show1" : "Show3");
    ASSERT_TRUE(testing::WaitFor([&] { return !f.Form->IsScanning(); }));
    view->expand(f.Model().index(1, 0, f.Root()));
    for (const auto& c : cases) {
      view->keyboardSearch(QString());   // a new search, as after a pause in typing
      view->setCurrentIndex(f.Root());
      QTest::keyClicks(view, c.Typed);
      const TNode* current = TFolderModel::NodeOf(view->currentIndex());
      ASSERT_NE(current, nullptr);
      EXPECT_EQ(current->NameView(), c.Found ? c.Found : tree.Path) << "typed " << c.Typed << ", Show" << showItem;
    }
  }
  // With the detail columns shown, typing finds names from a cell of any column.
  f.Trigger("ViewDetails");
  for (int column = 0; column < f.Model().columnCount(); ++column) {
    view->keyboardSearch(QString());
    view->setCurrentIndex(f.Root().siblingAtColumn(column));
    QTest::keyClicks(view, "br");
    EXPECT_EQ(TFolderModel::NodeOf(view->currentIndex())->NameView(), "Bravo") << "from column " << column;
  }
}

}  // namespace
}  // namespace varnelok
