/*
 * Drives the list of reclaimable folders over a real tree on disk, with the shipped rules named in
 * the settings and further rules in the window's config folder. The first test follows a match
 * from its row through the question box and the command to the rescan that drops it. The second
 * opens a saved scan of the same tree, where matches are still listed but no command may run.
 * Commands write into a separate folder, which shows whether they ran.
 */
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

#include "tests/ui/UiFixture.h"
#include "ui/actions/TCleanupOutput.h"
#include "ui/main/TReclaimPane.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

// Makes the parents from the top down, as mkdir creates one level at a time: for
// p/node_modules/big first p, then p/node_modules. A parent that exists makes mkdir fail, which is
// ignored, so files can share one.
void Put(const TTempTree& t, const std::string& relative, const std::string& data) {
  for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1)) {
    mkdir(t.At(relative.substr(0, slash)).c_str(), 0755);
  }
  std::ofstream(t.At(relative), std::ios::binary) << data;
}

// Keeps NUL bytes, which end the recorded arguments; a file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Answers the next question box with the button called answer (none: Cancel), keeping its text.
struct TAnswer {
  QString Text;
  QTimer Timer;
  // A modal box runs its own event loop inside the click that opens it, so the answer must come
  // from a timer started before that click. The timer goes on until the object is destroyed, so
  // the tests keep each one in a block of its own around a single question.
  explicit TAnswer(const QString& answer) {
    QObject::connect(&Timer, &QTimer::timeout, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      Text = box->text();
      for (QAbstractButton* button : box->buttons()) {
        // The text is compared with its mnemonic, so the caller passes "&Free", not "Free".
        if (button->text() == answer) return button->click();
      }
      // A box without the wanted button is closed all the same; left open, it would hold the test
      // in its event loop.
      box->reject();
    });
    Timer.start(10);
  }
};

// The categories' rows, "category size", and below each its matches' paths and states.
QStringList Shown(const QTreeWidget& list) {
  QStringList rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* group = list.topLevelItem(i);
    rows << group->text(1);
    for (int j = 0; j < group->childCount(); ++j) {
      // A match without a state ends in a bare bar.
      rows << "  " + group->child(j)->text(1) + "|" + group->child(j)->text(2);
    }
  }
  return rows;
}

// Null means the path is not listed, which the tests also use to check that a row has gone. The
// list owns the item, so look it up again after a rescan instead of keeping the pointer.
QTreeWidgetItem* RowOf(const QTreeWidget& list, const QString& path) {
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    for (int j = 0; j < list.topLevelItem(i)->childCount(); ++j) {
      if (list.topLevelItem(i)->child(j)->text(1) == path) return list.topLevelItem(i)->child(j);
    }
  }
  return nullptr;
}

// A tree with build output, a tagged cache and two folders that rules of the user's own
// take: one whose command records its words and removes it, one whose command needs root.
void MakeTree(const TTempTree& t, const TTempTree& out, TFormFixture& f) {
  Put(t, "p/package.json", "{}");
  // The sizes differ to give the categories a fixed order, largest first: 300000 bytes for Build
  // output, 200000 for Mine, 100000 for Caches and 5000 for System.
  Put(t, "p/node_modules/big", std::string(300000, 'x'));
  Put(t, "c/CACHEDIR.TAG", "Signature: 8a477f597d28d172789f06886806bc55\n");
  Put(t, "c/data", std::string(100000, 'x'));
  Put(t, "junk/x", std::string(200000, 'x'));
  Put(t, "db/x", std::string(5000, 'x'));
  // With sh -c the word after the script becomes $0, so rec fills that place and the path arrives
  // as $1. printf ends each argument with a NUL, so a path split into several words would show as
  // several entries in argv.
  Put(f.Config, "reclaimable.rules",
      "[mine]\npath = /**/junk\ncategory = Mine\nnote = Made by the test\n"
      "command = sh -c 'printf \"%s\\0\" \"$@\" > " + out.At("argv") + "; rm -r \"$1\"' rec %p\n"
      "[system db]\npath = /**/db\ncategory = System\nnote = Kept by the system\n"
      "command = touch " + out.At("ran-as-root") + "\nroot = yes\n");
}

