/*
 * Compares the statistics pane with counts the tests make themselves, first in a whole window over
 * a small folder on disk, then on a bare pane over a large tree built in memory. TStatsWindow
 * writes the files and keeps their list, from which Count and Largest work out what the pane's
 * tables and the files pane should show. Counting goes on beside the event loop, so a test asks
 * for a folder and waits on Folder(), Counting() or Running() before it reads rows. TLargeTree
 * makes a count last long enough to be overtaken, stopped or cleared midway.
 */
#include <pwd.h>
#include <sys/time.h>
#include <unistd.h>

#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <bit>
#include <ctime>
#include <map>

#include "core/TreeBuilder.h"
#include "core/TreeVisit.h"
#include "core/HumanSize.h"
#include "tests/ui/UiFixture.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TStatisticsPane.h"
#include "ui/panes/TWindowPanes.h"
#include "ui/tree/TTreeReaders.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;
using TTable = TStatisticsModel::TTable;
using TCounts = std::map<QString, std::pair<int64_t, int64_t>>;   // row name: files, bytes

// Noon on 15 June of the year in local time, far from both ends of the year, so the file's year is
// plain in any time zone. Months count from 0 and years from 1900: 2019 becomes tm_year 119. With
// tm_isdst at -1, mktime finds out itself whether summer time applies. The same year gives the
// same number again, which lets a test compare Mtime with LocalTime(2019).
int64_t LocalTime(int year) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = 5;
  tm.tm_mday = 15;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

// The rows of a model below parent that have files, by name.
TCounts Rows(const TStatisticsModel& model, const QModelIndex& parent = {}) {
  // Rows without files are left out because Count has no entry for them either; that makes the two
  // maps comparable with one ==. The test is on files, not bytes, so the row of a/empty stays, as
  // {1, 0}.
  TCounts rows;
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const int64_t files = model.index(row, TStatisticsModel::ColumnFiles, parent).data(TStatisticsModel::ExactRole).toLongLong();
    const int64_t bytes = model.index(row, TStatisticsModel::ColumnBytes, parent).data(TStatisticsModel::ExactRole).toLongLong();
    if (files > 0) rows[model.index(row, 0, parent).data().toString()] = {files, bytes};
  }
  return rows;
}

// Gives the first row of that name in column 0, or an invalid index if there is none. Passed on as
// a parent, an invalid index means the top level, so a heading that is not found makes Rows read
// the top rows instead.
QModelIndex Named(const TStatisticsModel& model, const QString& name, const QModelIndex& parent = {}) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    if (model.index(row, 0, parent).data().toString() == name) return model.index(row, 0, parent);
  }
  return {};
}

// Files of types the legend knows, of several sizes and years, one of them from this month.
struct TStatsWindow : TFormFixture {
  // Path is relative to the temporary folder, Mtime is in seconds, and Type is the row name
  // expected in the table of types.
  struct TFile {
    std::string Path;
    off_t Size;
    int64_t Mtime;
    const char* Type;
  };
  TTempTree Tree;
  std::vector<TFile> Files;
  // Members of this struct are destroyed before its base, so the testers let go of the models
  // while the window still stands.
  std::vector<std::unique_ptr<QAbstractItemModelTester>> Testers;

