#include <QAccessible>
#include <QAction>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "tests/ui/UiFixture.h"
#include "ui/actions/TCleanups.h"
#include "ui/actions/TCleanupsDialog.h"
#include "ui/main/TScanOptionsDialog.h"
#include "ui/panes/TStatisticsPane.h"
#include "ui/panes/TTreemapPane.h"
#include "ui/panes/TWindowPanes.h"
#include "ui/tree/TFolderModel.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

// The window with every pane on, over a tree of two folders and a file.
struct TAccessFixture : TFormFixture {
  TTempTree Tree;
  TAccessFixture() {
    Tree.Dir("media");
    Tree.File("media/film.mkv", 6000000);
    Tree.Dir("src");
    Tree.File("src/main.c", 2000000);
    Tree.File("disk.iso", 4000000);
  }
  void Open() {
    Start(Tree.Path, "[Window]\nFiles=1\nDetails=1\nTreemap=1\nGeometry=10,10,1000,700\n");
    Trigger("ViewProperties");
    Trigger("ViewStatistics");
    Trigger("FindItem");
    // The legend's rows, once counted, take room from the map, which is drawn again.
    const auto drawn = [&] { return !Map()->Picture().isNull() && !Map()->Pending() && !Map()->Counting(); };
    ASSERT_TRUE(WaitFor(drawn));
    QTest::qWait(300);
    ASSERT_TRUE(WaitFor(drawn));
  }
  TTreemapView* Map() { return Form->Panes().Treemap()->Map(); }
};

// The controls of window that take the focus but read no name, or no role of their own.
QStringList Unnamed(QWidget& window) {
  QStringList unnamed;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus || widget->isWindow() || widget->focusProxy() != nullptr) continue;
    // The viewports and scroll bars of item views belong to their view.
    if (qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) != nullptr) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (face == nullptr || face->text(QAccessible::Name).trimmed().isEmpty() || face->role() == QAccessible::Client) {
      unnamed << QString("%1 (%2)").arg(widget->objectName(), widget->metaObject()->className());
    }
  }
  return unnamed;
}

QString NameOf(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

TEST(AccessibilityTest, EveryControlThatTakesTheFocusHasANameAndARole) {
  TAccessFixture f;
  f.Open();
  const QStringList unnamed = Unnamed(*f.Form);
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
  // Every menu of the bar and every item in it, by its caption without the access key.
  for (QAction* menu : f.Form->menuBar()->actions()) {
    EXPECT_FALSE(menu->text().isEmpty());
    for (QAction* item : menu->menu()->actions()) {
      if (item->isSeparator()) continue;
      EXPECT_FALSE(item->text().remove('&').trimmed().isEmpty()) << item->objectName().toStdString();
    }
  }
  // And those of the dialogs.
  for (QDialog* dialog : std::initializer_list<QDialog*>{new TScanOptionsDialog(TScanSettings(), f.Form.get()),
                                                         new TCleanupsDialog(f.Form->Cleanups().List(), f.Form.get())}) {
    dialog->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Unnamed(*dialog).join(", ").toStdString(), "") << dialog->metaObject()->className();
    delete dialog;
  }
  // Every column of the tree has a heading.
  for (int column = 0; column < f.Model().columnCount(); ++column) {
    EXPECT_FALSE(f.Model().headerData(column, Qt::Horizontal).toString().isEmpty()) << column;
  }
}

TEST(AccessibilityTest, TreeRowsReadTheirNameAndSize) {
  TAccessFixture f;
  f.Open();
  f.Form->Tree()->expand(f.Root());
  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(f.Form->Tree());
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(tree->tableInterface(), nullptr);
  QStringList rows;
  for (int r = 0; r < tree->tableInterface()->rowCount(); ++r) {
    if (QAccessibleInterface* cell = tree->tableInterface()->cellAt(r, TFolderModel::ColumnLabel)) {
      rows << cell->text(QAccessible::Name);
    }
  }
  // The labels read "5859 kb  media": the name first, then the figure.
  const QModelIndex media = f.Model().index(0, 0, f.Root());
  ASSERT_TRUE(f.Label(media).endsWith("media")) << f.Label(media).toStdString();
  EXPECT_TRUE(rows.contains("media, " + f.Label(media).chopped(5).trimmed())) << rows.join(" | ").toStdString();
  EXPECT_TRUE(rows.contains("src, " + f.Label(f.Model().index(1, 0, f.Root())).chopped(3).trimmed()))
      << rows.join(" | ").toStdString();
  // The view's own text for a row stays the label.
  EXPECT_EQ(f.Model().data(media).toString(), f.Label(media));
}

