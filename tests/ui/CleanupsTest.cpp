#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/ui/UiFixture.h"
#include "ui/actions/TCleanupOutput.h"
#include "ui/panes/TFilesPane.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

// A name with a blank, quotes, a $, a newline and bytes that are not UTF-8.
const std::string Nasty = "a b'\"$x\n\xff\xfe";

// Names are compared as raw bytes, which Nasty needs, and a missing one gives an invalid index.
// Call it again after a refresh instead of keeping the index.
QModelIndex Child(TFormFixture& f, const QModelIndex& parent, const std::string& name) {
  for (int row = 0; row < f.Model().rowCount(parent); ++row) {
    const QModelIndex child = f.Model().index(row, 0, parent);
    if (TFolderModel::NodeOf(child)->NameView() == name) return child;
  }
  return {};
}

// Opens the menu's cleanups as the user would see them and returns the one called name.
QAction* CleanupItem(QMenu* menu, const QString& name) {
  // Emitting the signal stands for opening the menu, so the enabled state reflects the disk and
  // the selection at this moment. Names are matched with their & as written.
  emit menu->aboutToShow();
  for (QAction* action : menu->actions()) {
    if (action->text() == name) return action;
  }
  return nullptr;
}

// Keeps NUL bytes, which separate the arguments in the dump. A missing file reads as empty.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TCleanupOutput* WaitForOutput(TFormFixture& f) {
  TCleanupOutput* output = nullptr;
  // A run counts as over once its window exists and no longer runs. After a timeout the window may
  // still be running or be null, so callers check what they get. With several windows open,
  // findChild settles on one of them.
  WaitFor([&] { return (output = f.Form->findChild<TCleanupOutput*>()) != nullptr && !output->Running(); });
  return output;
}

// The section that gives the window one cleanup, with the command line given.
std::string OneCleanup(const std::string& command, bool files = false) {
  // Keys carry the number of their cleanup, from 1 to Count. The command goes in as it is, so its
  // quoting is up to the caller.
  return "[Cleanups]\nCount=1\nName1=&Dump\nCommand1=" + command + "\nFolder1=1\nFile1=" + (files ? "1" : "0") +
         "\nRefresh1=1\n";
}

TEST(CleanupsTest, ArgumentsReachTheProgramByteForByteAndTheFolderIsRefreshed) {
  TTempTree out;
  TTempTree t;
  t.Dir(Nasty);
  t.File(Nasty + "/" + Nasty, 5000);
  const std::string dump = out.At("argv");
  // After sh -c the first word is $0, here the dump file, so %p, %n and %d arrive as $1 to $3.
  // Each is written with a NUL behind it, the one byte an argument cannot hold, since Nasty
  // contains a newline. The file made then gives the refresh something to find.
  const std::string script = "for a; do printf \"%s\\0\" \"$a\"; done > \"$0\"; head -c 300000 /dev/zero > \"$1/made\"";
  TFormFixture f;
  f.Start(t.Path, OneCleanup("sh -c '" + script + "' " + dump + " %p %n %d", true));
  const QModelIndex folder = Child(f, f.Root(), Nasty);
  f.Form->Tree()->setCurrentIndex(folder);
  const QString before = f.Label(folder);
  const QString objects = f.Form->StatusText(1);

  QMenu* menu = f.Form->menuBar()->findChild<QMenu*>("CleanupMenu");
  ASSERT_NE(menu, nullptr);
  QAction* item = CleanupItem(menu, "&Dump");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  TCleanupOutput* output = WaitForOutput(f);
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->Statuses(), std::vector<int>{0}) << output->Text().toStdString();
  const std::string path = t.At(Nasty);
  // For a folder %p and %d are the same path. The NULs are added as characters, because a "\0"
  // literal would append nothing.
  EXPECT_EQ(ReadAll(dump), path + '\0' + Nasty + '\0' + path + '\0');
  // The refresh may end after the program does. The label goes from 4 kb for 5000 bytes to 297 kb
  // for 305000, and the index is looked up on each try because the refresh can replace the node.
  ASSERT_TRUE(WaitFor([&] { return f.Label(Child(f, f.Root(), Nasty)) != before; }));
  EXPECT_NE(f.Form->StatusText(1), objects);
  output->close();   // and gone: the window of each run goes when it is closed
  // The second run below must not find this finished window in place of its own.
  ASSERT_TRUE(WaitFor([&] { return f.Form->findChild<TCleanupOutput*>() == nullptr; }));

  // A file from the files pane: %d is the folder that holds it.
  f.Trigger("ViewFiles");
  f.Form->SelectFolder(TFolderModel::NodeOf(Child(f, f.Root(), Nasty)));
  TFilesPane* pane = f.Form->FilesPane();
  ASSERT_TRUE(WaitFor([&] { return pane->Model()->rowCount() == 2; }));
  // The folder now holds made as well, so the row is asked for by name and not assumed.
  const int row = pane->Model()->RowOf(TFolderModel::NodeOf(Child(f, f.Root(), Nasty)), Nasty);
  ASSERT_GE(row, 0);
  pane->View()->setCurrentIndex(pane->Model()->index(row, 0));
  QAction* fileItem = CleanupItem(pane->ContextMenu(), "&Dump");
  ASSERT_NE(fileItem, nullptr);
  ASSERT_TRUE(fileItem->isEnabled());
  fileItem->trigger();
  output = WaitForOutput(f);
  ASSERT_NE(output, nullptr);
  // Here $1 is a file, so the script cannot create made below it and ends with an error; the
  // arguments are dumped before that, and the exit status is not checked.
  EXPECT_EQ(ReadAll(dump), path + "/" + Nasty + '\0' + Nasty + '\0' + path + '\0');
}

