#include <sys/stat.h>

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include "tests/ui/UiFixture.h"
#include "ui/actions/TFileActions.h"
#include "ui/actions/TScanRunner.h"
#include "ui/base/BytesText.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TStatisticsPane.h"
#include "ui/panes/TWindowPanes.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::TTrashHome;
using testing::WaitFor;

// Answers every box as it opens, moving to the trash where it asks, and keeps the texts.
struct TTrashAnswers {
  QStringList Texts;
  QTimer Timer;
  TTrashAnswers() {
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      Texts << box->text();
      for (QAbstractButton* button : box->buttons()) {
        if (button->text() == "Move to &Trash") return button->click();
      }
      box->accept();
    });
    Timer.start(10);
  }
};

QModelIndex Child(TFormFixture& f, const QModelIndex& parent, const std::string& name) {
  for (int row = 0; row < f.Model().rowCount(parent); ++row) {
    const QModelIndex child = f.Model().index(row, 0, parent);
    if (TFolderModel::NodeOf(child)->NameView() == name) return child;
  }
  return {};
}

// What a fresh scan of the same folder shows: the root's label and the object count.
std::pair<QString, QString> Figures(TFormFixture& f) { return {f.Label(f.Root()), f.Form->StatusText(1)}; }

std::pair<QString, QString> FreshFigures(TFormFixture& f) {
  f.Trigger("Update1");
  EXPECT_TRUE(WaitFor([&] { return !f.Form->IsScanning(); }));
  return Figures(f);
}

TEST(SelectionTrashTest, FoldersGoInTheBackgroundAndAVanishedOneIsListedOnce) {
  TTrashHome data;
  TTempTree t;
  for (const char* dir : {"a", "b", "c", "keep", "a/inner"}) t.Dir(dir);
  t.File("a/x", 40000);
  t.File("a/inner/y", 8000);
  t.File("b/z", 12000);
  t.File("c/w", 70000);
  t.File("keep/k", 4096);
  TFormFixture f;
  f.Start(t.Path);
  f.Form->Tree()->expand(Child(f, f.Root(), "a"));

  // The root, a folder, one below it, and two more: the root stays and says so, inner goes
  // with a, and b vanishes before the move.
  QItemSelectionModel* selection = f.Form->Tree()->selectionModel();
  const QModelIndex picked[] = {f.Root(), Child(f, f.Root(), "a"), Child(f, Child(f, f.Root(), "a"), "inner"),
                                Child(f, f.Root(), "b"), Child(f, f.Root(), "c")};
  selection->clearSelection();
  for (const QModelIndex& index : picked) selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  const QPoint at = f.Form->Tree()->visualRect(picked[3]).center();
  f.Form->TreeMouseUp(Qt::RightButton, at);
  f.Form->PopupMenu()->hide();
  EXPECT_EQ(selection->selectedRows().size(), 5);   // the right-click kept the selection
  EXPECT_TRUE(f.Form->Action("TrashItem")->isVisible());
  unlink(t.At("b/z").c_str());
  rmdir(t.At("b").c_str());

  TTrashAnswers answers;
  f.Trigger("TrashItem");
  ASSERT_TRUE(WaitFor([&] { return answers.Texts.size() == 2 && !f.Form->IsScanning(); }));
  const QString question = answers.Texts[0];
  EXPECT_TRUE(question.startsWith("Move these 3 items to the trash?")) << question.toStdString();
  EXPECT_TRUE(question.contains(QString::fromStdString(t.At("c")))) << question.toStdString();
  EXPECT_FALSE(question.contains("inner")) << question.toStdString();
  EXPECT_TRUE(question.contains("The root and mount points")) << question.toStdString();
  const QString failures = answers.Texts[1];
  EXPECT_TRUE(failures.startsWith("1 item could not be moved to the trash:")) << failures.toStdString();
  EXPECT_TRUE(failures.contains(QString::fromStdString(t.At("b") + ": "))) << failures.toStdString();

  EXPECT_EQ(access((data.Path + "/Trash/files/a/inner/y").c_str(), F_OK), 0);
  EXPECT_EQ(access((data.Path + "/Trash/files/c/w").c_str(), F_OK), 0);
  EXPECT_FALSE(Child(f, f.Root(), "a").isValid());
  EXPECT_FALSE(Child(f, f.Root(), "c").isValid());
  EXPECT_TRUE(Child(f, f.Root(), "b").isValid());   // as it was: the move failed
  EXPECT_EQ(f.Form->StatusText(0).left(11), "Free Space:");
  // With b back as it was, a fresh scan shows what the tree shows.
  t.Dir("b");
  t.File("b/z", 12000);
  const auto moved = Figures(f);
  EXPECT_EQ(FreshFigures(f), moved);
}