// Whether after lies past before in the direction of key, or before, where the cursor
// stayed, touches that edge of a map of width by height picture pixels.
bool MovedOrAtEdge(int key, const TRect& before, const TRect& after, double width, double height) {
  const bool stayed = before == after;
  switch (key) {
    case Qt::Key_Right: return stayed ? before.X1 >= width - 1 : after.X1 > before.X1;
    case Qt::Key_Left: return stayed ? before.X0 <= 1 : after.X0 < before.X0;
    case Qt::Key_Down: return stayed ? before.Y1 >= height - 1 : after.Y1 > before.Y1;
    default: return stayed ? before.Y0 <= 1 : after.Y0 < before.Y0;
  }
}

TEST(AccessibilityTest, TheArrowKeysMoveTheTreemapsCursorAndItsDescriptionNamesTheTile) {
  TAccessFixture f;
  f.Open();
  TTreemapView* map = f.Map();
  map->setFocus();
  EXPECT_FALSE(map->CursorTile().has_value());
  EXPECT_EQ(NameOf(map), "Treemap");
  QSet<QString> seen;
  QStringList order;
  std::optional<TTreemapTile> before;
  const double width = map->Picture().width(), height = map->Picture().height();
  for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                  Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right}) {
    QTest::keyClick(map, static_cast<Qt::Key>(key));
    const std::optional<TTreemapTile> tile = map->CursorTile();
    ASSERT_TRUE(tile.has_value());
    const QString described = QAccessible::queryAccessibleInterface(map)->text(QAccessible::Description);
    EXPECT_EQ(described, map->TileText(*tile));
    EXPECT_TRUE(described.startsWith(QString::fromStdString(f.Tree.Path))) << described.toStdString();
    EXPECT_EQ(described.section('\n', 1, 1), TileSizeText(tile->Item.Size, ShowBytes));
    // The first key puts the cursor on the tile at the top left; the others move it on.
    if (before) EXPECT_TRUE(MovedOrAtEdge(key, before->Rect, tile->Rect, width, height)) << key << " to " << described.toStdString();
    else EXPECT_TRUE(tile->Rect.X0 < 1 && tile->Rect.Y0 < 1);
    before = tile;
    seen.insert(described.section('\n', 0, 0));
    order << described.section('\n', 0, 0);
  }
  EXPECT_GE(seen.size(), 2) << order.join(" | ").toStdString();
  // Moving selects as a click does: the tree's cursor is on the tile's folder.
  const TNode* current = TFolderModel::NodeOf(f.Form->Tree()->currentIndex());
  ASSERT_NE(current, nullptr);
  EXPECT_TRUE(map->TileText(*before).startsWith(QString::fromStdString(NodePath(*current))));
}

TEST(AccessibilityTest, TabReachesTheTreeThePanesAndTheTreemap) {
  TAccessFixture f;
  f.Open();
  f.Form->activateWindow();
  f.Form->Tree()->setFocus();
  QSet<QWidget*> reached;
  QWidget* at = f.Form->Tree();
  for (int i = 0; i < 200 && at != nullptr; ++i) {
    reached.insert(at);
    at = at->nextInFocusChain();
    while (at != nullptr && (!at->isVisible() || !(at->focusPolicy() & Qt::TabFocus) || !at->isEnabled())) at = at->nextInFocusChain();
    if (at == f.Form->Tree()) break;
  }
  EXPECT_TRUE(reached.contains(f.Map()));
  EXPECT_TRUE(reached.contains(f.Form->FilesPane()->View()));
  EXPECT_TRUE(reached.contains(f.Form->findChild<QWidget*>("StatisticsTypes")));
  EXPECT_TRUE(reached.contains(f.Form->findChild<QWidget*>("FindLine")));
}

// What a click on a row of the legend or of the statistics does, the keyboard does too.
TEST(AccessibilityTest, EnterOnTheLegendAndTheStatisticsDoesWhatAClickDoes) {
  TAccessFixture f;
  f.Open();
  QTreeWidget* legend = f.Form->Panes().Treemap()->Legend();
  ASSERT_TRUE(WaitFor([&] { return legend->topLevelItemCount() > 1; }));
  legend->setCurrentItem(legend->topLevelItem(1));
  const int category = legend->topLevelItem(1)->data(TTreemapPane::LegendType, Qt::UserRole).toInt();
  QTest::keyClick(legend, Qt::Key_Return);
  EXPECT_EQ(f.Map()->Highlight(), category);
  QTest::keyClick(legend, Qt::Key_Space);
  EXPECT_EQ(f.Map()->Highlight(), -1);

  TStatisticsPane* stats = f.Form->Panes().Statistics();
  ASSERT_NE(stats, nullptr);
  auto* sizes = f.Form->findChild<QTreeView*>("StatisticsSizes");
  ASSERT_TRUE(WaitFor([&] { return sizes->model()->rowCount() > 0 && !stats->Running(); }));
  QSignalSpy wanted(stats, &TStatisticsPane::FilesWanted);
  sizes->setCurrentIndex(sizes->model()->index(0, 0));
  QTest::keyClick(sizes, Qt::Key_Enter);
  EXPECT_EQ(wanted.count(), 1);
}

}  // namespace
}  // namespace varnelok
