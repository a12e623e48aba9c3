/*
 * Turns a folder into rows and rows into text. RowsOf reads the child folders and the file table
 * into one unsorted vector with marks, and SortRows orders it. The remaining functions format
 * sizes, counts, names and bars; ScreenText and ScreenWidth must count columns alike, since the
 * drawing code cuts with one and places with the other.
 */
#include "tui/Rows.h"

#include <wchar.h>

#include <algorithm>
#include <cstdio>

#include "core/Utf8.h"

namespace varnelok {

namespace {

bool IsControl(uint32_t c) { return c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f); }

// Compares bytes, so "Z" comes before "a" and both come before any letter outside ASCII.
int CompareNames(std::string_view a, std::string_view b) { return a.compare(b); }

// Whether a sorts before b for key, largest first.
bool Before(const TRow& a, const TRow& b, TSortKey key) {
  switch (key) {
    case TSortKey::Size:
      if (a.Size != b.Size) return a.Size > b.Size;
      break;
    case TSortKey::Items:
      if (a.Items != b.Items) return a.Items > b.Items;
      if (a.Size != b.Size) return a.Size > b.Size;
      break;
    case TSortKey::Time:
      if (a.Mtime != b.Mtime) return a.Mtime > b.Mtime;
      break;
    case TSortKey::Name:
      break;
  }
  // Equal keys fall back to the name, ascending, because std::sort alone promises no order among
  // equals.
  const int names = CompareNames(a.Name, b.Name);
  if (names != 0) return names < 0;
  return a.Size > b.Size;
}

}  // namespace

// The first match wins, so the order is a ranking: an excluded folder that also has an error shows
// '<'. An error with nothing read gives '!', with something read '.'.
char RowMark(const TNode& folder) {
  if (folder.Flags & NodeExcluded) return '<';
  if (folder.Flags & NodeOtherFs) return '>';
  if (folder.Flags & (NodeKernelFs | NodeLoop)) return '^';
  if (folder.Error != 0 && folder.ChildCount == 0 && folder.FileCount == 0) return '!';
  if (folder.Error != 0 || (folder.Flags & NodeIncomplete)) return '.';
  for (uint32_t i = 0; i < folder.ChildCount; ++i) {
    const TNode& child = *folder.Children[i];
    if (child.Error != 0 || (child.Flags & NodeIncomplete)) return '.';
  }
  if (folder.ChildCount == 0 && folder.FileCount == 0) return 'e';
  return ' ';
}

char FileMark(const TFileEntry& entry) {
  if (entry.Marks & FileExcluded) return '<';
  if (entry.Marks & FileUnmeasured) return '!';
  if (entry.Links > 1) return 'H';
  if (entry.Kind != TFileKind::Regular) return '@';
  return ' ';
}

std::vector<TRow> RowsOf(const TNode& folder, int32_t measure) {
  std::vector<TRow> rows;
  rows.reserve(folder.ChildCount + folder.FileCount);
  for (uint32_t i = 0; i < folder.ChildCount; ++i) {
    TNode* child = folder.Children[i];
    // A folder's time is the newest one below it, not its own, so sorting by time brings up
    // folders with recent contents.
    rows.push_back({child->NameView(), child, 0, child->Size, child->Entries, child->Newest, RowMark(*child)});
  }
  TFileTableReader table = folder.FileTable();
  TFileEntry entry;
  size_t offset = 0;
  while (table.Next(entry, &offset)) {
    rows.push_back({entry.Name, nullptr, offset, MeasuredSize(entry, measure), 0, entry.Mtime, FileMark(entry)});
  }
  return rows;
}

void SortRows(std::vector<TRow>& rows, TSortKey key, bool reversed) {
  if (reversed) {
    // Swaps the arguments instead of negating the result: a negated Before would call equal rows
    // smaller than each other, which std::sort does not allow.
    std::sort(rows.begin(), rows.end(), [key](const TRow& a, const TRow& b) { return Before(b, a, key); });
  } else {
    std::sort(rows.begin(), rows.end(), [key](const TRow& a, const TRow& b) { return Before(a, b, key); });
  }
}

