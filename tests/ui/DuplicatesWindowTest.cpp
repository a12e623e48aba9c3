#include <sys/stat.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <fstream>

#include "tests/ui/UiFixture.h"
#include "ui/actions/TDuplicateFinder.h"
#include "ui/panes/TDuplicatesPane.h"
#include "ui/panes/TWindowPanes.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::TTrashHome;
using testing::WaitFor;

void Write(const TTempTree& t, const std::string& relative, const std::string& data) {
  std::ofstream(t.At(relative), std::ios::binary) << data;
}

// Answers the message boxes that open, in turn, with the buttons named, and keeps their texts.
struct TAnswers {
  // Used up from the front, one for each box; once it is empty, further boxes stay open.
  QStringList Buttons;
  QStringList Texts;
  QTimer Timer;
  explicit TAnswers(QStringList buttons) : Buttons(std::move(buttons)) {
    // A modal box runs its own event loop, so the timer still fires while the code that opened the
    // box is blocked. Timer is declared last and so destroyed first, and no tick can find the
    // lists gone.
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A box made later may take the address of one answered before: mark the answered ones.
      if (box == nullptr || box->property("answered").toBool() || Buttons.empty()) return;
      box->setProperty("answered", true);
      Texts << box->text();
      const QString answer = Buttons.takeFirst();
      for (QAbstractButton* button : box->buttons()) {
        if (button->text() == answer) return button->click();
      }
      // Without a button of that exact text, ampersand included, the box is dismissed so that the
      // test doesn't hang.
      box->reject();
    });
    Timer.start(10);
  }
};

// Without a parent the row is a group; with a group's index as parent it is a file in that group.
QString Cell(const QAbstractItemModel& model, int row, int column, const QModelIndex& parent = {}) {
  return model.data(model.index(row, column, parent)).toString();
}

