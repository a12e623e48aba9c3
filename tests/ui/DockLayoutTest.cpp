#include <QDockWidget>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

#include <fstream>
#include <sstream>

#include "tests/ui/UiFixture.h"
#include "ui/main/TMainToolBar.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TPropertiesPane.h"
#include "ui/panes/TStatisticsPane.h"
#include "ui/panes/TTreemapPane.h"
#include "ui/panes/TWindowPanes.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr const char* PaneItems[] = {"ViewFiles", "ViewTreemap", "ViewStatistics", "ViewProperties"};

struct TDockFixture : TFormFixture {
  TTempTree Tree;

  TDockFixture() {
    Tree.Dir("src");
    for (int i = 0; i < 12; ++i) Tree.File("src/file" + std::to_string(i) + ".cpp", 1000 * (i + 1));
    Tree.File("movie.mkv", 300000);
  }
  void Open(const std::string& settings = {}) { Start(Tree.Path, settings); }
  TWindowPanes& Panes() { return Form->Panes(); }
  QDockWidget* Dock(const QWidget* pane) { return Panes().DockOf(pane); }
  std::vector<QWidget*> PanesShown() {
    return {Form->FilesPane(), Panes().Treemap(), Panes().Statistics(), Panes().Properties()};
  }
  void AllOn() {
    for (const char* item : PaneItems) Trigger(item);
    Trigger("ViewDetails");
    QCoreApplication::processEvents();
  }
  QToolBar* Bar() { return Form->ToolBar().Bar(); }
  // Makes dock the current tab of its group and checks that the titles of its lists fit.
  void ExpectTitlesRead(QDockWidget* dock) {
    dock->raise();
    QCoreApplication::processEvents();
    for (QHeaderView* header : dock->findChildren<QHeaderView*>()) {
      if (header->orientation() != Qt::Horizontal || !header->isVisible()) continue;
      for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i)) continue;
        const QString title = header->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(i), header->fontMetrics().horizontalAdvance(title))
            << header->parentWidget()->objectName().toStdString() << ": " << title.toStdString();
      }
    }
  }
  std::string Closed() {
    Form->close();
    return ReadText(Config.At("varnelok.ini"));
  }
};

// The window's first layout is the tree alone, at its first size, and a first run that
// turns nothing on leaves no [Window] section.
TEST(DockLayoutTest, FirstLayoutIsTheTreeAlone) {
  TDockFixture f;
  f.Open();
  EXPECT_EQ(f.Form->size(), QSize(313, 409));
  EXPECT_EQ(f.Form->centralWidget(), f.Panes().Splitter());
  EXPECT_EQ(f.Panes().Splitter()->width(), f.Form->width());
  for (QDockWidget* dock : f.Form->findChildren<QDockWidget*>()) EXPECT_TRUE(dock->isHidden()) << dock->objectName().toStdString();
  EXPECT_TRUE(f.Bar()->isHidden());
  EXPECT_FALSE(f.Form->Action("ViewToolbar")->isChecked());
  EXPECT_EQ(f.Closed().find("[Window]"), std::string::npos);
}

// At 1600x1000 with every pane on, the treemap spans the window under the tree and the
// tabs, the tabs and the properties sit beside the tree, and no column of a pane is
// narrower than its title, on whichever tab it is.
TEST(DockLayoutTest, PanesHaveRoomAtALargeWindow) {
  TDockFixture f;
  f.Open();
  f.Form->setGeometry(0, 0, 1600, 1000);
  QCoreApplication::processEvents();
  f.AllOn();
  EXPECT_EQ(f.Form->size(), QSize(1600, 1000));
  QDockWidget* map = f.Dock(f.Panes().Treemap());
  EXPECT_EQ(f.Form->dockWidgetArea(map), Qt::BottomDockWidgetArea);
  EXPECT_GE(map->width(), f.Form->width() / 2);
  QDockWidget* files = f.Dock(f.Form->FilesPane());
  QDockWidget* stats = f.Dock(f.Panes().Statistics());
  EXPECT_EQ(f.Form->tabifiedDockWidgets(files), QList<QDockWidget*>{stats});
  QDockWidget* properties = f.Dock(f.Panes().Properties());
  EXPECT_EQ(f.Form->dockWidgetArea(properties), Qt::RightDockWidgetArea);
  EXPECT_TRUE(f.Form->tabifiedDockWidgets(properties).isEmpty());
  for (QDockWidget* tab : {files, stats}) {
    f.ExpectTitlesRead(tab);
    // The tabs beside the tree, the properties beyond them.
    EXPECT_GT(tab->x(), f.Form->Tree()->mapTo(f.Form.get(), QPoint(0, 0)).x());
    EXPECT_GT(properties->x(), tab->x());
  }
}

