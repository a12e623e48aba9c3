#include <QMenu>
#include <QSignalSpy>
#include <QDockWidget>
#include <QTest>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

#include "core/HumanSize.h"
#include "tests/ui/UiFixture.h"
#include "core/treemap/StoreSource.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TPathBar.h"
#include "ui/panes/TWindowPanes.h"
#include "ui/panes/TTreemapPane.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

struct TMapFixture : TFormFixture {
  TTempTree Tree;
  int Drawn = 0;

  TMapFixture() {
    Tree.Dir("media");
    Tree.File("media/film.mkv", 60000000);
    Tree.File("media/photo.jpg", 20000000);
    Tree.Dir("src");
    for (int i = 0; i < 30; ++i) Tree.File("src/f" + std::to_string(i) + ".c", 300000 + 10000 * i);
    Tree.File("disk.iso", 40000000);
  }
  void Open(const std::string& settings = "[Window]\nTreemap=1\nGeometry=10,10,900,600\n") {
    Start(Tree.Path, settings);
    QObject::connect(Map(), &TTreemapView::Drawn, [this] { ++Drawn; });
    WaitDrawn();
  }
  TTreemapPane* Pane() { return Form->Panes().Treemap(); }
  TTreemapView* Map() { return Pane()->Map(); }
  // Waits until the map shows a finished picture of its current size.
  bool WaitDrawn() {
    return WaitFor([&] {
      return !Map()->Picture().isNull() && Map()->Picture().size() == Map()->size() && !Map()->Pending() &&
             !Map()->Counting();
    });
  }
  // Waits for the next picture.
  bool WaitNext() {
    const int before = Drawn;
    return WaitFor([&] { return Drawn > before; }) && WaitDrawn();
  }
  TNode* Child(TNode* node, const std::string& name) {
    for (uint32_t i = 0; i < node->ChildCount; ++i) {
      if (node->Children[i]->NameView() == name) return node->Children[i];
    }
    return nullptr;
  }
  // The middle of the tile whose entry is called name, in widget coordinates.
  QPoint PointOf(const std::string& name) {
    for (int y = 2; y < Map()->height(); y += 4) {
      for (int x = 2; x < Map()->width(); x += 4) {
        const std::optional<TTreemapTile> tile = Map()->TileAt({x, y});
        if (tile && tile->Item.Name == name) return {x, y};
      }
    }
    return {-1, -1};
  }
  QStringList LegendColumn(int column) {
    QStringList texts;
    for (int i = 0; i < Pane()->Legend()->topLevelItemCount(); ++i) texts << Pane()->Legend()->topLevelItem(i)->text(column);
    return texts;
  }
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TreemapPaneTest, PaneIsOptionalAndRemembered) {
  TMapFixture first;
  first.Start(first.Tree.Path);
  EXPECT_TRUE(first.Pane()->isHidden());   // the tree alone, as always
  EXPECT_TRUE(first.Map()->Picture().isNull());   // nothing is drawn while hidden
  first.Trigger("ViewTreemap");
  EXPECT_FALSE(first.Pane()->isHidden());
  EXPECT_TRUE(first.WaitDrawn());
  first.Trigger("ViewFiles");
  // The files beside the tree, the treemap below both.
  EXPECT_EQ(first.Form->dockWidgetArea(first.Form->Panes().DockOf(first.Form->FilesPane())), Qt::RightDockWidgetArea);
  EXPECT_EQ(first.Form->dockWidgetArea(first.Form->Panes().DockOf(first.Pane())), Qt::BottomDockWidgetArea);
  first.Form->close();
  const std::string text = ReadFile(first.Config.At("varnelok.ini"));
  EXPECT_NE(text.find("Files=1\nDetails=0\nTreemap=1\n"), std::string::npos) << text;

  TMapFixture again;
  again.Open(text);
  EXPECT_FALSE(again.Pane()->isHidden());
  EXPECT_TRUE(again.Form->Action("ViewTreemap")->isChecked());
}

