/*
 * Checks how recorded scans of a folder appear in the window: the File menu items, the history
 * window with its list and plot, the growth shown in the tree, the timer switch and the crontab
 * line. THistoryFixture supplies the figures by recording one tree at three times, after pointing
 * XDG_STATE_HOME at a temporary folder. That variable belongs to the process and outlives a test,
 * so the fixture or test that set it last decides where histories are kept. Results that arrive
 * later are awaited with WaitFor before they are read.
 */
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "tests/platform/HistoryKit.h"
#include "tests/ui/UiFixture.h"
#include "core/History.h"
#include "core/TextReport.h"
#include "platform/HistoryStore.h"
#include "platform/LinuxFileSystem.h"
#include "ui/actions/THistoryActions.h"
#include "ui/actions/THistoryPlot.h"
#include "ui/actions/TSavedScans.h"

namespace varnelok {
namespace {

using testing::TBoxCatcher;
using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

constexpr int64_t Day = 86400;

// Replaces a file of the same name, so writing "top" again with 400 bytes makes it 400 long, not
// 500.
void Written(const TTempTree& t, const std::string& relative, size_t size) {
  std::ofstream(t.At(relative), std::ios::binary) << std::string(size, 'x');
}

// A tree recorded ten days ago, a day ago and now, growing each time, under a history of
// the test's own.
struct THistoryFixture {
  TTempTree State, Tree;
  int64_t Now = std::time(nullptr);
  // Oldest first, and declared after Now because members are initialised in the order of their
  // declaration.
  std::vector<int64_t> Times = {Now - 10 * Day, Now - Day, Now};

  THistoryFixture() {
    // Must come before the first Record, which asks HistoryRoot for the place to write to.
    setenv("XDG_STATE_HOME", State.Path.c_str(), 1);
    Tree.Dir("sub");
    Written(Tree, "sub/a", 1000);
    Written(Tree, "top", 100);
    // The totals at the three times are 1100, 3100 and 3400 bytes, and those of sub are 1000, 3000
    // and 3000.
    Record(Times[0]);
    Written(Tree, "sub/b", 2000);
    Record(Times[1]);
    Written(Tree, "top", 400);
    Record(Times[2]);
  }
  // A failed assertion leaves only this function; the constructor goes on and the test is marked
  // as failed.
  void Record(int64_t time) { ASSERT_EQ(testing::RecordAt(HistoryRoot(), Tree.Path, time), ""); }
};

// True at once when no scan is running, so call it after the action that starts one. A false
// result means that the wait ran out.
bool Settled(TFormFixture& f) {
  return WaitFor([&] { return !f.Form->IsScanning(); });
}

TEST(HistoryWindowTest, FileMenuHasTheHistoryItemsAfterTheOthers) {
  TFormFixture f;
  f.Start("");
  const QList<QAction*> file = f.Form->findChild<QMenu*>("FileMenu")->actions();
  const qsizetype options = file.indexOf(f.Form->Action("ScanOptionsItem"));
  // indexOf gives -1 for a missing item, and the positions below would then be counted from the
  // wrong place.
  ASSERT_GE(options, 0);
  EXPECT_EQ(file[options + 1], f.Form->Action("RecordHistoryItem"));
  EXPECT_EQ(file[options + 2], f.Form->Action("HistoryItem"));
  EXPECT_EQ(f.Form->Action("RecordHistoryItem")->text(), "Record H&istory of This Folder");
  EXPECT_TRUE(f.Form->Action("RecordHistoryItem")->isCheckable());
  EXPECT_EQ(f.Form->Action("HistoryItem")->text(), "&History...");
}

TEST(HistoryWindowTest, ListPictureAndGrowthSinceAScan) {
  THistoryFixture h;
  TFormFixture f;
  f.Start(h.Tree.Path);
  // The folder selected in the tree is plotted beside the root.
  f.Form->SelectFolder(TFolderModel::NodeOf(f.Model().index(0, 0, f.Root())));
  f.Trigger("HistoryItem");
  THistoryDialog* dialog = f.Form->History().Dialog();
  ASSERT_NE(dialog, nullptr);
  QTreeWidget* list = dialog->List();
  ASSERT_EQ(list->topLevelItemCount(), 3);
  // Newest first: date, total, change.
  const QLocale locale;
  // The list runs from newest to oldest while Times runs the other way, so row 0 belongs to
  // Times[2]. The oldest row has nothing to be compared with and shows "-".
  EXPECT_EQ(list->topLevelItem(0)->text(0), QString::fromStdString(LocalMinute(h.Times[2])));
  // Formatted through the same locale as the window, because the thousands separator differs
  // between systems.
  EXPECT_EQ(list->topLevelItem(0)->text(1), locale.toString(3400));
  EXPECT_EQ(list->topLevelItem(0)->text(2), "+" + locale.toString(300));
  EXPECT_EQ(list->topLevelItem(1)->text(2), "+" + locale.toString(2000));
  EXPECT_EQ(list->topLevelItem(2)->text(1), locale.toString(1100));
  EXPECT_EQ(list->topLevelItem(2)->text(2), "-");
  // The selected folder's totals are read after the window has opened; the plot lacks them until
  // then.
  ASSERT_TRUE(WaitFor([&] { return dialog->FolderRead(); }));
  EXPECT_EQ(dialog->Plot()->FolderTotals(), (std::vector<int64_t>{1000, 3000, 3000}));

  // A week ago is the scan of ten days ago: the tree shows the growth since it.
  dialog->findChild<QPushButton*>("SinceWeek")->click();
  ASSERT_TRUE(Settled(f));
  EXPECT_TRUE(f.Form->ShowsGrowth());
  EXPECT_TRUE(f.Form->windowTitle().contains("Growth since " + QString::fromStdString(LocalMinute(h.Times[0]))))
      << f.Form->windowTitle().toStdString();
  // 3400 now less 1100 ten days ago. Yesterday's scan is too recent to stand for a week ago.
  EXPECT_EQ(f.Form->FolderTree().First()->Change, 2300);

  // A click on the row of yesterday's scan compares with that one instead.
  list->itemClicked(list->topLevelItem(1), 0);
  ASSERT_TRUE(Settled(f));
  EXPECT_EQ(f.Form->FolderTree().First()->Change, 300);
  // The middle one of three scans has index 1 whether counted from the oldest or the newest.
  EXPECT_EQ(dialog->Plot()->Selected(), 1);

  // A click on the picture near the first point.
  const int x = 80 + 2;
  EXPECT_EQ(dialog->Plot()->ScanAt(x), 0);

  // Nothing recorded a year ago.
  TBoxCatcher boxes;
  dialog->findChild<QPushButton*>("SinceYear")->click();
  ASSERT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); }));
  EXPECT_TRUE(boxes.Texts[0].contains("is recorded that long ago")) << boxes.Texts[0].toStdString();
  // The refused request leaves the earlier comparison, 3400 less 3100, in place.
  EXPECT_EQ(f.Form->FolderTree().First()->Change, 300);
}

