/*
 * Drives the main window through saving, opening and comparing scans, and checks what a user would
 * see: captions, tree labels, status texts, the files pane and message boxes. A typical test
 * builds a folder with Before, starts a TFormFixture, puts a path in ScanFiles->Answer as the file
 * dialog's reply, triggers a menu action by object name and waits with Settled before it looks.
 * After then changes the same folder on disk, so figures from a saved scan can be told from fresh
 * ones. Answer stays set until it is assigned again, so a save followed by an open or a compare
 * works on the same file.
 */
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QElapsedTimer>

#include <fstream>

#include "tests/ui/UiFixture.h"
#include "core/snapshot/Growth.h"
#include "platform/SnapshotFile.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TStatisticsModel.h"
#include "ui/panes/TStatisticsPane.h"
#include "ui/panes/TWindowPanes.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

using testing::TBoxCatcher;

// Replaces what the file held, so a second call sets a new size rather than adding to the old one.
// The folder must exist already, since ofstream creates only the file. The temporary stream closes
// at the end of the statement, so the bytes are out before the next step scans them.
void Written(const TTempTree& t, const std::string& relative, size_t size) {
  std::ofstream(t.At(relative), std::ios::binary) << std::string(size, 'x');
}

// logs 10,000 bytes, old 40,000, same 3,000.
void Before(const TTempTree& t) {
  // The sizes are chosen so that each folder gives a different number of kb, before and after.
  // Expected labels across the tests are worked out from them, so a changed size here means new
  // figures there.
  t.Dir("logs");
  Written(t, "logs/a.log", 10000);
  t.Dir("old");
  Written(t, "old/x", 40000);
  t.Dir("same");
  Written(t, "same/y", 3000);
}

// logs grew by 510,000 bytes (a.log, and b.log is new), old is gone, new holds 7,000.
void After(const TTempTree& t) {
  Written(t, "logs/a.log", 500000);
  Written(t, "logs/b.log", 20000);
  // The quotes keep a path with blanks in one piece for the shell. system() returns only when rm
  // has ended, so the folder is gone before anything scans again.
  std::system(("rm -rf '" + t.At("old") + "'").c_str());
  t.Dir("new");
  Written(t, "new/z", 7000);
}

// Waits for the work a command started to end.
bool Settled(TFormFixture& f) {
  // True at once if nothing is running, so it says that the work is over, not that it succeeded.
  // Tests that expect a message wait for the box separately.
  return WaitFor([&] { return !f.Form->IsScanning(); });
}

QString Caption(TFormFixture& f) { return f.Form->windowTitle(); }

TEST(SnapshotWindowTest, FileMenuOrder) {
  TFormFixture f;
  f.Start("");
  QMenu* file = f.Form->menuBar()->findChild<QMenu*>("FileMenu");
  ASSERT_NE(file, nullptr);
  QStringList names, captions;
  for (QAction* action : file->actions()) {
    names << action->objectName();
    captions << action->text();
  }
  // Both the set and the order are compared, so an item added to the menu or moved in it has to be
  // entered here too.
  EXPECT_EQ(names, (QStringList{"offnen1", "Update1", "SaveScanItem", "OpenScanItem", "CompareScanItem", "ScanOptionsItem",
                                "RecordHistoryItem", "HistoryItem", "RemoteFolderItem", "RecentFoldersItem", "N1", "FileExitItem"}));
  // mid(2, 3) takes the three captions from index 2: those of SaveScanItem, OpenScanItem and
  // CompareScanItem.
  EXPECT_EQ(captions.mid(2, 3), (QStringList{"Sa&ve Scan...", "&Open Scan...", "&Compare with Saved Scan..."}));
}

