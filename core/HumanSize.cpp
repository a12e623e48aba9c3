#include "core/HumanSize.h"

#include <cstdio>

namespace varnelok {

std::string HumanSize(int64_t bytes) {
  static constexpr const char* Units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  // The magnitude of INT64_MIN does not fit in int64_t; it does in uint64_t.
  const uint64_t magnitude = bytes < 0 ? 0 - static_cast<uint64_t>(bytes) : static_cast<uint64_t>(bytes);
  const char* sign = bytes < 0 ? "-" : "";
  char text[48];
  if (magnitude < 1024) {
    std::snprintf(text, sizeof text, "%s%llu B", sign, static_cast<unsigned long long>(magnitude));
    return text;
  }
  // Tenths of the unit, rounded to nearest; 10240 tenths is one of the next unit.
  size_t unit = 0;
  uint64_t scale = 1024;
  while (unit + 1 < std::size(Units) && (magnitude / scale) * 10 + (magnitude % scale * 10 + scale / 2) / scale >= 10240) {
    ++unit;
    scale *= 1024;
  }
  const uint64_t tenths = (magnitude / scale) * 10 + (magnitude % scale * 10 + scale / 2) / scale;
  std::snprintf(text, sizeof text, "%s%llu.%llu %s", sign, static_cast<unsigned long long>(tenths / 10),
                static_cast<unsigned long long>(tenths % 10), Units[unit]);
  return text;
}

}  // namespace varnelok
