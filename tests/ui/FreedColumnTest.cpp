#include <QHeaderView>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTreeWidget>
#include <fstream>
#include <string>

#include "core/FreedPass.h"
#include "ui/panes/TStatisticsPane.h"
#include "ui/panes/TWindowPanes.h"
#include "tests/ui/UiFixture.h"
#include "ui/base/BytesText.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;

void WriteData(const std::string& path, size_t bytes) {
  std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

int64_t Allocated(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_blocks) * 512 : -1;
}


QModelIndex ChildNamed(TFormFixture& f, const QModelIndex& parent, const QString& name, int column) {
  for (int row = 0; row < f.Model().rowCount(parent); ++row) {
    const QModelIndex child = f.Model().index(row, 0, parent);
    if (f.Model().data(child, TFolderModel::NameRole).toString() == name) return child.siblingAtColumn(column);
  }
  return {};
}

// a holds a file of its own and one name of a file whose other name is in b: deleting a
// frees the first only, deleting b nothing, deleting both folders both files.
TEST(FreedColumnTest, FillsInWhenAskedForAndTheFifthMeasureLabelsWithIt) {
  TTempTree tree;
  tree.Dir("a");
  tree.Dir("b");
  WriteData(tree.At("a/own"), 40000);
  WriteData(tree.At("a/linked"), 20000);
  ASSERT_EQ(link(tree.At("a/linked").c_str(), tree.At("b/again").c_str()), 0);
  sync();
  const int64_t own = Allocated(tree.At("a/own")), linked = Allocated(tree.At("a/linked"));
  ASSERT_GT(own, 0);
  ASSERT_GT(linked, 0);
  TFormFixture f;
  f.Start(tree.Path);
  f.Trigger("ViewDetails");
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.Form->Tree()->isColumnHidden(TFolderModel::ColumnFreed));
  EXPECT_FALSE(f.Model().HasFreed());   // not asked for: no pass
  // Hidden, it takes no room: the share comes right after the other measure, also in a
  // window that starts with the details on.
  for (const char* settings : {"", "[Window]\nDetails=1\n"}) {
    TFormFixture shown;
    shown.Start(tree.Path, settings);
    if (*settings == '\0') shown.Trigger("ViewDetails");
    QCoreApplication::processEvents();
    const QHeaderView* header = shown.Form->Tree()->header();
    EXPECT_EQ(header->sectionViewportPosition(TFolderModel::ColumnShare),
              header->sectionViewportPosition(TFolderModel::ColumnOther) + header->sectionSize(TFolderModel::ColumnOther))
        << settings;
  }
  f.Trigger("ViewFreed");
  ASSERT_TRUE(testing::WaitFor([&] { return f.Model().HasFreed(); }));
  EXPECT_FALSE(f.Form->Tree()->isColumnHidden(TFolderModel::ColumnFreed));
  EXPECT_EQ(f.Model().headerData(TFolderModel::ColumnFreed, Qt::Horizontal).toString(), "Freed");
  const QModelIndex root = f.Root();
  EXPECT_EQ(root.siblingAtColumn(TFolderModel::ColumnFreed).data().toString(), SizeText(own + linked));
  EXPECT_EQ(ChildNamed(f, root, "a", TFolderModel::ColumnFreed).data().toString(), SizeText(own));
  EXPECT_EQ(ChildNamed(f, root, "b", TFolderModel::ColumnFreed).data().toString(), SizeText(0));

  f.Trigger("Show5");
  const QString label = QString::fromStdString(SizeLabel(own + linked, ShowFreed).Prefix);
  ASSERT_TRUE(testing::WaitFor([&] { return f.Model().HasFreed() && f.Label(f.Root()).startsWith(label); }))
      << f.Label(f.Root()).toStdString();
  EXPECT_TRUE(f.Form->windowTitle().endsWith(" - Freed If Deleted"));
  EXPECT_TRUE(f.Label(ChildNamed(f, f.Root(), "b", 0)).startsWith(QString::fromStdString(SizeLabel(0, ShowFreed).Prefix)));
}

}  // namespace
}  // namespace varnelok

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;