TEST(TreemapPaneTest, DrawsTheTreeAndItsLegend) {
  TMapFixture f;
  f.Open();
  const QImage& picture = f.Map()->Picture();
  // The film takes its share of the picture in the video colour.
  const QPoint film = f.PointOf("film.mkv");
  ASSERT_GE(film.x(), 0);
  const QRgb pixel = picture.pixel(film);   // 0xC77DFF, lit
  EXPECT_GT(qBlue(pixel), qRed(pixel));
  EXPECT_GT(qRed(pixel), qGreen(pixel));
  EXPECT_EQ(f.LegendColumn(TTreemapPane::LegendType),
            (QStringList{"Video", "Disk images", "Images", "Source code"}));
  EXPECT_EQ(f.LegendColumn(TTreemapPane::LegendFiles), (QStringList{"1", "1", "1", "30"}));
  EXPECT_EQ(f.LegendColumn(TTreemapPane::LegendSize)[0], "57.2 MiB");
  const double all = 60000000 + 40000000 + 20000000 + 30 * 300000 + 10000 * 435;
  EXPECT_EQ(f.LegendColumn(TTreemapPane::LegendShare)[0], QString::number(100.0 * 60000000 / all, 'f', 1) + "%");

  // The tooltip names the tile and its size.
  const std::optional<TTreemapTile> tile = f.Map()->TileAt(film);
  ASSERT_TRUE(tile.has_value());
  EXPECT_EQ(f.Map()->TileText(*tile), QString::fromStdString(f.Tree.At("media/film.mkv")) + "\n57.2 MiB");

  // Clicking a type lets its files stand out; clicking it again shows all alike.
  QTreeWidgetItem* images = f.Pane()->Legend()->topLevelItem(2);
  emit f.Pane()->Legend()->itemClicked(images, 0);
  EXPECT_EQ(f.Map()->Highlight(), CategoryImages);
  ASSERT_TRUE(f.WaitNext());
  const QRgb dimmed = f.Map()->Picture().pixel(film);
  EXPECT_TRUE(qRed(dimmed) == qGreen(dimmed) && qGreen(dimmed) == qBlue(dimmed));
  const QRgb photo = f.Map()->Picture().pixel(f.PointOf("photo.jpg"));
  EXPECT_GT(qRed(photo), qGreen(photo));
  emit f.Pane()->Legend()->itemClicked(f.Pane()->Legend()->topLevelItem(2), 0);
  EXPECT_EQ(f.Map()->Highlight(), -1);
}

TEST(TreemapPaneTest, WorksWithTheTreeAndTheFilesPane) {
  TMapFixture f;
  f.Open("[Window]\nFiles=1\nTreemap=1\nGeometry=10,10,900,700\n");
  TNode* root = f.Form->FolderTree().First();
  TNode* media = f.Child(root, "media");
  ASSERT_NE(media, nullptr);

  // A click selects the tile's folder in the tree and its file in the files pane.
  const QPoint photo = f.PointOf("photo.jpg");
  QTest::mouseClick(f.Map(), Qt::LeftButton, Qt::NoModifier, photo);
  EXPECT_EQ(f.Form->CurrentFolder(), media);
  TFilesPane* files = f.Form->FilesPane();
  ASSERT_GE(files->CurrentRow(), 0);
  EXPECT_EQ(files->Model()->data(files->Model()->index(files->CurrentRow(), TFilesModel::ColumnName)).toString(),
            "photo.jpg");
  // The selected folder is outlined, where the layout put it.
  const QRect outline = f.Map()->OutlineRect();
  ASSERT_FALSE(outline.isEmpty());
  EXPECT_TRUE(outline.contains(photo));
  EXPECT_TRUE(outline.contains(f.PointOf("film.mkv")));
  EXPECT_FALSE(outline.contains(f.PointOf("disk.iso")));
  f.Form->SelectFolder(root);
  EXPECT_TRUE(f.Map()->OutlineRect().isEmpty());

  // Double-click zooms into the folder, Backspace out again, Enter into the selected one.
  QTest::mouseDClick(f.Map(), Qt::LeftButton, Qt::NoModifier, photo);
  EXPECT_EQ(f.Map()->Root(), media);
  ASSERT_TRUE(f.WaitNext());
  EXPECT_EQ(f.PointOf("disk.iso"), QPoint(-1, -1));
  QTest::keyClick(f.Map(), Qt::Key_Backspace);
  EXPECT_EQ(f.Map()->Root(), root);
  f.Form->SelectFolder(f.Child(root, "src"));
  QTest::keyClick(f.Map(), Qt::Key_Return);
  EXPECT_EQ(f.Map()->Root(), f.Child(root, "src"));
  QTest::keyClick(f.Map(), Qt::Key_Backspace);
  QTest::keyClick(f.Map(), Qt::Key_Backspace);   // the root has no parent to go to
  EXPECT_EQ(f.Map()->Root(), root);
}

