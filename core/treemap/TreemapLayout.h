#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace varnelok {

// A rectangle by its edges, in pixels of the map: x from X0 to X1, y from Y0 to Y1. The
// pixel (px, py) lies in it when Round(X0) <= px < Round(X1) and likewise for y, so two
// rectangles that share an edge value never share a pixel.
struct TRect {
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  double Width() const { return X1 - X0; }
  double Height() const { return Y1 - Y0; }
  double Area() const { return Width() * Height(); }
  bool operator==(const TRect&) const = default;
};

// The first pixel column or row at or after an edge, as TRect counts pixels.
inline int PixelEdge(double edge) { return static_cast<int>(edge + 0.5 < 0 ? 0 : edge + 0.5); }

// Lays out areas, largest first and all positive, in rect with the squarified algorithm
// (Bruls, Huizing, van Wijk 2000): rows along the shorter side of what is left, each row
// taking items while that does not make its worst aspect ratio worse. Area i gets out[i].
// When the areas fill rect (fills), the last row is stretched to its far edge against
// rounding; otherwise the part of rect left over is returned and out covers the rest.
TRect Squarify(const TRect& rect, std::span<const double> areas, bool fills, std::span<TRect> out);

// One entry directly below a folder, as the map sees it.
struct TTreemapItem {
  int64_t Size = 0;
  uint64_t Id = 0;          // the source's handle of a folder, or of the file in its folder
  std::string_view Name;    // orders entries of equal size; valid as long as the source
  bool Folder = false;
  uint8_t Category = 0;     // file type (FileTypes.h) of a file
};

// What the map is drawn from: folders and the entries directly below them. Items may be
// called from several threads at once.
class TTreemapSource {
 public:
  virtual ~TTreemapSource() = default;
  // Appends the entries directly below folder (an Id the source gave) whose size is at
  // least minSize, in any order.
  virtual void Items(uint64_t folder, int64_t minSize, std::vector<TTreemapItem>& out) const = 0;
};

// The entries of one folder laid out in its rectangle: those big enough to draw, largest
// first (equal sizes by name, folders first), each with its rectangle, and the part of
// the rectangle that the entries smaller than a pixel share with the folder itself.
struct TFolderLayout {
  std::vector<TTreemapItem> Items;
  std::vector<TRect> Rects;
  TRect Rest;
  std::vector<double> Areas;   // scratch
};

// Lays out the entries of folder in rect. An entry whose area would be less than a pixel
// is merged into Rest; so is everything when the folder's size is not positive.
void LayoutFolder(const TTreemapSource& source, const TTreemapItem& folder, const TRect& rect, TFolderLayout& out);

// What a tile of the map is: an entry with its own rectangle, or the rest of a folder.
enum class TTileKind : uint8_t { Folder, File, Rest };

struct TTreemapTile {
  TTileKind Kind = TTileKind::Folder;
  TTreemapItem Item;      // the entry; for Rest, the folder whose rest it is
  uint64_t Parent = 0;    // Id of the folder the entry lies in; the root's own Id for the root
  uint32_t Depth = 0;     // 0 for the root and its rest
  TRect Rect;
};

// Every tile of the map of root in rect, parents before their children, with no recursion.
std::vector<TTreemapTile> TreemapTiles(const TTreemapSource& source, const TTreemapItem& root, const TRect& rect);

// The innermost entry under the pixel (px, py): a file, or the folder whose own area or
// rest holds the pixel (the root's rest when it has no size). Nothing outside the map.
std::optional<TTreemapTile> HitTest(const TTreemapSource& source, const TTreemapItem& root, const TRect& rect,
                                    int px, int py);

// The rectangle of the folder at the end of path (Ids from the root's child down to it)
// in the map of root; nothing when it is merged into a parent or not below root.
std::optional<TRect> FolderRect(const TTreemapSource& source, const TTreemapItem& root, const TRect& rect,
                                std::span<const uint64_t> path);

}  // namespace varnelok