TEST(SnapshotWindowTest, WhatNeedsAFolderIsOffUntilOneIsShown) {
  TTempTree t;
  t.Dir("sub");
  TFormFixture f;
  f.Start("");
  const char* const needFolder[] = {"Update1", "SaveScanItem", "HistoryItem"};
  for (const char* name : needFolder) {
    EXPECT_FALSE(f.Form->Action(name)->isEnabled()) << name;
    // The tool tip of a disabled command gives the reason, so it is checked together with the
    // state.
    EXPECT_EQ(f.Form->Action(name)->toolTip(), "No folder is open") << name;
  }
  EXPECT_TRUE(f.Form->Action("offnen1")->isEnabled());
  EXPECT_TRUE(f.Form->Action("OpenScanItem")->isEnabled());
  f.Chooser->Answer = t.Path;
  f.Trigger("offnen1");
  ASSERT_TRUE(Settled(f));
  for (const char* name : needFolder) EXPECT_TRUE(f.Form->Action(name)->isEnabled()) << name;
}

TEST(SnapshotWindowTest, SavedScanOpensAsItWasAndUpdateWalksTheFolder) {
  TTempTree t, files;
  Before(t);
  TFormFixture f;
  f.Start(t.Path);
  // Taken before the disk changes, to compare with what the saved scan shows later.
  const QStringList scanned = f.ChildLabels(f.Root());
  const QString rootLabel = f.Label(f.Root());
  const QString free = f.Form->StatusText(0), objects = f.Form->StatusText(1);
  ASSERT_EQ(objects, "15 Objects");

  f.ScanFiles->Answer = files.At("scan.json");
  f.Trigger("SaveScanItem");
  ASSERT_TRUE(Settled(f));
  // The suggested name is the last part of the folder's path plus .json: for /tmp/abc it is
  // abc.json.
  ASSERT_EQ(f.ScanFiles->Asked.back(), std::make_pair(true, t.Path.substr(t.Path.rfind('/') + 1) + ".json"));
  TFolderTree check;
  TSnapshotInfo info;
  std::string message;
  ASSERT_TRUE(ReadSnapshotFile(files.At("scan.json"), check, info, message)) << message;
  EXPECT_EQ(info.ProgName, "varnelok");
  // A name ending in .gz is saved as gzip, as --export writes it, and reads back the same.
  f.ScanFiles->Answer = files.At("scan.json.gz");
  f.Trigger("SaveScanItem");
  ASSERT_TRUE(Settled(f));
  std::ifstream packed(files.At("scan.json.gz"), std::ios::binary);
  // Starts as zeros, so a missing or empty file fails the comparison below instead of comparing
  // stray bytes. 1f 8b are the two bytes that begin a gzip file.
  char magic[2] = {};
  packed.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "\x1f\x8b");
  TFolderTree unpacked;
  TSnapshotInfo unpackedInfo;
  ASSERT_TRUE(ReadSnapshotFile(files.At("scan.json.gz"), unpacked, unpackedInfo, message)) << message;
  // Compares the root's counts with those read from the plain file; the labels checked after
  // opening cover the folders below it.
  EXPECT_EQ(unpacked.First()->Entries, check.First()->Entries);
  EXPECT_EQ(unpacked.First()->ChildCount, check.First()->ChildCount);

  After(t);
  // Answer still names scan.json.gz, so it is the packed file that is opened. The disk has changed
  // by now, and labels equal to the earlier ones can only come from the file.
  f.Trigger("OpenScanItem");
  ASSERT_TRUE(Settled(f));
  EXPECT_TRUE(f.Form->ShowsSavedScan());
  EXPECT_EQ(f.Label(f.Root()), rootLabel);
  EXPECT_EQ(f.ChildLabels(f.Root()), scanned);
  // The caption says it is a saved scan, and of when.
  const std::string saved = SavedSuffix(info.Timestamp);
  EXPECT_EQ(Caption(f), QString::fromStdString("Varnelok - " + t.Path + saved));
  EXPECT_EQ(f.Form->StatusText(0), free);
  EXPECT_EQ(f.Form->StatusText(1), objects);

  // Another measure is made from the saved files: old is still there.
  f.Trigger("Show2");
  EXPECT_TRUE(f.ChildLabels(f.Root()).join("|").contains("old")) << f.ChildLabels(f.Root()).join("|").toStdString();
  f.Trigger("Show3");
  for (const auto& [item, suffix] : {std::pair{"Show2", " - Bytes Allocated"}, std::pair{"Show3", " - Percent"}}) {
    f.Trigger(item);
    EXPECT_TRUE(f.Form->ShowsSavedScan());
    // The measure comes before the saved time in the caption, and switching measures must not drop
    // the saved time.
    EXPECT_EQ(Caption(f), QString::fromStdString("Varnelok - " + t.Path + suffix + saved));
  }
  f.Trigger("Show1");

  // Update walks the folder as it is now.
  f.Trigger("Update1");
  ASSERT_TRUE(Settled(f));
  EXPECT_FALSE(f.Form->ShowsSavedScan());
  // Sizes are divided by 1024 and the fraction is dropped: logs is 520,000 bytes, 507.8, shown as
  // 507; new is 7,000, 6.8, shown as 6; same is 3,000, 2.9, shown as 2.
  EXPECT_EQ(f.ChildLabels(f.Root()), (QStringList{"    507 kb  logs", "        6 kb  new", "        2 kb  same"}));
}