TEST(TreemapPaneTest, ShowInTreemapFromTheContextMenu) {
  TMapFixture f;
  f.Start(f.Tree.Path);
  TNode* src = f.Child(f.Form->FolderTree().First(), "src");
  f.Form->Tree()->setCurrentIndex(f.Model().IndexOf(src));
  f.Trigger("ShowInTreemap");
  EXPECT_FALSE(f.Pane()->isHidden());
  EXPECT_TRUE(f.Form->Action("ViewTreemap")->isChecked());
  EXPECT_EQ(f.Map()->Root(), src);
  EXPECT_TRUE(f.WaitDrawn());
  EXPECT_EQ(f.PointOf("film.mkv"), QPoint(-1, -1));
  EXPECT_NE(f.PointOf("f29.c"), QPoint(-1, -1));
  EXPECT_EQ(f.Form->PopupMenu()->actions().back(), f.Form->Action("ShowInTreemap"));
}

TEST(TreemapPaneTest, FollowsEveryChangeOfTheTree) {
  TMapFixture f;
  f.Open();
  TNode* media = f.Child(f.Form->FolderTree().First(), "media");
  f.Map()->ZoomTo(media);
  ASSERT_TRUE(f.WaitNext());
  // The legend, counted after the picture, is that of the folder shown.
  const QStringList mediaTypes{"Video", "Images"};
  EXPECT_EQ(f.LegendColumn(TTreemapPane::LegendType), mediaTypes);

  // Sorting and percent labels keep the nodes: the map keeps its folder and draws again.
  f.Trigger("Sort2");
  f.Trigger("Show3");
  EXPECT_EQ(f.Map()->Root(), media);
  ASSERT_TRUE(f.WaitDrawn());
  EXPECT_EQ(f.LegendColumn(TTreemapPane::LegendType), mediaTypes);

  // Update makes a new tree: the map starts again from its root and shows the new file.
  f.Tree.File("big.mkv", 500000000);
  f.Trigger("Update1");
  ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning(); }));
  EXPECT_EQ(f.Map()->Root(), f.Form->FolderTree().First());
  ASSERT_TRUE(f.WaitDrawn());
  EXPECT_NE(f.PointOf("big.mkv"), QPoint(-1, -1));
  EXPECT_EQ(f.LegendColumn(TTreemapPane::LegendFiles), (QStringList{"2", "1", "1", "30"}));

  // A resize draws again at the new size once it rests; a scan started while a picture is
  // being drawn stops it first.
  f.Form->resize(700, 500);
  ASSERT_TRUE(f.WaitDrawn());
  EXPECT_EQ(f.Map()->Picture().size(), f.Map()->size());
  for (int i = 0; i < 5; ++i) {
    f.Map()->SetHighlight(i);
    f.Trigger("Update1");
    f.Trigger("Sort1");
    f.Form->Tree()->expandAll();
  }
  ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning(); }));
  EXPECT_TRUE(f.WaitDrawn());
}

