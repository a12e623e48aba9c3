/*
 * Drives the main window over small temporary trees and checks the list of files beside the folder
 * tree, the Discover lists, the properties pane and the saved window layout. A test first puts
 * files, links, modes and times on disk, then starts the form on that tree, triggers menu actions
 * by name and reads the models back as text. What is listed depends on the folder current in the
 * tree, and the sort order and the "largest" switch carry over from step to step, so the steps
 * within a test can't be freely reordered. Lists that are counted off the window's thread are
 * waited for before they are compared.
 */
#include <sys/time.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QDockWidget>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include <fstream>
#include <limits>
#include <sstream>

#include "core/PathQuote.h"
#include "core/HumanSize.h"
#include "tests/ui/UiFixture.h"
#include "ui/actions/TScanRunner.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TWindowPanes.h"
#include "ui/panes/TPropertiesPane.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;

// Reads one column as displayed, top to bottom in the model's present order, so a comparison with
// its result checks the sorting as well as the texts. An empty model gives an empty list.
QStringList Column(TFilesModel& model, int column) {
  QStringList texts;
  for (int row = 0; row < model.rowCount(); ++row) texts << model.data(model.index(row, column)).toString();
  return texts;
}

// Looks among the direct children of parent only and gives the first match, or an invalid index if
// there is none.
QModelIndex ChildNamed(TFolderModel& model, const QModelIndex& parent, const std::string& name) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex child = model.index(row, 0, parent);
    // Compares the node's own bytes rather than the displayed text, so a name that is not UTF-8
    // can be found too.
    if (TFolderModel::NodeOf(child)->NameView() == name) return child;
  }
  return {};
}

// A file that can't be opened gives an empty string, which then shows up as a failed comparison in
// the test.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The constructor only fills the tree on disk; the form starts in Open. A test can therefore add
// files or change modes and times in between and have them in the first scan.
struct TFilesFixture : TFormFixture {
  TTempTree Tree;
  // As a member of the derived struct it is destroyed before the base fixture, so the tester goes
  // while the form and its model still exist.
  std::unique_ptr<QAbstractItemModelTester> FilesTester;

  TFilesFixture() {
    Tree.Dir("a");
    Tree.File("a/big", 5000000);
    Tree.File("a/small", 1000);
    // The byte 0xff can't occur in UTF-8: the model shows it as U+FFFD, while paths and actions
    // must keep the byte itself.
    Tree.File("a/bad\xff", 2048);
    Tree.Dir("b");
    Tree.Dir("b/c");
    Tree.File("b/c/x", 300000);
    // The link counts with the length of its target, the 5 bytes of "a/big", not with the size of
    // the file it points to.
    Tree.Link("a/big", "top-link");
  }
  void Open(const std::string& settings = {}) {
    Start(Tree.Path, settings);
    // Watches the model from here to the end of the test and aborts as soon as its signals or
    // indexes are inconsistent, also in steps that check something else.
    FilesTester = std::make_unique<QAbstractItemModelTester>(Form->FilesPane()->Model(),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  TFilesModel& Files() { return *Form->FilesPane()->Model(); }
  // Reaches only folders directly below the root, such as "a" and "b". An unknown name makes an
  // invalid index current.
  void Select(const std::string& name) { Form->Tree()->setCurrentIndex(ChildNamed(Model(), Root(), name)); }
};

TEST(FilesPaneTest, KindIsTheTypeOfTheLegend) {
  TFormFixture f;
  TTempTree t;
  t.File("clip.mp4", 9000);
  t.File("main.cpp", 3000);
  t.File("notes", 2000);
  t.File("photo.JPG", 1000);
  t.Link("main.cpp", "link");
  f.Start(t.Path);
  f.Trigger("ViewFiles");
  TFilesModel& files = *f.Form->FilesPane()->Model();
  // The rows come largest first: 9000, 3000, 2000, 1000, and last the link with the few bytes of
  // its target.
  EXPECT_EQ(Column(files, TFilesModel::ColumnName), (QStringList{"clip.mp4", "main.cpp", "notes", "photo.JPG", "link"}));
  EXPECT_EQ(Column(files, TFilesModel::ColumnKind), (QStringList{"Video", "Source code", "Other", "Images", "Symbolic link"}));
  // Kinds sort by their displayed words, so the link falls between "Source code" and "Video"
  // rather than staying at the end.
  f.Form->FilesPane()->View()->sortByColumn(TFilesModel::ColumnKind, Qt::AscendingOrder);
  EXPECT_EQ(Column(files, TFilesModel::ColumnKind), (QStringList{"Images", "Other", "Source code", "Symbolic link", "Video"}));
  // Dates read YYYY-MM-DD HH:MM and their column is wide enough for them.
  QTreeView* list = f.Form->FilesPane()->View();
  const QString date = files.data(files.index(0, TFilesModel::ColumnModified)).toString();
  EXPECT_TRUE(QRegularExpression("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}$").match(date).hasMatch()) << date.toStdString();
  EXPECT_GE(list->columnWidth(TFilesModel::ColumnModified), list->fontMetrics().horizontalAdvance("0000-00-00 00:00") + 8);
}

TEST(FilesPaneTest, ListsSortsAndActsOnFiles) {
  TFilesFixture f;
  f.Open();
  TFilesPane* pane = f.Form->FilesPane();
  // A first start shows the tree alone, as it always did.
  EXPECT_TRUE(pane->isHidden());
  EXPECT_TRUE(f.Form->Panes().DockOf(pane)->isHidden());
  EXPECT_TRUE(f.Form->Tree()->isHeaderHidden());
  // Taken before the pane is shown, to compare with the width afterwards.
  const int narrow = f.Form->width();

  f.Trigger("ViewFiles");
  EXPECT_FALSE(pane->isHidden());
  EXPECT_GT(f.Form->width(), narrow);   // widened to make room
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName), QStringList{"top-link"});   // the root's own

