/*
 * Runs the main window over in-memory file systems in which opening a folder or measuring a file
 * fails with a chosen errno, and checks what the user gets to see. Each test fills its file system
 * first and then moves it into the fixture, because Start hands it on to the window it creates. A
 * failure below the scanned directory shows in icons, tooltips and the bar, while one in that
 * directory itself opens an error box.
 */
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cerrno>

#include "tests/ui/UiFixture.h"
#include "tests/core/MemoryFileSystem.h"
#include "ui/panes/TFilesModel.h"
#include "ui/panes/TFilesPane.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TMemDir;
using testing::TMemoryFileSystem;

using testing::TBoxCatcher;

// Copies of one QIcon share a cache key, while icons built separately have different keys even
// with equal pixels. Equal keys therefore mean that the model handed out the same icon for both
// rows.
qint64 IconKey(TFormFixture& f, const QModelIndex& index) {
  const QIcon icon = f.Model().data(index, Qt::DecorationRole).value<QIcon>();
  EXPECT_FALSE(icon.pixmap(16, 16).isNull());
  return icon.cacheKey();
}

TEST(UnreadableFolderTest, OwnImageAndReasonAsToolTip) {
  auto fs = std::make_unique<TMemoryFileSystem>();
  TMemDir* locked = fs->AddDir(&fs->Root, "locked");
  locked->OpenError = EACCES;
  TMemDir* unmeasured = fs->AddDir(&fs->Root, "unmeasured");
  fs->AddFile(unmeasured, "secret", 500 * 1024).StatError = EACCES;
  TMemDir* fine = fs->AddDir(&fs->Root, "fine");
  fs->AddFile(fine, "f", 2048);
  // Polling has to begin before Start, so that a box opened during the first scan is answered and
  // its text kept.
  TBoxCatcher boxes;
  TFormFixture f;
  f.Fs = std::move(fs);
  f.Start("/mem");
  // The rows below are addressed by position, so a wrong order must end the test here. The 500 KiB
  // of the file that cannot be measured add nothing to its folder.
  ASSERT_EQ(f.ChildLabels(f.Root()), (QStringList{"        2 kb  fine", "        0 kb  locked", "        0 kb  unmeasured"}));
  const QModelIndex fineRow = f.Model().index(0, 0, f.Root());
  const QModelIndex lockedRow = f.Model().index(1, 0, f.Root());
  const QModelIndex unmeasuredRow = f.Model().index(2, 0, f.Root());

  const qint64 plain = IconKey(f, fineRow);
  // The root's total is a lower bound: its icon is marked, and its tooltip says why.
  EXPECT_NE(IconKey(f, f.Root()), plain);
  // Both kinds of failure count: locked, which does not open, and unmeasured, which opens but
  // holds an entry without a size.
  EXPECT_EQ(f.Model().data(f.Root(), Qt::ToolTipRole).toString(), "at least: 2 folders below could not be read");
  EXPECT_NE(IconKey(f, lockedRow), plain);
  EXPECT_NE(IconKey(f, unmeasuredRow), plain);
  EXPECT_NE(IconKey(f, unmeasuredRow), IconKey(f, lockedRow));

  EXPECT_EQ(f.Model().data(lockedRow, Qt::ToolTipRole).toString(), "Cannot be read: Permission denied");
  EXPECT_EQ(f.Model().data(unmeasuredRow, Qt::ToolTipRole).toString(), "Some entries cannot be measured: Permission denied");
  EXPECT_FALSE(f.Model().data(fineRow, Qt::ToolTipRole).isValid());
  EXPECT_TRUE(boxes.Texts.isEmpty());   // the scanned directory itself was read

  // The tree alone, as at first: no bar above it.
  auto* bar = f.Form->findChild<QWidget*>("UnreadableBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isVisible());
  // With a pane on, the bar counts them, and its button lists them in the files pane.
  f.Trigger("ViewDetails");
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->findChild<QLabel*>("UnreadableText")->text(), "2 folders could not be read");
  bar->findChild<QPushButton*>("UnreadableList")->click();
  TFilesModel* files = f.Form->FilesPane()->Model();
  ASSERT_EQ(files->rowCount(), 2);
  QStringList listed;
  for (int row = 0; row < files->rowCount(); ++row) listed << files->data(files->index(row, TFilesModel::ColumnName)).toString();
  // The folder is listed, not the entry in it that failed: unmeasured appears, secret does not.
  EXPECT_EQ(listed, (QStringList{"locked", "unmeasured"}));
}

TEST(UnreadableFolderTest, AFolderAboveKnowsHowManyBelowCouldNotBeRead) {
  auto fs = std::make_unique<TMemoryFileSystem>();
  // Builds a/b/c, where c alone fails, so a and b are readable themselves but incomplete.
  TMemDir* deep = fs->AddDir(fs->AddDir(&fs->Root, "a"), "b");
  fs->AddDir(deep, "c")->OpenError = EACCES;
  fs->AddFile(fs->AddDir(&fs->Root, "d"), "f", 10);
  TFormFixture f;
  f.Fs = std::move(fs);
  f.Start("/mem");
  const QModelIndex a = f.Model().index(0, 0, f.Root());
  ASSERT_EQ(f.Label(a), "        0 kb  a");
  const QModelIndex b = f.Model().index(0, 0, a);
  // The number counts unreadable folders, not the levels above them: b is not added to the count
  // of a.
  EXPECT_EQ(f.Model().data(a, Qt::ToolTipRole).toString(), "at least: 1 folder below could not be read");
  EXPECT_EQ(f.Model().data(b, Qt::ToolTipRole).toString(), "at least: 1 folder below could not be read");
  EXPECT_EQ(IconKey(f, a), IconKey(f, b));
  const QModelIndex d = f.Model().index(1, 0, f.Root());
  EXPECT_FALSE(f.Model().data(d, Qt::ToolTipRole).isValid());
  EXPECT_NE(IconKey(f, a), IconKey(f, d));
}

TEST(UnreadableFolderTest, UnreadableDirectoryEndsInTheErrorBox) {
  const struct {
    int OpenError;
    bool StatFails;
    const char* Box;
  } cases[] = {
      {ENOENT, false, "Cannot read '/gone/dir': error 2."},
      {EACCES, false, "Cannot read '/gone/dir': Permission denied."},
      {0, true, "Cannot measure the entries of '/gone/dir': Permission denied."},
  };
  for (const auto& c : cases) {
    auto fs = std::make_unique<TMemoryFileSystem>();
    fs->Root.OpenError = c.OpenError;
    // Here the failing entry lies directly in the scanned directory; in a subfolder the same error
    // opens no box.
    if (c.StatFails) fs->AddFile(&fs->Root, "secret", 100).StatError = EACCES;
    // Declared before the fixture, the catcher outlives the window, and a new one for each case
    // keeps the texts apart.
    TBoxCatcher boxes;
    TFormFixture f;
    f.Fs = std::move(fs);
    f.Start("/gone/dir");
    EXPECT_EQ(boxes.Texts, QStringList{c.Box});
    // The tree is shown all the same, and the window goes on.
    EXPECT_EQ(f.Label(f.Root()), "        0 kb  /gone/dir");
    EXPECT_EQ(f.Form->windowTitle(), "Varnelok - /gone/dir");
  }
  // A directory that could be read shows no box.
  TBoxCatcher boxes;
  TFormFixture f;
  f.Fs = std::make_unique<TMemoryFileSystem>();
  f.Start("/mem");
  EXPECT_TRUE(boxes.Texts.isEmpty());
}

}  // namespace
}  // namespace varnelok
