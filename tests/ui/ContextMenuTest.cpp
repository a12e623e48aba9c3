#include <unistd.h>

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "core/Paths.h"
#include "tests/ui/UiFixture.h"
#include "ui/actions/TFolderMenu.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;

void Release(QWidget* target, Qt::MouseButton button, QPoint pos) {
  QMouseEvent event(QEvent::MouseButtonRelease, pos, target->mapToGlobal(pos), button, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

// Whether the context menu opened; closes it again.
bool MenuOpened(TFormFixture& f) {
  QCoreApplication::processEvents();
  const bool open = f.Form->PopupMenu()->isVisible();
  f.Form->PopupMenu()->hide();
  return open;
}

TEST(ContextMenuTest, RightClickBuildsPathAndOpensMenu) {
  TTempTree t;
  t.Dir("Windows");
  t.Dir("Windows/Temp");
  t.Dir("Windows/odd\xff name");
  TFormFixture f;
  f.Start(t.Path);
  f.Trigger("Show3");   // labels with percent prefixes still give plain names
  QTreeView* tree = f.Form->Tree();
  const QModelIndex windows = f.Model().index(0, 0, f.Root());
  tree->expand(windows);
  QWidget* viewport = tree->viewport();

  // Right of the label, on the row of Temp.
  const QModelIndex temp = f.Model().index(1, 0, windows);
  ASSERT_EQ(f.Label(temp), "  0%  Temp");
  const QRect row = tree->visualRect(temp);
  Release(viewport, Qt::RightButton, QPoint(viewport->width() - 3, row.center().y()));
  EXPECT_EQ(f.Form->FolderMenu().SelectedPath(), t.Path + "/Windows/Temp");
  EXPECT_EQ(tree->currentIndex(), temp);
  EXPECT_TRUE(MenuOpened(f));

  // The keyboard's menu key opens it again while the popup is armed.
  QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
  QCoreApplication::sendEvent(tree, &menuKey);
  EXPECT_TRUE(MenuOpened(f));

  // The items hand the path on, bytes as they are.
  const QModelIndex odd = f.Model().index(0, 0, windows);
  Release(viewport, Qt::RightButton, QPoint(2, tree->visualRect(odd).center().y()));   // on the indent
  EXPECT_EQ(f.Form->FolderMenu().SelectedPath(), t.Path + "/Windows/odd\xff name");
  MenuOpened(f);
  f.Trigger("open");
  f.Trigger("explore1");
  ASSERT_EQ(f.Launcher->Runs.size(), 2u);
  EXPECT_EQ(f.Launcher->Runs[0], std::make_pair(std::string("open"), t.Path + "/Windows/odd\xff name"));
  EXPECT_EQ(f.Launcher->Runs[1].first, "explore");
  // A file manager that cannot be started is an error the user sees.
  {
    testing::TBoxCatcher boxes;
    f.Launcher->Fails = true;
    f.Trigger("open");
    EXPECT_TRUE(testing::WaitFor([&] { return !boxes.Texts.isEmpty(); }, 3000));
    EXPECT_EQ(boxes.Texts, QStringList{QString::fromStdString("Cannot open '" + t.Path + "/Windows/odd\xff name'.")});
    f.Launcher->Fails = false;
    f.Launcher->Runs.resize(2);
  }

  // The root gives the scanned path itself.
  Release(viewport, Qt::RightButton, tree->visualRect(f.Root()).center());
  EXPECT_EQ(f.Form->FolderMenu().SelectedPath(), t.Path);
  MenuOpened(f);

  // A left click changes nothing and opens nothing.
  Release(viewport, Qt::LeftButton, tree->visualRect(temp).center());
  EXPECT_EQ(f.Form->FolderMenu().SelectedPath(), t.Path);
  EXPECT_FALSE(MenuOpened(f));

  // Below the last row: nothing opens, and the keyboard key is off too.
  Release(viewport, Qt::RightButton, QPoint(10, viewport->height() - 2));
  EXPECT_FALSE(f.Form->FolderMenu().PopupArmed());
  EXPECT_FALSE(MenuOpened(f));
  QCoreApplication::sendEvent(tree, &menuKey);
  EXPECT_FALSE(MenuOpened(f));
}

TEST(ContextMenuTest, MenuKeyBeforeAnyRightClickOpensNothing) {
  TTempTree t;
  t.Dir("a");
  TFormFixture f;
  f.Start(t.Path);
  QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
  QCoreApplication::sendEvent(f.Form->Tree(), &menuKey);
  EXPECT_FALSE(MenuOpened(f));
}

TEST(ContextMenuTest, FileUrlsKeepEveryByte) {
  EXPECT_EQ(FileUrl("/home/u/odd\xff name").toEncoded(), "file:///home/u/odd%FF%20name");
  EXPECT_EQ(FileUrl("/a/$(rm -rf);#?").toEncoded(), "file:///a/%24%28rm%20-rf%29%3B%23%3F");
  EXPECT_EQ(FileUrl("/").toLocalFile(), "/");
}

TEST(ContextMenuTest, ScanOfFileSystemRootGivesSingleSeparator) {
  TFolderTree tree;
  TNode* root = tree.AddRoot("/");
  TArena& arena = tree.MainArena();
  TNode** kids = arena.NewChildArray(1);
  kids[0] = arena.NewNode();
  kids[0]->Name = "home";
  kids[0]->NameLen = 4;
  TFolderTree::SetChildren(root, kids, 1);
  EXPECT_EQ(NodePath(*kids[0]), "/home");
  EXPECT_EQ(NodePath(*root), "/");
}

TEST(ContextMenuTest, RelativeDirectoryReachesTheDesktopAsAbsolutePath) {
  TTempTree t;
  t.Dir("sub");
  t.Dir("sub/inner");
  char* cwd = getcwd(nullptr, 0);
  ASSERT_NE(cwd, nullptr);
  const std::string before = cwd;
  free(cwd);
  ASSERT_EQ(chdir(t.Path.c_str()), 0);
  for (const std::string given : {"sub", "./sub/"}) {
    TFormFixture f;
    f.Start(given);
    // The caption and the root keep the words as given; the desktop gets the folder
    // resolved against the working folder the window started in, not today's.
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(f.Form->windowTitle().toStdString(), "Varnelok - " + given);
    const QModelIndex inner = f.Model().index(0, 0, f.Root());
    ASSERT_EQ(f.Label(inner), "        0 kb  inner");
    QWidget* viewport = f.Form->Tree()->viewport();
    Release(viewport, Qt::RightButton, f.Form->Tree()->visualRect(inner).center());
    MenuOpened(f);
    const std::string root = given == "sub" ? "sub" : "./sub";
    EXPECT_EQ(f.Form->FolderMenu().SelectedPath(), root + "/inner");
    f.Trigger("open");
    f.Trigger("explore1");
    ASSERT_EQ(f.Launcher->Runs.size(), 2u);
    EXPECT_EQ(f.Launcher->Runs[0], std::make_pair(std::string("open"), t.Path + "/sub/inner"));
    EXPECT_EQ(f.Launcher->Runs[1], std::make_pair(std::string("explore"), t.Path + "/sub/inner"));
    EXPECT_EQ(FileUrl(f.Launcher->Runs[0].second).toLocalFile().toStdString(), t.Path + "/sub/inner");
    ASSERT_EQ(chdir(t.Path.c_str()), 0);
  }
  ASSERT_EQ(chdir(before.c_str()), 0);
  EXPECT_EQ(AbsolutePath("/a//b/./c/", "/w"), "/a/b/c");
  EXPECT_EQ(AbsolutePath("../x", "/w/v"), "/w/v/../x");
  EXPECT_EQ(AbsolutePath(".", "/"), "/");
}

}  // namespace
}  // namespace varnelok
