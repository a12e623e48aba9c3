/*
 * Drives the real main window and the About box through their menu actions, mouse and key events,
 * and compares titles, labels, menus and status texts with exact values. Tests of finished scans
 * go through the fixture, which starts the form and stands in for the directory chooser; tests of
 * a running scan build the form themselves, so that a timer can be set before the first show.
 * Modal boxes and scans run inside an event loop, so whatever must happen during them is queued
 * beforehand on a timer, and results are read after the call or wait returns.
 */
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

#include "tests/ui/UiFixture.h"
#include "ui/actions/TFolderMenu.h"
#include "ui/About/TAboutBox.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;

// Four folders and three files with sizes chosen to add up in whole kilobytes: 2 + 10 + 3 gives 15
// kb at the root. The tests depend on these sizes and names, so a change here changes their
// expected labels and counts.
struct TSample {
  TTempTree Tree;
  TSample() {
    Tree.File("root.bin", 2048);
    Tree.Dir("beta");
    Tree.File("beta/b", 10 * 1024);
    Tree.Dir("Alpha");
    Tree.File("Alpha/a", 3 * 1024);
    // An empty folder adds nothing to the size but does count as objects.
    Tree.Dir("Alpha/inner");
  }
};

TEST(MainFormTest, StartsWithCommandLineDirectory) {
  TSample sample;
  TFormFixture f;
  f.Start(sample.Tree.Path);
  EXPECT_EQ(f.Form->windowTitle().toStdString(), "Varnelok - " + sample.Tree.Path);
  // Labels are compared with their padding: a number with one digit less gets two more spaces, so
  // 3 has eight in front and 15 has six.
  EXPECT_EQ(f.Label(f.Root()).toStdString(), "      15 kb  " + sample.Tree.Path);
  EXPECT_TRUE(f.Form->Tree()->isExpanded(f.Root()));
  // Only folders get rows, so root.bin is missing here although its 2 kb are in the root's 15.
  // Name order puts Alpha first, though beta is larger.
  EXPECT_EQ(f.ChildLabels(f.Root()), (QStringList{"        3 kb  Alpha", "      10 kb  beta"}));
  // The free space differs from machine to machine, so only the text around the figure is
  // compared.
  EXPECT_TRUE(f.Form->StatusText(0).startsWith("Free Space: "));
  EXPECT_TRUE(f.Form->StatusText(0).endsWith(" MB"));
  // The count fits one for the start plus, for each folder, its entries and two more: 6 entries +
  // 2 * 4 folders + 1 = 15.
  EXPECT_EQ(f.Form->StatusText(1), "15 Objects");
  f.Form->Tree()->expandAll();
  f.Trigger("Update1");   // a rescan resets the model under the tester's eyes
  EXPECT_EQ(f.Form->StatusText(1), "15 Objects");
}

TEST(MainFormTest, StartsEmptyWithoutDirectory) {
  TFormFixture f;
  f.Start("");
  EXPECT_EQ(f.Form->windowTitle(), "Varnelo2");
  EXPECT_EQ(f.Form->StatusText(0), "Free Space:");
  EXPECT_EQ(f.Form->StatusText(1), "0 Objects");
  EXPECT_EQ(f.Model().rowCount(), 0);
  // EveryMenuShowsInTheFirstWidth relies on this same width of 313.
  EXPECT_EQ(f.Form->size(), QSize(313, 409));
  EXPECT_EQ(f.Form->Tree()->indentation(), 19);
  // Update with no directory chosen does nothing.
  f.Trigger("Update1");
  EXPECT_EQ(f.Form->windowTitle(), "Varnelo2");
}

