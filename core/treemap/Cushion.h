#pragma once

#include <cstdint>

#include "core/treemap/TreemapLayout.h"

namespace varnelok {

// Cushion shading (van Wijk and van de Wetering 1999): every rectangle adds a parabolic
// ridge across each of its sides to the surface it inherits, the ridges of each level lower
// than those above by the falloff, and the surface is lit by ambient light plus one distant
// source. The surface's shape and the light's direction are the paper's. Its light is not:
// in a deep tree the ridges of all levels add up to slopes of up to 4h/(1-f) = 8 at the
// sides, where whole tiles face away from the source and the paper's light (40 ambient,
// 215 from the source) leaves them near black, a quarter of a source tree's picture. So
// the ambient light is raised to keep the darkest file colour above 15% grey, and the
// source's light wraps a little past the surface's horizon, so that faces turned away
// still shade rather than go flat.
constexpr double CushionHeight = 0.5;     // h: the height of the root's ridges
constexpr double CushionFalloff = 0.75;   // f: the factor from one level's ridges to the next
constexpr double AmbientLight = 70;       // Ia: intensity of the ambient light (of 255)
constexpr double SourceLight = 185;       // Is: intensity of the light source
constexpr double LightWrap = 0.25;        // how far past a right angle the source still lights
constexpr double LightX = 1, LightY = 2, LightZ = 10;   // L: direction towards the source

// The surface z = X2·x² + X1·x + Y2·y² + Y1·y (the paper's s1..s4).
struct TSurface {
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
};

// The surface with the ridges of rect, of height h, added across both of its sides.
TSurface AddRidges(const TSurface& surface, const TRect& rect, double h);

// A 32-bit picture, one 0xFFRRGGBB number per pixel, rows top to bottom, Width per row.
// The pixels belong to the caller.
struct TImageBuffer {
  uint32_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
};

// Paints the pixels of rect that lie in image: colour (0xRRGGBB) lit as the surface is
// at the middle of each pixel.
void PaintCushion(const TImageBuffer& image, const TRect& rect, const TSurface& surface, uint32_t colour);

}  // namespace varnelok