  f.Select("a");
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName), (QStringList{"big", QString("bad\uFFFD"), "small"}));
  // Units step by 1024: 5000000 / 1048576 is 4.77, shown as 4.8 MiB, 2048 is 2.0 KiB, and 1000 is
  // still below one KiB.
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnSize), (QStringList{"4.8 MiB", "2.0 KiB", "1000 B"}));
  EXPECT_EQ(f.Files().FullPath(1), f.Tree.At("a/bad\xff"));
  pane->View()->sortByColumn(TFilesModel::ColumnName, Qt::AscendingOrder);
  // By displayed name "bad" comes before "big", so row 0 is now the file with the odd byte, which
  // the actions below are tried on.
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName), (QStringList{QString("bad\uFFFD"), "big", "small"}));

  // Actions use the exact bytes of the name.
  pane->View()->setCurrentIndex(f.Files().index(0, 0));
  pane->OpenFile(pane->CurrentRow());
  pane->ShowInFolder(pane->CurrentRow());
  // Stops the test here if a run is missing, since the next lines index into the vector.
  ASSERT_EQ(f.Launcher->Runs.size(), 2u);
  EXPECT_EQ(f.Launcher->Runs[0], (std::pair<std::string, std::string>{"open", f.Tree.At("a/bad\xff")}));
  EXPECT_EQ(f.Launcher->Runs[1].first, "showitem");
  pane->CopyPath(pane->CurrentRow());
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->urls().size(), 1);
  // The encoded forms are compared, as the byte that is not UTF-8 has to survive in the URL as an
  // escape and not as U+FFFD.
  EXPECT_EQ(copied->urls()[0].toEncoded(), FileUrl(f.Tree.At("a/bad\xff")).toEncoded());
  // As text, quoted for the shell with the byte that is not UTF-8 escaped.
  EXPECT_EQ(copied->text(), QString::fromUtf8(TerminalQuoted(f.Tree.At("a/bad\xff")).c_str()));
  EXPECT_TRUE(copied->text().endsWith("/a/bad\\xff'")) << copied->text().toStdString();
  EXPECT_TRUE(copied->text().startsWith("$'/")) << copied->text().toStdString();
  QStringList items;
  for (QAction* action : pane->ContextMenu()->actions()) items << action->text();
  EXPECT_EQ(items, (QStringList{"&Open", "Show in &Folder", "Copy &Path", "Move to &Trash..."}));

  // The largest anywhere below, with paths, largest first.
  f.Form->Tree()->setCurrentIndex(f.Root());
  // The list was last sorted by name, so the size order has to be set again before the largest
  // files are asked for.
  pane->View()->sortByColumn(TFilesModel::ColumnSize, Qt::DescendingOrder);
  pane->LargestSwitch()->setChecked(true);
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName),
            (QStringList{"a/big", "b/c/x", QString("a/bad\uFFFD"), "a/small", "top-link"}));

  // In percent, each file's share of the selected folder.
  pane->LargestSwitch()->setChecked(false);
  f.Trigger("Show3");
  f.Select("a");
  // The folder holds 5000000 + 2048 + 1000 = 5003048 bytes. The first file is 99.94% of that and
  // rounds to 100%, the second is 0.04% and rounds to 0%.
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnSize), (QStringList{"100%", "0%", "0%"}));
}