TEST(MainFormTest, SelectDirectoryAndUpdate) {
  TSample sample;
  TFormFixture f;
  f.Start("");
  f.Chooser->Answer = std::nullopt;   // cancelled: nothing changes
  f.Trigger("offnen1");
  // Shows that the chooser was really asked, as the unchanged directory below would also pass if
  // the action did nothing.
  EXPECT_EQ(f.Chooser->Asked, 1);
  EXPECT_EQ(f.Form->Directory(), "");
  EXPECT_EQ(f.Form->windowTitle(), "Varnelo2");

  f.Chooser->Answer = sample.Tree.Path + "/beta";
  f.Trigger("offnen1");
  EXPECT_EQ(f.Form->Directory(), sample.Tree.Path + "/beta");
  EXPECT_EQ(f.Form->windowTitle().toStdString(), "Varnelok - " + sample.Tree.Path + "/beta");
  EXPECT_EQ(f.Label(f.Root()).toStdString(), "      10 kb  " + sample.Tree.Path + "/beta");

  // Cancelling is tried again with a directory open, since now there is a path and a scanned tree
  // that could be lost.
  f.Chooser->Answer = std::nullopt;
  f.Trigger("offnen1");
  EXPECT_EQ(f.Form->Directory(), sample.Tree.Path + "/beta");
  EXPECT_EQ(f.Label(f.Root()).toStdString(), "      10 kb  " + sample.Tree.Path + "/beta");

  // These are made after the scan, so the window can only learn of them by reading the disk again
  // on Update1.
  sample.Tree.File("beta/new", 20 * 1024);
  sample.Tree.Dir("beta/newdir");
  f.Trigger("Update1");
  // The 10 kb of b and the 20 kb of new.
  EXPECT_EQ(f.Label(f.Root()).toStdString(), "      30 kb  " + sample.Tree.Path + "/beta");
  EXPECT_EQ(f.ChildLabels(f.Root()), QStringList{"        0 kb  newdir"});
  // By the same sum as for the whole sample: 3 entries + 2 * 2 folders + 1 = 8.
  EXPECT_EQ(f.Form->StatusText(1), "8 Objects");
}

