/*
 * Exercises refreshing, tooltips and moving to the trash on real temporary trees, then compares
 * the window's labels and object count with what is on disk. Each test builds its tree, lets the
 * form scan it, and finds rows by name. RightClick has to come before an action of the menu,
 * because it picks the row the action works on. Answer has to be queued before the action that
 * opens a message box, since the box holds up the test until it closes.
 */
#include <QAbstractButton>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include <fstream>
#include <sstream>

#include "tests/ui/UiFixture.h"
#include "ui/panes/TFilesPane.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::TTrashHome;
using testing::WaitFor;

// Compares the stored name as bytes, so names that are not valid UTF-8 are found too. Without a
// match it returns an invalid index, which the tests use to check that a row is gone.
QModelIndex ChildNamed(TFolderModel& model, const QModelIndex& parent, const std::string& name) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex child = model.index(row, 0, parent);
    if (TFolderModel::NodeOf(child)->NameView() == name) return child;
  }
  return {};
}

// A right-click on the row of index, as the user makes it: selects it and arms the menu.
void RightClick(TFormFixture& f, const QModelIndex& index) {
  QTreeView* tree = f.Form->Tree();
  // A row scrolled out of view has no usable position in the viewport, so it is brought in first.
  tree->scrollTo(index);
  const QPoint pos = tree->visualRect(index).center();
  f.Form->TreeMouseUp(Qt::RightButton, pos);
  // Only the selection and the state of the actions are wanted, so the popup is not left open over
  // the next steps.
  f.Form->PopupMenu()->hide();
}

// Clicks the button whose text is answer in the next message box that opens; returns the
// box's text through text.
void Answer(const QString& answer, QString* text = nullptr) {
  // The timer fires inside the message box's own event loop. While no box is open the function
  // queues itself again, with no limit, so text must stay alive until a box has been answered.
  QTimer::singleShot(50, [answer, text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return Answer(answer, text);
    if (text != nullptr) *text = box->text();
    for (QAbstractButton* button : box->buttons()) {
      // The text is compared with its access key mark, so callers write "&Cancel".
      if (button->text() == answer) return button->click();
    }
    // With no such button the box is still closed, so the test goes on to a failed check instead
    // of hanging.
    box->reject();
  });
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ActionsTest, RefreshKeepsExpansionAndSelection) {
  TTempTree t;
  t.Dir("sub");
  t.File("sub/a", 100000);
  t.Dir("sub/deep");
  t.File("sub/deep/b", 300000);
  t.Dir("sub/gone");
  t.Dir("other");
  t.File("other/c", 5000);
  TFormFixture f;
  f.Start(t.Path);
  QTreeView* tree = f.Form->Tree();
  const QModelIndex sub = ChildNamed(f.Model(), f.Root(), "sub");
  tree->expand(sub);
  const QModelIndex deep = ChildNamed(f.Model(), sub, "deep");
  tree->expand(deep);
  tree->setCurrentIndex(deep);
  // Each folder counts its entries plus two, and the root adds one: 1 + 4 at the top + 5 in sub +
  // 3 in deep + 2 in gone + 3 in other.
  EXPECT_EQ(f.Form->StatusText(1), "18 Objects");

  t.File("sub/deep/new", 2 << 20);
  unlink(t.At("sub/a").c_str());
  rmdir(t.At("sub/gone").c_str());
  t.Dir("sub/deep/born");
  // The menu is armed on sub, then the cursor returns to deep, so the selection to be kept lies
  // inside the part that is read again.
  RightClick(f, sub);
  tree->setCurrentIndex(deep);
  f.Trigger("RefreshItem");
  ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning(); }));

  // Indexes taken before the refresh may not be used after the model has changed, so both rows are
  // looked up again.
  const QModelIndex newSub = ChildNamed(f.Model(), f.Root(), "sub");
  const QModelIndex newDeep = ChildNamed(f.Model(), newSub, "deep");
  ASSERT_TRUE(newDeep.isValid());
  EXPECT_TRUE(tree->isExpanded(newSub));
  EXPECT_TRUE(tree->isExpanded(newDeep));
  EXPECT_EQ(tree->currentIndex(), newDeep);
  // 300000 + 2097152 bytes are 2340.97 kb, cut to 2340. The root adds the 5000 of other/c and
  // gives 2345.
  EXPECT_EQ(f.Label(newDeep), "  2340 kb  deep");
  EXPECT_EQ(f.Label(f.Root()), "  2345 kb  " + QString::fromStdString(t.Path));
  EXPECT_FALSE(ChildNamed(f.Model(), newSub, "gone").isValid());
  // 1 + 4 at the top + 3 in sub + 5 in deep + 2 in born + 3 in other.
  EXPECT_EQ(f.Form->StatusText(1), "18 Objects");
  // The tree shows folders only: born is a row, while the files b and new are not.
  EXPECT_EQ(f.Model().rowCount(newDeep), 1);
}