TEST(SnapshotWindowTest, SavedScanWithoutTheDisksFigures) {
  TTempTree files;
  // As ncdu writes it: a time, no free space.
  std::ofstream(files.At("ncdu.json")) << R"([1,2,{"progname":"ncdu","progver":"1.18","timestamp":1700000000},)"
                                       << R"([{"name":"/srv/data","asize":4096},{"name":"f","asize":10}]])";
  TFormFixture f;
  f.Start("");
  f.ScanFiles->Answer = files.At("ncdu.json");
  f.Trigger("OpenScanItem");
  ASSERT_TRUE(Settled(f));
  ASSERT_TRUE(f.Form->ShowsSavedScan());
  EXPECT_EQ(Caption(f), QString::fromStdString("Varnelok - /srv/data" + SavedSuffix(1700000000)));
  // The check above builds its text with SavedSuffix itself, so it can't notice a wrong format.
  // This one fixes the form of the date and time but not their value, which keeps it independent
  // of the time zone.
  EXPECT_TRUE(Caption(f).contains(QRegularExpression(" - saved 20[0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]$")))
      << Caption(f).toStdString();
  EXPECT_EQ(f.Form->StatusText(0), "Free Space: unknown");
}

// ncdu without -e writes no times: the files pane and the ages table say "unknown" for
// them, not 1970.
TEST(SnapshotWindowTest, SavedScanWithoutTimesShowsThemUnknown) {
  TTempTree files;
  std::ofstream(files.At("ncdu.json")) << R"([1,2,{"progname":"ncdu","progver":"1.18","timestamp":1700000000},)"
                                       << R"([{"name":"/srv/data","asize":4096},{"name":"f","asize":10}]])";
  TFormFixture f;
  f.Start("");
  f.ScanFiles->Answer = files.At("ncdu.json");
  f.Trigger("OpenScanItem");
  ASSERT_TRUE(Settled(f));
  f.Trigger("ViewFiles");
  f.Form->SelectFolder(TFolderModel::NodeOf(f.Root()));
  TFilesModel& list = *f.Form->FilesPane()->Model();
  ASSERT_TRUE(WaitFor([&] { return list.rowCount() == 1; }));
  EXPECT_EQ(list.index(0, TFilesModel::ColumnModified).data().toString(), "unknown");

  f.Trigger("ViewStatistics");
  TStatisticsPane* stats = f.Form->Panes().Statistics();
  // Counting() alone could be false before the pane has turned to this folder, so the folder is
  // waited for as well.
  ASSERT_TRUE(WaitFor([&] { return stats->Folder() == TFolderModel::NodeOf(f.Root()) && !stats->Counting(); }));
  const QAbstractItemModel& ages = *stats->Model(TStatisticsModel::TableAges);
  QStringList years;
  // The ages table is a tree: its first top row is a heading, and the years are that row's
  // children. One child named unknown means no file was put under a made-up year.
  const QModelIndex byYear = ages.index(0, 0);
  for (int row = 0; row < ages.rowCount(byYear); ++row) years << ages.index(row, 0, byYear).data().toString();
  EXPECT_EQ(years, QStringList{"unknown"}) << ages.index(0, 0).data().toString().toStdString();
}