// Below a folder of many entries "largest below" is counted off the window's thread: the list
// fills when the count ends, only with the folder's files of the moment, and a count that a
// reorder of the tree stops starts again after it.
TEST(FilesPaneTest, LargestBelowALargeFolderIsCountedAside) {
  TFilesFixture f;
  f.Open();
  f.Trigger("ViewFiles");
  TFilesPane* pane = f.Form->FilesPane();
  pane->SetAsideEntries(0);   // every folder counts as large
  pane->View()->sortByColumn(TFilesModel::ColumnSize, Qt::DescendingOrder);
  const QStringList all{"a/big", "b/c/x", QString("a/bad\uFFFD"), "a/small", "top-link"};

  f.Form->Tree()->setCurrentIndex(f.Root());
  pane->LargestSwitch()->setChecked(true);
  EXPECT_TRUE(pane->Counting());
  // The rows of the former list are gone at once; the pane stays empty until the count ends
  // instead of showing files of another list.
  EXPECT_EQ(f.Files().rowCount(), 0);
  ASSERT_TRUE(testing::WaitFor([&] { return !pane->Counting(); }));
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName), all);
  EXPECT_EQ(f.Files().FullPath(1), f.Tree.At("b/c/x"));

  // A count for a folder the cursor has left shows nothing, whenever it ends.
  f.Select("a");
  // Follows at once, so the count for "a" is overtaken by the one for "b". Only the file below "b"
  // may appear, with its path relative to "b".
  f.Select("b");
  ASSERT_TRUE(testing::WaitFor([&] { return !pane->Counting(); }));
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName), QStringList{"c/x"});

  // The tree's folders are reordered: the count stops and starts again afterwards.
  f.Form->Tree()->setCurrentIndex(f.Root());
  // Announces a reorder by hand, without moving anything. Until the matching End below, a count
  // must not read the tree.
  f.Model().Readers().Begin(TTreeChange::Order);
  // Long enough for the count of such a small tree to end if it wrongly went on. That it is still
  // counting with no rows shows that it waits.
  QTest::qWait(200);
  EXPECT_TRUE(pane->Counting());
  EXPECT_EQ(f.Files().rowCount(), 0);
  f.Model().Readers().End();
  ASSERT_TRUE(testing::WaitFor([&] { return !pane->Counting(); }));
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName), all);

  // Another list in the pane ends the count.
  f.Select("a");
  f.Trigger("DiscoverLargest");
  EXPECT_FALSE(pane->Counting());
  // The rows are kept and compared again after a pause, so a late result of the stopped count that
  // replaced them would be noticed.
  const QStringList listed = Column(f.Files(), TFilesModel::ColumnName);
  QTest::qWait(200);
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName), listed);
}

