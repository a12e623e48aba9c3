#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/FolderTree.h"

namespace varnelok {

// One line of the terminal's list: a folder of the tree or a non-folder entry of one.
struct TRow {
  std::string_view Name;    // bytes in the store
  TNode* Folder = nullptr;  // the folder this row is; null for a file
  size_t Offset = 0;        // a file's entry in its folder's table
  int64_t Size = 0;         // in the tree's measure
  int64_t Items = 0;        // entries below a folder, all levels; 0 for a file
  int64_t Mtime = 0;        // a folder's newest time below it, a file's own
  char Mark = ' ';          // RowMark
};

enum class TSortKey : uint8_t { Size, Name, Items, Time };

// The rows of folder: its subfolders and its files, each once, in listing order.
std::vector<TRow> RowsOf(const TNode& folder, int32_t measure);

// Sorts rows by key: sizes, item counts and times largest first, names in byte order;
// reversed turns that round. Ties go by name, then by size, so the order is total.
void SortRows(std::vector<TRow>& rows, TSortKey key, bool reversed);

// The mark in front of a row, as ncdu's users read them: '!' a folder that could not be
// read, '.' one below which something could not be read or whose walk was stopped, '<'
// left out by a pattern, '>' another file system, '^' a kernel file system, 'H' a file of
// several names, '@' neither a folder nor a regular file, 'e' an empty folder, ' ' none.
char RowMark(const TNode& folder);
char FileMark(const TFileEntry& entry);

// size in binary units with one decimal: "0 B", "1023 B", "1.0 KiB", "12.3 GiB".
std::string HumanSize(int64_t size);

// A count with a thin separator every three digits: "1,234,567".
std::string GroupedCount(int64_t count);

// How a name is put on the screen: in a UTF-8 terminal valid sequences stay, other bytes
// become '?'; in an ASCII one every byte past 0x7e does. Control characters (C0, DEL,
// C1) always become '?', so a name never moves the cursor or changes colours. The result
// is cut to at most columns screen columns (wide characters take two).
std::string ScreenText(std::string_view name, bool utf8, int columns);

// The screen columns that ScreenText's result takes.
int ScreenWidth(std::string_view text, bool utf8);

// A share bar of width cells for part of whole: '#' cells in ASCII, block characters
// with eighths in UTF-8, blanks for the rest.
std::string ShareBar(int64_t part, int64_t whole, int width, bool utf8);

}  // namespace varnelok
