#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QtTest/QTest>

#include <unistd.h>

#include "core/PathQuote.h"
#include "tests/ui/UiFixture.h"
#include "ui/panes/TFilesPane.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

// Answers the next message box with Cancel and keeps its text; it waits no longer than
// context lives, so that one which never comes leaves later tests alone.
void CancelNextBox(QString* text, QObject* context) {
  QTimer::singleShot(50, context, [text, context] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return CancelNextBox(text, context);
    *text = box->text();
    box->reject();
  });
}

QString Clipboard() { return QApplication::clipboard()->mimeData()->text(); }

// Del, Ctrl+C and Enter do what the context menus' items do, in the tree on the folder with
// the cursor and in the files pane on the file, and the menus show the keys.
TEST(KeysTest, TreeAndFilesPaneKeys) {
  TTempTree t;
  t.Dir("a b");
  t.File("a b/f.txt", 5000);
  TFormFixture f;
  f.Start(t.Path);
  f.Trigger("ViewFiles");
  f.Form->activateWindow();
  QApplication::setActiveWindow(f.Form.get());
  QTreeView* tree = f.Form->Tree();
  tree->setFocus();
  const QModelIndex folder = f.Model().index(0, 0, f.Root());
  tree->setCurrentIndex(folder);

  QTest::keyClick(tree, Qt::Key_Return);
  ASSERT_EQ(f.Launcher->Runs.size(), 1u);
  EXPECT_EQ(f.Launcher->Runs[0], (std::pair<std::string, std::string>{"open", t.At("a b")}));
  QTest::keyClick(tree, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), QString::fromStdString("'" + t.At("a b") + "'"));
  QString question;
  CancelNextBox(&question, f.Form.get());
  QTest::keyClick(tree, Qt::Key_Delete);
  ASSERT_TRUE(WaitFor([&] { return !question.isEmpty(); }, 3000));
  EXPECT_TRUE(question.contains("a b")) << question.toStdString();
  EXPECT_EQ(access(t.At("a b").c_str(), F_OK), 0);
  // The root goes nowhere: no question.
  tree->setCurrentIndex(f.Root());
  question.clear();
  CancelNextBox(&question, f.Form.get());
  QTest::keyClick(tree, Qt::Key_Delete);
  EXPECT_FALSE(WaitFor([&] { return !question.isEmpty(); }, 500));

  tree->setCurrentIndex(folder);
  TFilesPane* pane = f.Form->FilesPane();
  ASSERT_EQ(pane->Model()->rowCount(), 1);
  pane->View()->setFocus();
  pane->View()->setCurrentIndex(pane->Model()->index(0, 0));
  QTest::keyClick(pane->View(), Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_EQ(f.Launcher->Runs.size(), 2u);
  EXPECT_EQ(f.Launcher->Runs[1], (std::pair<std::string, std::string>{"open", t.At("a b/f.txt")}));
  QTest::keyClick(pane->View(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), QString::fromStdString("'" + t.At("a b/f.txt") + "'"));
  question.clear();
  CancelNextBox(&question, f.Form.get());
  QTest::keyClick(pane->View(), Qt::Key_Delete);
  ASSERT_TRUE(WaitFor([&] { return !question.isEmpty(); }, 3000));
  EXPECT_TRUE(question.contains("f.txt")) << question.toStdString();
  EXPECT_EQ(access(t.At("a b/f.txt").c_str(), F_OK), 0);

  struct {
    QMenu* Menu;
    const char* Item;
    QKeySequence Key;
  } const shown[] = {{f.Form->PopupMenu(), "CopyPathItem", QKeySequence(Qt::CTRL | Qt::Key_C)},
                     {f.Form->PopupMenu(), "TrashItem", QKeySequence(Qt::Key_Delete)},
                     {pane->ContextMenu(), "FileOpenItem", QKeySequence(Qt::Key_Return)},
                     {pane->ContextMenu(), "FileCopyPath", QKeySequence(Qt::CTRL | Qt::Key_C)},
                     {pane->ContextMenu(), "FileTrash", QKeySequence(Qt::Key_Delete)}};
  for (const auto& s : shown) {
    QAction* action = s.Menu->findChild<QAction*>(s.Item);
    ASSERT_NE(action, nullptr) << s.Item;
    EXPECT_EQ(action->shortcut(), s.Key) << s.Item;
  }
}

}  // namespace
}  // namespace varnelok
