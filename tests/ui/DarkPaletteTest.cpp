#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <map>

#include "tests/ui/UiFixture.h"
#include "ui/actions/THistoryPlot.h"
#include "ui/base/Contrast.h"
#include "ui/panes/TStartScreen.h"
#include "ui/panes/TStatisticsModel.h"
#include "ui/panes/TTreemapPane.h"
#include "ui/panes/TWindowPanes.h"
#include "ui/tree/TFolderModel.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

// A dark palette as a dark desktop theme gives it, for as long as the object lives.
struct TDarkPalette {
  QPalette Saved = QApplication::palette();
  TDarkPalette() {
    QPalette dark(QColor(53, 53, 53), QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    QApplication::setPalette(dark);
  }
  ~TDarkPalette() { QApplication::setPalette(Saved); }
  TDarkPalette(const TDarkPalette&) = delete;
  TDarkPalette& operator=(const TDarkPalette&) = delete;
};

// The contrast of the text in a picture with its background: the colour most pixels have is
// the background, the pixel that stands out most from it is the text's. 1 without text.
double TextContrastIn(const QImage& picture, QRgb* background = nullptr) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  }
  if (counts.empty()) return 1;
  const QRgb most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  if (background != nullptr) *background = most;
  double best = 1;
  for (const auto& [colour, count] : counts) best = std::max(best, ContrastRatio(QColor(colour), QColor(most)));
  return best;
}

QImage Crop(const QImage& image, const QRect& rect) {
  const qreal ratio = image.devicePixelRatio();
  return image.copy(QRect((rect.topLeft() * ratio), rect.size() * ratio));
}

double MeanBrightness(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
  }
  return sum / (image.width() * image.height());
}

struct TDarkWindow : TFormFixture {
  TTempTree Tree;
  TDarkWindow() {
    Tree.Dir("media");
    Tree.File("media/film.mkv", 6000000);
    Tree.File("media/photo.jpg", 1000000);
    Tree.Dir("src");
    Tree.File("src/main.c", 2000000);
    Tree.File("disk.iso", 4000000);
  }
  void Open() {
    Start(Tree.Path, "[Window]\nDetails=1\nTreemap=1\nGeometry=10,10,1100,800\n");
    Trigger("ViewStatistics");
    const auto drawn = [&] { return !Map()->Picture().isNull() && !Map()->Pending() && !Map()->Counting(); };
    ASSERT_TRUE(WaitFor(drawn));
    QTest::qWait(300);   // the legend, once counted, takes room from the map: drawn again
    ASSERT_TRUE(WaitFor(drawn));
    ASSERT_TRUE(WaitFor([&] { return Statistics()->model()->rowCount() > 0; }));
  }
  TTreemapView* Map() { return Form->Panes().Treemap()->Map(); }
  QTreeView* Statistics() { return Form->findChild<QTreeView*>("StatisticsTypes"); }
};

TEST(DarkPaletteTest, TextOnOurBarsTheTreeAndTheLegendIsReadableAndTheTreemapStaysLit) {
  TDarkPalette dark;
  TDarkWindow f;
  f.Open();
  QTreeView* tree = f.Form->Tree();
  // The bars are drawn in the active window's colours (the tree hides its highlight when
  // the window is not active).
  QApplication::setActiveWindow(f.Form.get());
  tree->setFocus();
  ASSERT_TRUE(WaitFor([&] { return f.Form->isActiveWindow(); }));
  ASSERT_TRUE(WaitFor([&] { return f.Statistics()->model()->rowCount() > 0; }));
  const QImage rows = tree->viewport()->grab().toImage();
  // The root's share is a bar over the whole cell: its figure stands on the bar.
  const QRect share = tree->visualRect(f.Model().index(0, TFolderModel::ColumnShare));
  QRgb under = 0;
  EXPECT_GE(TextContrastIn(Crop(rows, share.adjusted(3, 4, -3, -4)), &under), TextContrast);
  EXPECT_EQ(QColor(under).name(), BarColour(tree->palette()).name()) << "no bar drawn";
  EXPECT_GE(TextContrastIn(Crop(rows, tree->visualRect(f.Root()))), TextContrast);
  // The statistics' bars: the row with the most files has a bar the cell's length.
  QTreeView* stats = f.Statistics();
  const QImage table = stats->viewport()->grab().toImage();
  bool full = false;
  for (int r = 0; r < stats->model()->rowCount(); ++r) {
    const QModelIndex files = stats->model()->index(r, TStatisticsModel::ColumnFiles);
    if (files.data(TStatisticsModel::BarRole).toDouble() < 0.999) continue;
    full = true;
    EXPECT_GE(TextContrastIn(Crop(table, stats->visualRect(files).adjusted(3, 4, -3, -4))), TextContrast) << r;
  }
  EXPECT_TRUE(full);
  // On the selected row, the figure beside its short bar stands on the highlight.
  const QModelIndex src = f.Model().index(1, TFolderModel::ColumnShare, f.Root());
  ASSERT_TRUE(f.Label(src.siblingAtColumn(0)).endsWith("src"));
  tree->setCurrentIndex(src.siblingAtColumn(0));
  QCoreApplication::processEvents();
  const QImage selected = tree->viewport()->grab().toImage();
  const QRect cell = tree->visualRect(src).adjusted(3, 4, -3, -4);
  const int barEnd = cell.left() + static_cast<int>(cell.width() * src.data(TFolderModel::ShareRole).toDouble()) + 2;
  QRgb highlight = 0;
  EXPECT_GE(TextContrastIn(Crop(selected, QRect(QPoint(barEnd, cell.top()), cell.bottomRight())), &highlight), TextContrast);
  EXPECT_EQ(QColor(highlight).name(), tree->palette().color(QPalette::Highlight).name());
  // The legend's rows, and the map, whose cushions are drawn in their own colours.
  QTreeWidget* legend = f.Form->Panes().Treemap()->Legend();
  if (legend->isVisible() && legend->topLevelItemCount() > 0) {
    const QRect row = legend->visualItemRect(legend->topLevelItem(0));
    EXPECT_GE(TextContrastIn(Crop(legend->viewport()->grab().toImage(), row)), TextContrast);
  }
  const double lit = MeanBrightness(f.Map()->grab().toImage());
  EXPECT_GT(lit, 70.0);
  EXPECT_NEAR(lit, MeanBrightness(f.Map()->Picture()), 2.0);
}

