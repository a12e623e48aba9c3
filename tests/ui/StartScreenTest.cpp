#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTreeView>

#include "tests/ui/UiFixture.h"
#include "ui/base/Desktop.h"
#include "ui/panes/TStartScreen.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

TEST(StartScreenTest, SpaceText) {
  struct {
    int64_t Free, Size;
    const char* Text;
  } const cases[] = {{0, 0, "0 B free of 0 B"},
                     {12'400'000'000, 100'000'000'000, "11.5 GiB free of 93.1 GiB"},
                     {1'250'000'000, 9'990'000'000, "1.2 GiB free of 9.3 GiB"},
                     {512'000'000'000, 2'000'398'934'016, "476.8 GiB free of 1.8 TiB"}};
  for (const auto& c : cases) EXPECT_EQ(TStartScreen::SpaceText(c.Free, c.Size), c.Text);
}

// Started with no folder, the empty tree shows how to choose one and the file systems; a
// click on one scans it, and a folder dropped on the window is scanned.
TEST(StartScreenTest, EmptyTreeOffersFileSystemsAndTakesDrops) {
  TTempTree disk, dropped;
  disk.Dir("inside");
  dropped.Dir("sub");
  TFormFixture f;
  f.Mounts = [&] { return std::vector<TMount>{{"/dev/sdz1", disk.Path, "ext4", 100'000'000'000, 25'000'000'000}}; };
  f.Start("");
  auto* screen = f.Form->Tree()->viewport()->findChild<TStartScreen*>("StartScreen");
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(WaitFor([&] { return screen->findChild<QPushButton*>("StartMount") != nullptr; }));
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(screen->findChild<QLabel*>("StartHint")->text(),
            "Choose a folder with File > Select Directory, or drop one here");
  QPushButton* mount = screen->findChild<QPushButton*>("StartMount");
  EXPECT_EQ(mount->text(), QString::fromStdString(disk.Path) + "  23.3 GiB free of 93.1 GiB");
  // The bar of the space used is drawn at once: three quarters in the highlight colour.
  auto* used = screen->findChild<TUsageBar*>("StartUsed");
  ASSERT_NE(used, nullptr);
  EXPECT_DOUBLE_EQ(used->Share(), 0.75);
  used->resize(200, 8);
  const QImage bar = used->grab().toImage();
  const QColor highlight = used->palette().color(QPalette::Highlight);
  EXPECT_EQ(bar.pixelColor(bar.width() / 2, bar.height() / 2), highlight);
  EXPECT_NE(bar.pixelColor(bar.width() * 9 / 10, bar.height() / 2), highlight);
  // The caption and status texts stay as they always were.
  EXPECT_EQ(f.Form->windowTitle(), "Varnelo2");
  EXPECT_EQ(f.Form->StatusText(0), "Free Space:");
  EXPECT_EQ(f.Form->StatusText(1), "0 Objects");

  mount->click();
  ASSERT_TRUE(WaitFor([&] { return f.Form->Directory() == disk.Path && !f.Form->IsScanning(); }));
  EXPECT_FALSE(screen->isVisible());
  EXPECT_EQ(f.ChildLabels(f.Root()), QStringList{"        0 kb  inside"});

  QMimeData data;
  data.setUrls({FileUrl(dropped.Path)});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f.Form.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f.Form.get(), &drop);
  ASSERT_TRUE(WaitFor([&] { return f.Form->Directory() == dropped.Path && !f.Form->IsScanning(); }));
  EXPECT_EQ(f.ChildLabels(f.Root()), QStringList{"        0 kb  sub"});

  // A file is no folder to scan.
  dropped.File("plain", 10);
  data.setUrls({FileUrl(dropped.At("plain"))});
  QDragEnterEvent file(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f.Form.get(), &file);
  EXPECT_FALSE(file.isAccepted());
}

}  // namespace
}  // namespace varnelok
