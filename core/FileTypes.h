#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace varnelok {

// The kinds of file the map colours and its legend counts.
enum TFileCategory : uint8_t {
  CategoryImages,
  CategoryVideo,
  CategoryAudio,
  CategoryArchives,
  CategoryDocuments,
  CategorySource,
  CategoryBinaries,
  CategoryDiskImages,
  CategoryPackages,
  CategoryOther,
  CategoryCount
};

// The legend's name of a category and its colour as 0xRRGGBB.
struct TCategoryInfo {
  const char* Name;
  uint32_t Colour;
};

const TCategoryInfo& CategoryInfo(uint8_t category);

// The category of a file by the extension of its name, compared without regard to case:
// the part after the last dot, unless the dot begins the name. Shared libraries with a
// version ("libz.so.1.2") count as binaries. Anything unknown is CategoryOther.
TFileCategory CategoryOfName(std::string_view name);

// What the files of each category add up to below a folder.
struct TCategoryTotals {
  std::array<int64_t, CategoryCount> Size{};
  std::array<int64_t, CategoryCount> Count{};
};

}  // namespace varnelok
