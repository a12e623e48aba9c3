#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <fstream>
#include <sstream>

#include "tests/ui/UiFixture.h"
#include "ui/actions/TCleanupOutput.h"
#include "ui/panes/TFilesPane.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

// A name with a blank, quotes, a $, a newline and bytes that are not UTF-8.
const std::string Nasty = "a b'\"$x\n\xff\xfe";

QModelIndex Child(TFormFixture& f, const QModelIndex& parent, const std::string& name) {
  for (int row = 0; row < f.Model().rowCount(parent); ++row) {
    const QModelIndex child = f.Model().index(row, 0, parent);
    if (TFolderModel::NodeOf(child)->NameView() == name) return child;
  }
  return {};
}

// Opens the menu's cleanups as the user would see them and returns the one called name.
QAction* CleanupItem(QMenu* menu, const QString& name) {
  emit menu->aboutToShow();
  for (QAction* action : menu->actions()) {
    if (action->text() == name) return action;
  }
  return nullptr;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TCleanupOutput* WaitForOutput(TFormFixture& f) {
  TCleanupOutput* output = nullptr;
  WaitFor([&] { return (output = f.Form->findChild<TCleanupOutput*>()) != nullptr && !output->Running(); });
  return output;
}

// The section that gives the window one cleanup, with the command line given.
std::string OneCleanup(const std::string& command, bool files = false) {
  return "[Cleanups]\nCount=1\nName1=&Dump\nCommand1=" + command + "\nFolder1=1\nFile1=" + (files ? "1" : "0") +
         "\nRefresh1=1\n";
}

TEST(CleanupsTest, ArgumentsReachTheProgramByteForByteAndTheFolderIsRefreshed) {
  TTempTree out;
  TTempTree t;
  t.Dir(Nasty);
  t.File(Nasty + "/" + Nasty, 5000);
  const std::string dump = out.At("argv");
  const std::string script = "for a; do printf \"%s\\0\" \"$a\"; done > \"$0\"; head -c 300000 /dev/zero > \"$1/made\"";
  TFormFixture f;
  f.Start(t.Path, OneCleanup("sh -c '" + script + "' " + dump + " %p %n %d", true));
  const QModelIndex folder = Child(f, f.Root(), Nasty);
  f.Form->Tree()->setCurrentIndex(folder);
  const QString before = f.Label(folder);
  const QString objects = f.Form->StatusText(1);

  QMenu* menu = f.Form->menuBar()->findChild<QMenu*>("CleanupMenu");
  ASSERT_NE(menu, nullptr);
  QAction* item = CleanupItem(menu, "&Dump");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  TCleanupOutput* output = WaitForOutput(f);
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->Statuses(), std::vector<int>{0}) << output->Text().toStdString();
  const std::string path = t.At(Nasty);
  EXPECT_EQ(ReadAll(dump), path + '\0' + Nasty + '\0' + path + '\0');
  ASSERT_TRUE(WaitFor([&] { return f.Label(Child(f, f.Root(), Nasty)) != before; }));
  EXPECT_NE(f.Form->StatusText(1), objects);
  output->close();   // and gone: the window of each run goes when it is closed
  ASSERT_TRUE(WaitFor([&] { return f.Form->findChild<TCleanupOutput*>() == nullptr; }));

  // A file from the files pane: %d is the folder that holds it.
  f.Trigger("ViewFiles");
  f.Form->SelectFolder(TFolderModel::NodeOf(Child(f, f.Root(), Nasty)));
  TFilesPane* pane = f.Form->FilesPane();
  ASSERT_TRUE(WaitFor([&] { return pane->Model()->rowCount() == 2; }));
  const int row = pane->Model()->RowOf(TFolderModel::NodeOf(Child(f, f.Root(), Nasty)), Nasty);
  ASSERT_GE(row, 0);
  pane->View()->setCurrentIndex(pane->Model()->index(row, 0));
  QAction* fileItem = CleanupItem(pane->ContextMenu(), "&Dump");
  ASSERT_NE(fileItem, nullptr);
  ASSERT_TRUE(fileItem->isEnabled());
  fileItem->trigger();
  output = WaitForOutput(f);
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(ReadAll(dump), path + "/" + Nasty + '\0' + Nasty + '\0' + path + '\0');
}