TEST(SelectionTrashTest, FilesOfThePaneGoTogetherAndTheTotalsMatchAFreshScan) {
  TTrashHome data;
  TTempTree t;
  t.Dir("d");
  const char* names[] = {"d/one", "d/two \"q\"", "d/three\xff", "d/four", "d/five"};
  off_t size = 4096;
  for (const char* name : names) t.File(name, size += 4096);
  TFormFixture f;
  f.Start(t.Path);
  f.Trigger("ViewFiles");
  TFilesPane* pane = f.Form->FilesPane();
  f.Form->SelectFolder(TFolderModel::NodeOf(Child(f, f.Root(), "d")));
  ASSERT_TRUE(WaitFor([&] { return pane->Model()->rowCount() == 5; }));

  // Every row but the largest; one of them vanishes before the move.
  QItemSelectionModel* selection = pane->View()->selectionModel();
  selection->clearSelection();
  for (int row = 1; row < 5; ++row) {
    selection->select(pane->Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  const std::string vanished = pane->Model()->FullPath(2);
  unlink(vanished.c_str());
  TTrashAnswers answers;
  pane->Trash(1);
  ASSERT_TRUE(WaitFor([&] { return answers.Texts.size() == 2 && !f.Form->IsScanning(); }));
  EXPECT_TRUE(answers.Texts[0].startsWith("Move these 4 items to the trash?")) << answers.Texts[0].toStdString();
  EXPECT_TRUE(answers.Texts[1].contains(QString::fromStdString(vanished))) << answers.Texts[1].toStdString();
  ASSERT_TRUE(WaitFor([&] { return pane->Model()->rowCount() == 2; }));   // the largest, and the vanished one
  for (const char* name : {"four", "two \"q\"", "one"}) {
    EXPECT_EQ(access((data.Path + "/Trash/files/" + name).c_str(), F_OK), 0) << name;
  }
  EXPECT_EQ(access(t.At("d/five").c_str(), F_OK), 0);
  // The end says what went and what stayed.
  const QString note = f.Form->statusBar()->currentMessage();
  EXPECT_TRUE(note.startsWith("Moved 3 items (")) << note.toStdString();
  EXPECT_TRUE(note.endsWith("to the trash; 1 item (" + SizeText(16384) + ") was not moved")) << note.toStdString();
  // With the vanished file back as it was, a fresh scan shows what the tree shows.
  t.File("d/three\xff", 16384);
  const auto moved = Figures(f);
  EXPECT_EQ(FreshFigures(f), moved);
}

TEST(SelectionTrashTest, WhatWasReplacedSinceTheScanStaysAndItsFolderIsReadAgain) {
  TTrashHome data;
  TTempTree t;
  for (const char* dir : {"keep", "x", "y"}) t.Dir(dir);
  t.File("keep/k", 300000);
  t.File("x/a", 1000);
  t.File("y/b", 1000);
  t.File("f", 5000);
  TFormFixture f;
  f.Start(t.Path);
  const auto sh = [&](const std::string& command) { ASSERT_EQ(std::system(("cd '" + t.Path + "' && " + command).c_str()), 0); };
  const auto trashed = [&] { return std::system(("test -z \"$(ls -A '" + data.Path + "/Trash/files' 2>/dev/null)\"").c_str()) != 0; };

  // A folder moved away and another made in its place: the question still speaks of the
  // one the scan saw, and the new one stays.
  sh("mv keep keep_old && mkdir keep && head -c 5000000 /dev/urandom > keep/IMPORTANT_NEW.bin");
  QItemSelectionModel* selection = f.Form->Tree()->selectionModel();
  selection->clearSelection();
  f.Form->TreeMouseUp(Qt::RightButton, f.Form->Tree()->visualRect(Child(f, f.Root(), "keep")).center());
  f.Form->PopupMenu()->hide();
  {
    TTrashAnswers answers;
    f.Trigger("TrashItem");
    ASSERT_TRUE(WaitFor([&] { return answers.Texts.size() == 2 && !f.Form->IsScanning(); }));
    EXPECT_TRUE(answers.Texts[0].contains("293.0 KiB in 1 entry")) << answers.Texts[0].toStdString();
    EXPECT_TRUE(answers.Texts[1].contains("not what the scan saw (another folder is there now)")) << answers.Texts[1].toStdString();
  }
  EXPECT_EQ(access(t.At("keep/IMPORTANT_NEW.bin").c_str(), F_OK), 0);
  EXPECT_EQ(access(t.At("keep_old/k").c_str(), F_OK), 0);
  EXPECT_FALSE(trashed());
  EXPECT_TRUE(Child(f, f.Root(), "keep_old").isValid());   // read again
  EXPECT_EQ(f.Label(Child(f, f.Root(), "keep")).trimmed(), "4882 kb  keep");

  // A file replaced by another of the same name and size, from the files pane.
  f.Trigger("ViewFiles");
  TFilesPane* pane = f.Form->FilesPane();
  f.Form->SelectFolder(TFolderModel::NodeOf(f.Root()));
  int row = -1;
  ASSERT_TRUE(WaitFor([&] {
    for (int r = 0; r < pane->Model()->rowCount(); ++r) {
      if (pane->Model()->FullPath(r) == t.At("f")) row = r;
    }
    return row >= 0;
  }));
  sh("mv f f_old && head -c 5000 /dev/urandom > f && touch -d 2001-01-01 f");
  {
    TTrashAnswers answers;
    pane->Trash(row);
    ASSERT_TRUE(WaitFor([&] { return answers.Texts.size() == 2 && !f.Form->IsScanning(); }));
    EXPECT_TRUE(answers.Texts[1].contains("not what the scan saw")) << answers.Texts[1].toStdString();
  }
  EXPECT_EQ(access(t.At("f").c_str(), F_OK), 0);
  EXPECT_FALSE(trashed());

  // A selection: what is as it was goes, what was replaced stays and is listed.
  sh("mv y y_old && mkdir y && echo new > y/new");
  selection->clearSelection();
  for (const char* name : {"x", "y"}) {
    selection->select(Child(f, f.Root(), name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  f.Form->TreeMouseUp(Qt::RightButton, f.Form->Tree()->visualRect(Child(f, f.Root(), "x")).center());
  f.Form->PopupMenu()->hide();
  {
    TTrashAnswers answers;
    f.Trigger("TrashItem");
    ASSERT_TRUE(WaitFor([&] { return answers.Texts.size() == 2 && !f.Form->IsScanning(); })) << answers.Texts.join("|").toStdString();
    EXPECT_TRUE(answers.Texts[0].startsWith("Move these 2 items to the trash?")) << answers.Texts[0].toStdString();
    EXPECT_TRUE(answers.Texts[1].contains(QString::fromStdString(t.At("y") + ": not what the scan saw")))
        << answers.Texts[1].toStdString();
  }
  EXPECT_EQ(access((data.Path + "/Trash/files/x/a").c_str(), F_OK), 0);
  EXPECT_EQ(access(t.At("y/new").c_str(), F_OK), 0);
  EXPECT_FALSE(Child(f, f.Root(), "x").isValid());
  // The folder read again shows what is there now, as a fresh scan does.
  const auto shown = Figures(f);
  EXPECT_EQ(FreshFigures(f), shown);
}

// Two files of one size and one time swap names after the scan (mv A x; mv B A; mv x B):
// each name holds the other file now, whose inode tells it, and neither goes, alone or
// in a selection.
TEST(SelectionTrashTest, FilesThatSwappedNamesStay) {
  TTrashHome data;
  TTempTree t;
  t.File("A", 5000);
  t.File("B", 5000);
  const auto sh = [&](const std::string& command) { ASSERT_EQ(std::system(("cd '" + t.Path + "' && " + command).c_str()), 0); };
  const auto trashed = [&] { return std::system(("test -z \"$(ls -A '" + data.Path + "/Trash/files' 2>/dev/null)\"").c_str()) != 0; };
  sh("printf first > A && printf other > B && touch -d '2020-01-01 00:00:00' A B");
  TFormFixture f;
  f.Start(t.Path);
  f.Trigger("ViewFiles");
  TFilesPane* pane = f.Form->FilesPane();
  f.Form->SelectFolder(TFolderModel::NodeOf(f.Root()));
  ASSERT_TRUE(WaitFor([&] { return pane->Model()->rowCount() == 2; }));
  sh("mv A x && mv B A && mv x B");
  const int a = pane->Model()->RowOf(TFolderModel::NodeOf(f.Root()), "A");
  ASSERT_GE(a, 0);
  {
    TTrashAnswers answers;
    pane->Trash(a);
    ASSERT_TRUE(WaitFor([&] { return answers.Texts.size() == 2 && !f.Form->IsScanning(); }));
    EXPECT_TRUE(answers.Texts[1].contains("not what the scan saw (another file is there now)")) << answers.Texts[1].toStdString();
  }
  sh("test \"$(cat A)\" = other && test \"$(cat B)\" = first");
  EXPECT_FALSE(trashed());

  // Read again, the pane shows them as they are; swapped once more, a selection of both.
  ASSERT_TRUE(WaitFor([&] { return pane->Model()->rowCount() == 2; }));
  sh("mv A x && mv B A && mv x B");
  pane->View()->selectAll();
  {
    TTrashAnswers answers;
    pane->Trash(pane->Model()->RowOf(TFolderModel::NodeOf(f.Root()), "A"));
    ASSERT_TRUE(WaitFor([&] { return answers.Texts.size() == 2 && !f.Form->IsScanning(); })) << answers.Texts.join("|").toStdString();
    EXPECT_TRUE(answers.Texts[1].startsWith("2 items could not be moved")) << answers.Texts[1].toStdString();
  }
  sh("test \"$(cat A)\" = first && test \"$(cat B)\" = other");
  EXPECT_FALSE(trashed());
}

// A file written in the second the scan saw it, written again in place within that
// second with its size kept: only the nanoseconds of its time tell, and it stays.
TEST(SelectionTrashTest, AFileRewrittenInItsSecondStays) {
  TTrashHome data;
  TTempTree t;
  const auto sh = [&](const std::string& command) { ASSERT_EQ(std::system(("cd '" + t.Path + "' && " + command).c_str()), 0); };
  sh("printf first > C");
  struct stat written;
  ASSERT_EQ(stat(t.At("C").c_str(), &written), 0);
  const std::string second = std::to_string(written.st_mtim.tv_sec);
  sh("touch -d @" + second + ".000000001 C");
  TFormFixture f;
  f.Start(t.Path);
  f.Trigger("ViewFiles");
  TFilesPane* pane = f.Form->FilesPane();
  f.Form->SelectFolder(TFolderModel::NodeOf(f.Root()));
  ASSERT_TRUE(WaitFor([&] { return pane->Model()->rowCount() == 1; }));
  sh("printf again > C && touch -d @" + second + ".000000002 C");
  {
    TTrashAnswers answers;
    pane->Trash(0);
    ASSERT_TRUE(WaitFor([&] { return answers.Texts.size() == 2 && !f.Form->IsScanning(); })) << answers.Texts.join("|").toStdString();
    EXPECT_TRUE(answers.Texts[1].contains("a file of another size or time")) << answers.Texts[1].toStdString();
  }
  sh("test \"$(cat C)\" = again");
}

TEST(SelectionTrashTest, NoStatisticsCountReadsTheTreeWhileAFolderGoes) {
  TTrashHome data;
  TTempTree t;
  t.Dir("big");
  t.Dir("gone");
  for (int i = 0; i < 3000; ++i) t.File("big/f" + std::to_string(i), 100);
  t.File("gone/x", 100);
  TFormFixture f;
  f.Start(t.Path);
  f.Trigger("ViewStatistics");
  TStatisticsPane* stats = f.Form->Panes().Statistics();
  ASSERT_NE(stats, nullptr);
  const QModelIndex gone = Child(f, f.Root(), "gone");
  f.Form->SelectFolder(TFolderModel::NodeOf(gone));
  ASSERT_TRUE(WaitFor([&] { return stats->Folder() == TFolderModel::NodeOf(gone) && !stats->Running(); }));

  // Taking the row away moves the cursor to another folder, whose count must not read the
  // parent's children while they are rewritten.
  std::vector<bool> countingAtRemoval;
  QObject::connect(&f.Model(), &QAbstractItemModel::rowsAboutToBeRemoved, stats,
                   [&] { countingAtRemoval.push_back(stats->Running()); });
  f.Form->TreeMouseUp(Qt::RightButton, f.Form->Tree()->visualRect(gone).center());
  f.Form->PopupMenu()->hide();
  TTrashAnswers answers;
  f.Form->Action("TrashItem")->trigger();
  ASSERT_TRUE(WaitFor([&] { return !countingAtRemoval.empty() && !f.Form->IsScanning(); }));
  EXPECT_EQ(countingAtRemoval, std::vector<bool>{false});
  EXPECT_EQ(access(t.At("gone").c_str(), F_OK), -1);
  EXPECT_EQ(Child(f, f.Root(), "gone"), QModelIndex());
  // The folder the cursor went to is counted once the change is done.
  ASSERT_TRUE(WaitFor([&] { return stats->Folder() != nullptr && !stats->Counting(); }));
  EXPECT_EQ(stats->Folder(), f.Form->CurrentFolder());
}

// Selects the rows from..to-1 below the root and picks one of them, as a right-click does.
void SelectRows(TFormFixture& f, int from, int to) {
  QItemSelectionModel* selection = f.Form->Tree()->selectionModel();
  selection->clearSelection();
  for (int row = from; row < to; ++row) {
    selection->select(f.Model().index(row, 0, f.Root()), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  f.Form->TreeMouseUp(Qt::RightButton, f.Form->Tree()->visualRect(f.Model().index(from, 0, f.Root())).center());
  f.Form->PopupMenu()->hide();
}

// A long trash of folders: its progress fits the status panel, and the end says how many
// items went and how much they held; stopped by Esc, it says how many stayed, as the disk
// shows them.
TEST(SelectionTrashTest, ALongTrashSaysWhatWasMovedAndWhatStayed) {
  TTrashHome data;
  TTempTree t;
  constexpr int Folders = 2000, First = 1000;
  auto folder = [](int i) { return std::string("d").append(std::to_string(i)); };
  for (int i = 0; i < Folders; ++i) {
    t.Dir(folder(i));
    t.File(folder(i).append("/f"), 1000);
  }
  TFormFixture f;
  f.Start(t.Path);
  QLabel* panel = nullptr;
  for (QLabel* label : f.Form->statusBar()->findChildren<QLabel*>()) {
    if (label->text() == f.Form->StatusText(0)) panel = label;
  }
  ASSERT_NE(panel, nullptr);

  // The first thousand, to the end.
  SelectRows(f, 0, First);
  QStringList progress;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const QString text = f.Form->StatusText(0);
    if (text.contains(" of ") && (progress.isEmpty() || progress.back() != text)) progress << text;
  });
  watch.start(1);
  {
    TTrashAnswers answers;
    f.Trigger("TrashItem");
    ASSERT_TRUE(WaitFor([&] { return answers.Texts.size() == 1 && !f.Form->IsScanning(); }, 60000));
  }
  // The progress seen, if the moves lasted long enough for the window to show one, and the
  // widest a trash can have.
  const int room = panel->contentsRect().width();
  EXPECT_LE(panel->fontMetrics().horizontalAdvance(FittingText(*panel, TrashProgressTexts(99'999, 100'000))), room);
  EXPECT_EQ(FittingText(*panel, TrashProgressTexts(14'899, 100'000)).right(17), "14,899 of 100,000");
  for (const QString& text : progress) {
    EXPECT_TRUE(text.endsWith(" of 1,000")) << text.toStdString();
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(text), panel->contentsRect().width()) << text.toStdString();
  }
  EXPECT_EQ(f.Form->statusBar()->currentMessage(), "Moved 1,000 items (" + SizeText(First * 1000) + ") to the trash");

  // The rest, with Esc as soon as the moves begin.
  SelectRows(f, 0, Folders - First);
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == "Move to &Trash") button->click();
    }
    QCoreApplication::postEvent(f.Form->Tree(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  });
  answer.start(10);
  f.Trigger("TrashItem");
  ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning(); }, 60000));
  int stayed = 0;
  for (int i = 0; i < Folders; ++i) stayed += access(t.At(folder(i)).c_str(), F_OK) == 0 ? 1 : 0;
  if (stayed == 0) GTEST_SKIP() << "every move was done before Esc came";
  const int moved = Folders - First - stayed;
  const QLocale locale;
  const QString note = f.Form->statusBar()->currentMessage();
  EXPECT_EQ(note, "Stopped: moved " + locale.toString(moved) + (moved == 1 ? " item (" : " items (") +
                      SizeText(int64_t{moved} * 1000) + ") to the trash; " + locale.toString(stayed) +
                      (stayed == 1 ? " item (" : " items (") + SizeText(int64_t{stayed} * 1000) +
                      (stayed == 1 ? ") was" : ") were") + " not moved");
  EXPECT_EQ(f.Model().rowCount(f.Root()), stayed);
}

}  // namespace
}  // namespace varnelok
