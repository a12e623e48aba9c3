#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "core/treemap/Cushion.h"
#include "core/treemap/TreemapLayout.h"

namespace varnelok {

// Colours of what is not a file: the area of a folder's entries too small to draw (and of
// an empty folder), the frames of folders, and files of other categories than the one
// highlighted. The frames are a dark grey, not black: on a source tree they are a tenth
// of the picture's pixels.
constexpr uint32_t RestColour = 0xA0A0A0;
constexpr uint32_t FrameColour = 0x404040;
constexpr uint32_t DimmedColour = 0x606060;
// Folders smaller than this many pixels across get no frame, so small folders stay visible.
constexpr int FrameMinimum = 12;

// Tiles washed over with a colour: folders with everything below them, and single files.
// The wash is laid on a tile's own colour before its cushion is lit, so it keeps its shape;
// over it, diagonal stripes of another colour mark the tile where the wash alone is close
// to the tile's own colour.
struct TRenderTint {
  uint32_t Colour = 0;   // 0xRRGGBB
  int Alpha = 0;         // how much of Colour covers a tile's own, of 255
  uint32_t Stripe = 0;   // 0xRRGGBB
  int StripeAlpha = 0;   // how much of Stripe covers the lit tile on a stripe; 0: no stripes
  int StripePeriod = 8;  // pixels from one stripe to the next, along a row
  int StripeWidth = 2;   // pixels of a stripe, along a row
  // Whether the folder of this source Id is washed, with all below it. Asked of the root too.
  std::function<bool(uint64_t folder)> Folder;
  // Whether a file of the folder of this Id (a folder not washed itself) is washed.
  std::function<bool(uint64_t folder, const TTreemapItem& file)> File;
};

// A colour with alpha parts of 255 of over laid on it.
uint32_t Washed(uint32_t colour, uint32_t over, int alpha);

struct TRenderOptions {
  int Threads = 1;                   // threads to draw on, the calling one included
  int Highlight = -1;                // a file category whose tiles stand out, or -1
  const TRenderTint* Tint = nullptr;  // tiles to wash, or none; called from every thread
  // The render gives up soon after *Generation no longer equals Ticket, so that a newer
  // request cancels an older one. Null: never cancelled.
  const std::atomic<uint64_t>* Generation = nullptr;
  uint64_t Ticket = 0;
};

// Draws the map of root over the whole image: every tile a cushion in the colour of its
// file type, folders framed. Returns false when cancelled, leaving the image partly drawn.
// The layout is the one of TreemapTiles for the rectangle (0, 0, Width, Height).
bool RenderTreemap(const TTreemapSource& source, const TTreemapItem& root, const TImageBuffer& image,
                   const TRenderOptions& options);

}  // namespace varnelok