std::string HumanSize(int64_t size) {
  static const char* const Units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  // Negative values end here too and stay in bytes, so ChangeText passes the magnitude and adds
  // the sign itself.
  if (size < 1024) return std::to_string(size) + " B";
  long double value = static_cast<long double>(size) / 1024;
  size_t unit = 0;
  // Past 1023.95 the one decimal would read 1024.0: the next unit says it better.
  while (value >= 1023.95L && unit + 1 < std::size(Units)) value /= 1024, ++unit;
  char text[32];
  // For 1536 this gives "1.5 KiB"; 1048575 is 1023.999 KiB, moves up a unit and reads "1.0 MiB".
  std::snprintf(text, sizeof text, "%.1Lf %s", value, Units[unit]);
  return text;
}

std::string GroupedCount(int64_t count) {
  std::string digits = std::to_string(count < 0 ? -count : count);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: 1234567 has 6 left at index 1
    // and 3 at index 4, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return count < 0 ? "-" + out : out;
}

std::string ScreenText(std::string_view name, bool utf8, int columns) {
  std::string out;
  int used = 0;
  for (size_t at = 0; at < name.size();) {
    uint32_t point = 0;
    const size_t length = utf8 ? Utf8Sequence(name, at, point) : 0;
    if (length == 0) {
      const auto byte = static_cast<unsigned char>(name[at]);
      const bool plain = byte >= 0x20 && byte < 0x7f;
      if (used + 1 > columns) break;
      out += plain ? static_cast<char>(byte) : '?';
      ++used, ++at;
      continue;
    }
    int width = IsControl(point) ? 1 : wcwidth(static_cast<wchar_t>(point));
    if (width < 0) width = 1;
    // A wide character that would pass the edge ends the text: "ab" and a two-column character in
    // 3 columns give "ab". Combining marks have width 0 and still fit when the columns are full.
    if (used + width > columns) break;
    if (IsControl(point) || wcwidth(static_cast<wchar_t>(point)) < 0) {
      out += '?';
    } else {
      out.append(name.substr(at, length));
    }
    used += width;
    at += length;
  }
  return out;
}

int ScreenWidth(std::string_view text, bool utf8) {
  int width = 0;
  for (size_t at = 0; at < text.size();) {
    uint32_t point = 0;
    const size_t length = utf8 ? Utf8Sequence(text, at, point) : 0;
    if (length == 0) {
      ++width, ++at;
      continue;
    }
    const int w = wcwidth(static_cast<wchar_t>(point));
    width += w < 0 ? 1 : w;
    at += length;
  }
  return width;
}

std::string ShareBar(int64_t part, int64_t whole, int width, bool utf8) {
  if (width <= 0) return {};
  const long double share = whole > 0 ? std::clamp(static_cast<long double>(part) / whole, 0.0L, 1.0L) : 0.0L;
  // Counts in eighths of a cell, rounded. A share of 0.33 over 10 cells gives 26: three full
  // blocks, a quarter block and six spaces, or three '#' and seven spaces without UTF-8.
  const auto eighths = static_cast<int>(share * width * 8 + 0.5L);
  std::string bar;
  if (!utf8) {
    const int full = (eighths + 4) / 8;
    return std::string(static_cast<size_t>(full), '#') + std::string(static_cast<size_t>(width - full), ' ');
  }
  static const char* const Parts[] = {"", "\u258f", "\u258e", "\u258d", "\u258c", "\u258b", "\u258a", "\u2589"};
  int cells = eighths / 8;
  for (int i = 0; i < cells; ++i) bar += "\u2588";
  if (eighths % 8 != 0 && cells < width) bar += Parts[eighths % 8], ++cells;
  bar.append(static_cast<size_t>(width - cells), ' ');
  return bar;
}

}  // namespace varnelok