TEST(DuplicatesWindowTest, SearchShowsGroupsAndCopiesAndTrashChecksBytesFirst) {
  TTrashHome data;
  TTempTree t;
  for (const char* dir : {"a", "b", "c"}) t.Dir(dir);
  const std::string big(5000, 'p');
  for (const char* name : {"a/one", "b/two", "b/three"}) Write(t, name, big);
  Write(t, "a/small", "xyz!");
  Write(t, "c/small", "xyz!");
  // As long as the two small files but with other bytes, so it must stay out of the groups: 3 + 2
  // makes the 5 files of the status text.
  Write(t, "c/other", "zzzz");
  TFormFixture f;
  f.Start(t.Path);
  EXPECT_EQ(f.Form->Panes().Duplicates(), nullptr);   // nothing of it until asked

  EXPECT_TRUE(f.Form->findChild<QMenu*>("DiscoverMenu")->actions().contains(f.Form->Action("DuplicateFilesItem")));
  f.Trigger("DuplicateFilesItem");
  TDuplicatesPane* pane = f.Form->Panes().Duplicates();
  ASSERT_NE(pane, nullptr);
  EXPECT_FALSE(pane->isHidden());
  const TDuplicatesModel& groups = *pane->Model();
  QAbstractItemModelTester tester(pane->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(groups.rowCount(), 2);
  EXPECT_EQ(Cell(groups, 0, TDuplicatesModel::ColumnCopies), "3");
  const QModelIndex first = groups.index(0, 0);
  const QStringList names = {Cell(groups, 0, 0, first), Cell(groups, 1, 0, first), Cell(groups, 2, 0, first)};
  EXPECT_EQ(names, (QStringList{"one", "three", "two"}));
  EXPECT_EQ(Cell(groups, 2, TDuplicatesModel::ColumnFolder, first), "b");
  EXPECT_EQ(Cell(groups, 1, TDuplicatesModel::ColumnCopies), "2");
  EXPECT_TRUE(pane->Status()->text().startsWith("2 groups of identical files, 5 files")) << pane->Status()->text().toStdString();

  // The copies column: the first of each group is not a copy.
  auto copies = [&](const char* folder) {
    for (int row = 0; row < f.Model().rowCount(f.Root()); ++row) {
      const QModelIndex child = f.Model().index(row, TFolderModel::ColumnCopies, f.Root());
      if (TFolderModel::NodeOf(child)->NameView() == folder) return f.Model().data(child).toString();
    }
    return QString("?");
  };
  // Both files in a come first in their groups, so a has no copies to show, while b holds two and
  // c one.
  EXPECT_EQ(copies("a"), "");
  EXPECT_NE(copies("b"), "");
  EXPECT_NE(copies("c"), "");
  EXPECT_NE(f.Model().data(f.Model().index(0, TFolderModel::ColumnCopies)).toString(), "");

  // Every file of a group checked: refused, nothing moves.
  pane->View()->setCurrentIndex(groups.index(1, 0));
  // No row is -1, so nothing is spared and both files get checked.
  pane->Model()->CheckAllBut(1, -1);
  EXPECT_THROW(pane->TrashChecked(), std::runtime_error);
  pane->Model()->SetChecked(1, 0, false);
  pane->Model()->SetChecked(1, 1, false);

  // b/two changes after the search with its size and time kept: the byte check keeps it.
  pane->View()->setCurrentIndex(first);
  pane->CheckAllButFirst();
  EXPECT_TRUE(groups.Checked(0, 1) && groups.Checked(0, 2) && !groups.Checked(0, 0));
  struct stat before;
  stat(t.At("b/two").c_str(), &before);
  // 2500 + 1 + 2499 bytes keep the length at 5000; only the byte at offset 2500 differs.
  Write(t, "b/two", std::string(2500, 'p') + 'q' + std::string(2499, 'p'));
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  utimensat(AT_FDCWD, t.At("b/two").c_str(), times, 0);
  TAnswers answers({"Move to &Trash", "OK"});
  pane->TrashChecked();
  ASSERT_TRUE(WaitFor([&] { return answers.Texts.size() == 2; }));
  // The question counts both checked files, as the bytes are compared only after it.
  EXPECT_TRUE(answers.Texts[0].startsWith("Move 2 copies")) << answers.Texts[0].toStdString();
  EXPECT_TRUE(answers.Texts[1].contains("b/two: its bytes differ")) << answers.Texts[1].toStdString();
  EXPECT_EQ(access(t.At("b/two").c_str(), F_OK), 0);
  EXPECT_NE(access(t.At("b/three").c_str(), F_OK), 0);
  EXPECT_EQ(access((data.Path + "/Trash/files/three").c_str(), F_OK), 0);
  EXPECT_EQ(access(t.At("a/one").c_str(), F_OK), 0);
  // The tree and the pane follow: b/three is gone from both.
  ASSERT_EQ(groups.rowCount(), 2);
  const QModelIndex after = groups.index(0, 0);
  ASSERT_EQ(groups.rowCount(after), 2);
  EXPECT_EQ(Cell(groups, 1, 0, after), "two");
  // Left are one and two with 5000 bytes each and three files of 4 bytes, 10012 in all.
  EXPECT_EQ(f.Form->FolderTree().First()->Size, 5000 * 2 + 4 * 3);
}

// Two copies of a group swap names after the search (mv A x; mv B A; mv x B), with equal
// sizes and times: each name now holds the other file, and neither goes.
TEST(DuplicatesWindowTest, CopiesThatSwappedNamesStay) {
  TTrashHome data;
  TTempTree t;
  for (const char* name : {"one", "two"}) Write(t, name, std::string(5000, 'p'));
  ASSERT_EQ(std::system(("cd '" + t.Path + "' && touch -d '2020-01-01 00:00:00' one two").c_str()), 0);
  TFormFixture f;
  f.Start(t.Path);
  f.Trigger("DuplicateFilesItem");
  TDuplicatesPane* pane = f.Form->Panes().Duplicates();
  ASSERT_NE(pane, nullptr);
  ASSERT_EQ(pane->Model()->rowCount(), 1);
  pane->View()->setCurrentIndex(pane->Model()->index(0, 0));
  pane->CheckAllButFirst();
  ASSERT_EQ(std::system(("cd '" + t.Path + "' && mv one x && mv two one && mv x two").c_str()), 0);
  TAnswers answers({"Move to &Trash", "OK"});
  pane->TrashChecked();
  ASSERT_TRUE(WaitFor([&] { return answers.Texts.size() == 2; }));
  EXPECT_TRUE(answers.Texts[1].contains(QString::fromStdString("two: it or '" + t.At("one") + "' changed or was replaced")))
      << answers.Texts[1].toStdString();
  EXPECT_EQ(access(t.At("one").c_str(), F_OK), 0);
  EXPECT_EQ(access(t.At("two").c_str(), F_OK), 0);
  EXPECT_NE(access((data.Path + "/Trash/files/two").c_str(), F_OK), 0);
}

}  // namespace
}  // namespace varnelok
