#include <QApplication>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tests/ui/UiFixture.h"
#include "ui/actions/TNavigation.h"
#include "ui/panes/TPathBar.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

// The folder at a path relative to the root ("" for the root), or null.
TNode* NodeAt(TFormFixture& f, const std::string& path) {
  TNode* at = f.Form->FolderTree().First();
  std::stringstream names(path);
  for (std::string name; at != nullptr && std::getline(names, name, '/');) {
    TNode* next = nullptr;
    for (uint32_t i = 0; i < at->ChildCount && next == nullptr; ++i) {
      if (at->Children[i]->NameView() == name) next = at->Children[i];
    }
    at = next;
  }
  return at;
}

// The path of the folder with the tree's cursor, relative to the root; "-" for none.
std::string CurrentPath(TFormFixture& f) {
  const TNode* node = TFolderModel::NodeOf(f.Form->Tree()->currentIndex());
  if (node == nullptr) return "-";
  std::string path;
  for (; node->Parent != nullptr; node = node->Parent) path = std::string(node->NameView()) + (path.empty() ? "" : "/") + path;
  return path;
}

bool Enabled(TFormFixture& f, const char* name) { return f.Form->Action(name)->isEnabled(); }

// Lets the menus catch up with a change of the tree.
void Settle() { WaitFor([] { return false; }, 60); }

// The names of index's children, and below each one that is open, its own in brackets.
std::string OpenTree(TFormFixture& f, const QModelIndex& index) {
  std::string text;
  for (int i = 0; i < f.Model().rowCount(index); ++i) {
    const QModelIndex child = f.Model().index(i, 0, index);
    if (!text.empty()) text += ' ';
    text += TFolderModel::NodeOf(child)->NameView();
    if (f.Form->Tree()->isExpanded(child)) text += " [" + OpenTree(f, child) + "]";
  }
  return text;
}

// One step of a walk about the tree, and what the window shows after it.
struct TStep {
  const char* Do;       // "select" (Arg is the folder), "back", "forward", "up", or a key sequence
  const char* Arg;
  const char* Current;  // the folder with the cursor afterwards
  bool Back, Forward, Up;
};

void Walk(TFormFixture& f, const std::vector<TStep>& steps) {
  for (const TStep& step : steps) {
    const std::string what = std::string(step.Do) + " " + step.Arg;
    const std::string verb = step.Do;
    if (verb == "select") {
      f.Form->SelectFolder(NodeAt(f, step.Arg));
    } else if (verb == "back") {
      f.Trigger("GoBack");
    } else if (verb == "forward") {
      f.Trigger("GoForward");
    } else if (verb == "up") {
      f.Trigger("GoUp");
    } else {
      // A key pressed in the tree reaches the Go menu's item, not the tree's own keys.
      const QKeySequence keys(QString::fromLatin1(step.Do));
      QTest::keyClick(f.Form->Tree(), static_cast<Qt::Key>(keys[0].key()), keys[0].keyboardModifiers());
    }
    Settle();
    EXPECT_EQ(CurrentPath(f), step.Current) << what;
    EXPECT_EQ(Enabled(f, "GoBack"), step.Back) << what;
    EXPECT_EQ(Enabled(f, "GoForward"), step.Forward) << what;
    EXPECT_EQ(Enabled(f, "GoUp"), step.Up) << what;
  }
}

struct TSmallTree {
  TTempTree Tree;
  TSmallTree() {
    for (const char* dir : {"a", "a/x", "a/x/deep", "b", "c"}) Tree.Dir(dir);
  }
};

TEST(NavigationTest, BackForwardAndUpOverTheFoldersVisited) {
  TSmallTree t;
  TFormFixture f;
  f.Start(t.Tree.Path);
  f.Form->activateWindow();
  QApplication::setActiveWindow(f.Form.get());
  f.Form->Tree()->setFocus();
  EXPECT_FALSE(Enabled(f, "GoBack"));
  EXPECT_FALSE(Enabled(f, "GoForward"));
  EXPECT_FALSE(Enabled(f, "GoUp"));
  Walk(f, {
              {"select", "", "", false, false, false},
              {"select", "a", "a", true, false, true},
              {"select", "a/x", "a/x", true, false, true},
              {"select", "b", "b", true, false, true},
              {"back", "", "a/x", true, true, true},
              {"back", "", "a", true, true, true},
              {"back", "", "", false, true, false},
              {"back", "", "", false, true, false},   // at the start: nothing happens
              {"forward", "", "a", true, true, true},
              {"forward", "", "a/x", true, true, true},
              // A new folder from the middle drops the way forward.
              {"select", "c", "c", true, false, true},
              {"forward", "", "c", true, false, true},
              {"back", "", "a/x", true, true, true},
              // Up is a step of its own, so Back returns from it.
              {"up", "", "a", true, false, true},
              {"up", "", "", true, false, false},
              {"up", "", "", true, false, false},
              {"back", "", "a", true, true, true},
              {"Alt+Left", "", "a/x", true, true, true},
              {"Alt+Right", "", "a", true, true, true},
              {"select", "a/x/deep", "a/x/deep", true, false, true},
              {"Alt+Up", "", "a/x", true, false, true},
          });
}