TEST(ReclaimPaneTest, ListsByCategorySelectsInTheTreeAndFreesThroughTheOutputWindow) {
  TTempTree t, out;
  TFormFixture f;
  MakeTree(t, out, f);
  f.Start(t.Path, std::string("[Reclaimable]\nRules=") + VARNELOK_RULES + "\n");
  ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning() && f.Model().rowCount() == 1; }));
  f.Trigger("ReclaimableItem");
  auto* pane = f.Form->findChild<TReclaimPane*>("ReclaimPane");
  ASSERT_NE(pane, nullptr);
  QTreeWidget& list = *pane->List();
  EXPECT_EQ(Shown(list), (QStringList{"Build output", "  " + QString::fromStdString(t.At("p/node_modules")) + "|in use",
                                      "Mine", "  " + QString::fromStdString(t.At("junk")) + "|",
                                      "Caches", "  " + QString::fromStdString(t.At("c")) + "|",
                                      "System", "  " + QString::fromStdString(t.At("db")) + "|"}));
  QTreeWidgetItem* junk = RowOf(list, QString::fromStdString(t.At("junk")));
  ASSERT_NE(junk, nullptr);
  EXPECT_EQ(junk->toolTip(1), "Made by the test");
  EXPECT_EQ(junk->text(3), "Made by the test");

  // Choosing a match selects its folder in the tree.
  list.setCurrentItem(junk);
  ASSERT_NE(f.Form->CurrentFolder(), nullptr);
  EXPECT_EQ(NodePath(*f.Form->CurrentFolder()), t.At("junk"));
  ASSERT_TRUE(pane->FreeButton()->isEnabled());

  // Free This asks, naming the folder and the command, runs it with the path as one word,
  // and walks the folder again: it leaves the tree and the list.
  {
    // Has to exist before the click, which returns only once the box is closed.
    TAnswer answer("&Free");
    pane->FreeButton()->click();
    EXPECT_TRUE(answer.Text.contains(QString::fromStdString(t.At("junk")))) << answer.Text.toStdString();
    EXPECT_TRUE(answer.Text.contains("This runs: sh -c")) << answer.Text.toStdString();
  }
  TCleanupOutput* output = nullptr;
  // The output window may not exist yet at the first look, so the pointer is checked before
  // Running is asked.
  ASSERT_TRUE(WaitFor([&] {
    return (output = f.Form->findChild<TCleanupOutput*>()) != nullptr && !output->Running();
  }));
  // One path and one NUL: the command got a single argument.
  EXPECT_EQ(ReadAll(out.At("argv")), t.At("junk") + '\0');
  // The command's end does not mean that the rescan is done, so the row's going is waited for
  // separately.
  ASSERT_TRUE(WaitFor([&] { return RowOf(list, QString::fromStdString(t.At("junk"))) == nullptr; }));
  EXPECT_EQ(f.ChildLabels(f.Root()).filter("junk").size(), 0);
  output->close();

  // A command that needs root says so and, refused, never runs.
  QTreeWidgetItem* db = RowOf(list, QString::fromStdString(t.At("db")));
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->text(4), "as root: touch " + QString::fromStdString(out.At("ran-as-root")));
  list.setCurrentItem(db);
  {
    TAnswer answer("Cancel");
    pane->FreeButton()->click();
    EXPECT_TRUE(answer.Text.contains("pkexec")) << answer.Text.toStdString();
  }
  // Lets events already queued run first, so that a command started late would still be noticed.
  QCoreApplication::processEvents();
  EXPECT_FALSE(std::ifstream(out.At("ran-as-root")).good());
}

TEST(ReclaimPaneTest, SavedScanSaysItsFilesAreElsewhereAndFreesNothing) {
  TTempTree t, out, files;
  {
    // This window only makes the saved scan; the block destroys it before the second one starts.
    TFormFixture first;
    MakeTree(t, out, first);
    first.Start(t.Path);
    first.ScanFiles->Answer = files.At("scan.json");
    ASSERT_TRUE(WaitFor([&] { return !first.Form->IsScanning(); }));
    first.Trigger("SaveScanItem");
    ASSERT_TRUE(WaitFor([&] { return !first.Form->IsScanning(); }));
  }
  TFormFixture f;
  // The tree's files are there already; the call is repeated for the rules, which go into this
  // window's own config folder.
  MakeTree(t, out, f);
  f.StartScan = files.At("scan.json");
  f.Start("", std::string("[Reclaimable]\nRules=") + VARNELOK_RULES + "\n");
  ASSERT_TRUE(WaitFor([&] { return f.Form->ShowsSavedScan() && !f.Form->IsScanning(); }));
  f.Trigger("ReclaimableItem");
  auto* pane = f.Form->findChild<TReclaimPane*>("ReclaimPane");
  ASSERT_NE(pane, nullptr);
  const QString status = pane->StatusLabel()->text();
  EXPECT_TRUE(status.contains("its files are elsewhere")) << status.toStdString();
  // The tagged cache's signature is not here to be read; the others are listed.
  EXPECT_EQ(RowOf(*pane->List(), QString::fromStdString(t.At("c"))), nullptr);
  QTreeWidgetItem* junk = RowOf(*pane->List(), QString::fromStdString(t.At("junk")));
  // Folder and rule are both still in place, and the first test frees this same row, so only the
  // saved scan stands in the way here.
  ASSERT_NE(junk, nullptr);
  pane->List()->setCurrentItem(junk);
  {
    TAnswer answer("OK");
    pane->FreeButton()->click();
    EXPECT_TRUE(answer.Text.contains("its files are elsewhere")) << answer.Text.toStdString();
  }
  QCoreApplication::processEvents();
  // Two separate signs that nothing ran: no output window was made, and the command left no argv
  // file.
  EXPECT_EQ(f.Form->findChild<TCleanupOutput*>(), nullptr);
  EXPECT_FALSE(std::ifstream(out.At("argv")).good());
}

}  // namespace
}  // namespace varnelok