TEST(MainFormTest, MenuTable) {
  TFormFixture f;
  f.Start("");
  struct {
    const char* Menu;
    const char* MenuTitle;
    const char* Name;
    const char* Caption;
    const char* Shortcut;
    // Compared with the action's data as an int; an action with no data reads as 0, so 0 also
    // stands for none.
    int Tag;
    // Compared with isCheckable alone, so it is true for the View menu's switches too, not just
    // for members of an exclusive group.
    bool Radio;
  } const rows[] = {
      {"FileMenu", "&File", "offnen1", "Select &Directory", "", 0, false},
      {"FileMenu", "&File", "Update1", "&Update", "F5", 0, false},
      {"FileMenu", "&File", "FileExitItem", "&Exit", "Alt+X", 0, false},
      {"Sortby", "&Sort by", "Sort1", "&Name", "", 1, true},
      {"Sortby", "&Sort by", "Sort2", "&Size", "", 2, true},
      {"Show", "S&how", "Show1", "&Bytes", "", 1, true},
      {"Show", "S&how", "Show2", "Bytes &Alllocated", "", 2, true},
      {"Show", "S&how", "Show3", "&Percent", "", 3, true},
      {"Show", "S&how", "Show4", "Use C&D-ROM Cluster Size", "", 4, true},
      {"ViewMenu", "&View", "ViewFiles", "&Files", "", 0, true},
      {"ViewMenu", "&View", "ViewDetails", "&Details", "", 0, true},
      {"ViewMenu", "&View", "ViewTreemap", "&Treemap", "", 0, true},
      {"ViewMenu", "&View", "ViewStatistics", "&Statistics", "", 0, true},
      {"DiscoverMenu", "&Discover", "DiscoverLargest", "&Largest Files", "", 0, false},
      {"DiscoverMenu", "&Discover", "DiscoverNewest", "&Newest Files", "", 0, false},
      {"DiscoverMenu", "&Discover", "DiscoverOldest", "&Oldest Files", "", 0, false},
      {"DiscoverMenu", "&Discover", "DiscoverHardLinks", "Files &with Several Names", "", 0, false},
      {"DiscoverMenu", "&Discover", "DiscoverBrokenLinks", "&Broken Symbolic Links", "", 0, false},
      {"DiscoverMenu", "&Discover", "DiscoverSparse", "&Sparse Files", "", 0, false},
      {"DiscoverMenu", "&Discover", "DiscoverMostEntries", "Folders with &Most Entries", "", 0, false},
      {"DiscoverMenu", "&Discover", "DuplicateFilesItem", "&Duplicate Files", "", 0, false},
      {"ViewMenu", "&View", "ViewPathBar", "P&ath Bar", "", 0, true},
      {"ViewMenu", "&View", "ViewExpandLevel", "Expand to &Level", "", 0, false},
      {"ViewMenu", "&View", "ViewCollapseAll", "&Collapse All", "", 0, false},
      {"ExpandLevelMenu", "Expand to &Level", "ExpandLevel1", "&1", "", 0, false},
      {"ExpandLevelMenu", "Expand to &Level", "ExpandLevel5", "&5", "", 0, false},
      {"GoMenu", "&Go", "GoBack", "&Back", "Alt+Left", 0, false},
      {"GoMenu", "&Go", "GoForward", "&Forward", "Alt+Right", 0, false},
      {"GoMenu", "&Go", "GoUp", "&Up", "Alt+Up", 0, false},
      {"Help1", "&Help", "AboutItem", "Inf&o...", "", 0, false},
      {"PopupMenu", "", "open", "&open", "", 1, false},
      {"PopupMenu", "", "explore1", "&explore", "", 2, false},
      {"PopupMenu", "", "ShowInTreemap", "Show in Tree&map", "", 0, false},
  };
  for (const auto& row : rows) {
    QAction* action = f.Form->Action(row.Name);
    // Has to end the test on a wrong name, because the lines below use the pointer.
    ASSERT_NE(action, nullptr) << row.Name;
    EXPECT_EQ(action->text(), row.Caption);
    EXPECT_EQ(action->shortcut(), QKeySequence(row.Shortcut)) << row.Name;
    EXPECT_EQ(action->data().toInt(), row.Tag) << row.Name;
    EXPECT_EQ(action->isCheckable(), row.Radio) << row.Name;
    auto* menu = f.Form->findChild<QMenu*>(row.Menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(action)) << row.Name;
    // The popup menu's rows carry an empty title, which skips this comparison.
    if (*row.MenuTitle != '\0') {
      EXPECT_EQ(menu->title(), row.MenuTitle);
    }
  }
  QStringList titles;
  for (QAction* a : f.Form->menuBar()->actions()) titles << a->text();
  // The first menus in their order, so that all four show in the first window's width, then
  // the new ones: View and Discover, with Go at the end of View and Clean Up at the end of
  // Discover, so that every menu shows in that width too.
  EXPECT_EQ(titles, (QStringList{"&File", "&Sort by", "S&how", "&Help", "&View", "&Discover"}));
  const QList<QAction*> viewItems = f.Form->findChild<QMenu*>("ViewMenu")->actions();
  // A submenu sits in its parent as its menuAction, so that is what the last item is compared
  // with.
  EXPECT_EQ(viewItems.back(), f.Form->findChild<QMenu*>("GoMenu")->menuAction());
  const QList<QAction*> discoverItems = f.Form->findChild<QMenu*>("DiscoverMenu")->actions();
  EXPECT_EQ(discoverItems.back(), f.Form->findChild<QMenu*>("CleanupMenu")->menuAction());
  // The first items keep their order; new ones go between Update and the separator.
  const QList<QAction*> file = f.Form->findChild<QMenu*>("FileMenu")->actions();
  EXPECT_EQ(file.indexOf(f.Form->Action("offnen1")), 0);
  EXPECT_EQ(file.indexOf(f.Form->Action("Update1")), 1);
  EXPECT_TRUE(file[file.size() - 2]->isSeparator());
  EXPECT_EQ(file.back(), f.Form->Action("FileExitItem"));
  // The View menu's items keep their order, the statistics after them.
  const QList<QAction*> view = f.Form->findChild<QMenu*>("ViewMenu")->actions();
  EXPECT_GT(view.indexOf(f.Form->Action("ViewStatistics")), view.indexOf(f.Form->Action("ViewProperties")));
  // indexOf gives -1 for an action that is not in the menu. ViewProperties has no row in the table
  // above, and this line is what fails if it is absent.
  EXPECT_GT(view.indexOf(f.Form->Action("ViewProperties")), view.indexOf(f.Form->Action("ViewTreemap")));
  // The two radio groups: one check each, and the defaults on a first run.
  EXPECT_TRUE(f.Form->Action("Sort1")->isChecked());
  EXPECT_TRUE(f.Form->Action("Show1")->isChecked());
  EXPECT_EQ(f.Form->Action("Sort1")->actionGroup(), f.Form->Action("Sort2")->actionGroup());
  // In one shared exclusive group, checking a sort order would uncheck the unit to show, and both
  // defaults could not be checked at once.
  EXPECT_NE(f.Form->Action("Sort1")->actionGroup(), f.Form->Action("Show1")->actionGroup());
  EXPECT_TRUE(f.Form->Action("Show1")->actionGroup()->isExclusive());
}