TEST(HistoryWindowTest, NoHistoryAndADamagedIndexAreNamed) {
  TTempTree state, tree;
  setenv("XDG_STATE_HOME", state.Path.c_str(), 1);
  Written(tree, "f", 10);
  TFormFixture f;
  f.Start(tree.Path);
  TBoxCatcher boxes;
  f.Trigger("HistoryItem");
  ASSERT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); }));
  EXPECT_TRUE(boxes.Texts[0].startsWith("No scan of " + QString::fromStdString(tree.Path) + " is recorded"))
      << boxes.Texts[0].toStdString();
  EXPECT_EQ(f.Form->History().Dialog(), nullptr);

  // A damaged line is named in the window; the other scans are listed.
  THistoryFixture h;
  // The fixture has moved XDG_STATE_HOME to its own folder by now, so this store is the one just
  // recorded.
  const THistoryStore store(HistoryRoot(), HistoryDirectory(h.Tree.Path));
  std::ifstream in(store.IndexPath());
  std::string text((std::istreambuf_iterator<char>(in)), {});
  text += "scan x\n";
  // The whole index is in memory before this line empties the file. The temporary stream closes at
  // the end of the statement, so the text is on disk before the window reads it.
  std::ofstream(store.IndexPath()) << text;
  TFormFixture g;
  g.Start(h.Tree.Path);
  g.Trigger("HistoryItem");
  THistoryDialog* dialog = g.Form->History().Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->List()->topLevelItemCount(), 3);
  auto* problems = dialog->findChild<QLabel*>("HistoryProblems");
  ASSERT_NE(problems, nullptr);
  // The added line is the sixth of the index, and the message must give the file and that line
  // number.
  EXPECT_TRUE(problems->text().contains(QString::fromStdString(store.IndexPath()) + ":6:")) << problems->text().toStdString();
}

TEST(HistoryWindowTest, RecordItemTurnsTheTimerOnAndOffOrNamesTheCrontabLine) {
  TTempTree tree;
  TFormFixture f;
  f.Start(tree.Path);
  const std::string directory = HistoryDirectory(tree.Path);
  QAction* record = f.Form->Action("RecordHistoryItem");
  record->trigger();
  ASSERT_EQ(f.Timer->Sets.size(), 1u);
  // The timer must be set for the directory as HistoryDirectory spells it, since recordings are
  // found by that same form.
  EXPECT_EQ(f.Timer->Sets[0], std::make_pair(directory, true));
  EXPECT_TRUE(f.Form->History().Recorded());
  record->trigger();
  EXPECT_EQ(f.Timer->Sets.back(), std::make_pair(directory, false));
  EXPECT_FALSE(f.Form->History().Recorded());

  // Without systemd no timer can be set: the count of Sets stays at 2, the item does not stay on,
  // and the message offers the crontab line instead.
  f.Timer->Systemd = false;
  TBoxCatcher boxes;
  record->trigger();
  ASSERT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); }));
  EXPECT_TRUE(boxes.Texts[0].contains(QString::fromStdString(CrontabLine(directory)))) << boxes.Texts[0].toStdString();
  EXPECT_EQ(f.Timer->Sets.size(), 2u);
  EXPECT_FALSE(f.Form->History().Recorded());
}

TEST(HistoryWindowTest, CrontabLineQuotesThePath) {
  const struct {
    const char* Directory;
    const char* Line;
  } cases[] = {
      {"/home/me", "30 3 * * * varnelok --record -- '/home/me'"},
      {"/a b/it's", "30 3 * * * varnelok --record -- '/a b/it'\\''s'"},
      {"/100%/$HOME", "30 3 * * * varnelok --record -- '/100\\%/$HOME'"},
  };
  for (const auto& c : cases) EXPECT_EQ(CrontabLine(c.Directory), c.Line);
}

}  // namespace
}  // namespace varnelok
