#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <memory>

#include "tests/core/GatedFileSystem.h"
#include "tests/ui/UiFixture.h"
#include "ui/tree/TFolderModel.h"
#include "ui/panes/TFilesPane.h"

namespace varnelok {
namespace {

using testing::TGatedFileSystem;
using testing::TMemDir;


// Every item of the menu bar, submenus included, but Exit and Stop Scan.
std::vector<QPointer<QAction>> MenuBarItems(TMainForm& form) {
  std::vector<QPointer<QAction>> items;
  std::vector<QMenu*> menus;
  for (QAction* top : form.menuBar()->actions()) {
    if (top->menu() != nullptr) menus.push_back(top->menu());
  }
  for (size_t i = 0; i < menus.size(); ++i) {
    for (QAction* item : menus[i]->actions()) {
      if (item->menu() != nullptr) {
        menus.push_back(item->menu());
      } else if (!item->isSeparator() && item->objectName() != "FileExitItem" && item->objectName() != "StopScanItem") {
        items.emplace_back(item);
      }
    }
  }
  return items;
}

// Closes what an item opens: modal dialogs and message boxes are rejected, menus closed.
struct TDialogCloser {
  QTimer Timer;
  int Closed = 0;
  TDialogCloser() {
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        ++Closed;
      }
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
        ++Closed;
      }
    });
    Timer.start(20);
  }
};

// Chooses every enabled item of the menu bar in turn, clicks every header of the tree and
// presses the tree's own keys; returns the names of the items chosen. The clean-up
// commands are left out where there are folders they would run in.
QStringList ChooseEverything(TMainForm& form, bool withCleanups) {
  QStringList chosen;
  for (const QPointer<QAction>& item : MenuBarItems(form)) {
    if (!item || !item->isEnabled() || !item->isVisible()) continue;
    if (!withCleanups && item->objectName().contains(QRegularExpression("^Cleanup[0-9]"))) continue;
    chosen << item->objectName();
    item->trigger();
    QCoreApplication::processEvents();
  }
  QHeaderView* header = form.Tree()->header();
  for (int column = 0; column < TFolderModel::ColumnCount; ++column) {
    emit header->sectionClicked(column);
    QCoreApplication::processEvents();
  }
  for (const Qt::Key key : {Qt::Key_Asterisk, Qt::Key_Menu, Qt::Key_Return, Qt::Key_Delete}) {
    QTest::keyClick(form.Tree(), key);
    QCoreApplication::processEvents();
  }
  return chosen;
}

// The window still runs its event loop and shows itself.
bool Answers(TMainForm& form) {
  bool fired = false;
  QTimer::singleShot(0, &form, [&] { fired = true; });
  return testing::WaitFor([&] { return fired; }, 5000) && form.isVisible();
}

// With nothing scanned, during a scan (whose input waits for its end) and over the tree
// it made, every menu item, header click and key of the tree leaves the window alive,
// answering and able to scan again.
TEST(EveryMenuItemTest, NothingBreaksTheWindow) {
  auto fs = std::make_unique<TGatedFileSystem>();
  TGatedFileSystem& gated = *fs;
  fs->AddDots(&fs->Root);
  TMemDir* done = fs->AddDir(&fs->Root, "done");
  fs->AddFile(done, "kept", 4000);
  fs->AddDir(done, "inner");
  fs->AddFile(fs->AddDir(&fs->Root, "slow"), "late", 1 << 20);
  fs->AddFile(&fs->Root, "top", 100);
  TDialogCloser closer;
  testing::TFormFixture f;
  f.Fs = std::move(fs);
  f.Start("");
  TMainForm& form = *f.Form;

  const QStringList empty = ChooseEverything(form, true);
  EXPECT_TRUE(empty.contains("FindItem")) << empty.join(' ').toStdString();
  EXPECT_TRUE(empty.contains("DiscoverLargest")) << empty.join(' ').toStdString();
  ASSERT_TRUE(Answers(form));
  EXPECT_EQ(f.Model().rowCount(), 0);
  EXPECT_FALSE(form.IsScanning());

  bool scanned = false;
  QStringList during;
  QTimer::singleShot(50, &form, [&] {
    scanned = form.IsScanning();
    during = ChooseEverything(form, false);
    // Shortcuts typed now wait for the scan's end, when the tree is new.
    for (const QPointer<QAction>& item : MenuBarItems(form)) {
      if (item && !item->shortcut().isEmpty() && item->objectName() != "Update1") {
        QTest::keySequence(&form, item->shortcut());
      }
    }
    gated.Gate->Release();
  });
  f.Chooser->Answer = "/r";
  f.Trigger("offnen1");
  EXPECT_TRUE(scanned);
  EXPECT_TRUE(during.isEmpty()) << during.join(' ').toStdString();
  ASSERT_TRUE(testing::WaitFor([&] { return !form.IsScanning() && f.Model().rowCount() == 1; }));
  ASSERT_TRUE(Answers(form));

  const QStringList over = ChooseEverything(form, false);
  EXPECT_TRUE(over.contains("DuplicateFilesItem")) << over.join(' ').toStdString();
  ASSERT_TRUE(testing::WaitFor([&] { return !form.IsScanning(); }));
  ASSERT_TRUE(Answers(form));

  // And it scans again, showing the tree as the disk has it.
  f.Trigger("Update1");
  ASSERT_TRUE(testing::WaitFor([&] { return !form.IsScanning() && f.Model().rowCount() == 1; }));
  const TNode* root = TFolderModel::NodeOf(f.Root());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ChildCount, 2u);
  EXPECT_TRUE(Answers(form));
}

// Two items of the window with the same key would make Qt fire neither.
TEST(EveryMenuItemTest, ShortcutsAreUnique) {
  testing::TFormFixture f;
  f.Start("");
  std::map<QString, QString> owner;
  for (const QPointer<QAction>& item : MenuBarItems(*f.Form)) {
    for (const QKeySequence& key : item->shortcuts()) {
      const auto [at, added] = owner.emplace(key.toString(), item->objectName());
      EXPECT_TRUE(added) << key.toString().toStdString() << ": " << at->second.toStdString() << " and "
                         << item->objectName().toStdString();
    }
  }
  EXPECT_GE(owner.size(), 5u);
}

// Within a menu, an access key that two items share opens neither: the key only moves
// between them. The menu bar's "S&how" and "&Help" are as the first layout has them. The
// default cleanups are in the menus.
TEST(EveryMenuItemTest, AccessKeysAreUniqueInEachMenu) {
  testing::TFormFixture f;
  f.Start("");
  std::vector<QWidget*> menus = {f.Form->menuBar(), f.Form->PopupMenu(), f.Form->FilesPane()->ContextMenu()};
  for (size_t i = 0; i < menus.size(); ++i) {
    std::map<QKeySequence, QString> owner;
    // Menus that add items as they open (the cleanups) are checked with them.
    if (auto* menu = qobject_cast<QMenu*>(menus[i])) emit menu->aboutToShow();
    for (QAction* item : menus[i]->actions()) {
      if (item->menu() != nullptr) menus.push_back(item->menu());
      const QKeySequence key = QKeySequence::mnemonic(item->text());
      if (item->isSeparator() || key.isEmpty()) continue;
      const auto [at, added] = owner.emplace(key, item->text());
      const bool documented = at->second == "S&how" && item->text() == "&Help";
      EXPECT_TRUE(added || documented) << menus[i]->objectName().toStdString() << ": " << at->second.toStdString()
                                       << " and " << item->text().toStdString();
    }
  }
  EXPECT_GE(menus.size(), 10u);
}

}  // namespace
}  // namespace varnelok