TEST(CleanupsTest, StopEndsTheWholeRunAndTheItemsLeft) {
  TTempTree t;
  t.Dir("d");
  t.Dir("e");
  TFormFixture f;
  // A child of the shell that would keep the pipes open if only the shell ended.
  f.Start(t.Path, OneCleanup("sh -c 'sleep 30 & sleep 30; echo never' sh"));
  QItemSelectionModel* selection = f.Form->Tree()->selectionModel();
  for (const char* name : {"d", "e"}) {
    selection->select(Child(f, f.Root(), name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // NoUpdate moves the current row without touching the selection, so both folders stay selected
  // for the run.
  f.Form->Tree()->selectionModel()->setCurrentIndex(Child(f, f.Root(), "d"), QItemSelectionModel::NoUpdate);
  CleanupItem(f.Form->menuBar()->findChild<QMenu*>("CleanupMenu"), "&Dump")->trigger();
  TCleanupOutput* output = f.Form->findChild<TCleanupOutput*>();
  ASSERT_NE(output, nullptr);
  ASSERT_TRUE(output->Running());
  QElapsedTimer clock;
  clock.start();
  output->findChild<QPushButton*>("CleanupStop")->click();
  // Well under the 30 seconds of the sleeps, so the run cannot have ended by itself.
  ASSERT_TRUE(WaitFor([&] { return !output->Running(); }, 5000));
  EXPECT_LT(clock.elapsed(), 5000);
  // 143 is the shell's way to report an end by SIGTERM, signal 15.
  EXPECT_EQ(output->Statuses(), std::vector<int>{128 + 15});   // the second item never ran
  EXPECT_FALSE(output->Text().contains("never"));
}

// The numbers a run's lines start with or end with: the process ids the commands print.
std::vector<pid_t> ShownPids(const QString& text) {
  std::vector<pid_t> pids;
  static const QRegularExpression number("(?:^|started )(\\d+)$", QRegularExpression::MultilineOption);
  for (auto match = number.globalMatch(text); match.hasNext();) pids.push_back(match.next().captured(1).toInt());
  return pids;
}

bool Gone(pid_t pid) { return kill(pid, 0) != 0; }

// How a run's process ends, or fails to: a run ends on its process's exit whatever it
// leaves behind, Stop and closing the window end one that takes no SIGTERM, and a working
// folder that is missing is named. Each case runs on two folders, one after the other.
TEST(CleanupsTest, RunsEndOnTheProcessWhateverItLeavesOrIgnores) {
  enum TEnd { Waited, Stopped, Closed };
  const std::string ignoresTerm = "sh -c 'trap \"\" TERM; echo $$; exec sleep 300'";
  const struct {
    const char* What;
    std::string Command;
    const char* WorkDir;   // below the tree, or null for the folder itself
    TEnd End;
    std::vector<int> Statuses;
    const char* Shown;
  } cases[] = {
      {"a child left in the background", "sh -c 'sleep 300 & echo started $!'", nullptr, Waited, {0, 0}, "started"},
      {"SIGTERM ignored, Stop", ignoresTerm, nullptr, Stopped, {128 + 9}, ""},
      {"SIGTERM ignored, window closed", ignoresTerm, nullptr, Closed, {}, ""},
      {"a working folder that is missing", "true", "no such folder", Waited, {-1, -1}, "cannot enter the folder "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TTempTree t;
    t.Dir("d");
    t.Dir("e");
    TFormFixture f;
    std::string settings = OneCleanup(c.Command);
    if (c.WorkDir != nullptr) settings += "WorkDir1=" + t.At(c.WorkDir) + "\n";
    f.Start(t.Path, settings);
    QItemSelectionModel* selection = f.Form->Tree()->selectionModel();
    for (const char* name : {"d", "e"}) {
      selection->select(Child(f, f.Root(), name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    selection->setCurrentIndex(Child(f, f.Root(), "d"), QItemSelectionModel::NoUpdate);
    CleanupItem(f.Form->menuBar()->findChild<QMenu*>("CleanupMenu"), "&Dump")->trigger();
    QPointer<TCleanupOutput> output = f.Form->findChild<TCleanupOutput*>();
    ASSERT_NE(output, nullptr);
    std::vector<pid_t> pids;
    if (c.End != Waited) {
      ASSERT_TRUE(WaitFor([&] { return !(pids = ShownPids(output->Text())).empty(); }));
    }
    // Ends the processes shown if the window hangs, so that the test fails, not hangs.
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
      for (int waited = 0; waited < 8000 && !done; waited += 20) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      for (pid_t pid : pids) kill(pid, SIGKILL);
    });
    QElapsedTimer clock;
    clock.start();
    if (c.End == Stopped) output->findChild<QPushButton*>("CleanupStop")->click();
    if (c.End == Closed) {
      output->close();
      EXPECT_TRUE(WaitFor([&] { return output.isNull(); }, 3000));
      EXPECT_LT(clock.elapsed(), 3000);
      EXPECT_TRUE(WaitFor([&] { return std::all_of(pids.begin(), pids.end(), Gone); }, 5000));
    } else {
      EXPECT_TRUE(WaitFor([&] { return !output->Running() && output->Statuses().size() == c.Statuses.size(); }, 5000))
          << output->Text().toStdString();
      EXPECT_EQ(output->Statuses(), c.Statuses) << output->Text().toStdString();
      EXPECT_TRUE(output->Text().contains(c.Shown)) << output->Text().toStdString();
      if (c.WorkDir != nullptr) {
        EXPECT_TRUE(output->Text().contains(QString::fromStdString(t.At(c.WorkDir))));
      }
      for (pid_t pid : ShownPids(output->Text())) pids.push_back(pid);
    }
    done = true;
    watchdog.join();
    for (pid_t pid : pids) kill(pid, SIGKILL);
  }
}

// A file swapped with another of its size and time after the scan (mv A x; mv B A;
// mv x B): the cleanup does not run on what is at A now.
TEST(CleanupsTest, ACleanupOnAFileThatSwappedNamesDoesNotRun) {
  TTempTree out;
  TTempTree t;
  const auto sh = [&](const std::string& command) { ASSERT_EQ(std::system(("cd '" + t.Path + "' && " + command).c_str()), 0); };
  sh("printf first > A && printf other > B && touch -d '2020-01-01 00:00:00' A B");
  const std::string dump = out.At("ran");
  TFormFixture f;
  f.Start(t.Path, OneCleanup("sh -c 'cat \"$1\" > \"$0\"' " + dump + " %p", true));
  f.Trigger("ViewFiles");
  f.Form->SelectFolder(TFolderModel::NodeOf(f.Root()));
  TFilesPane* pane = f.Form->FilesPane();
  ASSERT_TRUE(WaitFor([&] { return pane->Model()->rowCount() == 2; }));
  sh("mv A x && mv B A && mv x B");
  pane->View()->setCurrentIndex(pane->Model()->index(pane->Model()->RowOf(TFolderModel::NodeOf(f.Root()), "A"), 0));
  QAction* item = CleanupItem(pane->ContextMenu(), "&Dump");
  ASSERT_NE(item, nullptr);
  item->trigger();
  TCleanupOutput* output = WaitForOutput(f);
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->Statuses(), std::vector<int>{-1}) << output->Text().toStdString();
  EXPECT_TRUE(output->Text().contains("not what the scan saw (another file is there now)")) << output->Text().toStdString();
  EXPECT_TRUE(output->isVisible());
  EXPECT_NE(access(dump.c_str(), F_OK), 0);
}

// Cleanups whose access keys clash with the menu's items or with each other get other
// free letters, or none when none is free; their titles read as the user wrote them.
TEST(CleanupsTest, ACleanupWhoseAccessKeyIsTakenGetsAnother) {
  TTempTree t;
  t.Dir("d");
  TFormFixture f;
  std::string settings = "[Cleanups]\nCount=3\n";
  const char* const names[] = {"&Trash It", "&Trash It", "&T"};
  for (int i = 1; i <= 3; ++i) {
    settings += "Name" + std::to_string(i) + "=" + names[i - 1] + "\nCommand" + std::to_string(i) + "=true\nFolder" +
                std::to_string(i) + "=1\n";
  }
  f.Start(t.Path, settings);
  const struct {
    QMenu* Menu;
    QStringList Shown;
  } menus[] = {
      {f.Form->PopupMenu(), {"Trash &It", "Tr&ash It", "T"}},   // "Move to &Trash..." and "&Refresh" are there
      {f.Form->menuBar()->findChild<QMenu*>("CleanupMenu"), {"&Trash It", "Trash &It", "T"}},
  };
  for (const auto& m : menus) {
    ASSERT_NE(m.Menu, nullptr);
    emit m.Menu->aboutToShow();
    QStringList shown;
    for (QAction* action : m.Menu->actions()) {
      if (action->objectName().startsWith("Cleanup") && action->objectName() != "CleanupConfigure") shown << action->text();
    }
    EXPECT_EQ(shown.join("|").toStdString(), m.Shown.join("|").toStdString()) << m.Menu->objectName().toStdString();
  }
}

TEST(CleanupsTest, AProgramThatCannotStartSaysSoInItsWindow) {
  TTempTree t;
  t.Dir("d");
  TFormFixture f;
  f.Start(t.Path, OneCleanup("no-such-program-of-varnelok %p"));
  f.Form->Tree()->setCurrentIndex(Child(f, f.Root(), "d"));
  const QString label = f.Label(Child(f, f.Root(), "d"));
  CleanupItem(f.Form->menuBar()->findChild<QMenu*>("CleanupMenu"), "&Dump")->trigger();
  TCleanupOutput* output = WaitForOutput(f);
  ASSERT_NE(output, nullptr);
  EXPECT_TRUE(output->isVisible());
  EXPECT_TRUE(output->Text().contains("cannot run no-such-program-of-varnelok")) << output->Text().toStdString();
  // -1 marks a program that never started, apart from the exit codes of 0 and up.
  EXPECT_EQ(output->Statuses(), std::vector<int>{-1});
  EXPECT_EQ(f.Label(Child(f, f.Root(), "d")), label);
}

TEST(CleanupsTest, DefaultsOnAFirstRunAndAConditionThatDoesNotHoldDisablesOne) {
  TTempTree t;
  t.Dir("src");
  TFormFixture f;
  f.Start(t.Path);
  QMenu* menu = f.Form->menuBar()->findChild<QMenu*>("CleanupMenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(f.Form->menuBar()->findChild<QMenu*>("DiscoverMenu")->actions().back(), menu->menuAction());
  f.Form->Tree()->setCurrentIndex(Child(f, f.Root(), "src"));
  const struct {
    const char* Name;
    bool Enabled;
  } before[] = {{"Open &Terminal Here", true}, {"&Make Clean", false}, {"&Git Garbage Collect", false}};
  for (const auto& c : before) {
    QAction* item = CleanupItem(menu, c.Name);
    ASSERT_NE(item, nullptr) << c.Name;
    EXPECT_EQ(item->isEnabled(), c.Enabled) << c.Name;
  }
  t.File("src/Makefile", 10);
  EXPECT_TRUE(CleanupItem(menu, "&Make Clean")->isEnabled());
  EXPECT_NE(CleanupItem(menu, "&Configure..."), nullptr);
  // The defaults are not written to a settings file that had none.
  f.Form->close();
  EXPECT_EQ(ReadAll(f.Config.At("varnelok.ini")).find("[Cleanups]"), std::string::npos);
}

}  // namespace
}  // namespace varnelok
