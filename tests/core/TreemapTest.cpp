#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/treemap/FileTypes.h"
#include "core/treemap/StoreSource.h"
#include "core/treemap/TreemapLayout.h"
#include "core/treemap/TreemapRender.h"

namespace varnelok {
namespace {

// A tree of folders given as numbers: folder i holds Entries[i]; a folder's size is the sum
// of its entries. Ids of folders are their index, of files their place in the folder.
class TTableSource : public TTreemapSource {
 public:
  struct TEntry {
    int64_t Size = 0;      // of a file; folders take their total
    int Folder = -1;       // index of the folder, or -1 for a file
    uint8_t Category = CategoryOther;
    std::string Name;
  };
  std::vector<std::vector<TEntry>> Entries{1};
  bool Reversed = false;   // hand out the entries backwards

  int AddFolder(int parent, std::string name) {
    Entries.emplace_back();
    const int id = static_cast<int>(Entries.size()) - 1;
    Entries[parent].push_back({0, id, CategoryOther, std::move(name)});
    return id;
  }
  void AddFile(int parent, int64_t size, uint8_t category = CategoryOther) {
    Entries[parent].push_back({size, -1, category, "f" + std::to_string(Entries[parent].size())});
  }
  int64_t SizeOf(int folder) const {
    int64_t total = 0;
    for (const TEntry& e : Entries[folder]) total += e.Folder >= 0 ? SizeOf(e.Folder) : e.Size;
    return total;
  }
  TTreemapItem Root() const { return {SizeOf(0), 0, "root", true, CategoryOther}; }

  void Items(uint64_t folder, int64_t minSize, std::vector<TTreemapItem>& out) const override {
    const std::vector<TEntry>& list = Entries[folder];
    for (size_t k = 0; k < list.size(); ++k) {
      const size_t i = Reversed ? list.size() - 1 - k : k;
      const TEntry& e = list[i];
      const bool folderEntry = e.Folder >= 0;
      const int64_t size = folderEntry ? SizeOf(e.Folder) : e.Size;
      if (size >= minSize) {
        out.push_back({size, folderEntry ? static_cast<uint64_t>(e.Folder) : i, e.Name, folderEntry, e.Category});
      }
    }
  }
};

// A tree of the given depth whose folders hold a few subfolders and files of sizes spread
// over six orders of magnitude, some of them far below a pixel.
TTableSource RandomTree(unsigned seed, int depth) {
  std::mt19937 random(seed);
  TTableSource tree;
  std::vector<std::pair<int, int>> open{{0, 0}};
  while (!open.empty()) {
    const auto [folder, level] = open.back();
    open.pop_back();
    const int files = static_cast<int>(random() % 12);
    for (int f = 0; f < files; ++f) {
      const double exponent = std::uniform_real_distribution<double>(0, 6)(random);
      tree.AddFile(folder, static_cast<int64_t>(std::pow(10, exponent)), static_cast<uint8_t>(random() % CategoryCount));
    }
    if (level < depth) {
      const int folders = 1 + static_cast<int>(random() % 4);
      for (int d = 0; d < folders; ++d) open.push_back({tree.AddFolder(folder, "d" + std::to_string(d)), level + 1});
    }
  }
  return tree;
}

bool Inside(const TRect& inner, const TRect& outer) {
  constexpr double Slack = 1e-9;
  return inner.X0 >= outer.X0 - Slack && inner.Y0 >= outer.Y0 - Slack && inner.X1 <= outer.X1 + Slack &&
         inner.Y1 <= outer.Y1 + Slack;
}

double Overlap(const TRect& a, const TRect& b) {
  const double w = std::min(a.X1, b.X1) - std::max(a.X0, b.X0);
  const double h = std::min(a.Y1, b.Y1) - std::max(a.Y0, b.Y0);
  return w > 0 && h > 0 ? w * h : 0;
}

double Aspect(const TRect& r) { return std::max(r.Width() / r.Height(), r.Height() / r.Width()); }

TEST(TreemapLayoutTest, PaperExample) {
  // The example of the squarified paper: areas 6 6 4 3 2 2 1 in a rectangle of 6 by 4.
  const std::vector<double> areas{6, 6, 4, 3, 2, 2, 1};
  std::vector<TRect> out(areas.size());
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
    const double pixelsPerByte = map.Area() / static_cast<double>(root.Size);

    std::map<uint64_t, TRect> folderRects;
    std::map<uint64_t, std::vector<TRect>> inFolder;   // entries and rest of each folder
    for (const TTreemapTile& t : tiles) {
      if (t.Kind == TTileKind::Folder) folderRects[t.Item.Id] = t.Rect;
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
      EXPECT_NEAR(covered, outer.Area(), 1e-6 * outer.Area());
    }
    // Every entry of at least a pixel is drawn: none is merged that should not be.
    size_t drawable = 0;
    for (size_t f = 0; f < tree.Entries.size(); ++f) {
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
  tree.Reversed = true;
  const std::vector<TTreemapTile> second = TreemapTiles(tree, tree.Root(), {0, 0, 500, 300});
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].Item.Id, second[i].Item.Id);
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
    for (double s : sizes) areas.push_back(s / total * rect.Area());
    std::vector<TRect> out(areas.size());
    Squarify(rect, areas, true, out);
    std::vector<double> aspects;
    for (const TRect& r : out) aspects.push_back(Aspect(r));
    std::sort(aspects.begin(), aspects.end());
    EXPECT_LT(aspects[aspects.size() / 2], 1.6);
    EXPECT_LT(aspects[aspects.size() * 9 / 10], 3.0);
  }
}