TEST(SnapshotWindowTest, DamagedScanLeavesTheTreeShown) {
  TTempTree t, files;
  Before(t);
  // The fault is on the third line: {"name":"a"} fills columns 1 to 12, a blank is column 13 and
  // the x is column 14, hence :3:14: in the message.
  std::ofstream(files.At("bad.json")) << "[1,2,{},\n[{\"name\":\"/r\"},\n{\"name\":\"a\"} x]]";
  // Declared before the fixture, so it is destroyed after it and still there while the window goes
  // away.
  TBoxCatcher boxes;
  TFormFixture f;
  f.Start(t.Path);
  const QStringList labels = f.ChildLabels(f.Root());
  const QString caption = Caption(f), free = f.Form->StatusText(0), objects = f.Form->StatusText(1);
  f.ScanFiles->Answer = files.At("bad.json");
  for (const char* command : {"OpenScanItem", "CompareScanItem"}) {
    // Without this the second round would find the first round's message and pass without waiting
    // for its own.
    boxes.Texts.clear();
    f.Trigger(command);
    ASSERT_TRUE(Settled(f));
    ASSERT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); })) << command;
    EXPECT_EQ(boxes.Texts, QStringList{QString::fromStdString(files.At("bad.json") + ":3:14: expected ',' or ']'.")});
    EXPECT_EQ(f.ChildLabels(f.Root()), labels);
    EXPECT_EQ(Caption(f), caption);
    EXPECT_EQ(f.Form->StatusText(0), free);
    EXPECT_EQ(f.Form->StatusText(1), objects);
    EXPECT_FALSE(f.Form->ShowsSavedScan());
    EXPECT_FALSE(f.Form->ShowsGrowth());
  }
}

TEST(SnapshotWindowTest, GrowthView) {
  TTempTree t, files;
  Before(t);
  TFormFixture f;
  // The tests below expect the rows from the largest growth down, and pick folders by their row,
  // so the sort order is set here instead of left to a default.
  f.Start(t.Path, "[Varnelok]\nSortType=2\n");
  f.ScanFiles->Answer = files.At("scan.json");
  f.Trigger("SaveScanItem");
  ASSERT_TRUE(Settled(f));
  After(t);
  // The scan is saved first, then the disk changes, then the window scans again: the comparison
  // needs the old state in the file and the new one on disk.
  f.Trigger("Update1");
  ASSERT_TRUE(Settled(f));

  f.Trigger("CompareScanItem");
  ASSERT_TRUE(Settled(f));
  EXPECT_TRUE(f.Form->ShowsGrowth());
  EXPECT_TRUE(Caption(f).startsWith(QString::fromStdString("Varnelok - " + t.Path + " - Growth since 20"))) << Caption(f).toStdString();
  // The root went from 53,000 to 530,000 bytes: 477,000 more, 465.8 kb, with the fraction dropped.
  EXPECT_EQ(f.Label(f.Root()), QString::fromStdString("    +465 kb  " + t.Path));
  // Largest growth first.
  EXPECT_EQ(f.ChildLabels(f.Root()), (QStringList{"    +498 kb  logs", "        +6 kb  new (new)", "        0 kb  same",
                                                  "      -39 kb  old (gone)"}));

  // The files pane comes on by itself and lists the new, grown and gone files below the
  // root, largest growth first; below a folder, what changed in it.
  EXPECT_TRUE(f.Form->Action("ViewFiles")->isChecked());
  EXPECT_FALSE(f.Form->FilesPane()->isHidden());
  TFilesModel* pane = f.Form->FilesPane()->Model();
  auto row = [&](int r) {
    return QStringList{pane->data(pane->index(r, TFilesModel::ColumnSize)).toString(),
                       pane->data(pane->index(r, TFilesModel::ColumnName)).toString(),
                       pane->data(pane->index(r, TFilesModel::ColumnKind)).toString()};
  };
  ASSERT_TRUE(pane->ChangesShown());
  ASSERT_EQ(pane->rowCount(), 4);
  // Names are relative to the selected folder. a.log grew by 490,000 bytes, 478.5 kb, shown as
  // +478. same/y did not change and so has no row.
  const QStringList below[] = {{"+478 kb", "logs/a.log", "Changed"}, {"+19 kb", "logs/b.log", "New"},
                               {"+6 kb", "new/z", "New"}, {"-39 kb", "old/x", "Gone"}};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(row(r), below[r]) << r;
  // A gone file keeps the full path it had, though nothing is there any more.
  EXPECT_EQ(pane->FullPath(3), t.At("old/x"));
  // Row 0 is logs and, further down, row 3 is old, by the order checked above. Both are picked
  // before Sort1 changes the sorting. The row count goes from 4 to 2 to 1, so each wait can tell
  // the new list from the one before.
  f.Form->SelectFolder(TFolderModel::NodeOf(f.Model().index(0, 0, f.Root())));
  ASSERT_TRUE(WaitFor([&] { return pane->rowCount() == 2; }));
  EXPECT_TRUE(pane->ChangesShown());
  EXPECT_EQ(row(0), (QStringList{"+478 kb", "a.log", "Changed"}));
  EXPECT_EQ(row(1), (QStringList{"+19 kb", "b.log", "New"}));
  f.Form->SelectFolder(TFolderModel::NodeOf(f.Model().index(3, 0, f.Root())));
  ASSERT_TRUE(WaitFor([&] { return pane->rowCount() == 1; }));
  EXPECT_EQ(row(0), (QStringList{"-39 kb", "x", "Gone"}));

  // Sorting stays in the view; a Show item leaves it.
  f.Trigger("Sort1");
  EXPECT_TRUE(f.Form->ShowsGrowth());
  f.Trigger("Show3");
  EXPECT_FALSE(f.Form->ShowsGrowth());
  EXPECT_EQ(Caption(f), QString::fromStdString("Varnelok - " + t.Path + " - Percent"));
  // Percentages are rounded to the nearest, unlike kb: of 530,000 bytes logs has 98.1%, new 1.3%
  // and same 0.57%, which shows as 1%.
  EXPECT_EQ(f.ChildLabels(f.Root()), (QStringList{"98%  logs", "  1%  new", "  1%  same"}));
  EXPECT_FALSE(pane->ChangesShown());
}