TEST(FilesPaneTest, DiscoverMenuListsBelowTheFolder) {
  TFilesFixture f;
  f.Tree.File("b/hole", 8 << 20);   // no blocks: sparse
  // Sets the time of the entry itself: lutimes does not follow links. With utimes, the call for
  // "top-link" would change "a/big" from 3000 to 100 and upset the expected order. A failed ASSERT
  // leaves only this lambda, which is also why it returns nothing.
  auto age = [&](const char* path, time_t when) {
    const timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(lutimes(f.Tree.At(path).c_str(), times), 0);
  };
  // Must come before Open, as the scan records the times. Newest first this gives x 4000, big
  // 3000, bad 2000, small 1000, hole 500 and the link 100.
  age("a/big", 3000), age("a/small", 1000), age("a/bad\xff", 2000), age("b/c/x", 4000), age("b/hole", 500);
  age("top-link", 100);
  f.Open();
  QStringList menus;
  for (QAction* menu : f.Form->menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus.indexOf("&Discover"), menus.indexOf("&View") + 1) << menus.join(",").toStdString();

  // The same lists whether they are made here or, as below large folders, off the window's
  // thread while it waits.
  int aside = 0;
  QObject::connect(&f.Form->Runner(), &TScanRunner::Starting, [&] { ++aside; });
  // With the largest possible limit no folder counts as large and nothing runs aside; with 0 every
  // folder does. Both rounds expect the same rows.
  for (const int64_t asideFrom : {std::numeric_limits<int64_t>::max(), int64_t{0}}) {
    SCOPED_TRACE(asideFrom);
    f.Form->Panes().SetDiscoverAsideEntries(asideFrom);
    // Starts the tally anew, as the total at the end of the round is compared with the lists made
    // in that round alone.
    aside = 0;
    f.Form->Tree()->setCurrentIndex(f.Root());
    f.Trigger("DiscoverNewest");
    EXPECT_FALSE(f.Form->FilesPane()->isHidden());
    EXPECT_TRUE(f.Form->Action("ViewFiles")->isChecked());
    EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName),
              (QStringList{"b/c/x", "a/big", QString("a/bad\uFFFD"), "a/small", "b/hole", "top-link"}));
    f.Trigger("DiscoverOldest");
    EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName).front(), "top-link");
    f.Trigger("DiscoverSparse");
    // Largest first: 8388608, 5000000 and 300000 bytes. The files of 2048 and 1000 bytes are not
    // in the list.
    EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName), (QStringList{"b/hole", "a/big", "b/c/x"}));   // File makes sparse files
    f.Select("a");
    f.Trigger("DiscoverLargest");
    // Names are relative to the folder selected, so "a/big" of the lists above is just "big" here.
    EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName), (QStringList{"big", QString("bad\uFFFD"), "small"}));
    f.Trigger("DiscoverHardLinks");
    EXPECT_EQ(f.Files().rowCount(), 0);
    // Five lists are made in a round: newest, oldest, sparse, largest and hard links. Each starts
    // the runner once when made aside, and not at all when made directly.
    EXPECT_EQ(aside, asideFrom == 0 ? 5 : 0);
    EXPECT_FALSE(f.Form->IsScanning());
  }
}

// The list columns that the files pane shows, by title.
QStringList ListColumns(TFilesPane& pane) {
  QStringList shown;
  // The columns from FirstListColumn to the end belong to particular lists; those before it, such
  // as name and size, are left out of the result.
  for (int column = TFilesModel::FirstListColumn; column < TFilesModel::ColumnCount; ++column) {
    if (!pane.View()->isColumnHidden(column)) shown << pane.Model()->headerData(column, Qt::Horizontal).toString();
  }
  return shown;
}

// Entries of a folder as its listing gives them, without "." and "..".
int ListedEntries(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  int count = 0;
  // A folder that can't be opened yields a null entry at once, so the count is 0 and readdir is
  // not called on a null handle.
  while (const dirent* entry = dir != nullptr ? readdir(dir) : nullptr) {
    count += std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..";
  }
  if (dir != nullptr) closedir(dir);
  return count;
}