// A pane turned on beside a window at the screen's right edge never widens it past the
// screen; closing a dock turns its View item off.
TEST(DockLayoutTest, PanesStayOnTheScreenAndClosingADockTurnsItOff) {
  TDockFixture f;
  f.Open();
  const QRect room = f.Form->screen()->availableGeometry();
  f.Form->move(room.right() + 1 - f.Form->width() - 100, room.top());
  QCoreApplication::processEvents();
  const int narrow = f.Form->width();
  for (const char* item : PaneItems) {
    f.Trigger(item);
    QCoreApplication::processEvents();
    EXPECT_TRUE(room.contains(f.Form->frameGeometry())) << item;
  }
  EXPECT_GT(f.Form->width(), narrow);
  // The tabs and the properties beside the tree in a window that the screen bounds.
  for (QWidget* pane : std::vector<QWidget*>{f.Form->FilesPane(), f.Panes().Statistics()}) f.ExpectTitlesRead(f.Dock(pane));
  // By the title bar's button, or by the window's menu of docks and back.
  for (QWidget* pane : f.PanesShown()) {
    const std::string name = pane->objectName().toStdString();
    f.Dock(pane)->close();
    EXPECT_TRUE(pane->isHidden()) << name;
    EXPECT_TRUE(f.Dock(pane)->isHidden()) << name;
  }
  for (const char* item : PaneItems) EXPECT_FALSE(f.Form->Action(item)->isChecked()) << item;
  QAction* fromMenu = f.Dock(f.Panes().Treemap())->toggleViewAction();
  fromMenu->trigger();
  EXPECT_TRUE(f.Form->Action("ViewTreemap")->isChecked());
  EXPECT_FALSE(f.Panes().Treemap()->isHidden());
  fromMenu->trigger();
  EXPECT_FALSE(f.Form->Action("ViewTreemap")->isChecked());
  EXPECT_TRUE(f.Panes().Treemap()->isHidden());
}

// Where the user put the docks is kept across a restart: a dock moved to the left, the
// tabs, the treemap's height; and the panes stay on.
TEST(DockLayoutTest, ArrangementIsKeptAcrossARestart) {
  TDockFixture f;
  f.Open();
  f.Form->setGeometry(20, 30, 1200, 800);
  QCoreApplication::processEvents();
  f.AllOn();
  QDockWidget* properties = f.Dock(f.Panes().Properties());
  f.Form->addDockWidget(Qt::LeftDockWidgetArea, properties);
  QDockWidget* map = f.Dock(f.Panes().Treemap());
  f.Form->resizeDocks({map}, {250}, Qt::Vertical);
  QCoreApplication::processEvents();
  const int mapHeight = map->height();
  const std::string text = f.Closed();
  EXPECT_NE(text.find("Properties=1\nStatistics=1\nDocks="), std::string::npos) << text;

  TDockFixture again;
  again.Open(text);
  QCoreApplication::processEvents();
  for (const char* item : PaneItems) EXPECT_TRUE(again.Form->Action(item)->isChecked()) << item;
  for (QWidget* pane : again.PanesShown()) EXPECT_FALSE(pane->isHidden()) << pane->objectName().toStdString();
  EXPECT_EQ(again.Form->dockWidgetArea(again.Dock(again.Panes().Properties())), Qt::LeftDockWidgetArea);
  EXPECT_EQ(again.Form->tabifiedDockWidgets(again.Dock(again.Form->FilesPane())),
            QList<QDockWidget*>{again.Dock(again.Panes().Statistics())});
  EXPECT_EQ(again.Dock(again.Panes().Treemap())->height(), mapHeight);
  EXPECT_EQ(again.Form->geometry(), QRect(20, 30, 1200, 800));
}