TEST(SnapshotWindowTest, CompareWalksTheDiskFirst) {
  TTempTree t, files;
  Before(t);
  TFormFixture f;
  f.Start(t.Path, "[Varnelok]\nSortType=2\n");
  f.ScanFiles->Answer = files.At("scan.json");
  f.Trigger("SaveScanItem");
  ASSERT_TRUE(Settled(f));
  // The disk changes after the last scan, and nothing but the comparison looks at it again.
  After(t);
  f.Trigger("CompareScanItem");
  ASSERT_TRUE(Settled(f));
  EXPECT_TRUE(f.Form->ShowsGrowth());
  // The same figures as after an Update in GrowthView. Had the comparison used the tree already in
  // the window, which equals the saved one, the growth would be 0.
  EXPECT_EQ(f.Label(f.Root()), QString::fromStdString("    +465 kb  " + t.Path));
  EXPECT_EQ(f.ChildLabels(f.Root()), (QStringList{"    +498 kb  logs", "        +6 kb  new (new)", "        0 kb  same",
                                                  "      -39 kb  old (gone)"}));
  // A saved scan shown is compared as it is, with no walk.
  f.ScanFiles->Answer = files.At("scan.json");
  f.Trigger("OpenScanItem");
  ASSERT_TRUE(Settled(f));
  f.Trigger("CompareScanItem");
  ASSERT_TRUE(Settled(f));
  EXPECT_TRUE(f.Form->ShowsSavedScan());
  // The saved scan is compared with its own file, hence 0. A walk of the changed folder would give
  // +465 kb again.
  EXPECT_EQ(f.Label(f.Root()), QString::fromStdString("        0 kb  " + t.Path));
}

