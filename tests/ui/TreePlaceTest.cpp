/*
 * Opens two nested folders, puts the cursor on a third and scrolls to a row far down, then rescans
 * three times and looks for the same place after each. Rows are matched by name, since that is
 * what stays the same across a rescan. Each starting configuration gets its own form over the same
 * folders on disk.
 */
#include <QTreeView>

#include <cstdio>

#include "tests/ui/UiFixture.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;

QModelIndex ChildNamed(TFolderModel& model, const QModelIndex& parent, const std::string& name) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex child = model.index(row, 0, parent);
    if (TFolderModel::NodeOf(child)->NameView() == name) return child;
  }
  return {};
}

// An index without a node gives "(none)", so a cursor that is not set can still be compared.
std::string NameAt(const QModelIndex& index) {
  const TNode* node = TFolderModel::NodeOf(index);
  return node == nullptr ? std::string("(none)") : std::string(node->NameView());
}

// A rescan by a Show item or Update keeps the open folders, the cursor and the scroll
// position once the user has left the classic layout; in it, the rescan ends with the
// root alone open.
TEST(TreePlaceTest, RescanKeepsThePlaceOutOfTheClassicLayout) {
  TTempTree t;
  t.Dir("a");
  t.Dir("a/b");
  t.Dir("a/b/c");
  t.File("a/b/c/f", 70000);
  // Makes d00 to d59: the 29 rows after d30 leave room for it to reach the top of the view.
  for (int i = 0; i < 60; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "d%02d", i);
    t.Dir(name);
  }
  struct {
    const char* Name;
    const char* Settings;
    bool Pane;
    // The third case triggers no pane: its settings alone are expected to keep the place.
    bool Kept;
  } const cases[] = {{"classic", "", false, false},
                     {"files pane", "", true, true},
                     {"[Window] section", "[Window]\nFilesPane=false\n", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TFormFixture f;
    f.Start(t.Path, c.Settings);
    if (c.Pane) f.Trigger("ViewFiles");
    QTreeView* tree = f.Form->Tree();
    const QModelIndex a = ChildNamed(f.Model(), f.Root(), "a");
    tree->expand(a);
    const QModelIndex b = ChildNamed(f.Model(), a, "b");
    tree->expand(b);
    tree->setCurrentIndex(ChildNamed(f.Model(), b, "c"));
    // Comes after setting the cursor, which can itself scroll the view to the current row.
    tree->scrollTo(ChildNamed(f.Model(), f.Root(), "d30"), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(NameAt(tree->indexAt(QPoint(1, 1))), "d30");

    for (const char* item : {"Show2", "Update1", "Show1"}) {
      SCOPED_TRACE(item);
      f.Trigger(item);
      ASSERT_TRUE(testing::WaitFor([&] { return !f.Form->IsScanning(); }));
      // Plain model indexes are not kept up to date when a model changes, so the rows are looked
      // up again.
      const QModelIndex a2 = ChildNamed(f.Model(), f.Root(), "a");
      const QModelIndex b2 = ChildNamed(f.Model(), a2, "b");
      EXPECT_TRUE(tree->isExpanded(f.Root()));
      EXPECT_EQ(tree->isExpanded(a2), c.Kept);
      EXPECT_EQ(tree->isExpanded(b2), c.Kept);
      if (c.Kept) {
        EXPECT_EQ(NameAt(tree->currentIndex()), "c");
        EXPECT_EQ(NameAt(tree->indexAt(QPoint(1, 1))), "d30");
      } else {
        EXPECT_NE(NameAt(tree->currentIndex()), "c");
      }
    }
  }
}

}  // namespace
}  // namespace varnelok