// The disk tab counts the tree's files on its file system once each, folders' own blocks
// included, and says when the tree is not the whole file system.
TEST(DiskTabTest, CountsTheTreeOnItsFileSystemOnce) {
  TTempTree tree;
  tree.Dir("a");
  WriteData(tree.At("a/own"), 40000);
  ASSERT_EQ(link(tree.At("a/own").c_str(), tree.At("again").c_str()), 0);
  sync();
  const int64_t scanned = Allocated(tree.Path) + Allocated(tree.At("a")) + Allocated(tree.At("a/own"));
  TFormFixture f;
  f.Start(tree.Path);
  f.Trigger("ViewStatistics");
  QTreeWidget* disk = f.Form->Panes().Statistics()->DiskRows();
  ASSERT_TRUE(testing::WaitFor([&] { return disk->topLevelItemCount() > 0; }));
  const QList<QTreeWidgetItem*> rows = disk->findItems("In the tree", Qt::MatchStartsWith);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]->text(0), "In the tree (scanned; not the file system's root)");
  EXPECT_EQ(rows[0]->text(1), QLocale().toString(static_cast<qlonglong>(scanned)));
  EXPECT_EQ(disk->findItems("Hidden under mount points", Qt::MatchExactly).size(), 1);
}

}  // namespace
}  // namespace varnelok

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;

// A saved scan whose folders free other than they take: a the most, b nothing.
std::string SavedScan(bool carriesFreed) {
  return std::string("[1,2,{\"progname\":\"varnelok\",\"progver\":\"0.4\",\"timestamp\":1") +
         (carriesFreed ? ",\"freed\":true" : "") +
         "},\n[{\"name\":\"/saved/root\",\"freed\":716800},\n"
         "[{\"name\":\"a\",\"freed\":512000},{\"name\":\"f\",\"asize\":100,\"dsize\":40960}],\n"
         "[{\"name\":\"b\",\"freed\":0},{\"name\":\"g\",\"asize\":100,\"dsize\":8192}]]]\n";
}

// The freed column of an opened saved scan shows the figures it carries, also as labels
// in the fifth measure; one without the head's word shows none, as no pass runs for it.
TEST(FreedColumnTest, ASavedScanGivesTheFiguresItCarries) {
  for (const bool carries : {true, false}) {
    SCOPED_TRACE(carries ? "carries the figures" : "does not");
    TTempTree files;
    std::ofstream(files.At("scan.json")) << SavedScan(carries);
    TFormFixture f;
    f.StartScan = files.At("scan.json");
    f.Start("");
    ASSERT_TRUE(testing::WaitFor([&] { return f.Form->ShowsSavedScan() && !f.Form->IsScanning(); }));
    f.Trigger("ViewDetails");
    f.Trigger("ViewFreed");
    if (!carries) {
      for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
      EXPECT_FALSE(f.Model().HasFreed());
      EXPECT_EQ(f.Root().siblingAtColumn(TFolderModel::ColumnFreed).data().toString(), QString());
      continue;
    }
    ASSERT_TRUE(testing::WaitFor([&] { return f.Model().HasFreed(); }));
    EXPECT_EQ(f.Root().siblingAtColumn(TFolderModel::ColumnFreed).data().toString(), SizeText(716800));
    EXPECT_EQ(ChildNamed(f, f.Root(), "a", TFolderModel::ColumnFreed).data().toString(), SizeText(512000));
    EXPECT_EQ(ChildNamed(f, f.Root(), "b", TFolderModel::ColumnFreed).data().toString(), SizeText(0));
    f.Trigger("Show5");
    const QString label = QString::fromStdString(SizeLabel(716800, ShowFreed).Prefix);
    ASSERT_TRUE(testing::WaitFor([&] { return f.Label(f.Root()).startsWith(label); })) << f.Label(f.Root()).toStdString();
    EXPECT_TRUE(f.Label(ChildNamed(f, f.Root(), "a", 0)).startsWith(QString::fromStdString(SizeLabel(512000, ShowFreed).Prefix)));
  }
}

}  // namespace
}  // namespace varnelok