TEST(ActionsTest, FolderTipShowsThePathAndACutLabel) {
  TTempTree t;
  // A name this long does not fit the tree, so its tip has the full label above the path; the
  // short one gets the path alone.
  const std::string longName(120, 'n');
  t.Dir("short");
  t.Dir(longName);
  TFormFixture f;
  f.Start(t.Path);
  QTreeView* tree = f.Form->Tree();
  auto tipOf = [&](const std::string& name) {
    const QModelIndex index = ChildNamed(f.Model(), f.Root(), name);
    const QPoint pos = tree->visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, pos, tree->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(tree->viewport(), &help);
    return QToolTip::text();
  };
  EXPECT_EQ(tipOf("short"), QString::fromStdString(t.At("short")));
  EXPECT_EQ(tipOf(longName), "        0 kb  " + QString::fromStdString(longName + "\n" + t.At(longName)));
}

TEST(ActionsTest, TrashTakesFoldersAndFilesOutWithTheirExactNames) {
  TTrashHome data;
  TTempTree t;
  t.Dir("keep");
  t.File("keep/k", 4096);
  // The bytes ff and fe never occur in valid UTF-8, so a name converted to text and back on the
  // way would miss the entry on disk.
  t.Dir("bad\xff dir");
  t.File("bad\xff dir/x", 300000);
  t.File("file\xfe", 20000);
  TFormFixture f;
  f.Start(t.Path);
  EXPECT_EQ(f.Form->StatusText(1), "12 Objects");

  // Neither the root nor a folder that is gone meanwhile goes anywhere.
  RightClick(f, f.Root());
  EXPECT_FALSE(f.Form->Action("TrashItem")->isVisible());
  const QModelIndex bad = ChildNamed(f.Model(), f.Root(), "bad\xff dir");
  RightClick(f, bad);
  EXPECT_TRUE(f.Form->Action("TrashItem")->isVisible());

  QString question;
  Answer("&Cancel", &question);
  f.Trigger("TrashItem");
  // 300000 / 1024 is 292.97, shown as 293.0. After Cancel the folder must still be in place.
  EXPECT_TRUE(question.contains("293.0 KiB in 1 entry")) << question.toStdString();
  EXPECT_EQ(access(t.At("bad\xff dir").c_str(), F_OK), 0);

  Answer("Move to &Trash");
  f.Trigger("TrashItem");
  EXPECT_NE(access(t.At("bad\xff dir").c_str(), F_OK), 0);
  EXPECT_EQ(access((data.Path + "/Trash/files/bad\xff dir/x").c_str(), F_OK), 0);
  const std::string info = ReadFile(data.Path + "/Trash/info/bad\xff dir.trashinfo");
  EXPECT_NE(info.find("Path=" + QUrl::toPercentEncoding(QByteArray::fromStdString(t.Path), "/").toStdString() +
                      "/bad%FF%20dir\n"),
            std::string::npos)
      << info;
  EXPECT_FALSE(ChildNamed(f.Model(), f.Root(), "bad\xff dir").isValid());
  // 4096 + 20000 bytes are left, 23.5 kb cut to 23. The count falls by the folder's own entry and
  // the 3 inside it, from 12 to 8.
  EXPECT_EQ(f.Label(f.Root()), "      23 kb  " + QString::fromStdString(t.Path));
  EXPECT_EQ(f.Form->StatusText(1), "8 Objects");

  // A file from the files pane.
  f.Trigger("ViewFiles");
  TFilesPane* pane = f.Form->FilesPane();
  f.Form->Tree()->setCurrentIndex(f.Root());
  // The pane lists the files directly in the current folder, so keep/k is not among them.
  ASSERT_EQ(pane->Model()->rowCount(), 1);
  Answer("Move to &Trash");
  pane->Trash(0);
  EXPECT_EQ(access((data.Path + "/Trash/files/file\xfe").c_str(), F_OK), 0);
  EXPECT_EQ(pane->Model()->rowCount(), 0);
  EXPECT_EQ(f.Label(f.Root()), "        4 kb  " + QString::fromStdString(t.Path));
  EXPECT_EQ(f.Form->StatusText(1), "7 Objects");

  // A folder that vanished: the error box, and the tree as it was.
  const QModelIndex keep = ChildNamed(f.Model(), f.Root(), "keep");
  RightClick(f, keep);
  // The folder goes after the menu was armed, so the tree still offers it and the move itself has
  // to fail.
  unlink(t.At("keep/k").c_str());
  rmdir(t.At("keep").c_str());
  QString error;
  Answer("Move to &Trash");
  // Two boxes open in turn, the question and then the error. Starting the second answer later
  // keeps it from meeting the question, which it would reject for want of an OK button.
  QTimer::singleShot(400, [&] { Answer("OK", &error); });
  f.Trigger("TrashItem");
  ASSERT_TRUE(WaitFor([&] { return !error.isEmpty(); }, 3000));
  EXPECT_TRUE(ChildNamed(f.Model(), f.Root(), "keep").isValid());
  EXPECT_EQ(f.Form->StatusText(1), "7 Objects");
}

}  // namespace
}  // namespace varnelok
