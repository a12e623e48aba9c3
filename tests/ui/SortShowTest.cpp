/*
 * Drives a window's sort and show choices through named actions and reads the outcome back from
 * the model, the labels, the caption and the form's state. The tests trigger actions in sequence,
 * so a later check depends on the choices before it. Folders are looked up by name again after a
 * sort, since rows move.
 */
#include "tests/ui/UiFixture.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;

// Three folders whose order by name and by size differ, one with children of its own.
struct TSortSample {
  // Totals include subfolders: zeta 5000, alpha 2000 + 1500 + 500 = 4000, Beta 3000, together
  // 12000. Alpha's own file is smaller than Beta's, so alpha precedes Beta by size only when its
  // subfolders count. By name, a case-sensitive order would put Beta first.
  TTempTree Tree;
  TSortSample() {
    Tree.Dir("zeta");
    Tree.File("zeta/z", 5000);
    Tree.Dir("Beta");
    Tree.File("Beta/b", 3000);
    Tree.Dir("alpha");
    Tree.File("alpha/a", 2000);
    Tree.Dir("alpha/small");
    Tree.File("alpha/small/s", 1500);
    Tree.Dir("alpha/Big");
    Tree.File("alpha/Big/s", 500);
  }
};

std::string NameOf(TFormFixture&, const QModelIndex& index) {
  return std::string(TFolderTree::Name(*TFolderModel::NodeOf(index), 256));
}

QStringList Names(TFormFixture& f, const QModelIndex& index) {
  QStringList names;
  for (int i = 0; i < f.Model().rowCount(index); ++i) names << QString::fromStdString(NameOf(f, f.Model().index(i, 0, index)));
  return names;
}

// Returns the first row whose name matches exactly, case included. With no match the index is
// invalid, which as a parent means the top level.
QModelIndex Child(TFormFixture& f, const QModelIndex& parent, const std::string& name) {
  for (int i = 0; i < f.Model().rowCount(parent); ++i) {
    const QModelIndex child = f.Model().index(i, 0, parent);
    if (NameOf(f, child) == name) return child;
  }
  return {};
}

TEST(SortShowTest, SortMenuOrdersAndChecks) {
  TSortSample sample;
  TFormFixture f;
  f.Start(sample.Tree.Path);
  EXPECT_EQ(Names(f, f.Root()), (QStringList{"alpha", "Beta", "zeta"}));
  f.Trigger("Sort2");
  EXPECT_TRUE(f.Form->Action("Sort2")->isChecked());
  EXPECT_FALSE(f.Form->Action("Sort1")->isChecked());
  EXPECT_EQ(f.Form->State().SortType, 2);
  EXPECT_EQ(Names(f, f.Root()), (QStringList{"zeta", "alpha", "Beta"}));
  f.Form->Tree()->expand(Child(f, f.Root(), "alpha"));
  EXPECT_EQ(Names(f, Child(f, f.Root(), "alpha")), (QStringList{"small", "Big"}));

  f.Trigger("Sort1");
  EXPECT_TRUE(f.Form->Action("Sort1")->isChecked());
  EXPECT_EQ(Names(f, f.Root()), (QStringList{"alpha", "Beta", "zeta"}));
  const QModelIndex alpha = Child(f, f.Root(), "alpha");
  EXPECT_FALSE(f.Form->Tree()->isExpanded(alpha));   // a change of order collapses the tree
  EXPECT_TRUE(f.Form->Tree()->isExpanded(f.Root()));
  f.Form->Tree()->expand(alpha);
  EXPECT_EQ(Names(f, alpha), (QStringList{"Big", "small"}));
  // Collapsed and expanded again under the other order, it follows that order.
  f.Trigger("Sort2");
  f.Form->Tree()->expand(Child(f, f.Root(), "alpha"));
  EXPECT_EQ(Names(f, Child(f, f.Root(), "alpha")), (QStringList{"small", "Big"}));
  // The selection follows its folder when a sort moves it.
  const QModelIndex big = Child(f, Child(f, f.Root(), "alpha"), "Big");
  f.Form->Tree()->setCurrentIndex(big);
  // By size Big is row 1 under alpha, after small; by name it is row 0, which the checks below
  // expect of the current index.
  f.Trigger("Sort1");
  f.Form->Tree()->expand(Child(f, f.Root(), "alpha"));
  EXPECT_EQ(f.Form->Tree()->currentIndex().row(), 0);
  EXPECT_EQ(NameOf(f, f.Form->Tree()->currentIndex()), "Big");
}