TEST(MainFormTest, ErrorBox) {
  TFormFixture f;
  f.Start("");
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QTimer closer;
  // RunCommand does not return while the modal box is open, so the box is read and closed from
  // this timer, which fires in the box's own event loop. A tick that finds no box does nothing and
  // the next one tries again.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->text();
      title = box->windowTitle();
      icon = box->icon();
      buttons = box->standardButtons();
      box->accept();
    }
  });
  closer.start(10);
  // An error that escapes a command ends it and shows the box; the program goes on.
  bool after = false;
  f.Form->RunCommand([&] {
    throw std::runtime_error("Out of memory");
    after = true;
  });
  EXPECT_FALSE(after);
  // The box adds the full stop; the exception's text has none.
  EXPECT_EQ(text, "Out of memory.");
  EXPECT_EQ(title, "Varnelok");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, QMessageBox::Ok);
  // A further command still runs after the error, and with no directory it leaves the title as it
  // was.
  f.Trigger("Update1");
  EXPECT_EQ(f.Form->windowTitle(), "Varnelo2");
}

TEST(MainFormTest, AboutBox) {
  TAboutBox box;
  EXPECT_EQ(box.windowTitle(), "Info");
  EXPECT_EQ(box.ProductName->text(), "Varnelok");
  EXPECT_EQ(box.Version->text(), "Version 0.4");
  EXPECT_EQ(box.findChild<QLabel*>("Label2")->text(), "URL for Varnelo2:");
  EXPECT_FALSE(box.ProgramIcon->pixmap().isNull());
  EXPECT_TRUE(box.OKButton->isDefault());
  EXPECT_EQ(box.OKButton->text(), "OK");
  EXPECT_EQ(box.size(), QSize(318, 209));
  EXPECT_EQ(box.minimumSize(), box.maximumSize());   // not resizable
  int result = -1;
  // Queued before exec, because exec blocks until the dialog closes; the click is delivered once
  // its loop runs.
  QTimer::singleShot(0, &box, [&] { box.OKButton->click(); });
  result = box.exec();
  EXPECT_EQ(result, QDialog::Accepted);
  // Esc closes it as it closes every dialog.
  bool visibleBeforeEsc = false;
  QTimer::singleShot(0, &box, [&] {
    visibleBeforeEsc = box.isVisible();
    // Without an active window there may be no focus widget, and the key then goes to the dialog
    // itself.
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &box, Qt::Key_Escape);
  });
  // A box that Esc left open fails, not hangs; the box as context drops the timer with it.
  QTimer::singleShot(2000, &box, [&] { box.done(-1); });
  result = box.exec();
  EXPECT_TRUE(visibleBeforeEsc);
  // Rejected is 0, so the -1 from the two-second fallback cannot pass for an Esc that worked.
  EXPECT_EQ(result, QDialog::Rejected);
}

// A window over a tree wide enough that its walk, on one thread, is still running when a
// timer set before the first show fires.
struct TSlowScan {
  // Both trees are declared before Form, so the form is destroyed first, while the folders it
  // scans and its settings file's folder still exist.
  TTempTree Tree{true};
  TTempTree Config;
  std::unique_ptr<TMainForm> Form;