TEST(DarkPaletteTest, TheHistoryPlotsNamesAndTheStartScreenAreReadable) {
  TDarkPalette dark;
  THistoryPlot plot;
  plot.SetRoot({1000, 90000, 180000}, {1000, 4000, 9000}, "/home/somebody");
  plot.SetFolder({200, 1500, 5000}, "/home/somebody/films");
  plot.resize(640, 220);
  const QImage picture = plot.grab().toImage();
  // The names above the plot, each in its series' colour: the root's left, the folder's
  // from the middle.
  const int middle = 80 + (640 - 80 - 8) / 2;
  EXPECT_GE(TextContrastIn(Crop(picture, QRect(80, 2, middle - 80 - 4, 20))), TextContrast);
  EXPECT_GE(TextContrastIn(Crop(picture, QRect(middle, 2, 640 - middle - 8, 20))), TextContrast);
  // The axis labels in the palette's text colour.
  EXPECT_GE(TextContrastIn(Crop(picture, QRect(0, 16, 74, 20))), TextContrast);

  TStartScreen start;
  start.SetMounts({{"/dev/sda1", "/", "ext4", 100LL << 30, 40LL << 30}, {"/dev/sdb1", "/home", "ext4", 500LL << 30, 5LL << 30}});
  start.resize(400, 300);
  start.show();
  QApplication::processEvents();
  const QImage screen = start.grab().toImage();
  int texts = 0;
  for (QWidget* child : start.findChildren<QWidget*>()) {
    if (qobject_cast<QPushButton*>(child) == nullptr && qobject_cast<QLabel*>(child) == nullptr) continue;
    const QRect at(child->mapTo(&start, QPoint(0, 0)), child->size());
    EXPECT_GE(TextContrastIn(Crop(screen, at)), TextContrast) << child->objectName().toStdString();
    ++texts;
  }
  EXPECT_EQ(texts, 3);
}

// Our colours under the palettes: kept where they are readable, moved just far enough
// where they are not.
TEST(DarkPaletteTest, ColoursGiveWayOnlyWhereTextWouldNotBeReadable) {
  const QPalette light = QApplication::palette();
  EXPECT_EQ(BarColour(light), light.color(QPalette::Highlight).lighter(140));
  EXPECT_EQ(OnBackground(QColor(220, 110, 20), Qt::white), QColor(220, 110, 20));
  const struct {
    QColor Colour, Background;
  } cases[] = {{QColor(40, 90, 180), QColor(30, 30, 30)},
               {QColor(220, 110, 20), QColor(30, 30, 30)},
               {QColor(128, 128, 128), QColor(120, 120, 120)},
               {QColor(60, 60, 60), QColor(0, 0, 0)}};
  for (const auto& c : cases) {
    const QColor readable = Readable(c.Colour, c.Background);
    EXPECT_GE(ContrastRatio(readable, c.Background), TextContrast) << c.Colour.name().toStdString();
    // Not further than it takes: a colour that passes comes back as it was.
    EXPECT_EQ(Readable(readable, c.Background), readable);
  }
  TDarkPalette dark;
  const QPalette now = QApplication::palette();
  EXPECT_GE(ContrastRatio(BarColour(now), now.color(QPalette::Text)), TextContrast);
}

}  // namespace
}  // namespace varnelok