// The folders visited are kept by name: a new scan keeps them, and drops those now gone.
TEST(NavigationTest, HistoryOutlivesARescanAndForgetsFoldersThatWent) {
  for (const bool classic : {true, false}) {
    SCOPED_TRACE(classic ? "classic layout" : "a layout of its own");
    TSmallTree t;
    TFormFixture f;
    f.Start(t.Tree.Path, classic ? "" : "[Window]\nFiles=1\n");
    Walk(f, {
                {"select", "", "", false, false, false},
                {"select", "a", "a", true, false, true},
                {"select", "a/x", "a/x", true, false, true},
                {"select", "b", "b", true, false, true},
                {"back", "", "a/x", true, true, true},
            });
    f.Trigger("Update1");
    ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning(); }));
    Settle();
    EXPECT_TRUE(Enabled(f, "GoForward"));
    // Out of the classic layout the cursor comes back to a/x, and Back goes on from there;
    // in it the cursor is gone, and Back returns to a/x first.
    if (classic) {
      EXPECT_NE(CurrentPath(f), "a/x");
      Walk(f, {{"back", "", "a/x", true, true, true}});
    } else {
      EXPECT_EQ(CurrentPath(f), "a/x");
    }
    Walk(f, {{"back", "", "a", true, true, true}, {"forward", "", "a/x", true, true, true}});

    ASSERT_EQ(rmdir(t.Tree.At("b").c_str()), 0);
    f.Trigger("Update1");
    ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning(); }));
    Settle();
    EXPECT_FALSE(Enabled(f, "GoForward"));   // b was the way forward
    if (classic) f.Form->SelectFolder(NodeAt(f, "a/x"));
    Walk(f, {{"back", "", "a", true, true, true}, {"back", "", "", false, true, false}, {"forward", "", "a", true, true, true},
             {"forward", "", "a/x", true, false, true}});
  }
}

TEST(NavigationTest, ExpandToLevelOpensThatManyLevelsAndCollapseAllClosesThem) {
  TTempTree t;
  for (const char* dir : {"a", "a/a1", "a/a1/a2", "a/a1/a2/a3", "a/a1/a2/a3/a4", "a/a1/a2/a3/a4/a5", "a/b1", "b", "b/c1", "c"}) {
    t.Dir(dir);
  }
  TFormFixture f;
  f.Start(t.Path);
  const struct {
    int Levels;
    const char* Open;      // the root's children, and what is open below them
    const char* Current;   // where the cursor goes from a/a1/a2/a3/a4/a5
  } levels[] = {
      {1, "a b c", "a"},
      {2, "a [a1 b1] b [c1] c", "a/a1"},
      {3, "a [a1 [a2] b1] b [c1] c", "a/a1/a2"},
      {4, "a [a1 [a2 [a3]] b1] b [c1] c", "a/a1/a2/a3"},
      {5, "a [a1 [a2 [a3 [a4]]] b1] b [c1] c", "a/a1/a2/a3/a4"},
  };
  for (const auto& level : levels) {
    SCOPED_TRACE(level.Levels);
    // From everything open, with the cursor at the bottom.
    f.Form->Tree()->setCurrentIndex(f.Root());
    QTest::keyClick(f.Form->Tree(), Qt::Key_Asterisk);
    ASSERT_TRUE(WaitFor([&] { return !f.Form->ExpandingAll(); }));
    f.Form->SelectFolder(NodeAt(f, "a/a1/a2/a3/a4/a5"));
    ASSERT_EQ(OpenTree(f, f.Root()), "a [a1 [a2 [a3 [a4 [a5]]]] b1] b [c1] c");

    f.Trigger(("ExpandLevel" + std::to_string(level.Levels)).c_str());
    ASSERT_TRUE(WaitFor([&] { return !f.Form->ExpandingAll(); }));
    EXPECT_TRUE(f.Form->Tree()->isExpanded(f.Root()));
    EXPECT_EQ(OpenTree(f, f.Root()), level.Open);
    EXPECT_EQ(CurrentPath(f), level.Current);
  }
  f.Trigger("ViewCollapseAll");
  EXPECT_FALSE(f.Form->Tree()->isExpanded(f.Root()));
  EXPECT_EQ(OpenTree(f, f.Root()), "a b c");
  EXPECT_EQ(CurrentPath(f), "");
  // The view shows the root alone: the cursor can be seen.
  EXPECT_EQ(f.Form->Tree()->indexBelow(f.Root()), QModelIndex());
}

