#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest/QTest>
#include <algorithm>
#include <unistd.h>

#include "tests/ui/UiFixture.h"
#include "ui/actions/TFindAction.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TFindBar.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

// The files pane's rows as "name (kind)", in name order.
QStringList Listed(TFilesPane& pane) {
  QStringList rows;
  const TFilesModel& model = *pane.Model();
  for (int row = 0; row < model.rowCount(); ++row) {
    const QString kind = model.index(row, TFilesModel::ColumnKind).data().toString();
    rows << model.index(row, TFilesModel::ColumnName).data().toString() + (kind == "Folder" ? "/" : "");
  }
  rows.sort();
  return rows;
}

int RowNamed(TFilesPane& pane, const QString& name) {
  for (int row = 0; row < pane.Model()->rowCount(); ++row) {
    if (pane.Model()->index(row, TFilesModel::ColumnName).data().toString() == name) return row;
  }
  return -1;
}

struct TFindFixture : TFormFixture {
  TFindAction& Find() { return Form->Find(); }
  TFindBar& Bar() { return *Find().Bar(); }
  TFilesPane& Pane() { return *Form->FilesPane(); }
  // Types text into the box in place of what it held, and waits for the matches.
  void Search(const QString& text) {
    Bar().Line()->clear();
    QTest::keyClicks(Bar().Line(), text);
    ASSERT_TRUE(WaitFor([&] { return !Find().Searching() && !Bar().Status().startsWith("Searching"); }));
  }
  std::string CurrentName() { return std::string(Form->CurrentFolder()->NameView()); }
};