TEST(TreemapLayoutTest, SmallEntriesMergeIntoTheirFolder) {
  TTableSource tree;
  tree.AddFile(0, 1000000);
  for (int i = 0; i < 1000; ++i) tree.AddFile(0, 10);   // each a tenth of a pixel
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
    const bool leaf = t.Kind != TTileKind::Folder || folderChildren[t.Item.Id] == 0;
    const int x0 = PixelEdge(t.Rect.X0), x1 = PixelEdge(t.Rect.X1);
    const int y0 = PixelEdge(t.Rect.Y0), y1 = PixelEdge(t.Rect.Y1);
    if (!leaf || x0 >= x1 || y0 >= y1) continue;
    for (const auto& [px, py] : {std::pair{x0, y0}, std::pair{x1 - 1, y1 - 1}, std::pair{(x0 + x1) / 2, (y0 + y1) / 2}}) {
      const std::optional<TTreemapTile> hit = HitTest(tree, root, map, px, py);
      ASSERT_TRUE(hit.has_value());
      EXPECT_EQ(hit->Item.Id, t.Item.Id);
      EXPECT_EQ(hit->Item.Folder, t.Item.Folder);
      if (t.Kind == TTileKind::File) {
        EXPECT_EQ(hit->Parent, t.Parent);
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
  EXPECT_FALSE(HitTest(tree, root, map, -1, 10).has_value());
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
  const std::vector<uint64_t> toB{uint64_t(a), uint64_t(b)};
  const std::optional<TRect> rect = FolderRect(tree, tree.Root(), map, toB);
  ASSERT_TRUE(rect.has_value());
  EXPECT_NEAR(rect->Area(), map.Area() * 3000 / 8001, 1e-6);
  const std::optional<TTreemapTile> hit =
      HitTest(tree, tree.Root(), map, PixelEdge((rect->X0 + rect->X1) / 2), PixelEdge((rect->Y0 + rect->Y1) / 2));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->Parent, uint64_t(b));
  EXPECT_EQ(FolderRect(tree, tree.Root(), map, {}), map);
  EXPECT_FALSE(FolderRect(tree, tree.Root(), map, std::vector<uint64_t>{uint64_t(tiny)}).has_value());
  EXPECT_FALSE(FolderRect(tree, tree.Root(), map, std::vector<uint64_t>{uint64_t(b)}).has_value());
}

uint32_t Pixel(const std::vector<uint32_t>& pixels, int width, int x, int y) { return pixels[y * width + x]; }
int Red(uint32_t p) { return (p >> 16) & 0xFF; }
int Green(uint32_t p) { return (p >> 8) & 0xFF; }
int Blue(uint32_t p) { return p & 0xFF; }
int Brightness(uint32_t p) { return Red(p) + Green(p) + Blue(p); }

TEST(TreemapRenderTest, AnyNumberOfThreadsDrawsTheSamePicture) {
  const TTableSource tree = RandomTree(21, 5);
  const int w = 320, h = 200;
  std::vector<uint32_t> one(w * h), many(w * h, 1);
  TRenderOptions options;
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {one.data(), w, h}, options));
  options.Threads = 8;
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {many.data(), w, h}, options));
  EXPECT_EQ(one, many);
  EXPECT_TRUE(std::all_of(one.begin(), one.end(), [](uint32_t p) { return p >> 24 == 0xFF; }));
  std::vector<uint32_t> distinct = one;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_GT(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), 1000);
}

