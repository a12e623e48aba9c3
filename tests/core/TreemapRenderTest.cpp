/*
 * Renders small hand-built trees and large generated ones into plain pixel vectors, then checks
 * the picture by sampling pixels, comparing whole renders or taking statistics. Tile positions
 * come either from arithmetic on equal-sized files or from TreemapTiles, run over the same tree
 * and area as the render. The later tests leave the table-backed trees for a real TFolderTree:
 * AddFolder and File build its nodes, ComputeTotals then fills in the sizes for one measure, and
 * only after that is a TStoreSource of the same measure read. File name categories are checked on
 * their own, without a picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/FileTypes.h"
#include "core/treemap/StoreSource.h"
#include "core/treemap/TreemapLayout.h"
#include "core/treemap/TreemapRender.h"
#include "tests/core/TreemapTables.h"

namespace varnelok {
namespace {

using testing::RandomTree;
using testing::TTableSource;

// Rows lie one after another without padding, so the vector must be exactly width wide; x and y
// are not checked.
uint32_t Pixel(const std::vector<uint32_t>& pixels, int width, int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
// Pixels are 0xAARRGGBB. The channels come back as int, so a test can subtract two of them and get
// a negative result.
int Red(uint32_t p) { return (p >> 16) & 0xFF; }
int Green(uint32_t p) { return (p >> 8) & 0xFF; }
int Blue(uint32_t p) { return p & 0xFF; }
// Runs from 0 to 765, the plain sum of the channels; DarkShare uses weighted luma instead.
int Brightness(uint32_t p) { return Red(p) + Green(p) + Blue(p); }

TEST(TreemapRenderTest, AnyNumberOfThreadsDrawsTheSamePicture) {
  const TTableSource tree = RandomTree(21, 5);
  const int w = 320, h = 200;
  // The two buffers start out different, 0 against 1, so a pixel that neither render writes also
  // makes the comparison below fail.
  std::vector<uint32_t> one(w * h), many(w * h, 1);
  TRenderOptions options;
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {one.data(), w, h}, options));
  options.Threads = 8;
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {many.data(), w, h}, options));
  EXPECT_EQ(one, many);
  EXPECT_TRUE(std::all_of(one.begin(), one.end(), [](uint32_t p) { return p >> 24 == 0xFF; }));
  // unique drops only neighbouring repeats, hence the sort. The tail it leaves is ignored; just
  // the distance to the new end counts. More than 1000 colours among 64000 pixels rules out a flat
  // or empty picture.
  std::vector<uint32_t> distinct = one;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_GT(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), 1000);
}

TEST(TreemapRenderTest, FilesTakeTheirColour) {
  TTableSource tree;
  // Two equal files split the 100 x 50 picture into two 50 x 50 halves, so x = 25 and x = 75 at y
  // = 25 are the tile centres.
  tree.AddFile(0, 500, CategoryImages);
  tree.AddFile(0, 500, CategoryVideo);
  const int w = 100, h = 50;
  std::vector<uint32_t> pixels(w * h);
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {pixels.data(), w, h}, {}));
  for (const auto& [x, category] : {std::pair{25, CategoryImages}, std::pair{75, CategoryVideo}}) {
    SCOPED_TRACE(x);
    const uint32_t p = Pixel(pixels, w, x, 25);
    const uint32_t c = CategoryInfo(category).Colour;
    // The colour, scaled by the light: the channels keep their proportions.
    EXPECT_NEAR(Red(p) * Green(c), Green(p) * Red(c), 2.0 * 255);
    // Cross-multiplying avoids a division: if p is k times c, both products are equal. Rounding
    // may move a channel of p by up to 1, which moves a product by up to 255, hence twice 255 for
    // the pair.
    EXPECT_NEAR(Blue(p) * Green(c), Green(p) * Blue(c), 2.0 * 255);
  }
  TRenderOptions highlight;
  highlight.Highlight = CategoryVideo;
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {pixels.data(), w, h}, highlight));
  const uint32_t dimmed = Pixel(pixels, w, 25, 25), shown = Pixel(pixels, w, 75, 25);
  // Equal channels mean grey: a file outside the highlighted category loses its hue, while the
  // highlighted one keeps unequal channels.
  EXPECT_TRUE(Red(dimmed) == Green(dimmed) && Green(dimmed) == Blue(dimmed));
  EXPECT_NE(Red(shown), Green(shown));
}

TEST(TreemapRenderTest, CushionsAreLitFromOneSide) {
  TTableSource tree;
  tree.AddFile(0, 1, CategoryOther);
  const int w = 100, h = 100;
  std::vector<uint32_t> pixels(w * h);
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {pixels.data(), w, h}, {}));
  const int middle = Brightness(Pixel(pixels, w, 50, 50));
  // The corner samples sit 3 pixels in from the edges, clear of the frame, which would be dark
  // whatever the light does.
  EXPECT_GT(middle, Brightness(Pixel(pixels, w, 3, 3)));
  EXPECT_GT(middle, Brightness(Pixel(pixels, w, 96, 96)));
  // The source lies to the upper right.
  EXPECT_LT(Brightness(Pixel(pixels, w, 25, 75)), Brightness(Pixel(pixels, w, 75, 25)));
  // Moves along one axis at a time, so that a light with only a horizontal or only a vertical
  // slant fails; y grows downwards.
  EXPECT_LT(Brightness(Pixel(pixels, w, 25, 50)), Brightness(Pixel(pixels, w, 75, 50)));
  EXPECT_LT(Brightness(Pixel(pixels, w, 50, 75)), Brightness(Pixel(pixels, w, 50, 25)));
}

// A tree shaped like a source tree: a dozen top folders of very different sizes, nested up
// to ten levels, most files source code of a few KiB, some large ones.
TTableSource SourceLikeTree() {
  // The fixed seed makes the raw draws repeatable. The real distribution is not specified bit for
  // bit, so sizes can differ between standard libraries, and tests should rest on shares rather
  // than exact pixels. Adding or reordering a draw changes the whole tree after it.
  std::mt19937 random(7);
  TTableSource tree;
  std::vector<std::pair<int, int>> open{{0, 0}};
  while (!open.empty()) {
    // A copy, not a reference: the pop below and the pushes at the end of the loop would leave a
    // reference dangling.
    const auto [folder, level] = open.back();
    open.pop_back();
    const int files = static_cast<int>(random() % 30);
    for (int f = 0; f < files; ++f) {
      // Drawing the exponent spreads sizes evenly over the magnitudes: 100 bytes to 100 KB as a
      // rule, up to 10 MB for about one file in twenty.
      const double exponent = std::uniform_real_distribution<double>(2, random() % 20 == 0 ? 7 : 5)(random);
      const uint8_t category = random() % 10 < 8 ? static_cast<uint8_t>(CategorySource) : static_cast<uint8_t>(random() % CategoryCount);
      tree.AddFile(folder, static_cast<int64_t>(std::pow(10, exponent)), category);
    }
    // Levels 1 to 3 get 0 to 5 subfolders and levels 4 to 9 get 0 to 2, one on average, so the
    // tree goes deep without exploding. Folders on level 10 still get files but no subfolders,
    // which ends the loop.
    const int folders = level == 0 ? 12 : level < 10 ? static_cast<int>(random() % (level < 4 ? 6 : 3)) : 0;
    for (int d = 0; d < folders; ++d) open.push_back({tree.AddFolder(folder, "d" + std::to_string(d)), level + 1});
  }
  return tree;
}

// The share of the picture's pixels darker than 15% grey, by their luma.
double DarkShare(const std::vector<uint32_t>& pixels) {
  // The limit is 38.25, so grey 38 counts as dark and grey 39 does not.
  const auto dark = std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) {
    return 0.299 * Red(p) + 0.587 * Green(p) + 0.114 * Blue(p) < 0.15 * 255;
  });
  return static_cast<double>(dark) / static_cast<double>(pixels.size());
}

TEST(TreemapRenderTest, DeepTreesStayLit) {
  struct {
    const char* Name;
    TTableSource Tree;
  } const cases[] = {{"source-like", SourceLikeTree()}, {"random", RandomTree(5, 8)}};
  const int w = 1600, h = 1000;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(RenderTreemap(c.Tree, c.Tree.Root(), {pixels.data(), w, h}, {}));
    // At most 48000 of the 1.6 million pixels, frames included.
    EXPECT_LE(DarkShare(pixels), 0.03);
  }
  // Still cushions: the tile of a file deep in a chain of folders, inside the root's frame,
  // runs from shade to light.
  TTableSource one;
  // The calls run from the inside out: a below the root, b in a, c in b, and the file in c.
  one.AddFile(one.AddFolder(one.AddFolder(one.AddFolder(0, "a"), "b"), "c"), 10, CategorySource);
  ASSERT_TRUE(RenderTreemap(one, one.Root(), {pixels.data(), w, h}, {}));
  // Each starts at the opposite extreme, so the first sample replaces both.
  int darkest = 3 * 255, brightest = 0;
  // Skips the outermost pixels, where the frame would pass for the darkest shade; every seventh
  // pixel is enough for a smooth slope.
  for (int y = 1; y < h - 1; y += 7) {
    for (int x = 1; x < w - 1; x += 7) {
      darkest = std::min(darkest, Brightness(Pixel(pixels, w, x, y)));
      brightest = std::max(brightest, Brightness(Pixel(pixels, w, x, y)));
    }
  }
  EXPECT_GT(brightest - darkest, 3 * 100);
}

TEST(TreemapRenderTest, FoldersAreFramed) {
  TTableSource tree;
  for (const char* name : {"a", "b"}) tree.AddFile(tree.AddFolder(0, name), 100, CategorySource);
  const int w = 60, h = 30;
  std::vector<uint32_t> pixels(w * h);
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {pixels.data(), w, h}, {}));
  const uint32_t frame = 0xFF000000u | FrameColour;
  // The two folders take 30 x 30 each, so columns 29 and 30 are the touching edges of a and b, and
  // row 29 is the bottom edge. The point 15,15 below is well inside a.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{29, 15}, std::pair{30, 15}, std::pair{59, 29}, std::pair{15, 29}}) {
    EXPECT_EQ(Pixel(pixels, w, x, y), frame) << x << "," << y;
  }
  EXPECT_NE(Pixel(pixels, w, 15, 15), frame);
}

TEST(TreemapRenderTest, ANewerRequestCancels) {
  const TTableSource tree = RandomTree(3, 4);
  std::vector<uint32_t> pixels(200 * 100);
  // The generation is already past ticket 1 before the render starts, so the refusal must come
  // with one thread as well as with several. With ticket 2 the same options draw to the end.
  std::atomic<uint64_t> generation{2};
  TRenderOptions options;
  options.Generation = &generation;
  options.Ticket = 1;
  for (const int threads : {1, 4}) {
    options.Threads = threads;
    EXPECT_FALSE(RenderTreemap(tree, tree.Root(), {pixels.data(), 200, 100}, options));
  }
  options.Ticket = 2;
  EXPECT_TRUE(RenderTreemap(tree, tree.Root(), {pixels.data(), 200, 100}, options));
}

// The tint washes a folder with everything below it and single files of other folders,
// toward its colour, stripes them, and leaves every other tile as it was; a washed root
// washes it all.
TEST(TreemapRenderTest, TintWashesFoldersWithAllBelowAndSingleFiles) {
  TTableSource tree;
  const int a = tree.AddFolder(0, "a");
  tree.AddFile(a, 300, CategorySource);
  const int inner = tree.AddFolder(a, "inner");
  tree.AddFile(inner, 200, CategoryImages);
  tree.AddFile(inner, 100, CategoryVideo);
  const int b = tree.AddFolder(0, "b");
  tree.AddFile(b, 400, CategoryArchives);
  tree.AddFile(b, 300, CategoryArchives);
  tree.AddFile(0, 500, CategoryVideo);
  const int w = 240, h = 160;
  std::vector<uint32_t> plain(w * h), tinted(w * h);
  TRenderOptions options;
  options.Threads = 4;
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {plain.data(), w, h}, options));
  TRenderTint tint;
  tint.Colour = 0x0000FF;
  tint.Alpha = 128;
  // Names only a; inner has to be washed because it lies below a, not because it is asked for.
  tint.Folder = [&](uint64_t id) { return id == static_cast<uint64_t>(a); };
  tint.File = [&](uint64_t folder, const TTreemapItem& file) { return folder == static_cast<uint64_t>(b) && file.Id == 0; };
  // The options keep a pointer, so the later changes to tint reach the following renders without
  // being set again, and tint has to outlive them.
  options.Tint = &tint;
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {tinted.data(), w, h}, options));
  int washed = 0, kept = 0;
  for (const TTreemapTile& tile : TreemapTiles(tree, tree.Root(), {0, 0, w, h})) {
    if (tile.Kind != TTileKind::File) continue;
    const int x = static_cast<int>((tile.Rect.X0 + tile.Rect.X1) / 2), y = static_cast<int>((tile.Rect.Y0 + tile.Rect.Y1) / 2);
    const bool below = tile.Parent == static_cast<uint64_t>(a) || tile.Parent == static_cast<uint64_t>(inner);
    const bool wanted = below || (tile.Parent == static_cast<uint64_t>(b) && tile.Item.Id == 0);
    const uint32_t before = Pixel(plain, w, x, y), after = Pixel(tinted, w, x, y);
    SCOPED_TRACE(std::string(tile.Item.Name) + " in " + std::to_string(tile.Parent));
    if (wanted) {
      // The wash toward pure blue raises blue and lowers red, so their difference has to grow
      // whatever colour the file had.
      EXPECT_GT(Blue(after) - Red(after), Blue(before) - Red(before));
      ++washed;
    } else {
      EXPECT_EQ(after, before);
      ++kept;
    }
  }
  // Washed are the file in a, both in inner and one of the two in b; kept are the other file of b
  // and the one in the root. The counts also catch a loop that saw no tiles.
  EXPECT_EQ(washed, 4);
  EXPECT_EQ(kept, 2);

  // Stripes cover the washed tiles alone, where x + y falls in the first pixels of the period.
  std::vector<uint32_t> striped(w * h);
  tint.Stripe = 0xFFFFFF;
  tint.StripeAlpha = 255;
  tint.StripePeriod = 6;
  tint.StripeWidth = 2;
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {striped.data(), w, h}, options));
  int stripes = 0;
  for (const TTreemapTile& tile : TreemapTiles(tree, tree.Root(), {0, 0, w, h})) {
    if (tile.Kind != TTileKind::File) continue;
    const bool wanted = tile.Parent == static_cast<uint64_t>(a) || tile.Parent == static_cast<uint64_t>(inner) ||
                        (tile.Parent == static_cast<uint64_t>(b) && tile.Item.Id == 0);
    // Inside the tile, clear of the frames.
    for (int y = PixelEdge(tile.Rect.Y0) + 2; y < PixelEdge(tile.Rect.Y1) - 2; ++y) {
      for (int x = PixelEdge(tile.Rect.X0) + 2; x < PixelEdge(tile.Rect.X1) - 2; ++x) {
        // Diagonal stripes in picture coordinates, running on across tiles: a sum of 12 or 13 is
        // striped, 14 to 17 is not. At full stripe alpha the pixel is exactly the stripe colour,
        // and in between the earlier tint must show unchanged.
        const bool stripe = wanted && (x + y) % 6 < 2;
        stripes += stripe ? 1 : 0;
        ASSERT_EQ(Pixel(striped, w, x, y), stripe ? 0xFFFFFFFFu : Pixel(tinted, w, x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(stripes, 1000);
  tint.StripeAlpha = 0;
  // Id 0 is the root, so every file must now change, including the one directly in the root and
  // the file of b that was kept before.
  tint.Folder = [](uint64_t id) { return id == 0; };
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {tinted.data(), w, h}, options));
  for (const TTreemapTile& tile : TreemapTiles(tree, tree.Root(), {0, 0, w, h})) {
    const int x = static_cast<int>((tile.Rect.X0 + tile.Rect.X1) / 2), y = static_cast<int>((tile.Rect.Y0 + tile.Rect.Y1) / 2);
    if (tile.Kind == TTileKind::File) {
      EXPECT_NE(Pixel(tinted, w, x, y), Pixel(plain, w, x, y)) << tile.Item.Name;
    }
  }
  EXPECT_EQ(Washed(0x20A0FF, 0x000000, 0), 0x20A0FFu);
  EXPECT_EQ(Washed(0x20A0FF, 0x000000, 255), 0x000000u);
  // Halfway: 255 * 128 / 255 is 128, or 0x80, in each channel. The two lines above pin the ends,
  // alpha 0 for the base and 255 for the colour.
  EXPECT_EQ(Washed(0x000000, 0xFFFFFF, 128), 0x808080u);
}

TEST(FileTypesTest, CategoriesByExtension) {
  const std::pair<const char*, TFileCategory> cases[] = {
      {"photo.JPG", CategoryImages},     {"clip.MkV", CategoryVideo},     {"song.flac", CategoryAudio},
      {"src.tar.gz", CategoryArchives},  {"notes.pdf", CategoryDocuments}, {"main.c", CategorySource},
      {"board.dts", CategorySource},     {"libz.so", CategoryBinaries},  {"libz.so.1.2.13", CategoryBinaries},
      {"disk.iso", CategoryDiskImages},  {"tool.deb", CategoryPackages},  {"Makefile", CategoryOther},
      {".bashrc", CategoryOther},        {"trailing.", CategoryOther},    {"x.extension", CategoryOther},
      {"caf\xc3\xa9.p\xc3\xa9", CategoryOther}, {"a.so.bak", CategoryOther}, {"", CategoryOther},
  };
  // The cases pin the edges: letter case is ignored, a version after .so still means a library but
  // another suffix does not, and a leading or trailing dot gives no extension.
  for (const auto& [name, category] : cases) EXPECT_EQ(CategoryOfName(name), category) << name;
  // CategoryCount is one past the last category; looking it up must fall back to Other.
  EXPECT_STREQ(CategoryInfo(CategoryCount).Name, "Other");
}

// A folder node named name below parent (the root when parent is null) with the given files.
TNode* AddFolder(TFolderTree& tree, TNode* parent, std::string_view name, const std::vector<TFileEntry>& files) {
  // Totals are not touched here, so ComputeTotals has to run once the tree is complete.
  TArena& arena = tree.MainArena();
  TNode* node = parent == nullptr ? tree.AddRoot(name) : arena.NewNode();
  if (parent != nullptr) {
    node->Name = arena.CopyName(name);
    node->NameLen = static_cast<uint32_t>(name.size());
    // A child array has a fixed length, so each added child gets a new array one longer, with the
    // old pointers copied over. That is cheap for the chains and small folders here, but quadratic
    // for a folder with many children.
    TNode** kids = arena.NewChildArray(parent->ChildCount + 1);
    std::copy(parent->Children, parent->Children + parent->ChildCount, kids);
    kids[parent->ChildCount] = node;
    TFolderTree::SetChildren(parent, kids, parent->ChildCount + 1);
  }
  TFileTableWriter writer;
  for (const TFileEntry& f : files) writer.Append(f);
  // The writer and its bytes end with this function, so the node needs its own copy in the arena,
  // which lives as long as the tree.
  node->Files = arena.CopyBytes(writer.Bytes());
  node->FileBytes = static_cast<uint32_t>(writer.Bytes().size());
  node->FileCount = writer.Size();
  return node;
}

// Size is the length in bytes and allocated the space taken on disk; giving them different values
// lets a test tell which measure was used.
TFileEntry File(std::string_view name, int64_t size, int64_t allocated, uint8_t marks = 0) {
  TFileEntry e;
  e.Name = name;
  e.Size = size;
  e.Allocated = allocated;
  e.Marks = marks;
  return e;
}

TEST(StoreSourceTest, EntriesInTheTreesMeasure) {
  TFolderTree tree;
  TNode* root = AddFolder(tree, nullptr, "/data",
                          {File("a.JPG", 1000, 4096), File("b.c", 10, 4096), File("again.jpg", 1000, 4096, FileUncounted)});
  TNode* sub = AddFolder(tree, root, "sub", {File("c.mkv", 50000, 0)});
  ComputeTotals(*root, ShowAllocated);

  std::vector<TTreemapItem> items;
  TStoreSource(ShowAllocated).Items(TStoreSource::IdOf(*root), 1, items);
  // Allocated bytes: the sparse video takes none, so sub has no area; the uncounted name neither.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Name, "a.JPG");
  // A file's Id is its place in the folder's table, so b.c gets 1; a folder's Id leads back to its
  // node through NodeOf.
  EXPECT_EQ(items[0].Id, 0u);
  EXPECT_FALSE(items[0].Folder);
  EXPECT_EQ(items[0].Size, 4096);
  EXPECT_EQ(items[0].Category, CategoryImages);
  EXPECT_EQ(items[1].Id, 1u);
  EXPECT_EQ(items[1].Category, CategorySource);

  // The totals are stored in the nodes for one measure at a time, so they must be computed again
  // before a source with another measure reads them.
  ComputeTotals(*root, ShowBytes);
  items.clear();
  TStoreSource(ShowBytes).Items(TStoreSource::IdOf(*root), 1000, items);
  ASSERT_EQ(items.size(), 2u);   // b.c is below the least size
  EXPECT_TRUE(items[0].Folder);
  EXPECT_EQ(TStoreSource::NodeOf(items[0].Id), sub);
  EXPECT_EQ(items[0].Size, 50000);
  EXPECT_EQ(items[1].Size, 1000);
  // 50000 + 1000 + 10: the uncounted again.jpg is left out, but b.c is in, since the least size
  // only filters what Items lists.
  EXPECT_EQ(TStoreSource::RootItem(*root).Size, 51010);

  const TCategoryTotals totals = CategoryTotals(*root, ShowBytes);
  EXPECT_EQ(totals.Size[CategoryImages], 1000);
  EXPECT_EQ(totals.Count[CategoryImages], 1);
  EXPECT_EQ(totals.Size[CategoryVideo], 50000);
  EXPECT_EQ(totals.Count[CategorySource], 1);
  EXPECT_EQ(totals.Count[CategoryOther], 0);

  EXPECT_EQ(TStoreSource::PathBelow(*root, *sub), std::vector<uint64_t>{TStoreSource::IdOf(*sub)});
  // The path leaves out the top folder and ends with the target, so a folder's path to itself is
  // empty. That is still a value, unlike the missing one for a folder that is not below the top.
  EXPECT_EQ(TStoreSource::PathBelow(*root, *root), std::vector<uint64_t>{});
  EXPECT_FALSE(TStoreSource::PathBelow(*sub, *root).has_value());
}

TEST(StoreSourceTest, DeepChainDrawsAndHits) {
  TFolderTree tree;
  TNode* node = AddFolder(tree, nullptr, "/deep", {});
  // One call per level would risk exhausting the stack at this depth, in the totals, layout,
  // render, hit test and path alike.
  for (int i = 0; i < 100000; ++i) node = AddFolder(tree, node, "d", {});
  // The only file; without its 4096 bytes the whole chain would have no size to draw.
  TNode* bottom = AddFolder(tree, node, "end", {File("last.iso", 4096, 4096)});
  ComputeTotals(*tree.First(), ShowBytes);
  const TStoreSource source(ShowBytes);
  const TTreemapItem root = TStoreSource::RootItem(*tree.First());
  std::vector<uint32_t> pixels(64 * 48);
  TRenderOptions options;
  options.Threads = 4;
  ASSERT_TRUE(RenderTreemap(source, root, {pixels.data(), 64, 48}, options));
  const std::optional<TTreemapTile> hit = HitTest(source, root, {0, 0, 64, 48}, 30, 30);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->Kind, TTileKind::File);
  EXPECT_EQ(hit->Item.Name, "last.iso");
  EXPECT_EQ(TStoreSource::NodeOf(hit->Parent), bottom);
  // The root is depth 0, the 100000 folders named d follow, end is 100001 and the file one deeper.
  EXPECT_EQ(hit->Depth, 100002u);
  const std::optional<std::vector<uint64_t>> path = TStoreSource::PathBelow(*tree.First(), *bottom);
  ASSERT_TRUE(path.has_value());
  // Every folder holds a single item with all of its size, so the rectangle reaches the bottom
  // unshrunk: frames take nothing from the layout.
  EXPECT_EQ(FolderRect(source, root, {0, 0, 64, 48}, *path), (TRect{0, 0, 64, 48}));
}

}  // namespace
}  // namespace varnelok