// Ctrl+F opens the box (and the files pane) from the tree or from the files pane; the pane
// lists exactly the folders and files below the folder at the cursor whose names match,
// also a name that is not UTF-8, and choosing a match selects it in the tree; Esc closes
// the box and lists the chosen file's folder with the file selected.
TEST(FindTest, ListsMatchesAndSelectsThemInTheTree) {
  TTempTree t;
  t.Dir("src");
  t.Dir("src/Logs");
  t.Dir("doc");
  t.File("src/a.log", 100);
  t.File("src/main.c", 200);
  t.File("src/Logs/b.LOG", 300);
  t.File("doc/readme", 10);
  t.File("doc/bad\xfflog.txt", 10);
  t.File("top.txt", 10);
  TFindFixture f;
  f.Start(t.Path);
  f.Form->activateWindow();
  QApplication::setActiveWindow(f.Form.get());
  QTreeView* tree = f.Form->Tree();
  tree->setFocus();
  tree->setCurrentIndex(f.Root());
  ASSERT_TRUE(f.Pane().isHidden());

  QTest::keyClick(tree, Qt::Key_F, Qt::ControlModifier);
  ASSERT_FALSE(f.Bar().isHidden());
  EXPECT_FALSE(f.Pane().isHidden());
  EXPECT_TRUE(f.Form->Action("ViewFiles")->isChecked());
  EXPECT_TRUE(f.Bar().Line()->hasFocus());
  EXPECT_EQ(f.Form->Action("FindItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));

  const struct {
    const char* Text;
    QStringList Expected;
    const char* Status;
  } cases[] = {
      {"LOG", {"doc/bad\uFFFDlog.txt", "src/Logs/", "src/Logs/b.LOG", "src/a.log"}, "4 matches"},
      {"*.log", {"src/Logs/b.LOG", "src/a.log"}, "2 matches"},
      {"bad?log*", {"doc/bad\uFFFDlog.txt"}, "1 match"},
      {"src", {"src/"}, "1 match"},
      {"nothing", {}, "No match"},
  };
  for (const auto& one : cases) {
    f.Search(one.Text);
    EXPECT_EQ(Listed(f.Pane()), one.Expected) << one.Text;
    EXPECT_EQ(f.Bar().Status(), one.Status) << one.Text;
  }

  // A click on a file selects its folder, on a folder the folder; the matches stay.
  QTreeView* list = f.Pane().View();
  const struct {
    const char* Row;
    const char* Folder;
  } choices[] = {{"src/Logs/b.LOG", "Logs"}, {"src", "src"}, {"doc/bad\uFFFDlog.txt", "doc"}, {"src/a.log", "src"}};
  f.Search("*");
  EXPECT_FALSE(f.Pane().LargestSwitch()->isEnabled());
  for (const auto& choice : choices) {
    const int row = RowNamed(f.Pane(), choice.Row);
    ASSERT_GE(row, 0) << choice.Row;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(f.Pane().Model()->index(row, 1)).center());
    EXPECT_EQ(f.CurrentName(), choice.Folder) << choice.Row;
    EXPECT_EQ(f.Pane().Model()->rowCount(), 9) << choice.Row;
  }

  // Listed in the pane's order, which stays the folder's afterwards.
  f.Pane().View()->sortByColumn(TFilesModel::ColumnSize, Qt::AscendingOrder);
  f.Search("log");   // below src, the folder chosen last
  EXPECT_EQ(RowNamed(f.Pane(), "a.log"), 0);
  list->setCurrentIndex(f.Pane().Model()->index(0, TFilesModel::ColumnName));
  QTest::keyClick(f.Bar().Line(), Qt::Key_Escape);
  EXPECT_TRUE(f.Bar().isHidden());
  EXPECT_EQ(f.Pane().View()->header()->sortIndicatorSection(), TFilesModel::ColumnSize);
  EXPECT_EQ(f.Pane().View()->header()->sortIndicatorOrder(), Qt::AscendingOrder);
  EXPECT_TRUE(f.Pane().LargestSwitch()->isEnabled());
  EXPECT_EQ(Listed(f.Pane()), (QStringList{"a.log", "main.c"}));
  const QModelIndex current = list->currentIndex();
  ASSERT_TRUE(current.isValid());
  EXPECT_EQ(f.Pane().Model()->index(current.row(), TFilesModel::ColumnName).data().toString(), "a.log");
  EXPECT_TRUE(list->hasFocus());

  // From the files pane, below the folder at the cursor now; Enter chooses the first match.
  list->setFocus();
  QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
  ASSERT_FALSE(f.Bar().isHidden());
  f.Search("b.log");
  EXPECT_EQ(Listed(f.Pane()), (QStringList{"Logs/b.LOG"}));
  QTest::keyClick(f.Bar().Line(), Qt::Key_Return);
  EXPECT_EQ(f.CurrentName(), "Logs");
  EXPECT_TRUE(list->hasFocus());
}

// A rescan while matches are listed or a search runs drops them before the tree goes; the
// search runs again on the new tree, which no longer holds a file that was removed.
TEST(FindTest, TreeChangeDropsStaleMatches) {
  TTempTree t;
  t.Dir("d");
  t.File("d/one.txt", 1);
  t.File("d/two.txt", 1);
  TFindFixture f;
  f.Start(t.Path);
  f.Form->Find().Open();
  f.Search("txt");
  ASSERT_EQ(Listed(f.Pane()), (QStringList{"d/one.txt", "d/two.txt"}));

  ASSERT_EQ(unlink(t.At("d/two.txt").c_str()), 0);
  f.Trigger("Update1");
  ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning() && !f.Find().Searching() && f.Pane().Model()->rowCount() == 1; }));
  EXPECT_EQ(Listed(f.Pane()), (QStringList{"d/one.txt"}));

  // Typed, and the tree rescanned before the first slice of the search.
  QTest::keyClicks(f.Bar().Line(), "x");
  ASSERT_TRUE(f.Find().Searching());
  f.Trigger("Update1");
  ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning() && !f.Find().Searching(); }));
  EXPECT_EQ(f.Bar().Status(), "No match");
  f.Bar().Line()->clear();
  EXPECT_EQ(Listed(f.Pane()), (QStringList{}));   // the root's own files: none
  EXPECT_FALSE(f.Pane().ListHeld());
}

}  // namespace
}  // namespace varnelok