TEST(TreemapRenderTest, FilesTakeTheirColour) {
  TTableSource tree;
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
    EXPECT_NEAR(Blue(p) * Green(c), Green(p) * Blue(c), 2.0 * 255);
  }
  TRenderOptions highlight;
  highlight.Highlight = CategoryVideo;
  ASSERT_TRUE(RenderTreemap(tree, tree.Root(), {pixels.data(), w, h}, highlight));
  const uint32_t dimmed = Pixel(pixels, w, 25, 25), shown = Pixel(pixels, w, 75, 25);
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
  EXPECT_GT(middle, Brightness(Pixel(pixels, w, 3, 3)));
  EXPECT_GT(middle, Brightness(Pixel(pixels, w, 96, 96)));
  // The source lies to the upper right.
  EXPECT_LT(Brightness(Pixel(pixels, w, 25, 75)), Brightness(Pixel(pixels, w, 75, 25)));
  EXPECT_LT(Brightness(Pixel(pixels, w, 25, 50)), Brightness(Pixel(pixels, w, 75, 50)));
  EXPECT_LT(Brightness(Pixel(pixels, w, 50, 75)), Brightness(Pixel(pixels, w, 50, 25)));
}

// A tree shaped like a source tree: a dozen top folders of very different sizes, nested up
// to ten levels, most files source code of a few KiB, some large ones.
TTableSource SourceLikeTree() {
  std::mt19937 random(7);
  TTableSource tree;
  std::vector<std::pair<int, int>> open{{0, 0}};
  while (!open.empty()) {
    const auto [folder, level] = open.back();
    open.pop_back();
    const int files = static_cast<int>(random() % 30);
    for (int f = 0; f < files; ++f) {
      const double exponent = std::uniform_real_distribution<double>(2, random() % 20 == 0 ? 7 : 5)(random);
      const uint8_t category = random() % 10 < 8 ? static_cast<uint8_t>(CategorySource) : static_cast<uint8_t>(random() % CategoryCount);
      tree.AddFile(folder, static_cast<int64_t>(std::pow(10, exponent)), category);
    }
    const int folders = level == 0 ? 12 : level < 10 ? static_cast<int>(random() % (level < 4 ? 6 : 3)) : 0;
    for (int d = 0; d < folders; ++d) open.push_back({tree.AddFolder(folder, "d" + std::to_string(d)), level + 1});
  }
  return tree;
}

// The share of the picture's pixels darker than 15% grey, by their luma.
double DarkShare(const std::vector<uint32_t>& pixels) {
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
    EXPECT_LE(DarkShare(pixels), 0.03);
  }
  // Still cushions: the tile of a file deep in a chain of folders, inside the root's frame,
  // runs from shade to light.
  TTableSource one;
  one.AddFile(one.AddFolder(one.AddFolder(one.AddFolder(0, "a"), "b"), "c"), 10, CategorySource);
  ASSERT_TRUE(RenderTreemap(one, one.Root(), {pixels.data(), w, h}, {}));
  int darkest = 3 * 255, brightest = 0;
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
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{29, 15}, std::pair{30, 15}, std::pair{59, 29}, std::pair{15, 29}}) {
    EXPECT_EQ(Pixel(pixels, w, x, y), frame) << x << "," << y;
  }
  EXPECT_NE(Pixel(pixels, w, 15, 15), frame);
}