TEST(CleanupsTest, StopEndsTheWholeRunAndTheItemsLeft) {
  TTempTree t;
  t.Dir("d");
  t.Dir("e");
  TFormFixture f;
  // A child of the shell that would keep the pipes open if only the shell ended.
  f.Start(t.Path, OneCleanup("sh -c 'sleep 30 & sleep 30; echo never' sh"));
  QItemSelectionModel* selection = f.Form->Tree()->selectionModel();
  for (const char* name : {"d", "e"}) {
    selection->select(Child(f, f.Root(), name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  f.Form->Tree()->selectionModel()->setCurrentIndex(Child(f, f.Root(), "d"), QItemSelectionModel::NoUpdate);
  CleanupItem(f.Form->menuBar()->findChild<QMenu*>("CleanupMenu"), "&Dump")->trigger();
  TCleanupOutput* output = f.Form->findChild<TCleanupOutput*>();
  ASSERT_NE(output, nullptr);
  ASSERT_TRUE(output->Running());
  QElapsedTimer clock;
  clock.start();
  output->findChild<QPushButton*>("CleanupStop")->click();
  ASSERT_TRUE(WaitFor([&] { return !output->Running(); }, 5000));
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_EQ(output->Statuses(), std::vector<int>{128 + 15});   // the second item never ran
  EXPECT_FALSE(output->Text().contains("never"));
}

TEST(CleanupsTest, AProgramThatCannotStartSaysSoInItsWindow) {
  TTempTree t;
  t.Dir("d");
  TFormFixture f;
  f.Start(t.Path, OneCleanup("no-such-program-of-varnelok %p"));
  f.Form->Tree()->setCurrentIndex(Child(f, f.Root(), "d"));
  const QString label = f.Label(Child(f, f.Root(), "d"));
  CleanupItem(f.Form->menuBar()->findChild<QMenu*>("CleanupMenu"), "&Dump")->trigger();
  TCleanupOutput* output = WaitForOutput(f);
  ASSERT_NE(output, nullptr);
  EXPECT_TRUE(output->isVisible());
  EXPECT_TRUE(output->Text().contains("cannot run no-such-program-of-varnelok")) << output->Text().toStdString();
  EXPECT_EQ(output->Statuses(), std::vector<int>{-1});
  EXPECT_EQ(f.Label(Child(f, f.Root(), "d")), label);
}

TEST(CleanupsTest, DefaultsOnAFirstRunAndAConditionThatDoesNotHoldDisablesOne) {
  TTempTree t;
  t.Dir("src");
  TFormFixture f;
  f.Start(t.Path);
  QMenu* menu = f.Form->menuBar()->findChild<QMenu*>("CleanupMenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(f.Form->menuBar()->findChild<QMenu*>("DiscoverMenu")->actions().back(), menu->menuAction());
  f.Form->Tree()->setCurrentIndex(Child(f, f.Root(), "src"));
  const struct {
    const char* Name;
    bool Enabled;
  } before[] = {{"Open &Terminal Here", true}, {"&Make Clean", false}, {"&Git Garbage Collect", false}};
  for (const auto& c : before) {
    QAction* item = CleanupItem(menu, c.Name);
    ASSERT_NE(item, nullptr) << c.Name;
    EXPECT_EQ(item->isEnabled(), c.Enabled) << c.Name;
  }
  t.File("src/Makefile", 10);
  EXPECT_TRUE(CleanupItem(menu, "&Make Clean")->isEnabled());
  EXPECT_NE(CleanupItem(menu, "&Configure..."), nullptr);
  // The defaults are not written to a settings file that had none.
  f.Form->close();
  EXPECT_EQ(ReadAll(f.Config.At("varnelok.ini")).find("[Cleanups]"), std::string::npos);
}

}  // namespace
}  // namespace varnelok
