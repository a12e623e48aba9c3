#include <QMenu>
#include <QStatusBar>

#include <fstream>
#include <sstream>

#include "tests/ui/UiFixture.h"
#include "ui/main/TReclaimTint.h"
#include "ui/panes/TTreemapPane.h"
#include "ui/panes/TWindowPanes.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;
using testing::WaitFor;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The map over a project whose node_modules sits beside its package.json, and a plain
// folder of the same size, with the shipped rules.
struct TTintFixture : TFormFixture {
  TTempTree Tree;

  TTintFixture() {
    Tree.Dir("proj");
    Tree.File("proj/package.json", 2000);
    Tree.Dir("proj/node_modules");
    Tree.File("proj/node_modules/lib.js", 3000000);
    Tree.Dir("plain");
    Tree.File("plain/data.bin", 3000000);
    Tree.File("other.iso", 2000000);
  }
  static std::string Settings(const std::string& more = "") {
    return "[Window]\nTreemap=1\nGeometry=10,10,900,600\n[Reclaimable]\nRules=" + std::string(VARNELOK_RULES) + "\n" + more;
  }
  void Open(const std::string& settings) {
    Start(Tree.Path, settings);
    ASSERT_TRUE(Settled());
  }
  TTreemapView* Map() { return Form->Panes().Treemap()->Map(); }
  // Waits until the tint of the tree as it is, if wanted, is in a finished picture.
  bool Settled() {
    return WaitFor([&] {
      return !Form->IsScanning() && !ReclaimTint(*Form).Working() && !Map()->Picture().isNull() &&
             Map()->Picture().size() == Map()->size() && !Map()->Pending() && !Map()->Counting();
    });
  }
  // The middle of the tile of the file called name, in widget coordinates.
  QPoint PointOf(const std::string& name) {
    for (int y = 2; y < Map()->height(); y += 4) {
      for (int x = 2; x < Map()->width(); x += 4) {
        const std::optional<TTreemapTile> tile = Map()->TileAt({x, y});
        if (tile && tile->Kind == TTileKind::File && tile->Item.Name == name) {
          const QRect r(QPoint(PixelEdge(tile->Rect.X0), PixelEdge(tile->Rect.Y0)),
                        QPoint(PixelEdge(tile->Rect.X1) - 1, PixelEdge(tile->Rect.Y1) - 1));
          return r.center();
        }
      }
    }
    return {-1, -1};
  }
  QString TipAt(const QPoint& at) {
    const std::optional<TTreemapTile> tile = Map()->TileAt(at);
    return tile ? Map()->TileText(*tile) : QString();
  }
};