TEST(FilesPaneTest, DiscoverListsShowTheirOwnColumns) {
  TFilesFixture f;
  // The target is taken from the link's own folder, so this points to "nowhere" beside "b", which
  // does not exist. "top-link" points to a real file and must stay out of the list of broken
  // links.
  f.Tree.Link("../nowhere", "b/dangling");
  // A second name for the same file: both names then report 2 links, and both are expected in the
  // list.
  ASSERT_EQ(link(f.Tree.At("a/small").c_str(), f.Tree.At("b/c/small2").c_str()), 0);
  f.Tree.File("b/hole", 8 << 20);
  f.Open();
  // The menu's order: the lists of files, then the folders, then the search for copies.
  QStringList items;
  for (QAction* action : f.Form->findChild<QMenu*>("DiscoverMenu")->actions()) items << action->objectName();
  // Only the first eight entries are compared, so others may follow them in the menu.
  EXPECT_EQ(items.mid(0, 8), (QStringList{"DiscoverLargest", "DiscoverNewest", "DiscoverOldest", "DiscoverHardLinks",
                                          "DiscoverBrokenLinks", "DiscoverSparse", "DiscoverMostEntries", "DuplicateFilesItem"}));
  TFilesPane& pane = *f.Form->FilesPane();
  f.Form->Tree()->setCurrentIndex(f.Root());

  f.Trigger("DiscoverBrokenLinks");
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName), QStringList{"b/dangling"});
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnTarget), QStringList{"../nowhere"});
  EXPECT_EQ(ListColumns(pane), QStringList{"Link Target"});

  f.Trigger("DiscoverHardLinks");
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName), (QStringList{"a/small", "b/c/small2"}));
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnLinks), (QStringList{"2", "2"}));
  EXPECT_EQ(ListColumns(pane), QStringList{"Names"});

  f.Trigger("DiscoverSparse");
  ASSERT_EQ(Column(f.Files(), TFilesModel::ColumnName).front(), "b/hole");
  struct stat hole;
  ASSERT_EQ(stat(f.Tree.At("b/hole").c_str(), &hole), 0);
  // st_blocks counts units of 512 bytes whatever the block size of the file system, so this is the
  // space taken on disk and not the length of the file.
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnAllocated).front(),
            QString::fromStdString(HumanSize(hole.st_blocks * 512)));
  EXPECT_EQ(ListColumns(pane), QStringList{"Allocated"});
  // Allocated stands beside the size.
  EXPECT_EQ(pane.View()->header()->visualIndex(TFilesModel::ColumnAllocated),
            pane.View()->header()->visualIndex(TFilesModel::ColumnSize) + 1);

  // Folders, most entries first, each with the entries its listing has.
  f.Trigger("DiscoverMostEntries");
  std::vector<std::pair<int, std::string>> folders;
  // The count is negated so that an ascending sort puts the most entries first, with equal counts
  // in order of path. The root, "a" and "b" have 3 entries and "b/c" has 2, which gives "", "a",
  // "b", "b/c".
  for (const char* folder : {"", "a", "b", "b/c"}) folders.emplace_back(-ListedEntries(f.Tree.At(folder)), folder);
  std::stable_sort(folders.begin(), folders.end());
  QStringList names, entries;
  for (const auto& [count, path] : folders) {
    // The root has no path relative to itself and is listed with its full path.
    names << (path.empty() ? QString::fromStdString(f.Tree.Path) : QString::fromStdString(path));
    entries << QString::number(-count);
  }
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName), names);
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnEntries), entries);
  EXPECT_EQ(ListColumns(pane), QStringList{"Entries"});
  const int b = static_cast<int>(names.indexOf("b"));
  EXPECT_TRUE(f.Files().IsFolderRow(b));
  EXPECT_EQ(f.Files().FullPath(b), f.Tree.At("b"));
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnKind)[b], "Folder");

  // A folder's own files again: none of the list columns.
  f.Select("a");
  EXPECT_EQ(ListColumns(pane), QStringList{});
}

