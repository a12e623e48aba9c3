/*
 * Checks the geometry of the treemap without drawing it. Squarify is tested alone on plain areas,
 * then TreemapTiles on whole trees: tiles keep their share, fill their folder and do not overlap,
 * and what is under a pixel merges into a rest tile. HitTest and FolderRect must agree with these
 * tiles, since they answer for the same picture. The trees come from fixed seeds, so a failure can
 * be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/treemap/TreemapLayout.h"
#include "tests/core/TreemapTables.h"

namespace varnelok {
namespace {

using testing::RandomTree;
using testing::TTableSource;

// The slack allows for rounding where a tile shares an edge with its folder.
bool Inside(const TRect& inner, const TRect& outer) {
  constexpr double Slack = 1e-9;
  return inner.X0 >= outer.X0 - Slack && inner.Y0 >= outer.Y0 - Slack && inner.X1 <= outer.X1 + Slack &&
         inner.Y1 <= outer.Y1 + Slack;
}

double Overlap(const TRect& a, const TRect& b) {
  // A width or height of zero or less means that the rectangles touch or lie apart, and both count
  // as no overlap.
  const double w = std::min(a.X1, b.X1) - std::max(a.X0, b.X0);
  const double h = std::min(a.Y1, b.Y1) - std::max(a.Y0, b.Y0);
  return w > 0 && h > 0 ? w * h : 0;
}

// 1 for a square and larger for any other shape, lying or standing. Both sides must be above zero.
double Aspect(const TRect& r) { return std::max(r.Width() / r.Height(), r.Height() / r.Width()); }

TEST(TreemapLayoutTest, PaperExample) {
  // The example of the squarified paper: areas 6 6 4 3 2 2 1 in a rectangle of 6 by 4.
  const std::vector<double> areas{6, 6, 4, 3, 2, 2, 1};
  std::vector<TRect> out(areas.size());
  // The areas add up to 24, the whole rectangle. The two sixes form a column 12 / 4 = 3 wide. In
  // the 3 by 4 left over, 4 and 3 form a row 7/3 high, split at 4 / (7/3) = 12/7. The last strip
  // is 5/3 high and takes 2, 2 and 1 as columns 1.2, 1.2 and 0.6 wide.
  const TRect rest = Squarify({0, 0, 6, 4}, areas, true, out);
  const double third = 7.0 / 3.0;
  const TRect expected[] = {{0, 0, 3, 2},          {0, 2, 3, 4},          {3, 0, 3 + 12.0 / 7, third},
                            {3 + 12.0 / 7, 0, 6, third}, {3, third, 4.2, 4}, {4.2, third, 5.4, 4},
                            {5.4, third, 6, 4}};
  for (size_t i = 0; i < areas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(out[i].X0, expected[i].X0, 1e-9);
    EXPECT_NEAR(out[i].Y0, expected[i].Y0, 1e-9);
    EXPECT_NEAR(out[i].X1, expected[i].X1, 1e-9);
    EXPECT_NEAR(out[i].Y1, expected[i].Y1, 1e-9);
  }
  EXPECT_EQ(rest.Area(), 0);
}

TEST(TreemapLayoutTest, EqualSquaresMakeAGrid) {
  for (const int side : {1, 2, 3, 4, 10, 31}) {
    SCOPED_TRACE(side);
    // Unit areas in a square of whole side length can be tiled by perfect squares, so any other
    // shape is a wrong choice of row.
    const std::vector<double> areas(static_cast<size_t>(side * side), 1.0);
    std::vector<TRect> out(areas.size());
    Squarify({0, 0, double(side), double(side)}, areas, true, out);
    for (const TRect& r : out) EXPECT_NEAR(Aspect(r), 1.0, 1e-6);
  }
}

TEST(TreemapLayoutTest, TilesNestAreProportionalAndDoNotOverlap) {
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    const TTableSource tree = RandomTree(seed, 4);
    const TTreemapItem root = tree.Root();
    const TRect map{0, 0, 640, 400};
    const std::vector<TTreemapTile> tiles = TreemapTiles(tree, root, map);
    ASSERT_GT(tiles.size(), 50u);
    // One scale holds for the whole map, because frames take no room away from the entries at any
    // level.
    const double pixelsPerByte = map.Area() / static_cast<double>(root.Size);

    std::map<uint64_t, TRect> folderRects;
    std::map<uint64_t, std::vector<TRect>> inFolder;   // entries and rest of each folder
    for (const TTreemapTile& t : tiles) {
      // Only folders go in here: file ids are places within a folder and may equal a folder's id.
      if (t.Kind == TTileKind::Folder) folderRects[t.Item.Id] = t.Rect;
      // A rest tile carries its folder as Item, so it is filed under Item.Id, while other tiles go
      // under Parent. The root has no parent and is left out.
      if (t.Kind == TTileKind::Rest) inFolder[t.Item.Id].push_back(t.Rect);
      if (t.Kind == TTileKind::Rest || t.Depth == 0) continue;
      inFolder[t.Parent].push_back(t.Rect);
      // Every drawn entry has its share of the map, and at least a pixel.
      EXPECT_NEAR(t.Rect.Area(), static_cast<double>(t.Item.Size) * pixelsPerByte, 1e-6);
      EXPECT_GE(t.Rect.Area(), 1.0 - 1e-9);
    }
    for (const auto& [folder, parts] : inFolder) {
      const TRect& outer = folderRects.at(folder);
      double covered = 0;
      for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i], outer));
        covered += parts[i].Area();
        for (size_t j = i + 1; j < parts.size(); ++j) EXPECT_LT(Overlap(parts[i], parts[j]), 1e-6);
      }
      // With no overlap, equal areas mean that entries and rest fill the folder without a gap.
      EXPECT_NEAR(covered, outer.Area(), 1e-6 * outer.Area());
    }
    // Every entry of at least a pixel is drawn: none is merged that should not be.
    size_t drawable = 0;
    for (size_t f = 0; f < tree.Entries.size(); ++f) {
      // A folder without a tile is itself merged away, so its entries cannot be expected either.
      if (!folderRects.count(f)) continue;
      const double scale = folderRects[f].Area() / static_cast<double>(tree.SizeOf(static_cast<int>(f)));
      for (const auto& e : tree.Entries[f]) {
        drawable += static_cast<double>(e.Folder >= 0 ? tree.SizeOf(e.Folder) : e.Size) * scale >= 1.0;
      }
    }
    EXPECT_EQ(drawable, static_cast<size_t>(std::count_if(tiles.begin(), tiles.end(), [](const TTreemapTile& t) {
                return t.Depth > 0 && t.Kind != TTileKind::Rest;
              })));
  }
}

TEST(TreemapLayoutTest, SameInputSameLayoutInAnyOrder) {
  TTableSource tree = RandomTree(9, 3);
  tree.AddFile(0, 5000);   // entries of equal size keep their order by name
  tree.AddFile(0, 5000);
  const std::vector<TTreemapTile> first = TreemapTiles(tree, tree.Root(), {0, 0, 500, 300});
  // Only the order of delivery changes; ids stay the places in the list. The two files of 5000 can
  // thus be told apart by id, and must not swap.
  tree.Reversed = true;
  const std::vector<TTreemapTile> second = TreemapTiles(tree, tree.Root(), {0, 0, 500, 300});
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].Item.Id, second[i].Item.Id);
    // Exact equality, since the same sorted input must go through the same arithmetic.
    EXPECT_EQ(first[i].Rect, second[i].Rect);
  }
}

TEST(TreemapLayoutTest, AspectRatiosStayNearOne) {
  // Squarified rows keep most tiles near square on sizes that vary; slicing would not.
  std::mt19937 random(5);
  std::vector<double> sizes(500);
  for (double& s : sizes) s = std::pow(10, std::uniform_real_distribution<double>(0, 3)(random));
  std::sort(sizes.rbegin(), sizes.rend());
  double total = 0;
  for (double s : sizes) total += s;
  for (const TRect rect : {TRect{0, 0, 800, 600}, TRect{0, 0, 300, 900}}) {
    std::vector<double> areas;
    // Scaled so that the areas add up to the rectangle, as in the other tests.
    for (double s : sizes) areas.push_back(s / total * rect.Area());
    std::vector<TRect> out(areas.size());
    Squarify(rect, areas, true, out);
    std::vector<double> aspects;
    for (const TRect& r : out) aspects.push_back(Aspect(r));
    std::sort(aspects.begin(), aspects.end());
    // The median of the 500 tiles, and below it the ratio that nine tenths of them stay under.
    EXPECT_LT(aspects[aspects.size() / 2], 1.6);
    EXPECT_LT(aspects[aspects.size() * 9 / 10], 3.0);
  }
}

TEST(TreemapLayoutTest, SmallEntriesMergeIntoTheirFolder) {
  TTableSource tree;
  tree.AddFile(0, 1000000);
  for (int i = 0; i < 1000; ++i) tree.AddFile(0, 10);   // each a tenth of a pixel
  // 10100 pixels for 1,010,000 bytes make 0.01 pixel a byte: 0.1 for each small file, 100 for
  // their rest and 10000 for the big one.
  const TRect map{0, 0, 101, 100};
  const std::vector<TTreemapTile> tiles = TreemapTiles(tree, tree.Root(), map);
  ASSERT_EQ(tiles.size(), 3u);   // the root, its rest, the big file
  EXPECT_EQ(tiles[1].Kind, TTileKind::Rest);
  EXPECT_NEAR(tiles[1].Rect.Area(), map.Area() * 10000 / 1010000, 1e-6);
  EXPECT_EQ(tiles[2].Kind, TTileKind::File);
  EXPECT_NEAR(tiles[2].Rect.Area(), 10000, 1e-6);
}

TEST(TreemapHitTest, EveryPixelFindsItsTile) {
  const TTableSource tree = RandomTree(11, 4);
  const TTreemapItem root = tree.Root();
  const TRect map{0, 0, 400, 250};
  const std::vector<TTreemapTile> tiles = TreemapTiles(tree, root, map);
  std::map<uint64_t, int> folderChildren;
  for (const TTreemapTile& t : tiles) {
    if (t.Depth > 0 && t.Kind != TTileKind::Rest) ++folderChildren[t.Parent];
  }
  int checked = 0;
  for (const TTreemapTile& t : tiles) {
    // A folder with drawn entries is covered by them, so a pixel in it may belong to something
    // deeper. Where none is drawn, the folder itself is the answer.
    const bool leaf = t.Kind != TTileKind::Folder || folderChildren[t.Item.Id] == 0;
    // A tile owns the pixels from x0 up to but not including x1. With edges 10 and 14 the probes
    // are 10, 13 and 12; when both edges round to the same pixel there is nothing to hit.
    const int x0 = PixelEdge(t.Rect.X0), x1 = PixelEdge(t.Rect.X1);
    const int y0 = PixelEdge(t.Rect.Y0), y1 = PixelEdge(t.Rect.Y1);
    if (!leaf || x0 >= x1 || y0 >= y1) continue;
    for (const auto& [px, py] : {std::pair{x0, y0}, std::pair{x1 - 1, y1 - 1}, std::pair{(x0 + x1) / 2, (y0 + y1) / 2}}) {
      const std::optional<TTreemapTile> hit = HitTest(tree, root, map, px, py);
      ASSERT_TRUE(hit.has_value());
      EXPECT_EQ(hit->Item.Id, t.Item.Id);
      EXPECT_EQ(hit->Item.Folder, t.Item.Folder);
      // A file's id says nothing without its folder, so here the parent must match too.
      if (t.Kind == TTileKind::File) {
        EXPECT_EQ(hit->Parent, t.Parent);
      }
      ++checked;
    }
  }
  // Guards against a loop that passes because it skipped everything.
  EXPECT_GT(checked, 100);
  EXPECT_FALSE(HitTest(tree, root, map, -1, 10).has_value());
  // The right and bottom edges are outside: the last pixel is (399, 249).
  EXPECT_FALSE(HitTest(tree, root, map, 400, 10).has_value());
  EXPECT_FALSE(HitTest(tree, root, map, 10, 250).has_value());
}

TEST(TreemapHitTest, FolderRectFollowsThePath) {
  TTableSource tree;
  const int a = tree.AddFolder(0, "a");
  const int b = tree.AddFolder(a, "b");
  tree.AddFile(b, 3000);
  tree.AddFile(a, 1000);
  tree.AddFile(0, 4000);
  const int tiny = tree.AddFolder(0, "tiny");
  tree.AddFile(tiny, 1);
  const TRect map{0, 0, 80, 50};
  // The path names each folder from below the root down. The file of 4000 in the root also has id
  // 1, like folder a, so the search must match folders only.
  const std::vector<uint64_t> toB{uint64_t(a), uint64_t(b)};
  const std::optional<TRect> rect = FolderRect(tree, tree.Root(), map, toB);
  ASSERT_TRUE(rect.has_value());
  // The tree holds 3000 + 1000 + 4000 + 1 = 8001 bytes, which gives b about 1499.8 of the 4000
  // pixels.
  EXPECT_NEAR(rect->Area(), map.Area() * 3000 / 8001, 1e-6);
  const std::optional<TTreemapTile> hit =
      HitTest(tree, tree.Root(), map, PixelEdge((rect->X0 + rect->X1) / 2), PixelEdge((rect->Y0 + rect->Y1) / 2));
  ASSERT_TRUE(hit.has_value());
  // The middle of b lies in its only file, so b is the parent of the hit.
  EXPECT_EQ(hit->Parent, uint64_t(b));
  EXPECT_EQ(FolderRect(tree, tree.Root(), map, {}), map);
  // tiny would get about half a pixel and is merged, so it has no rectangle. b fails for another
  // reason: it is not directly below the root.
  EXPECT_FALSE(FolderRect(tree, tree.Root(), map, std::vector<uint64_t>{uint64_t(tiny)}).has_value());
  EXPECT_FALSE(FolderRect(tree, tree.Root(), map, std::vector<uint64_t>{uint64_t(b)}).has_value());
}

}  // namespace
}  // namespace varnelok