std::vector<std::string> PartTexts(const TPathBar& bar) {
  std::vector<std::string> texts;
  for (const QToolButton* part : bar.Parts()) texts.push_back(part->text().toStdString());
  return texts;
}

// Off in the first layout, so a window that was never changed looks as it always did; on
// once the window has left it, until the user says otherwise; kept in [Window].
TEST(NavigationTest, PathBarIsOnOnceTheWindowLeavesItsFirstLayout) {
  const struct {
    const char* Settings;
    bool Shown;            // at start
    bool ShownAfterPane;   // after View > Treemap is turned on
  } cases[] = {
      {"", false, true},
      {"[Varnelok]\nSortType=2\n", false, true},
      {"[Window]\nGeometry=10,10,500,400\n", true, true},
      {"[Window]\nFiles=1\n", true, true},
      {"[Window]\nFiles=1\nPathBar=0\n", false, false},
      {"[Varnelok]\nSortType=1\n[Window]\nPathBar=1\n", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Settings);
    TSmallTree t;
    TFormFixture f;
    f.Start(t.Tree.Path, c.Settings);
    TPathBar* bar = f.Form->Navigation().PathBar();
    EXPECT_EQ(!bar->isHidden(), c.Shown);
    EXPECT_EQ(f.Form->Action("ViewPathBar")->isChecked(), c.Shown);
    if (!c.Shown) {
      // The tree has its column to itself.
      EXPECT_EQ(f.Form->Tree()->geometry(), f.Form->Tree()->parentWidget()->rect());
    }
    f.Trigger("ViewTreemap");
    EXPECT_EQ(!bar->isHidden(), c.ShownAfterPane);
    EXPECT_EQ(f.Form->Action("ViewPathBar")->isChecked(), c.ShownAfterPane);
  }

  // The user's choice holds against a pane turned on, and is kept.
  TSmallTree t;
  TFormFixture f;
  f.Start(t.Tree.Path);
  f.Trigger("ViewPathBar");
  EXPECT_FALSE(f.Form->Navigation().PathBar()->isHidden());
  f.Trigger("ViewPathBar");
  f.Trigger("ViewFiles");
  EXPECT_TRUE(f.Form->Navigation().PathBar()->isHidden());
  f.Form->close();
  std::ifstream file(f.Config.At("varnelok.ini"));
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[Window]"), std::string::npos) << text;
  EXPECT_NE(text.find("PathBar=0"), std::string::npos) << text;
}

TEST(NavigationTest, PathBarPartsSelectTheirFolders) {
  TSmallTree t;
  t.Tree.Dir("a/x/deep/a folder with a rather long name indeed");
  TFormFixture f;
  f.Start(t.Tree.Path, "[Window]\nGeometry=10,10,500,400\n");
  TPathBar* bar = f.Form->Navigation().PathBar();
  ASSERT_FALSE(bar->isHidden());
  f.Form->SelectFolder(NodeAt(f, "a/x/deep"));
  EXPECT_EQ(PartTexts(*bar), (std::vector<std::string>{t.Tree.Path, "a", "x", "deep"}));
  EXPECT_EQ(bar->Folder(), NodeAt(f, "a/x/deep"));

  QTest::mouseClick(bar->Parts()[1], Qt::LeftButton);
  EXPECT_EQ(CurrentPath(f), "a");
  EXPECT_EQ(PartTexts(*bar), (std::vector<std::string>{t.Tree.Path, "a"}));
  QTest::mouseClick(bar->Parts()[0], Qt::LeftButton);
  EXPECT_EQ(CurrentPath(f), "");
  EXPECT_EQ(PartTexts(*bar), (std::vector<std::string>{t.Tree.Path}));

  // Too narrow for the whole path: the parts nearest the root give way, the folder stays.
  f.Form->SelectFolder(NodeAt(f, "a/x/deep/a folder with a rather long name indeed"));
  f.Form->resize(260, 400);
  QCoreApplication::processEvents();
  ASSERT_EQ(bar->Parts().size(), 5u);
  EXPECT_FALSE(bar->MoreButton()->isHidden());
  EXPECT_TRUE(bar->Parts().front()->isHidden());
  EXPECT_FALSE(bar->Parts().back()->isHidden());
  EXPECT_LE(bar->Parts().back()->geometry().right(), bar->width());
  // A rescan lets go of the nodes the bar showed and shows the new ones.
  f.Trigger("Update1");
  ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning(); }));
  Settle();
  EXPECT_EQ(bar->Folder(), f.Form->CurrentFolder());
}

}  // namespace
}  // namespace varnelok
