/*
 * Scans a file system in memory that holds the scan up in one folder, stops it from a timer, and
 * checks the window and the tree that remain. Each turn of the loop repeats this with a new
 * window, once with Esc and once with the menu item. The gate is opened only at the end, so the
 * scan has to end without it.
 */
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <memory>

#include "core/FolderTree.h"
#include "tests/core/GatedFileSystem.h"
#include "tests/ui/UiFixture.h"
#include "ui/tree/TFolderModel.h"

namespace varnelok {
namespace {

using testing::TGatedFileSystem;
using testing::TMemDir;


QStringList FileMenuItems(QMainWindow& form) {
  QStringList names;
  for (QMenu* menu : form.menuBar()->findChildren<QMenu*>()) {
    if (menu->objectName() != "FileMenu") continue;
    // A disabled item gets "-off", so an exact match in the list also means enabled, while a
    // search in the joined text finds the item in either state.
    for (QAction* item : menu->actions()) names << item->objectName() + (item->isEnabled() ? "" : "-off");
  }
  return names;
}

// Esc, and File > Stop Scan, end a scan that waits on its file system: within half a
// second, showing what was walked, the unfinished folders marked, the caption saying so.
TEST(StopScanTest, StopShowsWhatWasWalked) {
  for (const bool byMenu : {false, true}) {
    auto fs = std::make_unique<TGatedFileSystem>();
    fs->Abandon = true;
    TGatedFileSystem& slowFs = *fs;
    fs->AddDots(&fs->Root);
    TMemDir* done = fs->AddDir(&fs->Root, "done");
    fs->AddFile(done, "kept", 4000);
    TMemDir* slow = fs->AddDir(&fs->Root, "slow");
    fs->AddFile(slow, "never", 1 << 20);
    testing::TFormFixture f;
    f.Fs = std::move(fs);
    QStringList during;
    QElapsedTimer stopping;
    // Set before Start, to fire while the scan waits.
    QTimer::singleShot(300, [&] {
      during = FileMenuItems(*f.Form);
      stopping.start();
      if (byMenu) {
        f.Form->Action("StopScanItem")->trigger();
      } else {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(f.Form->Tree(), &esc);
      }
    });
    f.Start("/r");
    // The timer is valid only once the stop was asked for; without that check the wait could end
    // too early.
    ASSERT_TRUE(testing::WaitFor([&] { return stopping.isValid() && !f.Form->IsScanning(); }));
    EXPECT_LT(stopping.elapsed(), 500) << byMenu;
    EXPECT_TRUE(during.contains("StopScanItem")) << during.join(" ").toStdString();
    EXPECT_TRUE(during.contains("offnen1-off")) << during.join(" ").toStdString();
    EXPECT_FALSE(FileMenuItems(*f.Form).join(" ").contains("StopScanItem"));
    EXPECT_TRUE(f.Form->windowTitle().endsWith("/r - incomplete")) << f.Form->windowTitle().toStdString();
    const TNode* root = f.Model().NodeOf(f.Root());
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->Flags & NodeIncomplete, 0);
    // Just "kept" counts; the file in "slow" was not reached.
    EXPECT_EQ(root->Size, 4000);
    ASSERT_EQ(root->ChildCount, 2u);
    for (const TNode* child : {root->Children[0], root->Children[1]}) {
      const bool finished = child->NameView() == "done";
      EXPECT_EQ((child->Flags & NodeIncomplete) != 0, !finished) << child->NameView();
      EXPECT_EQ(child->Error, 0) << child->NameView();
    }
    EXPECT_EQ(f.Model().data(f.Root(), Qt::ToolTipRole).toString(), "Not finished: the scan stopped before its end");
    // Lets go whatever still waits at the gate before the fixture is destroyed.
    slowFs.Gate->Release();
  }
}

}  // namespace
}  // namespace varnelok
