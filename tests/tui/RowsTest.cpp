/*
 * Checks how rows become text and how they are ordered: sizes, counts, names cut to screen
 * columns, share bars, sorting and the mark of a folder. Most cases are tables run through one
 * loop, with the failing input printed. The sorting cases share one vector that is sorted again
 * and again, and the screen text cases first set the locale of the whole process.
 */
#include "tui/Rows.h"

#include <gtest/gtest.h>

#include <clocale>

namespace varnelok {
namespace {

TEST(RowsTest, HumanSizesInBinaryUnitsWithOneDecimal) {
  const struct {
    int64_t Size;
    const char* Text;
  } cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {1024, "1.0 KiB"},
      {1536, "1.5 KiB"},
      {1048524, "1023.9 KiB"},   // just under the rounding that would read 1024.0
      {1048525, "1.0 MiB"},
      {3000000, "2.9 MiB"},
      {int64_t{5} << 40, "5.0 TiB"},
      {INT64_MAX, "8.0 EiB"},
  };
  // The unit follows the rounded figure: 1048524 / 1024 is 1023.949 and stays 1023.9 KiB, while
  // 1048525 / 1024 is 1023.9502, which would round to 1024.0 and so moves up to 1.0 MiB.
  for (const auto& c : cases) EXPECT_EQ(HumanSize(c.Size), c.Text) << c.Size;
}

TEST(RowsTest, GroupedCounts) {
  EXPECT_EQ(GroupedCount(0), "0");
  EXPECT_EQ(GroupedCount(999), "999");
  EXPECT_EQ(GroupedCount(1000), "1,000");
  EXPECT_EQ(GroupedCount(1234567), "1,234,567");
}

TEST(RowsTest, ScreenTextNeverPassesControlsAndCutsAtColumns) {
  // setlocale returns null when the locale is missing, and the test then stops before its first
  // case.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  const struct {
    std::string_view Name;
    bool Utf8;
    int Columns;
    const char* Text;
  } cases[] = {
      {"plain", true, 80, "plain"},
      {"a\x1b[31mb", true, 80, "a?[31mb"},          // an escape would start a terminal command
      {"tab\tnew\nline\x7f", true, 80, "tab?new?line?"},
      {"c1\xc2\x9b" "1m", true, 80, "c1?1m"},         // U+009B, the one-byte escape, in UTF-8
      {"raw\x9b" "1m", true, 80, "raw?1m"},          // ... and as a lone byte
      {"bad\xff\xfename", true, 80, "bad??name"},
      {"caf\xc3\xa9", true, 80, "caf\xc3\xa9"},
      {"caf\xc3\xa9", false, 80, "caf??"},           // ASCII terminal: every byte past 0x7e
      {"\xe6\x97\xa5\xe6\x9c\xac", true, 3, "\xe6\x97\xa5"},   // wide characters take two columns
      {"abcdef", true, 4, "abcd"},
      {"abc", true, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenText(c.Name, c.Utf8, c.Columns), c.Text) << c.Name;
    // A cut may fall short of the limit but not pass it: two wide characters need 4 columns, so at
    // 3 one is kept and the width is 2.
    EXPECT_LE(ScreenWidth(ScreenText(c.Name, c.Utf8, c.Columns), c.Utf8), c.Columns) << c.Name;
  }
}

TEST(RowsTest, ShareBars) {
  EXPECT_EQ(ShareBar(5, 10, 10, false), "#####     ");
  EXPECT_EQ(ShareBar(10, 10, 4, false), "####");
  EXPECT_EQ(ShareBar(1, 0, 3, false), "   ");          // no whole: no share
  EXPECT_EQ(ShareBar(20, 10, 3, false), "###");        // never past the width
  EXPECT_EQ(ShareBar(1, 16, 10, true), "\u258b         ");   // five eighths of a cell
  EXPECT_EQ(ShareBar(10, 10, 2, true), "\u2588\u2588");
  // 3/7 of 10 cells is about 4.3, so the bar ends inside a cell and padding must still bring it to
  // exactly 10 columns.
  EXPECT_EQ(ScreenWidth(ShareBar(3, 7, 10, true), true), 10);
}

TEST(RowsTest, SortsAreTotalAndTurnRound) {
  TNode a, c;
  // The row named a has a null node, so sorting has to work without one.
  std::vector<TRow> rows = {
      {"b", &a, 0, 10, 3, 100, ' '},
      {"a", nullptr, 0, 10, 0, 300, ' '},
      {"c", &c, 0, 30, 1, 200, ' '},
  };
  const auto order = [&rows] {
    std::string names;
    for (const TRow& row : rows) names += row.Name;
    return names;
  };
  // Sizes, items and times run from large to small, names from a to z. Reversing turns ties round
  // too: b and a both have size 10, so "cab" becomes "bac".
  const struct {
    TSortKey Key;
    bool Reversed;
    const char* Order;
  } cases[] = {
      {TSortKey::Size, false, "cab"},   // equal sizes by name
      {TSortKey::Size, true, "bac"},
      {TSortKey::Name, false, "abc"},
      {TSortKey::Name, true, "cba"},
      {TSortKey::Items, false, "bca"},
      {TSortKey::Time, false, "acb"},
  };
  for (const auto& c2 : cases) {
    // Each case starts from the order the previous one left, so a result that leaned on the
    // starting order would show up.
    SortRows(rows, c2.Key, c2.Reversed);
    EXPECT_EQ(order(), c2.Order) << static_cast<int>(c2.Key) << c2.Reversed;
  }
}

TEST(RowsTest, MarksOfFolders) {
  TNode folder;
  folder.FileCount = 1;
  EXPECT_EQ(RowMark(folder), ' ');
  TNode empty;
  EXPECT_EQ(RowMark(empty), 'e');
  // This node and those below keep the default file count that gave 'e' above, so '!', '.' and '<'
  // must take precedence over it.
  TNode unreadable;
  unreadable.Error = 13;
  EXPECT_EQ(RowMark(unreadable), '!');
  TNode child;
  child.Flags = NodeIncomplete;
  // The parent has no flag of its own; its '.' comes from the incomplete child.
  TNode* children[] = {&child};
  TNode parent;
  parent.Children = children;
  parent.ChildCount = 1;
  EXPECT_EQ(RowMark(parent), '.');
  TNode excluded;
  excluded.Flags = NodeExcluded;
  EXPECT_EQ(RowMark(excluded), '<');
}

}  // namespace
}  // namespace varnelok