  // Makes tops + tops * subs empty folders: 400 and 150 give 60,400, 200 and 100 give 20,200. With
  // fewer, the walk could end before the 30 ms timers and the tests' wasScanning checks would
  // fail.
  TSlowScan(int tops, int subs) {
    for (int i = 0; i < tops; ++i) {
      Tree.Dir(std::to_string(i));
      for (int j = 0; j < subs; ++j) Tree.Dir(std::to_string(i) + "/" + std::to_string(j));
    }
    TMainFormServices services;
    // More threads would shorten the walk that the tests need to interrupt.
    services.Threads = 1;
    services.Settings = std::make_unique<TSettingsStore>(Config.At("s.ini"));
    Form = std::make_unique<TMainForm>(Tree.Path, std::move(services));
  }
};

TEST(MainFormTest, ClosingDuringScanStopsIt) {
  TSlowScan slow(400, 150);
  TMainForm* form = slow.Form.get();
  QElapsedTimer timer;
  bool wasScanning = false;
  // The scan runs inside the event loop, so the close comes from a timer within it.
  QTimer::singleShot(30, form, [&] {
    wasScanning = form->IsScanning();
    // Started before close, so that the time close itself takes counts towards the limit.
    timer.start();
    form->close();
  });
  form->show();
  // The timer is invalid until the callback starts it, so the wait cannot end on a form that is
  // merely not shown yet.
  EXPECT_TRUE(testing::WaitFor([&] { return timer.isValid() && !form->isVisible(); }, 20000));
  EXPECT_TRUE(wasScanning);
  EXPECT_LT(timer.elapsed(), 500);
  EXPECT_FALSE(form->IsScanning());
  EXPECT_EQ(form->StatusText(1).endsWith(" Objects"), true);
}

TEST(MainFormTest, InputDuringScanWaitsForItsEnd) {
  TSlowScan slow(200, 100);
  TMainForm* form = slow.Form.get();
  bool wasScanning = false;
  // A value the menu would not return, so that a callback that never ran is told apart from an
  // empty selection.
  std::string pathDuringScan = "unset";
  QTimer::singleShot(30, form, [&] {
    wasScanning = form->IsScanning();
    // A right-click on the first row while the tree is still being walked.
    QWidget* viewport = form->Tree()->viewport();
    const QPoint at(20, 5);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    // sendEvent delivers before it returns, so the path read next shows whether the click was
    // acted on at once or held back.
    QCoreApplication::sendEvent(viewport, &release);
    pathDuringScan = form->FolderMenu().SelectedPath();
  });
  form->show();
  // IsScanning is also false before the scan begins, so the directory is checked as well.
  ASSERT_TRUE(testing::WaitFor([&] { return !form->Directory().empty() && !form->IsScanning(); }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(wasScanning);
  EXPECT_EQ(pathDuringScan, "");
  EXPECT_EQ(form->FolderMenu().SelectedPath(), slow.Tree.Path);   // handled once the scan was over
  form->PopupMenu()->hide();
}

TEST(MainFormTest, EveryMenuShowsInTheFirstWidth) {
  TFormFixture f;
  f.Start("");
  QMenuBar* bar = f.Form->menuBar();
  // The checks below mean something only at this width; a wider window would have room for the
  // menus anyway.
  ASSERT_EQ(f.Form->width(), 313);
  QApplication::processEvents();
  // A menu that does not fit is left to the bar's overflow button and has no room of its own.
  for (QAction* menu : bar->actions()) {
    const QRect room = bar->actionGeometry(menu);
    EXPECT_TRUE(room.isValid() && bar->rect().contains(room)) << menu->text().toStdString();
  }
  for (QToolButton* button : bar->findChildren<QToolButton*>()) {
    EXPECT_FALSE(button->isVisible()) << "the menu bar's overflow button shows";
  }
}

}  // namespace
}  // namespace varnelok