  TStatsWindow() {
    Tree.Dir("a");
    Tree.Dir("b");
    Tree.Dir("b/c");
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // Sizes all differ, so largest first has just one right order. 5000 and 4500 share the bucket
    // from 4096 to 8191, and three files are from 2019, which gives the rows clicked later more
    // than one file to list.
    Files = {{"top.iso", 3 << 20, LocalTime(2024), "Disk images"}, {"a/x.jpg", 3000, LocalTime(2019), "Images"},
             {"a/y.jpg", 5000, LocalTime(2021), "Images"},         {"a/notes.txt", 100, LocalTime(2019), "Documents"},
             {"a/empty", 0, LocalTime(2021), "Other"},             {"a/recent.txt", 200, now - 60, "Documents"},
             {"b/z.cpp", 70000, LocalTime(2021), "Source code"},   {"b/c/w.jpg", 1 << 20, LocalTime(2019), "Images"},
             {"b/c/v.jpg", 4500, LocalTime(2024), "Images"}};
    for (const TFile& file : Files) {
      Tree.File(file.Path, file.Size);
      const timeval times[2] = {{file.Mtime, 0}, {file.Mtime, 0}};
      // The times are set after the file is written, since writing would move them to now. The
      // first timeval is the access time, the second the modification time.
      lutimes(Tree.At(file.Path).c_str(), times);
    }
  }
  // The models are taken from the pane once the action has opened it. In Fatal mode a tester ends
  // the run at the first breach of the model rules, such as rows inserted without notice, even if
  // the final numbers would be right.
  void Open() {
    Start(Tree.Path);
    Trigger("ViewStatistics");
    for (int t = 0; t < TStatisticsModel::TableCount; ++t) {
      Testers.push_back(std::make_unique<QAbstractItemModelTester>(Pane()->Model(static_cast<TTable>(t)),
                                                                   QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
  }
  TStatisticsPane* Pane() { return Form->Panes().Statistics(); }
  TStatisticsModel& Stats(TTable table) { return *Pane()->Model(table); }
  // Both conditions are needed: the folder must be the one asked for, and no count may still be
  // due, or the tables could be read too early.
  bool Shows(const TNode* folder) {
    return WaitFor([&] { return Pane()->Folder() == folder && !Pane()->Counting(); });
  }
  // The test's own tables of the files below prefix ("" for all), by a key of each file.
  template <typename Key>
  TCounts Count(const std::string& prefix, Key key) const {
    // A file counts if its path starts with prefix; the empty prefix compares no characters and
    // takes them all. A folder's prefix ends in a slash, as in "a/", so that a sibling whose name
    // merely begins with "a" would not match. A key seen for the first time starts from {0, 0}.
    TCounts counts;
    for (const TFile& file : Files) {
      if (file.Path.compare(0, prefix.size(), prefix) != 0) continue;
      auto& row = counts[key(file)];
      ++row.first;
      row.second += file.Size;
    }
    return counts;
  }
  // The paths below prefix of the files that wanted takes, largest first.
  template <typename Wanted>
  QStringList Largest(const std::string& prefix, Wanted wanted) const {
    std::vector<const TFile*> files;
    for (const TFile& file : Files) {
      if (file.Path.compare(0, prefix.size(), prefix) == 0 && wanted(file)) files.push_back(&file);
    }
    std::stable_sort(files.begin(), files.end(), [](const TFile* a, const TFile* b) { return a->Size > b->Size; });
    QStringList paths;
    // The prefix is cut off because the files pane names files relative to the folder shown: below
    // "a/", a/y.jpg is listed as y.jpg. Over the whole tree the images come out as b/c/w.jpg,
    // a/y.jpg, b/c/v.jpg, a/x.jpg.
    for (const TFile* file : files) paths << QString::fromStdString(file->Path.substr(prefix.size()));
    return paths;
  }
  QStringList Listed() {
    TFilesModel& files = *Form->FilesPane()->Model();
    QStringList names;
    for (int row = 0; row < files.rowCount(); ++row) names << files.index(row, TFilesModel::ColumnName).data().toString();
    return names;
  }
  // Tabs stand in the order of TTable, so the table's value is also its tab's index. The tab must
  // be current and its events handled before the view has a layout to scroll, and the row must be
  // scrolled into sight before its rectangle can be clicked. The assertion makes sure the point
  // hits the row; when it fails, it leaves only Click, and the calling test goes on.
  void Click(TTable table, const QModelIndex& index) {
    Pane()->Tabs()->setCurrentIndex(table);
    QTreeView* view = Pane()->View(table);
    QCoreApplication::processEvents();
    view->scrollTo(index);
    QCoreApplication::processEvents();
    const QPoint at = view->visualRect(index).center();
    ASSERT_EQ(view->indexAt(at), index) << view->viewport()->height();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  }
  // Every table of the pane against the test's own counts of the files below prefix.
  void ExpectTables(const std::string& prefix) {
    SCOPED_TRACE("below '" + prefix + "'");
    EXPECT_EQ(Rows(Stats(TStatisticsModel::TableTypes)), Count(prefix, [](const TFile& f) { return QString(f.Type); }));
    // A bucket is numbered by the bit width of the size: 5000 needs 13 bits and falls in bucket
    // 13, from 4096 to 8191, while an empty file has width 0 and a bucket of its own.
    EXPECT_EQ(Rows(Stats(TStatisticsModel::TableSizes)), Count(prefix, [](const TFile& f) {
                return QString::fromStdString(SizeBucketLabel(static_cast<int>(std::bit_width(static_cast<uint64_t>(f.Size)))));
              }));
    // Ages and owners have two levels: headings at the top and the counted rows below them, so
    // Rows needs the heading as its parent.
    TStatisticsModel& ages = Stats(TStatisticsModel::TableAges);
    EXPECT_EQ(Rows(ages, Named(ages, "By year")), Count(prefix, [](const TFile& f) {
                std::tm tm{};
                const std::time_t t = static_cast<std::time_t>(f.Mtime);
                localtime_r(&t, &tm);
                return QString::number(tm.tm_year + 1900);
              }));
    const TCounts months = Rows(ages, Named(ages, "Last 12 months"));
    const TCounts recent = Count(prefix, [](const TFile& f) { return QString(f.Path.find("recent") != std::string::npos ? "yes" : "no"); });
    // Rows drops the months without files, so a/recent.txt leaves one row, or none if it is not
    // below prefix. Only its figures are compared, {1, 200}, since the month's name depends on the
    // day the test runs.
    EXPECT_EQ(months.size(), recent.count("yes"));
    if (!months.empty()) {
      EXPECT_EQ(months.begin()->second, recent.at("yes"));
    }
    TStatisticsModel& owners = Stats(TStatisticsModel::TableOwners);
    const passwd* me = getpwuid(getuid());
    // The test wrote the files, so they belong to the user running it. An id without a passwd
    // entry, as can happen in a container, gives null, and the number is then the expected name.
    const QString user = me != nullptr ? QString(me->pw_name) : QString::number(getuid());
    EXPECT_EQ(Rows(owners, Named(owners, "Users")), Count(prefix, [&](const TFile&) { return user; }));
    // The summary names the folder's files and bytes.
    const auto all = Count(prefix, [](const TFile&) { return QString(); })[""];
    // One key shared by all files makes Count a plain sum: 4277104 bytes for the whole tree, 8300
    // below "a/".
    EXPECT_TRUE(Pane()->Summary()->text().contains(QString::fromStdString(HumanSize(all.second))))
        << Pane()->Summary()->text().toStdString();
  }
};

TEST(StatisticsPaneTest, ShowsTheSelectedFolderAndListsARowsFiles) {
  TStatsWindow f;
  f.Open();
  ASSERT_NE(f.Pane(), nullptr);
  EXPECT_TRUE(f.Form->Action("ViewStatistics")->isChecked());
  EXPECT_FALSE(f.Pane()->isHidden());
  TNode* root = TFolderModel::NodeOf(f.Root());
  ASSERT_TRUE(f.Shows(root));
  f.ExpectTables("");

  // Each row's bars against the most beside it, and drawn: the longest fills its cell, the
  // empty files' bar is not there.
  TStatisticsModel& sizes = f.Stats(TStatisticsModel::TableSizes);
  // The longest bar belongs to top.iso, alone in its bucket with 3145728 bytes. The bucket of
  // b/c/w.jpg, with 1048576, then has a bar of one third. At least one file must have bytes, or
  // the shares would be 0 divided by 0.
  int64_t most = 0;
  for (int row = 0; row < sizes.rowCount(); ++row) {
    most = std::max<int64_t>(most, sizes.index(row, TStatisticsModel::ColumnBytes).data(TStatisticsModel::ExactRole).toLongLong());
  }
  for (int row = 0; row < sizes.rowCount(); ++row) {
    const QModelIndex bytes = sizes.index(row, TStatisticsModel::ColumnBytes);
    EXPECT_DOUBLE_EQ(bytes.data(TStatisticsModel::BarRole).toDouble(),
                     static_cast<double>(bytes.data(TStatisticsModel::ExactRole).toLongLong()) / static_cast<double>(most));
  }
  f.Pane()->Tabs()->setCurrentIndex(TStatisticsModel::TableSizes);
  QTreeView* sizesView = f.Pane()->View(TStatisticsModel::TableSizes);
  const QColor bar = sizesView->palette().color(QPalette::Highlight).lighter(140);
  // Takes the colour a quarter of the way into the cell at half height, a point a full bar covers
  // and an absent one leaves bare. The tab of sizes must already be current, and the cell scrolled
  // into sight, for the grabbed picture to contain it.
  auto barPixel = [&](const QString& bucket) {
    const QModelIndex cell = Named(sizes, bucket).siblingAtColumn(TStatisticsModel::ColumnBytes);
    sizesView->scrollTo(cell);
    QCoreApplication::processEvents();
    const QRect rect = sizesView->visualRect(cell);
    return sizesView->viewport()->grab().toImage().pixelColor(rect.left() + rect.width() / 4, rect.center().y());
  };
  // 3 << 20 is 3145728, between 2^21 and 2^22, hence bucket 22.
  EXPECT_EQ(barPixel(QString::fromStdString(SizeBucketLabel(22))).rgb(), bar.rgb());   // top.iso: the most bytes
  EXPECT_NE(barPixel("0 B").rgb(), bar.rgb());
  // A bar's figure has the whole height of its font's line, inside its row.
  {
    const QModelIndex cell = sizes.index(0, TStatisticsModel::ColumnBytes);
    const QRect row = sizesView->visualRect(cell);
    const QFontMetrics metrics = sizesView->fontMetrics();
    // In a row lower than the font's line the checks below could not hold, so the test ends here.
    ASSERT_GE(row.height(), metrics.height());
    const QRect text = BarTextRect(row, metrics);
    EXPECT_GE(text.height(), metrics.height());
    EXPECT_TRUE(row.contains(text)) << row.top() << " " << text.top() << " " << text.bottom();
    const QRect drawn = metrics.boundingRect(text, Qt::AlignRight | Qt::AlignVCenter, cell.data().toString());
    EXPECT_GE(drawn.top(), row.top());
    EXPECT_LE(drawn.bottom(), row.bottom());
  }
  EXPECT_FALSE(f.Pane()->Percentiles()->text().isEmpty());

  // A click on a row lists its files below the folder, largest first.
  const struct {
    // Heading is the row above the one clicked, empty for a row at the top level. Wanted states
    // the row's rule in the test's own terms, for Largest to pick the expected files.
    TTable Table;
    QString Row, Heading;
    std::function<bool(const TStatsWindow::TFile&)> Wanted;
  } clicks[] = {
      {TStatisticsModel::TableTypes, "Images", "", [](const auto& file) { return std::string(file.Type) == "Images"; }},
      {TStatisticsModel::TableSizes, QString::fromStdString(SizeBucketLabel(13)), "",
       [](const auto& file) { return file.Size >= 4096 && file.Size < 8192; }},
      {TStatisticsModel::TableAges, "2019", "By year", [](const auto& file) { return file.Mtime == LocalTime(2019); }},
  };
  for (const auto& click : clicks) {
    TStatisticsModel& model = f.Stats(click.Table);
    const QModelIndex parent = click.Heading.isEmpty() ? QModelIndex() : Named(model, click.Heading);
    const QModelIndex row = Named(model, click.Row, parent);
    ASSERT_TRUE(row.isValid()) << click.Row.toStdString();
    f.Click(click.Table, row);
    const QStringList expected = f.Largest("", click.Wanted);
    // With fewer than two files the comparison below would say nothing about their order.
    EXPECT_GE(expected.size(), 2);
    EXPECT_EQ(f.Listed(), expected) << click.Row.toStdString();
    // Only the statistics pane was switched on, so the click itself has to bring up the files
    // pane.
    EXPECT_FALSE(f.Form->FilesPane()->isHidden());
  }
  // A heading names no files: the list stays.
  const QStringList before = f.Listed();
  TStatisticsModel& owners = f.Stats(TStatisticsModel::TableOwners);
  f.Click(TStatisticsModel::TableOwners, Named(owners, "Users"));
  EXPECT_EQ(f.Listed(), before);

  // Another folder shows its own numbers, and its rows list its own files.
  f.Form->Tree()->setCurrentIndex(f.Model().index(0, 0, f.Root()));   // "a", first by name
  TNode* a = TFolderModel::NodeOf(f.Form->Tree()->currentIndex());
  // The expectations below are for "a"; if the tree sorted another folder first, they would be
  // compared with the wrong one.
  ASSERT_EQ(a->NameView(), "a");
  ASSERT_TRUE(f.Shows(a));
  f.ExpectTables("a/");
  f.Click(TStatisticsModel::TableTypes, Named(f.Stats(TStatisticsModel::TableTypes), "Images"));
  EXPECT_EQ(f.Listed(), f.Largest("a/", [](const auto& file) { return std::string(file.Type) == "Images"; }));

  // Off, it lets go of the folder; on again, it counts the current one.
  f.Trigger("ViewStatistics");
  EXPECT_TRUE(f.Pane()->isHidden());
  EXPECT_EQ(f.Pane()->Folder(), nullptr);
  f.Trigger("ViewStatistics");
  EXPECT_TRUE(f.Shows(a));
}

// A tree of many files in many folders, whose count takes a while.
struct TLargeTree {
  // Owns the nodes; First points into it and must not be used once Tree is cleared.
  TFolderTree Tree;
  TNode* First = nullptr;   // the first folder below the root

  // Needs at least one folder, for children.front(). With 2000 and 500 the first folder gets 250
  // files and the whole tree 999750.
  TLargeTree(int folders, int files) {
    TStoreBuilder builder(Tree);
    TNode* root = builder.AddRoot("/large");
    std::vector<TNode*> children;
    TFileTableWriter table;
    for (int d = 0; d < folders; ++d) {
      TNode* folder = builder.NewFolder(std::to_string(d));
      // One table serves all folders in turn, so it has to be emptied first, or each folder would
      // also get the files of those before it.
      table.Clear();
      // The first folder has fewer files, so that its numbers tell it from the root's.
      for (int i = 0; i < (d == 0 ? files / 2 : files); ++i) {
        std::string name = std::to_string(i);
        name.append(i % 3 == 0 ? ".jpg" : ".txt");
        TFileEntry entry;
        entry.Name = name;
        entry.Size = entry.Allocated = i * 37;
        entry.Mtime = 1000000000 + i * 1000;
        // Five owners spread the files over several rows, whose sum must still come to the number
        // of files.
        entry.Uid = static_cast<uint32_t>(i % 5);
        table.Append(entry);
      }
      builder.SetFiles(*folder, table, 2);
      children.push_back(folder);
    }
    builder.SetChildren(*root, children.data(), children.size());
    // Totals are summed from the root down the finished tree, so this comes after the folders are
    // attached to it.
    ComputeTotals(*root, ShowBytes);
    First = children.front();
  }
};

TEST(StatisticsPaneTest, CountsAsideAndStopsBeforeTheTreeGoes) {
  // Declared before the pane and so destroyed after it: the pane never outlives the nodes it may
  // be reading.
  TLargeTree large(2000, 500);
  TStatisticsPane pane;
  for (int t = 0; t < TStatisticsModel::TableCount; ++t) {
    new QAbstractItemModelTester(pane.Model(static_cast<TTable>(t)), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                 &pane);
  }
  // Each file has one user, so the rows below the first heading of the owners add up to the files
  // counted.
  auto shownFiles = [&] {
    return Rows(*pane.Model(TStatisticsModel::TableOwners), pane.Model(TStatisticsModel::TableOwners)->index(0, 0));
  };
  // FileCount holds a folder's own files, so the sum over the visited nodes is the number the pane
  // should reach: 250 for the first folder, 999750 for the root.
  auto filesBelow = [&](const TNode& node) {
    int64_t files = 0;
    VisitTree(node, [&](const TNode& n) { files += n.FileCount; });
    return files;
  };
  auto total = [](const TCounts& rows) {
    int64_t files = 0;
    for (const auto& [name, count] : rows) files += count.first;
    return files;
  };

  // A newer folder drops what the older one would bring.
  pane.ShowFolder(large.Tree.First(), ShowBytes);
  pane.ShowFolder(large.First, ShowBytes);
  ASSERT_TRUE(WaitFor([&] { return pane.Folder() == large.First && !pane.Running(); }));
  // Gives a late result of the older count the chance to arrive and overwrite the newer one, which
  // the checks after it would notice.
  QCoreApplication::processEvents();
  EXPECT_EQ(pane.Folder(), large.First);
  EXPECT_EQ(total(shownFiles()), filesBelow(*large.First));

  // Stopped for a reorder, it counts again after it.
  pane.ShowFolder(large.Tree.First(), ShowBytes);
  // Running() tells whether a count is at work, Counting() whether one is still due. After Stop
  // nothing reads the tree, yet the request is kept, and Resume takes it up without a new
  // ShowFolder.
  pane.Stop();
  EXPECT_FALSE(pane.Running());
  EXPECT_TRUE(pane.Counting());
  pane.Resume();
  ASSERT_TRUE(WaitFor([&] { return pane.Folder() == large.Tree.First(); }));
  EXPECT_EQ(total(shownFiles()), filesBelow(*large.Tree.First()));

  // Cleared while it counts: the count has ended when Clear returns, and nothing of it
  // arrives after the tree is gone.
  pane.ShowFolder(large.Tree.First(), ShowBytes);
  EXPECT_TRUE(pane.Running());
  pane.Clear();
  EXPECT_FALSE(pane.Running());
  large.Tree.Clear();
  // Runs the event loop for a while, so that a result still queued would be delivered and show up
  // as a folder or as rows.
  QTest::qWait(100);
  EXPECT_EQ(pane.Folder(), nullptr);
  for (int t = 0; t < TStatisticsModel::TableCount; ++t) EXPECT_EQ(pane.Model(static_cast<TTable>(t))->rowCount(), 0);
}

// Registered with the tree's readers: a change stops the count before it runs, and a count
// asked for during the change (the cursor moving as a row goes) starts only after it.
TEST(StatisticsPaneTest, ACountAskedForDuringAChangeOfTheTreeStartsAfterIt) {
  TLargeTree large(2000, 500);
  TTreeReaders readers;
  TStatisticsPane pane;
  // Without this, Change would know nothing of the pane and could not stop its count.
  pane.RegisterReaders(readers);

  pane.ShowFolder(large.Tree.First(), ShowBytes);
  EXPECT_TRUE(pane.Running());
  bool readDuringChange = false;
  // The flag is read twice: on entry, where the earlier count must have ended, and after
  // ShowFolder and 150 ms of events, where the new one must not have begun. Until the change is
  // over, the request only waits, which is why Counting() is true afterwards.
  readers.Change(TTreeChange::Contents, [&] {
    readDuringChange = pane.Running();
    pane.ShowFolder(large.First, ShowBytes);
    QTest::qWait(150);
    readDuringChange = readDuringChange || pane.Running();
  });
  EXPECT_FALSE(readDuringChange);
  EXPECT_TRUE(pane.Counting());
  ASSERT_TRUE(WaitFor([&] { return pane.Folder() == large.First && !pane.Counting(); }));
  int64_t files = 0;
  for (const auto& [name, count] : Rows(*pane.Model(TStatisticsModel::TableOwners),
                                        pane.Model(TStatisticsModel::TableOwners)->index(0, 0))) {
    files += count.first;
  }
  // This folder has no folders below it, so its own FileCount, 250, is the whole count.
  EXPECT_EQ(files, large.First->FileCount);
}

}  // namespace
}  // namespace varnelok
