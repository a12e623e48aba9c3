#include "core/treemap/Cushion.h"

#include <algorithm>
#include <cmath>

namespace varnelok {

namespace {

// The paper's AddRidge: a parabola over [from, to] whose peak grows with h.
void AddRidge(double from, double to, double h, double& linear, double& square) {
  const double width = to - from;
  if (!(width > 0)) return;
  linear += 4 * h * (to + from) / width;
  square -= 4 * h / width;
}

uint32_t Channel(uint32_t colour, int shift, double intensity) {
  const double value = static_cast<double>((colour >> shift) & 0xFF) * intensity / 255;
  return static_cast<uint32_t>(std::min(255.0, value)) << shift;
}

}  // namespace

TSurface AddRidges(const TSurface& surface, const TRect& rect, double h) {
  TSurface out = surface;
  AddRidge(rect.X0, rect.X1, h, out.X1, out.X2);
  AddRidge(rect.Y0, rect.Y1, h, out.Y1, out.Y2);
  return out;
}

void PaintCushion(const TImageBuffer& image, const TRect& rect, const TSurface& surface, uint32_t colour) {
  const int x0 = std::min(PixelEdge(rect.X0), image.Width);
  const int x1 = std::min(PixelEdge(rect.X1), image.Width);
  const int y0 = std::min(PixelEdge(rect.Y0), image.Height);
  const int y1 = std::min(PixelEdge(rect.Y1), image.Height);
  // The paper's y axis points up and the picture's rows go down, so its light, from the
  // upper right, has the opposite sign of y here.
  const double length = std::sqrt(LightX * LightX + LightY * LightY + LightZ * LightZ);
  const double lx = LightX / length, ly = -LightY / length, lz = LightZ / length;
  for (int y = y0; y < y1; ++y) {
    const double ny = -(2 * surface.Y2 * (y + 0.5) + surface.Y1);
    const double ny2 = ny * ny + 1;
    const double lit = ny * ly + lz;
    uint32_t* row = image.Pixels + static_cast<size_t>(y) * static_cast<size_t>(image.Width);
    for (int x = x0; x < x1; ++x) {
      const double nx = -(2 * surface.X2 * (x + 0.5) + surface.X1);
      const double cosine = (nx * lx + lit) / std::sqrt(nx * nx + ny2);
      const double intensity = AmbientLight + SourceLight * std::max(0.0, (cosine + LightWrap) / (1 + LightWrap));
      row[x] = 0xFF000000u | Channel(colour, 16, intensity) | Channel(colour, 8, intensity) | Channel(colour, 0, intensity);
    }
  }
}

}  // namespace varnelok