TEST(FilesPaneTest, BrokenLinksAreNotLookedForOffThisDisk) {
  // A saved scan that names its folder by a relative path: where its links point is not
  // known here, so the list is refused with the reason rather than read from this disk.
  TTempTree files;
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the form opens it.
  std::ofstream(files.At("relative.json"))
      << R"([1,2,{"timestamp":1},[{"name":"relative/dir"},{"name":"f","asize":5000},[{"name":"sub"}]]])";
  testing::TBoxCatcher boxes;
  TFormFixture f;
  f.Start("");
  // Sets the file to be opened before the action that asks for it is triggered.
  f.ScanFiles->Answer = files.At("relative.json");
  f.Trigger("OpenScanItem");
  // Both are needed: the saved scan has to be the one shown, and its loading has to be over,
  // before a folder in it is selected.
  ASSERT_TRUE(testing::WaitFor([&] { return f.Form->ShowsSavedScan() && !f.Form->IsScanning(); }));
  f.Form->SelectFolder(TFolderModel::NodeOf(f.Root()));
  f.Trigger("DiscoverBrokenLinks");
  ASSERT_TRUE(testing::WaitFor([&] { return !boxes.Texts.isEmpty(); }, 3000));
  EXPECT_TRUE(boxes.Texts[0].contains("relative path")) << boxes.Texts[0].toStdString();
  // The other lists read only the store.
  f.Trigger("DiscoverMostEntries");
  // The top folder has 2 entries, "f" and "sub", and "sub" has none, so it comes last. The top one
  // is listed under the name stored in the scan.
  EXPECT_EQ(Column(*f.Form->FilesPane()->Model(), TFilesModel::ColumnName), (QStringList{"relative/dir", "sub"}));
}

TEST(FilesPaneTest, PropertiesOfTheFolderAndTheFile) {
  TFilesFixture f;
  // Modes are set before the scan: 0750 reads as drwxr-x--- and 0604 as -rw----r--.
  chmod(f.Tree.At("a").c_str(), 0750);
  chmod(f.Tree.At("a/small").c_str(), 0604);
  f.Open();
  f.Trigger("ViewProperties");
  TPropertiesPane* pane = f.Form->findChild<TPropertiesPane*>("PropertiesPane");
  ASSERT_NE(pane, nullptr);
  EXPECT_FALSE(pane->isHidden());
  f.Select("a");
  EXPECT_EQ(pane->Value("Path").toStdString(), f.Tree.At("a"));
  EXPECT_EQ(pane->Value("Type"), "folder");
  // The sum of the three files, 5000000 + 2048 + 1000; the folder's own entry adds nothing. The
  // digits are grouped by the locale of the run, so the expected text is built with it too.
  EXPECT_EQ(pane->Value("Size"), "4.8 MiB (" + QLocale().toString(5003048) + " bytes)");
  EXPECT_EQ(pane->Value("Files"), "3");
  EXPECT_EQ(pane->Value("Folders"), "0");
  EXPECT_EQ(pane->Value("Permissions"), "drwxr-x---");
  struct stat st;
  ASSERT_EQ(stat(f.Tree.At("a").c_str(), &st), 0);
  const passwd* user = getpwuid(st.st_uid);
  // A user id without an entry in the user database is expected as its number.
  EXPECT_EQ(pane->Value("Owner").toStdString(), user != nullptr ? user->pw_name : std::to_string(st.st_uid));

  // A file made current in the files pane.
  f.Trigger("ViewFiles");
  f.Select("a");
  const int row = f.Files().RowOf(f.Files().Folder(), "small");
  // A negative row means that the file was not found; the index built from it below would be
  // invalid.
  ASSERT_GE(row, 0);
  f.Form->FilesPane()->View()->setCurrentIndex(f.Files().index(row, 0));
  // The same pane now describes the file instead of the folder, although the tree's current folder
  // is still "a".
  EXPECT_EQ(pane->Value("Path").toStdString(), f.Tree.At("a/small"));
  EXPECT_EQ(pane->Value("Type"), "regular file");
  EXPECT_EQ(pane->Value("Permissions"), "-rw----r--");
  EXPECT_EQ(pane->Value("Links"), "1");
  EXPECT_EQ(pane->Value("Size"), "1000 B (" + QLocale().toString(1000) + " bytes)");
  // The files pane's own columns of owner and permissions.
  EXPECT_EQ(f.Files().headerData(TFilesModel::ColumnOwner, Qt::Horizontal), "Owner");
  EXPECT_EQ(f.Files().data(f.Files().index(row, TFilesModel::ColumnOwner)), pane->Value("Owner"));
  EXPECT_EQ(f.Files().data(f.Files().index(row, TFilesModel::ColumnPermissions)), "-rw----r--");
  f.Form->FilesPane()->View()->sortByColumn(TFilesModel::ColumnPermissions, Qt::AscendingOrder);
  EXPECT_EQ(Column(f.Files(), TFilesModel::ColumnName).front(), "small");   // 0604, the fewest bits
}

