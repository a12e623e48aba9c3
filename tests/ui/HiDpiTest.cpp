#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QTreeWidget>
#include <cmath>

#include "tests/ui/UiFixture.h"
#include "ui/About/TAboutBox.h"
#include "ui/panes/TStatisticsModel.h"
#include "ui/panes/TTreemapPane.h"
#include "ui/panes/TWindowPanes.h"
#include "ui/tree/TFolderModel.h"

// Run with QT_SCALE_FACTOR set (ctest runs it at 2 and at 1.5): the window on a screen of
// that many device pixels to a pixel.
namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

qreal Scale() { return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1.0; }

struct TScaledWindow : TFormFixture {
  TTempTree Tree;
  TScaledWindow() {
    if (Scale() <= 1.0) return;
    Tree.Dir("media");
    Tree.File("media/film.mkv", 6000000);
    Tree.File("media/photo.jpg", 1000000);
    Tree.Dir("a folder with a rather long name");
    Tree.File("a folder with a rather long name/main.c", 2000000);
    Tree.File("disk.iso", 4000000);
  }
  void Open() {
    Start(Tree.Path, "[Window]\nDetails=1\nTreemap=1\nGeometry=10,10,1400,700\n");
    ASSERT_TRUE(WaitFor([&] { return !Map()->Picture().isNull() && !Map()->Pending() && !Map()->Counting(); }));
  }
  TTreemapView* Map() { return Form->Panes().Treemap()->Map(); }
};

#define SKIP_UNSCALED() \
  if (Scale() <= 1.0) GTEST_SKIP() << "QT_SCALE_FACTOR is not set above 1"

TEST(HiDpiTest, TheTreemapIsDrawnInTheScreensPixels) {
  SKIP_UNSCALED();
  TScaledWindow f;
  f.Open();
  ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), Scale());
  TTreemapView* map = f.Map();
  const QImage& picture = map->Picture();
  EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), Scale());
  EXPECT_EQ(picture.width(), qRound(map->width() * Scale()));
  EXPECT_EQ(picture.height(), qRound(map->height() * Scale()));
  // A tile is found where it is shown: the middle of each file's tile names that file.
  int found = 0;
  for (int y = 3; y < map->height(); y += 6) {
    for (int x = 3; x < map->width(); x += 6) {
      const std::optional<TTreemapTile> tile = map->TileAt({x, y});
      if (!tile || tile->Item.Name != "film.mkv") continue;
      ++found;
      const QRect shown(QPoint(qRound(tile->Rect.X0 / Scale()), qRound(tile->Rect.Y0 / Scale())),
                        QPoint(qRound(tile->Rect.X1 / Scale()), qRound(tile->Rect.Y1 / Scale())));
      EXPECT_TRUE(shown.adjusted(-1, -1, 1, 1).contains(QPoint(x, y))) << x << "," << y;
    }
  }
  EXPECT_GT(found, 10);
  // The widget shows the picture pixel for pixel.
  const QImage grabbed = map->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(grabbed.size(), picture.size());
  EXPECT_EQ(grabbed, picture.convertToFormat(QImage::Format_RGB32));
}

TEST(HiDpiTest, IconsHaveTheirDevicePixels) {
  SKIP_UNSCALED();
  TScaledWindow f;
  f.Open();
  const qreal scale = Scale();
  const QIcon folder = f.Model().data(f.Root(), Qt::DecorationRole).value<QIcon>();
  const int side = f.Form->Tree()->iconSize().isValid() ? f.Form->Tree()->iconSize().width() : 16;
  for (int logical : {16, side}) {
    const QPixmap pixmap = folder.pixmap(QSize(logical, logical), scale);
    EXPECT_EQ(pixmap.width(), qRound(logical * scale)) << logical;
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), scale);
  }
  // The legend's swatches.
  QTreeWidget* legend = f.Form->Panes().Treemap()->Legend();
  ASSERT_GT(legend->topLevelItemCount(), 0);
  const QPixmap swatch = legend->topLevelItem(0)->icon(0).pixmap(QSize(12, 12), scale);
  EXPECT_EQ(swatch.width(), qRound(12 * scale));
  // The About box's program icon.
  TAboutBox about;
  const QLabel* icon = about.findChild<QLabel*>("ProgramIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->pixmap().width(), qRound(32 * scale));
}

// The cells of a view's shown columns from firstColumn on, and the headings, that do not fit
// their columns. (The label column is left out: it gives way to the others where the
// window is narrow, at any scale, and shows the whole label in its tooltip.)
QStringList CutCells(QTreeView& view, int firstColumn) {
  QStringList cut;
  const QFontMetrics metrics = view.fontMetrics();
  QAbstractItemModel& model = *view.model();
  for (int column = firstColumn; column < model.columnCount(); ++column) {
    if (view.isColumnHidden(column)) continue;
    const int room = view.header()->sectionSize(column);
    const QString title = model.headerData(column, Qt::Horizontal).toString();
    if (!view.isHeaderHidden() && view.header()->fontMetrics().horizontalAdvance(title) > room) cut << "heading " + title;
    for (QModelIndex at = model.index(0, column); at.isValid(); at = view.indexBelow(at)) {
      const QString text = at.data().toString();
      if (metrics.horizontalAdvance(text) + 4 > room) cut << QString("%1 in a column of %2").arg(text).arg(room);
    }
  }
  return cut;
}

TEST(HiDpiTest, NoColumnIsCut) {
  SKIP_UNSCALED();
  TScaledWindow f;
  f.Open();
  QTreeView* tree = f.Form->Tree();
  tree->expand(f.Root());
  QCoreApplication::processEvents();
  EXPECT_EQ(CutCells(*tree, TFolderModel::ColumnLabel + 1).join("; ").toStdString(), "");
  QTreeWidget* legend = f.Form->Panes().Treemap()->Legend();
  EXPECT_EQ(CutCells(*legend, TTreemapPane::LegendSize).join("; ").toStdString(), "");
  EXPECT_FALSE(tree->isHeaderHidden());
  // The statistics' figures, in their columns of fixed widths.
  f.Trigger("ViewStatistics");
  auto* types = f.Form->findChild<QTreeView*>("StatisticsTypes");
  ASSERT_NE(types, nullptr);
  ASSERT_TRUE(WaitFor([&] { return types->model()->rowCount() > 0; }));
  EXPECT_EQ(CutCells(*types, TStatisticsModel::ColumnFiles).join("; ").toStdString(), "");
}

}  // namespace
}  // namespace varnelok