TEST(SnapshotWindowTest, GrowthSaysWhenTheFiltersDiffer) {
  TTempTree t, files;
  Before(t);
  // The root carries the path of the folder shown, so both sides are about the same folder and
  // only the filtered mark differs from a plain scan.
  std::ofstream(files.At("filtered.json")) << R"([1,2,{"timestamp":1,"filtered":true},[{"name":")" + t.Path + R"("}]])";
  TFormFixture f;
  f.Start(t.Path);
  for (const bool filtered : {true, false}) {
    f.ScanFiles->Answer = files.At(filtered ? "filtered.json" : "same.json");
    // The second round compares with a scan this window saved itself, so both sides have the same
    // filters and the caption must not end with the note.
    if (!filtered) {
      f.Trigger("SaveScanItem");
      ASSERT_TRUE(Settled(f));
    }
    f.Trigger("CompareScanItem");
    ASSERT_TRUE(Settled(f));
    ASSERT_TRUE(f.Form->ShowsGrowth());
    EXPECT_EQ(Caption(f).endsWith(" - filters differ"), filtered) << Caption(f).toStdString();
    f.Trigger("Update1");
    ASSERT_TRUE(Settled(f));
  }
}

TEST(SnapshotWindowTest, ReadsThatYieldNothingStopAtClose) {
  TTempTree files;
  // A pipe by its name is refused at once, though no writer ever comes.
  ASSERT_EQ(mkfifo(files.At("fifo").c_str(), 0600), 0);
  // 2 GiB of blanks, which take seconds to read: the same gzip member of 16 MiB, 128 times.
  const std::string blanks(16 << 20, ' ');
  uLongf size = compressBound(blanks.size());
  // compressBound counts a zlib wrapper; a gzip header and trailer are a little longer, and the 32
  // bytes cover the difference.
  std::string member(size + 32, '\0');
  z_stream z{};
  // Adding 16 to the window bits of 15 makes zlib write a gzip wrapper instead of its own.
  deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(blanks.data()));
  z.avail_in = static_cast<uInt>(blanks.size());
  z.next_out = reinterpret_cast<Bytef*>(member.data());
  z.avail_out = static_cast<uInt>(member.size());
  // With Z_FINISH a single call gives Z_STREAM_END only if the whole output fitted, so this also
  // proves the buffer was large enough. total_out is then the member's real length.
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  member.resize(z.total_out);
  deflateEnd(&z);
  {
    // Gzip members set one after another unpack as one stream, so compressing 16 MiB once is
    // enough for 2 GiB. The inner scope closes the file before the window opens it.
    std::ofstream bomb(files.At("blanks.json.gz"), std::ios::binary);
    for (int i = 0; i < 128; ++i) bomb << member;
  }

  TBoxCatcher boxes;
  TFormFixture f;
  f.Start("");
  f.ScanFiles->Answer = files.At("fifo");
  QElapsedTimer timer;
  timer.start();
  f.Trigger("OpenScanItem");
  ASSERT_TRUE(Settled(f));
  ASSERT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); }, 3000));
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_EQ(boxes.Texts, QStringList{QString::fromStdString(
                             "cannot open '" + files.At("fifo") + "': not a regular file (a pipe is read as - from standard input).")});

  // The window shows how far the reading got, and closing stops it soon.
  f.ScanFiles->Answer = files.At("blanks.json.gz");
  QString shown;
  // Set up before the command, so that it fires while the reading is under way. It notes the
  // status text and restarts the timer just before closing, so the time checked below runs from
  // the close and not from the start of the reading.
  QTimer::singleShot(300, [&] {
    shown = f.Form->StatusText(1);
    timer.restart();
    f.Form->close();
  });
  f.Trigger("OpenScanItem");
  EXPECT_TRUE(WaitFor([&] { return timer.elapsed() > 0 && !f.Form->isVisible(); }, 20000));
  EXPECT_LT(timer.elapsed(), 1000);
  // Also shows that the window closed in the middle: a reading already over would not leave a
  // progress text such as a number of MiB read.
  EXPECT_TRUE(shown.endsWith(" read") && shown.contains("iB")) << shown.toStdString();
  EXPECT_FALSE(f.Form->IsScanning());
}