TEST(FilesPaneTest, WindowLayoutIsRemembered) {
  TFilesFixture f;
  f.Open();
  f.Trigger("ViewFiles");
  f.Trigger("ViewDetails");
  EXPECT_FALSE(f.Form->Tree()->isHeaderHidden());
  EXPECT_FALSE(f.Form->Tree()->isColumnHidden(TFolderModel::ColumnEntries));
  // The detail columns: share of the parent, entries below, last change below.
  const QModelIndex a = ChildNamed(f.Model(), f.Root(), "a");
  // The root holds the files of "a", the 300000 bytes of "b/c/x" and the 5 of the link, so the
  // share is about 0.9434. The role gives the number unrounded, hence the narrow tolerance.
  EXPECT_NEAR(f.Model().data(a.siblingAtColumn(TFolderModel::ColumnShare), TFolderModel::ShareRole).toDouble(),
              5003048.0 / (5003048 + 300000 + 5), 1e-9);
  EXPECT_EQ(f.Model().data(a.siblingAtColumn(TFolderModel::ColumnEntries)).toString(), "3");
  // Entries below the root at any depth: "a" with its 3 files, "b", "c", "x" and "top-link".
  EXPECT_EQ(f.Model().data(f.Root().siblingAtColumn(TFolderModel::ColumnEntries)).toString(), "8");
  f.Form->setGeometry(40, 50, 900, 500);
  QCoreApplication::processEvents();
  QDockWidget* dock = f.Form->Panes().DockOf(f.Form->FilesPane());
  f.Form->resizeDocks({dock}, {500}, Qt::Horizontal);
  QCoreApplication::processEvents();
  // The layout may not grant exactly the 500 asked for, so the width really reached is what the
  // second window must restore.
  const int width = dock->width();
  f.Form->close();
  // Read after close, so that the file holds the layout the window had at the end.
  const std::string text = ReadFile(f.Config.At("varnelok.ini"));
  EXPECT_NE(text.find("[Window]\nFiles=1\nDetails=1\nTreemap=0\nGeometry=40,50,900,500\n"), std::string::npos) << text;

  // A second window on a tree of its own, started with the settings text the first one saved.
  TFilesFixture again;
  again.Open(text);
  EXPECT_FALSE(again.Form->FilesPane()->isHidden());
  EXPECT_TRUE(again.Form->Action("ViewFiles")->isChecked());
  EXPECT_FALSE(again.Form->Tree()->isHeaderHidden());
  EXPECT_EQ(again.Form->geometry(), QRect(40, 50, 900, 500));
  QCoreApplication::processEvents();
  EXPECT_EQ(again.Form->Panes().DockOf(again.Form->FilesPane())->width(), width);

  // A [Window] section with nothing turned on starts as a first run does.
  TFilesFixture plain;
  // Values that can't be used, a word for a switch and a geometry of two numbers instead of four,
  // are passed over, and the window keeps its default size.
  plain.Open("[Window]\nFiles=0\nDetails=junk\nGeometry=1,2\n");
  EXPECT_TRUE(plain.Form->FilesPane()->isHidden());
  EXPECT_TRUE(plain.Form->Tree()->isHeaderHidden());
  EXPECT_EQ(plain.Form->size(), QSize(313, 409));
}

}  // namespace
}  // namespace varnelok
