/*
 * Turns a folder tree into rectangles, one folder at a time, and answers questions about the
 * result without storing it. LayoutFolder fetches, sorts and scales a folder's entries, and
 * Squarify places them. TreemapTiles does this for every drawn folder, while HitTest and
 * FolderRect repeat it only along one path down, so all three agree only as long as LayoutFolder
 * gives the same result for the same input.
 */
#include "core/treemap/TreemapLayout.h"

#include <algorithm>
#include <cmath>

namespace varnelok {

namespace {

// The worse of the aspect ratios of the largest and the smallest item of a row of total
// area sum along a side of length side (the squarified paper's worst()).
double Worst(double sum, double largest, double smallest, double side) {
  const double side2 = side * side;
  const double sum2 = sum * sum;
  return std::max(side2 * largest / sum2, sum2 / (side2 * smallest));
}

bool LargerFirst(const TTreemapItem& a, const TTreemapItem& b) {
  // The order must not depend on how the source lists entries, or repeated layouts would differ.
  // Name and then Id settle ties, since std::sort may swap equal items.
  if (a.Size != b.Size) return a.Size > b.Size;
  if (a.Folder != b.Folder) return a.Folder;
  if (a.Name != b.Name) return a.Name < b.Name;
  return a.Id < b.Id;
}

bool Holds(const TRect& rect, int px, int py) {
  // Compares rounded edges: a rectangle from 0 to 2.5 holds columns 0 to 2 and its right neighbour
  // starts at 3. One from 2.6 to 3.4 holds no column at all.
  return px >= PixelEdge(rect.X0) && px < PixelEdge(rect.X1) && py >= PixelEdge(rect.Y0) && py < PixelEdge(rect.Y1);
}

TTreemapTile RootTile(const TTreemapItem& root, const TRect& rect) {
  TTreemapTile tile;
  tile.Kind = TTileKind::Folder;
  tile.Item = root;
  tile.Parent = root.Id;
  tile.Rect = rect;
  return tile;
}

TTreemapTile ChildTile(const TTreemapTile& parent, const TTreemapItem& item, const TRect& rect) {
  TTreemapTile tile;
  tile.Kind = item.Folder ? TTileKind::Folder : TTileKind::File;
  tile.Item = item;
  tile.Parent = parent.Item.Id;
  tile.Depth = parent.Depth + 1;
  tile.Rect = rect;
  return tile;
}

TTreemapTile RestTile(const TTreemapTile& folder, const TRect& rest) {
  // Keeps the folder's own Item, Parent and Depth, so a rest tile's Parent is the folder above,
  // not the folder itself.
  TTreemapTile tile = folder;
  tile.Kind = TTileKind::Rest;
  tile.Rect = rest;
  return tile;
}

}  // namespace

// Take a 6 by 4 rect, areas 8 and 2, fills false. The side is 4; 8 alone has ratio 2, and adding 2
// would make it 3.125, so 8 gets x 0 to 2. Then 2 gets x 2 to 2.5, and x 2.5 to 6 is returned,
// area 14.
TRect Squarify(const TRect& rect, std::span<const double> areas, bool fills, std::span<TRect> out) {
  TRect free = rect;
  const size_t n = std::min(areas.size(), out.size());
  size_t i = 0;
  while (i < n) {
    const double width = free.Width();
    const double height = free.Height();
    // The row stands along the shorter side: a column at the left when the free part is
    // wider than tall, a row at the top otherwise.
    const bool column = width >= height;
    const double side = column ? height : width;
    const double extent = column ? width : height;
    // Once no room is left, the remaining items get empty rectangles, which avoids dividing by a
    // zero side below.
    if (!(side > 0)) {
      for (; i < n; ++i) out[i] = {free.X0, free.Y0, free.X0, free.Y0};
      break;
    }
    double sum = areas[i];
    double worst = Worst(sum, areas[i], areas[i], side);
    size_t end = i + 1;
    for (; end < n; ++end) {
      // Descending order makes areas[i] the row's largest and areas[end] its smallest, so the two
      // ends are enough to judge the row.
      const double grown = Worst(sum + areas[end], areas[i], areas[end], side);
      if (grown > worst) break;
      sum += areas[end];
      worst = grown;
    }
    const bool last = end == n;
    const double nearEdge = column ? free.X0 : free.Y0;
    double farEdge = nearEdge + std::min(sum / side, extent);
    if (last && fills) farEdge = column ? free.X1 : free.Y1;

    const double start = column ? free.Y0 : free.X0;
    const double stop = column ? free.Y1 : free.X1;
    double run = 0;
    double from = start;
    for (size_t k = i; k < end; ++k) {
      run += areas[k];
      // Each item starts where the previous one stopped, and the last takes stop itself, so
      // rounding leaves no gap along the row.
      const double to = k + 1 == end ? stop : start + side * (run / sum);
      out[k] = column ? TRect{nearEdge, from, farEdge, to} : TRect{from, nearEdge, to, farEdge};
      from = to;
    }
    (column ? free.X0 : free.Y0) = farEdge;
    i = end;
  }
  return free;
}

void LayoutFolder(const TTreemapSource& source, const TTreemapItem& folder, const TRect& rect, TFolderLayout& out) {
  out.Items.clear();
  out.Rects.clear();
  out.Rest = rect;
  const double area = rect.Area();
  if (folder.Size <= 0 || !(area > 0)) return;

  // An entry is drawn when its share of the area is at least one pixel.
  const double least = std::ceil(static_cast<double>(folder.Size) / area);
  // The bound lies just below the int64_t limit, beyond which the cast is undefined. A minimum of
  // 1 keeps out empty entries, whose zero area Worst would divide by.
  const int64_t minSize = least >= 9.2e18 ? INT64_MAX : std::max<int64_t>(1, static_cast<int64_t>(least));
  source.Items(folder.Id, minSize, out.Items);
  if (out.Items.empty()) return;

  double shown = 0;
  for (const TTreemapItem& item : out.Items) shown += static_cast<double>(item.Size);
  // A folder holds at least what its entries hold; should a store say less, the entries win.
  const double total = std::max(shown, static_cast<double>(folder.Size));
  std::sort(out.Items.begin(), out.Items.end(), LargerFirst);
  out.Areas.resize(out.Items.size());
  for (size_t i = 0; i < out.Items.size(); ++i) out.Areas[i] = static_cast<double>(out.Items[i].Size) / total * area;
  out.Rects.resize(out.Items.size());
  out.Rest = Squarify(rect, out.Areas, shown >= total, out.Rects);
}

std::vector<TTreemapTile> TreemapTiles(const TTreemapSource& source, const TTreemapItem& root, const TRect& rect) {
  std::vector<TTreemapTile> tiles;
  std::vector<TTreemapTile> stack{RootTile(root, rect)};
  TFolderLayout layout;
  while (!stack.empty()) {
    // A copy, because the pop and the pushes below would invalidate a reference into stack.
    const TTreemapTile folder = stack.back();
    stack.pop_back();
    tiles.push_back(folder);
    LayoutFolder(source, folder.Item, folder.Rect, layout);
    if (layout.Rest.Area() > 0) tiles.push_back(RestTile(folder, layout.Rest));
    for (size_t i = 0; i < layout.Items.size(); ++i) {
      const TTreemapTile child = ChildTile(folder, layout.Items[i], layout.Rects[i]);
      if (child.Kind == TTileKind::Folder) {
        stack.push_back(child);
      } else {
        tiles.push_back(child);
      }
    }
  }
  return tiles;
}

std::optional<TTreemapTile> HitTest(const TTreemapSource& source, const TTreemapItem& root, const TRect& rect,
                                    int px, int py) {
  if (!Holds(rect, px, py)) return std::nullopt;
  TTreemapTile folder = RootTile(root, rect);
  TFolderLayout layout;
  for (;;) {
    LayoutFolder(source, folder.Item, folder.Rect, layout);
    size_t k = 0;
    while (k < layout.Items.size() && !Holds(layout.Rects[k], px, py)) ++k;
    // No child holds the pixel, so it belongs to the folder. Otherwise each round goes one level
    // deeper until it meets a file.
    if (k == layout.Items.size()) return RestTile(folder, layout.Rest);
    const TTreemapTile child = ChildTile(folder, layout.Items[k], layout.Rects[k]);
    if (child.Kind == TTileKind::File) return child;
    folder = child;
  }
}

std::optional<TRect> FolderRect(const TTreemapSource& source, const TTreemapItem& root, const TRect& rect,
                                std::span<const uint64_t> path) {
  TTreemapItem folder = root;
  TRect at = rect;
  TFolderLayout layout;
  for (const uint64_t id : path) {
    LayoutFolder(source, folder, at, layout);
    size_t k = 0;
    while (k < layout.Items.size() && !(layout.Items[k].Folder && layout.Items[k].Id == id)) ++k;
    if (k == layout.Items.size()) return std::nullopt;
    folder = layout.Items[k];
    at = layout.Rects[k];
  }
  return at;
}

}  // namespace varnelok
