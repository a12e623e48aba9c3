/*
 * Covers the list of recently scanned folders at two levels: the functions that add to it and
 * carry it through a settings file, and the menu a window fills from it. The window test scans two
 * folders, fails on a third, then starts a second window with the settings the first one left on
 * closing and scans from its menu.
 */
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/ui/UiFixture.h"
#include "ui/actions/TStartPlaces.h"
#include "ui/base/RecentFolders.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

// Fills the menu itself before reading it, so the texts follow the list as it stands now.
QStringList RecentItems(TFormFixture& f) {
  f.Form->StartPlaces().FillRecentMenu();
  QStringList texts;
  for (QAction* item : f.Form->findChild<QMenu*>("RecentFolders")->actions()) texts << item->text();
  return texts;
}

TEST(RecentFoldersTest, KeepsTheLastTenLatestFirstWithTheirBytes) {
  TTempTree t;
  TSettingsStore store(t.At("s.ini"));
  std::vector<std::string> folders;
  // From /d0 to /d11 there are more folders than the list holds, so the oldest fall off. /d5,
  // added again, moves to the front instead of taking a second place; the next name pushes it to
  // second, with /d11 third.
  for (int i = 0; i < 12; ++i) AddRecentFolder(folders, "/d" + std::to_string(i));
  AddRecentFolder(folders, "/d5");
  AddRecentFolder(folders, "/odd name%41\xff\n=[x];");
  ASSERT_EQ(folders.size(), RecentFolderCount);
  EXPECT_EQ(folders[0], "/odd name%41\xff\n=[x];");
  EXPECT_EQ(folders[1], "/d5");
  EXPECT_EQ(folders[2], "/d11");
  EXPECT_EQ(std::count(folders.begin(), folders.end(), "/d5"), 1);
  WriteRecentFolders(store, folders);
  ASSERT_TRUE(store.Flush());
  // A new store on the same path reads what Flush wrote, not the first store's memory.
  EXPECT_EQ(ReadRecentFolders(TSettingsStore(t.At("s.ini"))), folders);
  std::ifstream in(t.At("s.ini"));
  std::stringstream text;
  text << in.rdbuf();
  // The percent sign has to be escaped too, or the name's own %41 would come back as the letter A.
  EXPECT_NE(text.str().find("[Recent]\nFolder1=/odd%20name%2541%FF%0A=[x];\nFolder2=/d5\n"), std::string::npos) << text.str();
}

TEST(RecentFoldersTest, FileMenuOffersTheFoldersScanned) {
  TTempTree one, two;
  TFormFixture f;
  f.Start("");
  QAction* item = f.Form->Action("RecentFoldersItem");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Recent &Folders");
  EXPECT_TRUE(RecentItems(f).isEmpty());
  EXPECT_FALSE(item->isEnabled());
  for (const TTempTree* tree : {&one, &two}) {
    f.Chooser->Answer = tree->Path;
    f.Trigger("offnen1");
    ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning(); }));
  }
  f.Chooser->Answer = one.At("missing");
  {
    testing::TBoxCatcher boxes;
    f.Trigger("offnen1");   // a folder that cannot be read is no recent one
    ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning() && boxes.Texts.size() == 1; }));
  }
  EXPECT_EQ(RecentItems(f), (QStringList{QString::fromStdString(two.Path), QString::fromStdString(one.Path)}));
  EXPECT_TRUE(item->isEnabled());
  f.Form->close();

  // The next window offers them, and one scans it.
  std::ifstream in(f.Config.At("varnelok.ini"));
  std::stringstream settings;
  settings << in.rdbuf();
  ASSERT_NE(settings.str().find("[Recent]"), std::string::npos) << settings.str();
  TFormFixture next;
  next.Start("", settings.str());
  // The comma operator fills the menu first, then yields its actions.
  const QList<QAction*> items = (next.Form->StartPlaces().FillRecentMenu(), next.Form->findChild<QMenu*>("RecentFolders")->actions());
  ASSERT_EQ(items.size(), 2);
  // The older folder is second; scanning it must bring it to the front.
  items[1]->trigger();
  ASSERT_TRUE(WaitFor([&] { return !next.Form->IsScanning() && next.Form->Directory() == one.Path; }));
  EXPECT_EQ(next.Form->windowTitle(), QString::fromStdString("Varnelok - " + one.Path));
  EXPECT_EQ(next.Form->StartPlaces().RecentFolders().front(), one.Path);
}

}  // namespace
}  // namespace varnelok