// Off by default the map is as it always was and the settings keep nothing; on, the tile of
// the node_modules beside package.json takes the palette's highlight and names its rule,
// the plain folder's stays; off again, the picture is the first one; the choice is kept
// across a restart.
TEST(ReclaimTintTest, TintsWhatTheRulesMatchAndIsKept) {
  std::string kept;
  {
    TTintFixture f;
    f.Open(TTintFixture::Settings());
    QAction* item = f.Form->Action("ViewReclaimTint");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(qobject_cast<QMenu*>(item->parent())->objectName(), "ViewMenu");
    EXPECT_EQ(f.Map()->Tint(), nullptr);
    const QImage first = f.Map()->Picture();
    const QPoint modules = f.PointOf("lib.js"), plain = f.PointOf("data.bin");
    ASSERT_GE(modules.x(), 0);
    ASSERT_GE(plain.x(), 0);

    f.Trigger("ViewReclaimTint");
    ASSERT_TRUE(f.Settled());
    ASSERT_NE(f.Map()->Tint(), nullptr);
    EXPECT_NE(f.Map()->Picture().pixel(modules), first.pixel(modules));
    EXPECT_EQ(f.Map()->Picture().pixel(plain), first.pixel(plain));
    EXPECT_TRUE(f.TipAt(modules).contains("Reclaimable, Build output: Installed again by npm install"))
        << f.TipAt(modules).toStdString();
    EXPECT_FALSE(f.TipAt(plain).contains("Reclaimable")) << f.TipAt(plain).toStdString();

    // The wash is the palette's highlight: another highlight, another wash.
    const QRgb blue = f.Map()->Picture().pixel(modules);
    QPalette green = f.Map()->palette();
    green.setColor(QPalette::Highlight, QColor(0, 255, 0));
    f.Map()->setPalette(green);
    ASSERT_TRUE(WaitFor([&] { return f.Map()->Picture().pixel(modules) != blue; }));
    ASSERT_TRUE(f.Settled());
    EXPECT_GT(qGreen(f.Map()->Picture().pixel(modules)), qGreen(blue));
    EXPECT_EQ(f.Map()->Picture().pixel(plain), first.pixel(plain));

    // Refreshed, the tree is new: the tint follows it.
    f.Trigger("Update1");
    ASSERT_TRUE(f.Settled());
    ASSERT_NE(f.Map()->Tint(), nullptr);
    EXPECT_NE(f.Map()->Picture().pixel(modules), first.pixel(modules));

    f.Trigger("ViewReclaimTint");
    ASSERT_TRUE(f.Settled());
    EXPECT_EQ(f.Map()->Tint(), nullptr);
    EXPECT_TRUE(f.Map()->Picture() == first);
    f.Trigger("ViewReclaimTint");
    ASSERT_TRUE(f.Settled());
    f.Form->close();
    kept = ReadFile(f.Config.At("varnelok.ini"));
    EXPECT_NE(kept.find("Tint=1"), std::string::npos) << kept;
  }
  TTintFixture again;
  again.Open(kept);
  EXPECT_TRUE(again.Form->Action("ViewReclaimTint")->isChecked());
  ASSERT_NE(again.Map()->Tint(), nullptr);
  EXPECT_TRUE(again.TipAt(again.PointOf("lib.js")).contains("Reclaimable, Build output"));
  // The map of a folder inside the match is washed whole.
  TNode* modules = nullptr;
  for (TNode* at = again.Form->FolderTree().First(); at != nullptr && modules == nullptr;) {
    TNode* next = nullptr;
    for (uint32_t i = 0; i < at->ChildCount; ++i) {
      const std::string_view name = at->Children[i]->NameView();
      if (name == "proj" || name == "node_modules") next = at->Children[i];
    }
    if (next != nullptr && next->NameView() == "node_modules") modules = next;
    at = next;
  }
  ASSERT_NE(modules, nullptr);
  again.Map()->ZoomTo(modules);
  ASSERT_TRUE(again.Settled());
  const QPoint inside = again.PointOf("lib.js");
  const QRgb washed = again.Map()->Picture().pixel(inside);
  again.Trigger("ViewReclaimTint");
  ASSERT_TRUE(again.Settled());
  EXPECT_NE(again.Map()->Picture().pixel(inside), washed);

  TTintFixture never;
  never.Open(TTintFixture::Settings());
  never.Form->close();
  EXPECT_EQ(ReadFile(never.Config.At("varnelok.ini")).find("Tint="), std::string::npos);
}

// A saved scan is tinted by the rules of this machine, which the status bar and the washed
// tiles say; rules that read a marker's contents match nothing in it.
TEST(ReclaimTintTest, SavedScanSaysTheRulesAreThisMachines) {
  TTempTree files;
  TTintFixture f;
  f.Tree.Dir("cache");
  f.Tree.File("cache/blob", 3000000);
  std::ofstream(f.Tree.At("cache/CACHEDIR.TAG")) << "Signature: 8a477f597d28d172789f06886806bc55\n";
  {
    TTintFixture first;
    first.Start(f.Tree.Path, TTintFixture::Settings("Tint=1\n"));
    ASSERT_TRUE(first.Settled());
    // Live, the tagged cache is tinted too.
    EXPECT_TRUE(first.TipAt(first.PointOf("blob")).contains("Reclaimable, Caches")) << first.TipAt(first.PointOf("blob")).toStdString();
    first.ScanFiles->Answer = files.At("scan.json");
    first.Trigger("SaveScanItem");
    ASSERT_TRUE(first.Settled());
  }
  f.StartScan = files.At("scan.json");
  f.Start("", TTintFixture::Settings("Tint=1\n"));
  ASSERT_TRUE(WaitFor([&] { return f.Form->ShowsSavedScan(); }));
  ASSERT_TRUE(f.Settled());
  ASSERT_NE(f.Map()->Tint(), nullptr);
  const QString modules = f.TipAt(f.PointOf("lib.js"));
  EXPECT_TRUE(modules.contains("Reclaimable, Build output")) << modules.toStdString();
  EXPECT_TRUE(modules.contains(TReclaimTint::ElsewhereText)) << modules.toStdString();
  EXPECT_EQ(f.Form->statusBar()->currentMessage(), TReclaimTint::ElsewhereText);
  EXPECT_FALSE(f.TipAt(f.PointOf("blob")).contains("Reclaimable"));
}

}  // namespace
}  // namespace varnelok