std::vector<std::string> PathParts(const TPathBar& bar) {
  std::vector<std::string> texts;
  for (const QToolButton* part : bar.Parts()) texts.push_back(part->text().toStdString());
  return texts;
}

TEST(TreemapPaneTest, PathAboveTheMapZoomsOutToEachPart) {
  TMapFixture f;
  f.Tree.Dir("media/old");
  f.Tree.File("media/old/tape.avi", 5000000);
  f.Open();
  TPathBar* bar = f.Pane()->PathBar();
  TNode* root = f.Form->FolderTree().First();
  TNode* media = f.Child(root, "media");
  TNode* old = f.Child(media, "old");
  EXPECT_EQ(PathParts(*bar), (std::vector<std::string>{f.Tree.Path}));
  f.Map()->ZoomTo(old);
  EXPECT_EQ(PathParts(*bar), (std::vector<std::string>{f.Tree.Path, "media", "old"}));
  EXPECT_TRUE(f.WaitNext());

  QTest::mouseClick(bar->Parts()[1], Qt::LeftButton);
  EXPECT_EQ(f.Map()->Root(), media);
  EXPECT_EQ(PathParts(*bar), (std::vector<std::string>{f.Tree.Path, "media"}));
  QTest::mouseClick(bar->Parts()[0], Qt::LeftButton);
  EXPECT_EQ(f.Map()->Root(), root);
  EXPECT_EQ(PathParts(*bar), (std::vector<std::string>{f.Tree.Path}));

  // Backspace zooms out too, and a rescan shows the new tree's root.
  f.Map()->ZoomTo(old);
  f.Map()->setFocus();
  QTest::keyClick(f.Map(), Qt::Key_Backspace);
  EXPECT_EQ(PathParts(*bar), (std::vector<std::string>{f.Tree.Path, "media"}));
  f.Trigger("Update1");
  ASSERT_TRUE(WaitFor([&] { return !f.Form->IsScanning(); }));
  EXPECT_EQ(bar->Folder(), f.Map()->Root());
}

// A short window takes the legend's rows before the map's: the map keeps its minimum, the
// legend scrolls and then goes; a tall one shows every type.
TEST(TreemapPaneTest, MapKeepsItsMinimumWhileTheLegendGivesWay) {
  const struct {
    const char* Settings;
    bool AllTypes;   // the legend shows all its rows
  } cases[] = {
      {"[Window]\nTreemap=1\nGeometry=10,10,900,700\n", true},
      {"[Window]\nTreemap=1\nFiles=1\nGeometry=10,10,700,330\n", false},
      {"[Window]\nTreemap=1\nFiles=1\nGeometry=10,10,700,260\n", false},
      {"[Window]\nTreemap=1\nGeometry=10,10,700,300\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Settings);
    TMapFixture f;
    f.Open(c.Settings);
    ASSERT_TRUE(f.WaitDrawn());
    QCoreApplication::processEvents();
    TTreemapPane* pane = f.Pane();
    QTreeWidget* legend = pane->Legend();
    ASSERT_EQ(legend->topLevelItemCount(), 4);
    EXPECT_GE(f.Map()->height(), std::min(TTreemapPane::MapMinHeight, pane->height()));
    EXPECT_GE(f.Map()->geometry().top(), pane->PathBar()->geometry().bottom());
    if (c.AllTypes) {
      ASSERT_FALSE(legend->isHidden());
      EXPECT_EQ(legend->verticalScrollBar()->maximum(), 0);
      EXPECT_TRUE(legend->visualItemRect(legend->topLevelItem(3)).bottom() < legend->viewport()->height());
    } else {
      // The map has no more than its minimum before the legend has its rows.
      EXPECT_LE(f.Map()->height(), TTreemapPane::MapMinHeight);
      EXPECT_TRUE(legend->isHidden() || legend->verticalScrollBar()->maximum() > 0);
    }
    if (!legend->isHidden()) {
      EXPECT_LE(legend->geometry().bottom(), pane->height());
    }
  }
}

}  // namespace
}  // namespace varnelok