TEST(TreemapRenderTest, ANewerRequestCancels) {
  const TTableSource tree = RandomTree(3, 4);
  std::vector<uint32_t> pixels(200 * 100);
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

TEST(FileTypesTest, CategoriesByExtension) {
  const std::pair<const char*, TFileCategory> cases[] = {
      {"photo.JPG", CategoryImages},     {"clip.MkV", CategoryVideo},     {"song.flac", CategoryAudio},
      {"src.tar.gz", CategoryArchives},  {"notes.pdf", CategoryDocuments}, {"main.c", CategorySource},
      {"board.dts", CategorySource},     {"libz.so", CategoryBinaries},  {"libz.so.1.2.13", CategoryBinaries},
      {"disk.iso", CategoryDiskImages},  {"tool.deb", CategoryPackages},  {"Makefile", CategoryOther},
      {".bashrc", CategoryOther},        {"trailing.", CategoryOther},    {"x.extension", CategoryOther},
      {"caf\xc3\xa9.p\xc3\xa9", CategoryOther}, {"a.so.bak", CategoryOther}, {"", CategoryOther},
  };
  for (const auto& [name, category] : cases) EXPECT_EQ(CategoryOfName(name), category) << name;
  EXPECT_STREQ(CategoryInfo(CategoryCount).Name, "Other");
}

// A folder node named name below parent (the root when parent is null) with the given files.
TNode* AddFolder(TFolderTree& tree, TNode* parent, std::string_view name, const std::vector<TFileEntry>& files) {
  TArena& arena = tree.MainArena();
  TNode* node = parent == nullptr ? tree.AddRoot(name) : arena.NewNode();
  if (parent != nullptr) {
    node->Name = arena.CopyName(name);
    node->NameLen = static_cast<uint32_t>(name.size());
    TNode** kids = arena.NewChildArray(parent->ChildCount + 1);
    std::copy(parent->Children, parent->Children + parent->ChildCount, kids);
    kids[parent->ChildCount] = node;
    TFolderTree::SetChildren(parent, kids, parent->ChildCount + 1);
  }
  TFileTableWriter writer;
  for (const TFileEntry& f : files) writer.Append(f);
  node->Files = arena.CopyBytes(writer.Bytes());
  node->FileBytes = static_cast<uint32_t>(writer.Bytes().size());
  node->FileCount = writer.Size();
  return node;
}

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
  EXPECT_EQ(items[0].Id, 0u);
  EXPECT_FALSE(items[0].Folder);
  EXPECT_EQ(items[0].Size, 4096);
  EXPECT_EQ(items[0].Category, CategoryImages);
  EXPECT_EQ(items[1].Id, 1u);
  EXPECT_EQ(items[1].Category, CategorySource);

  ComputeTotals(*root, ShowBytes);
  items.clear();
  TStoreSource(ShowBytes).Items(TStoreSource::IdOf(*root), 1000, items);
  ASSERT_EQ(items.size(), 2u);   // b.c is below the least size
  EXPECT_TRUE(items[0].Folder);
  EXPECT_EQ(TStoreSource::NodeOf(items[0].Id), sub);
  EXPECT_EQ(items[0].Size, 50000);
  EXPECT_EQ(items[1].Size, 1000);
  EXPECT_EQ(TStoreSource::RootItem(*root).Size, 51010);

  const TCategoryTotals totals = CategoryTotals(*root, ShowBytes);
  EXPECT_EQ(totals.Size[CategoryImages], 1000);
  EXPECT_EQ(totals.Count[CategoryImages], 1);
  EXPECT_EQ(totals.Size[CategoryVideo], 50000);
  EXPECT_EQ(totals.Count[CategorySource], 1);
  EXPECT_EQ(totals.Count[CategoryOther], 0);

  EXPECT_EQ(TStoreSource::PathBelow(*root, *sub), std::vector<uint64_t>{TStoreSource::IdOf(*sub)});
  EXPECT_EQ(TStoreSource::PathBelow(*root, *root), std::vector<uint64_t>{});
  EXPECT_FALSE(TStoreSource::PathBelow(*sub, *root).has_value());
}

TEST(StoreSourceTest, DeepChainDrawsAndHits) {
  TFolderTree tree;
  TNode* node = AddFolder(tree, nullptr, "/deep", {});
  for (int i = 0; i < 100000; ++i) node = AddFolder(tree, node, "d", {});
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
  EXPECT_EQ(hit->Depth, 100002u);
  const std::optional<std::vector<uint64_t>> path = TStoreSource::PathBelow(*tree.First(), *bottom);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(FolderRect(source, root, {0, 0, 64, 48}, *path), (TRect{0, 0, 64, 48}));
}

}  // namespace
}  // namespace varnelok