TEST(SortShowTest, PercentKeepsOrderAndExpansionAndSwitchBackRescans) {
  TSortSample sample;
  TFormFixture f;
  f.Start(sample.Tree.Path);
  f.Trigger("Sort2");
  const QModelIndex alpha = Child(f, f.Root(), "alpha");
  f.Form->Tree()->expand(alpha);
  f.Form->Tree()->setCurrentIndex(Child(f, alpha, "Big"));
  f.Trigger("Show3");
  EXPECT_TRUE(f.Form->Action("Show3")->isChecked());
  EXPECT_EQ(f.Form->windowTitle().toStdString(), "Varnelok - " + sample.Tree.Path + " - Percent");
  EXPECT_EQ(f.Label(f.Root()).toStdString(), "100%  " + sample.Tree.Path);
  EXPECT_EQ(f.ChildLabels(f.Root()), (QStringList{"42%  zeta", "33%  alpha", "25%  Beta"}));
  EXPECT_TRUE(f.Form->Tree()->isExpanded(alpha));
  // Shares are of the parent folder, not of the whole tree: 1500 of 4000 is 37.5 and 500 of 4000
  // is 12.5, and both halves go down, while zeta's 5000 of 12000, 41.67, goes up to 42.
  EXPECT_EQ(f.ChildLabels(alpha), (QStringList{"37%  small", "12%  Big"}));
  EXPECT_EQ(f.Label(f.Form->Tree()->currentIndex()), "12%  Big");

  // A file added now shows only after a rescan, which the switch back to bytes makes.
  sample.Tree.File("zeta/more", 10000);
  f.Trigger("Show1");
  EXPECT_EQ(f.Form->windowTitle().toStdString(), "Varnelok - " + sample.Tree.Path);
  // Zeta now holds 15000 bytes, and 15000 / 1024 = 14.6 is cut to 14; without the rescan it would
  // be 4. The order stays by size.
  EXPECT_EQ(f.ChildLabels(f.Root()), (QStringList{"      14 kb  zeta", "        3 kb  alpha", "        2 kb  Beta"}));
  // Choosing the checked item again does nothing.
  sample.Tree.File("zeta/yet-more", 100000);
  f.Trigger("Show1");
  // A rescan would have brought zeta to 115000 bytes, or 112 kb.
  EXPECT_EQ(f.ChildLabels(f.Root())[0], "      14 kb  zeta");
  f.Trigger("Show2");
  EXPECT_EQ(f.Form->windowTitle().toStdString(), "Varnelok - " + sample.Tree.Path + " - Bytes Allocated");
}

TEST(SortShowTest, ChoicesBeforeAnyScanShowNoError) {
  TFormFixture f;
  f.Start("");
  f.Trigger("Sort2");
  f.Trigger("Show3");
  EXPECT_EQ(f.Form->State().SortType, 2);
  EXPECT_EQ(f.Form->State().ShowType, 3);
  EXPECT_TRUE(f.Form->Action("Show3")->isChecked());
  // With no folder the path part is empty, which leaves two spaces between the dashes.
  EXPECT_EQ(f.Form->windowTitle(), "Varnelok -  - Percent");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  f.Trigger("Show4");
  EXPECT_EQ(f.Form->State().ShowType, 4);
  EXPECT_EQ(f.Model().rowCount(), 0);
}

TEST(SortShowTest, ScanInPercentModeLabelsWithPercentages) {
  TSortSample sample;
  TFormFixture f;
  f.Start(sample.Tree.Path, "[Varnelok]\nShowType=3\n");
  EXPECT_TRUE(f.Form->Action("Show3")->isChecked());
  // The mode comes from the settings text, so the first scan already shows shares; the order is by
  // name, as no sort was chosen.
  EXPECT_EQ(f.ChildLabels(f.Root()), (QStringList{"33%  alpha", "25%  Beta", "42%  zeta"}));
}

}  // namespace
}  // namespace varnelok