TEST(SnapshotWindowTest, ARelativeRootTouchesNothingOnDisk) {
  TTempTree files;
  // A folder of that name where the program runs: Update would walk it, and trash in it.
  TTempTree here;
  here.Dir("relative");
  here.Dir("relative/dir");
  // The folder on disk differs from the saved one on purpose: it has no sub, so a walk by mistake
  // would change the labels compared below.
  here.File("relative/dir/mine", 100000);
  const std::string saved = R"([1,2,{"timestamp":1},[{"name":"relative/dir"},{"name":"f","asize":5000},[{"name":"sub"}]]])";
  std::ofstream(files.At("relative.json")) << saved;
  std::ofstream(files.At("absolute.json")) << R"([1,2,{"timestamp":1},[{"name":"/somewhere/dir"},{"name":"f","asize":5000}]])";
  // getcwd allocates the buffer here, so it is freed at the end. The working directory belongs to
  // the whole process, and later tests need it put back.
  char* cwd = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(here.Path.c_str()), 0);
  TBoxCatcher boxes;
  TFormFixture f;
  f.Start("");
  f.ScanFiles->Answer = files.At("relative.json");
  f.Trigger("OpenScanItem");
  ASSERT_TRUE(Settled(f));
  ASSERT_TRUE(f.Form->ShowsSavedScan());
  const QStringList labels = f.ChildLabels(f.Root());
  for (const char* name : {"Update1", "open", "explore1"}) {
    QAction* action = f.Form->Action(name);
    EXPECT_FALSE(action->isEnabled()) << name;
    // The reason differs from the one given when no folder is open, so the text is checked too.
    EXPECT_TRUE(action->toolTip().contains("relative path")) << name << " " << action->toolTip().toStdString();
  }
  f.Trigger("Update1");
  EXPECT_TRUE(f.Form->ShowsSavedScan());
  EXPECT_EQ(f.ChildLabels(f.Root()), labels);
  // The files pane hands the desktop nothing either.
  f.Trigger("ViewFiles");
  f.Form->SelectFolder(TFolderModel::NodeOf(f.Root()));
  TFilesPane* pane = f.Form->FilesPane();
  ASSERT_TRUE(WaitFor([&] { return pane->Model()->rowCount() == 1; }));
  // The commands below act on a file, so the pane's single row, f, is made current first.
  pane->View()->setCurrentIndex(pane->Model()->index(0, 0));
  for (const char* name : {"FileOpenItem", "FileShowInFolder"}) {
    boxes.Texts.clear();
    pane->findChild<QAction*>(name)->trigger();
    ASSERT_TRUE(WaitFor([&] { return !boxes.Texts.isEmpty(); }, 3000)) << name;
    EXPECT_TRUE(boxes.Texts[0].contains("relative path")) << boxes.Texts[0].toStdString();
  }
  // Launcher->Runs stays empty, so neither command started a program besides showing its message.
  EXPECT_TRUE(f.Launcher->Runs.empty());

  // A saved scan of an absolute folder, and then a scan, have them again.
  f.ScanFiles->Answer = files.At("absolute.json");
  f.Trigger("OpenScanItem");
  ASSERT_TRUE(Settled(f));
  // Being absolute is enough: the test never creates /somewhere/dir, and Update is offered all the
  // same.
  EXPECT_TRUE(f.Form->Action("Update1")->isEnabled());
  EXPECT_EQ(f.Form->Action("Update1")->toolTip(), "Update");
  EXPECT_EQ(chdir(cwd), 0);
  free(cwd);
}

TEST(SnapshotWindowTest, ImportAtStart) {
  TTempTree t, files;
  Before(t);
  TFormFixture first;
  first.Start(t.Path);
  first.ScanFiles->Answer = files.At("scan.json");
  first.Trigger("SaveScanItem");
  ASSERT_TRUE(Settled(first));
  const QStringList labels = first.ChildLabels(first.Root());

  TFormFixture f;
  // Has to be set before Start, which is given no folder: what the window shows comes from this
  // file alone.
  f.StartScan = files.At("scan.json");
  f.Start("");
  // IsScanning() may still be false before the reading has begun, so the saved scan is waited for
  // as well.
  ASSERT_TRUE(WaitFor([&] { return f.Form->ShowsSavedScan() && !f.Form->IsScanning(); }));
  EXPECT_EQ(f.ChildLabels(f.Root()), labels);
  // The window takes its folder from the root named in the file.
  EXPECT_EQ(f.Form->Directory(), t.Path);
}

}  // namespace
}  // namespace varnelok
