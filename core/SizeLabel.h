#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnelok {

// The display modes, by the numbers the menus and the stored settings use.
enum : int32_t { ShowBytes = 1, ShowAllocated = 2, ShowPercent = 3, ShowCdRom = 4 };
// After them, a measure that needs a pass of its own after the walk: what deleting a
// folder would free (core/FreedPass.h).
enum : int32_t { ShowFreed = 5 };
// The sibling orders.
enum : int32_t { SortByName = 1, SortBySize = 2 };

// The record each finished folder node carries: its total in the measure of the scan
// that made it, and the 1-based position in its label where the folder's name begins.
struct TDirData {
  int64_t Size = 0;
  int32_t NamePos = 1;
};

// A label prefix and the NamePos that belongs to it.
struct TSizeLabel {
  std::string Prefix;
  int32_t NamePos = 1;
};

// n blanks; none when n is zero or negative.
std::string Spaces(int64_t n);

// The prefix for a folder total in the given display mode: blanks, the number, " kb  " or
// " MB  ". Mode 3 (percent) has an empty prefix and NamePos 1; the percent view adds its own.
TSizeLabel SizeLabel(int64_t size, int32_t showType);

// The prefix for a change of a total since a saved scan: the layout of SizeLabel for its
// magnitude, with "+" or "-" directly before the number and no sign for no change. Percent
// has no size layout of its own and shows the change in bytes.
TSizeLabel ChangeLabel(int64_t change, int32_t showType);

// The prefix for a percentage 0..100: two blanks for a one-digit number, then N and "%  ".
TSizeLabel PercentLabel(int64_t percent);

// The piece of a label from the 1-based position pos on, at most maxChars characters.
// A position beyond the end gives the empty string. Characters are UTF-8 sequences; a byte
// that starts no valid sequence counts as one character, so a name is never cut inside one.
std::string_view NodeNamePiece(std::string_view label, int64_t pos, int64_t maxChars);

// Length in bytes of the first n characters of text, counted as NodeNamePiece counts them.
size_t Utf8PrefixBytes(std::string_view text, int64_t n);

// The caption suffix of a display mode; empty for 1 and for values without a mode.
std::string_view ShowSuffix(int32_t showType);

// The window caption after a scan: "Varnelok - ", the directory, the mode's suffix.
std::string ScanCaption(std::string_view directory, int32_t showType);

}  // namespace varnelok