// A settings file from before the docks, with the panes' flags and the splitters' sizes,
// still opens its panes, each in its first place.
TEST(DockLayoutTest, OldSettingsOpenTheirPanes) {
  TDockFixture f;
  f.Open("[Window]\nFiles=1\nDetails=0\nTreemap=1\nGeometry=10,20,900,700\nSplitter=300,600\nRightSplitter=200,300\n");
  EXPECT_FALSE(f.Form->FilesPane()->isHidden());
  EXPECT_FALSE(f.Panes().Treemap()->isHidden());
  EXPECT_EQ(f.Form->dockWidgetArea(f.Dock(f.Form->FilesPane())), Qt::RightDockWidgetArea);
  EXPECT_EQ(f.Form->dockWidgetArea(f.Dock(f.Panes().Treemap())), Qt::BottomDockWidgetArea);
  EXPECT_EQ(f.Form->geometry(), QRect(10, 20, 900, 700));
  EXPECT_FALSE(f.Bar()->isHidden());   // a [Window] section has left the first layout

  // Every pane at once, with no place stored, in a window the screen bounds: the docks give
  // way to the tree as far as their own least widths allow, and it is not squeezed to its.
  TDockFixture all;
  all.Open("[Window]\nFiles=1\nDetails=1\nTreemap=1\nProperties=1\nStatistics=1\n");
  QCoreApplication::processEvents();
  for (QWidget* pane : all.PanesShown()) EXPECT_FALSE(pane->isHidden()) << pane->objectName().toStdString();
  EXPECT_GT(all.Panes().Splitter()->width(), all.Panes().Splitter()->minimumSizeHint().width());
}

// The toolbar comes on with the first pane, View > Toolbar turns it off and on, and the
// settings file keeps that choice over the panes' default. Its buttons are the menu items
// (state and command), with pictures where no icon theme is.
TEST(DockLayoutTest, ToolbarComesWithThePanesAndIsKept) {
  TDockFixture f;
  f.Open();
  QAction* item = f.Form->Action("ViewToolbar");
  f.Trigger("ViewFiles");
  EXPECT_FALSE(f.Bar()->isHidden());
  EXPECT_TRUE(item->isChecked());
  f.Trigger("ViewToolbar");
  EXPECT_TRUE(f.Bar()->isHidden());
  EXPECT_FALSE(item->isChecked());
  f.Trigger("ViewTreemap");   // a later pane leaves the choice as it is
  EXPECT_TRUE(f.Bar()->isHidden());
  const std::string off = f.Closed();
  EXPECT_NE(off.find("Toolbar=0"), std::string::npos) << off;

  TDockFixture again;
  again.Open(off);
  EXPECT_FALSE(again.Form->FilesPane()->isHidden());
  EXPECT_TRUE(again.Bar()->isHidden());
  again.Trigger("ViewToolbar");
  EXPECT_FALSE(again.Bar()->isHidden());
  const std::string on = again.Closed();
  EXPECT_NE(on.find("Toolbar=1"), std::string::npos) << on;

  TDockFixture third;
  third.Open(on);
  EXPECT_FALSE(third.Bar()->isHidden());
  EXPECT_TRUE(third.Form->Action("ViewToolbar")->isChecked());
  for (const char* name : {"GoBack", "GoForward", "GoUp", "Update1", "StopScanItem", "FindItem"}) {
    auto* button = third.Bar()->findChild<QAction*>(QString("Tool") + name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_FALSE(button->icon().pixmap(16).isNull()) << name;
  }
  // No scan runs: Stop is off, Update and Find are on.
  EXPECT_FALSE(third.Bar()->findChild<QAction*>("ToolStopScanItem")->isEnabled());
  EXPECT_TRUE(third.Bar()->findChild<QAction*>("ToolUpdate1")->isEnabled());
  EXPECT_TRUE(third.Bar()->findChild<QAction*>("ToolFindItem")->isEnabled());
  for (const char* menu : {"Show", "Sortby"}) {
    auto* button = third.Bar()->findChild<QToolButton*>(QString("Tool") + menu);
    ASSERT_NE(button, nullptr) << menu;
    EXPECT_EQ(button->menu(), third.Form->menuBar()->findChild<QMenu*>(menu));
  }
  // A folder visited: Back turns on, and the button goes back.
  const QModelIndex root = third.Model().index(0, 0);
  const QModelIndex src = third.Model().index(0, 0, root);
  third.Form->Tree()->setCurrentIndex(src);
  QCoreApplication::processEvents();
  third.Form->Tree()->setCurrentIndex(root);
  testing::WaitFor([&] { return third.Form->Action("GoBack")->isEnabled(); }, 2000);
  QAction* back = third.Bar()->findChild<QAction*>("ToolGoBack");
  ASSERT_TRUE(back->isEnabled());
  back->trigger();
  EXPECT_EQ(third.Form->Tree()->currentIndex(), src);
}

}  // namespace
}  // namespace varnelok
