#include <gtest/gtest.h>

#include "core/FolderTree.h"
#include "core/HumanSize.h"
#include "core/Scan.h"
#include "core/SizeLabel.h"

namespace varnelok {
namespace {

TEST(SizeLabelTest, WorkedLayouts) {
  struct {
    int64_t Size;
    const char* Prefix;
    int32_t NamePos;
  } const cases[] = {
      {0, "        0 kb  ", 15},
      {1023, "        0 kb  ", 15},
      {5000000, "  4882 kb  ", 12},
      {102398975, "99998 kb  ", 11},
      {102398976, "      97 MB  ", 14},
      {2147483647, "  2047 MB  ", 12},
      // Past 32 bits the same rule goes on, the number as long as it needs.
      {5LL << 30, "  5120 MB  ", 12},
      {1LL << 50, "1073741824 MB  ", 16},
  };
  for (const auto& c : cases) {
    for (int32_t show : {ShowBytes, ShowAllocated, ShowCdRom}) {
      const TSizeLabel label = SizeLabel(c.Size, show);
      EXPECT_EQ(label.Prefix, c.Prefix) << c.Size;
      EXPECT_EQ(label.NamePos, c.NamePos) << c.Size;
    }
  }
  EXPECT_EQ(SizeLabel(5000000, ShowPercent).Prefix, "");
  EXPECT_EQ(SizeLabel(5000000, ShowPercent).NamePos, 1);
}

TEST(SizeLabelTest, SpacesAndCaptions) {
  EXPECT_EQ(Spaces(3), "   ");
  EXPECT_EQ(Spaces(0), "");
  EXPECT_EQ(Spaces(-4), "");
  EXPECT_EQ(ScanCaption("/home/a", ShowBytes), "Varnelok - /home/a");
  EXPECT_EQ(ScanCaption("/home/a", ShowAllocated), "Varnelok - /home/a - Bytes Allocated");
  EXPECT_EQ(ScanCaption("/home/a", ShowPercent), "Varnelok - /home/a - Percent");
  EXPECT_EQ(ScanCaption("/home/a", ShowCdRom), "Varnelok - /home/a - CD-ROM Cluster Size");
  EXPECT_EQ(ScanCaption("/x", 9), "Varnelok - /x");
}

TEST(SizeLabelTest, NamePieces) {
  const std::string label = "  4882 kb   lead blank";
  EXPECT_EQ(NodeNamePiece(label, 12, 256), " lead blank");   // the name's own blank survives
  EXPECT_EQ(NodeNamePiece(label, 12, 3), " le");
  EXPECT_EQ(NodeNamePiece(label, 100, 256), "");             // beyond the end: empty, no error
  EXPECT_EQ(NodeNamePiece(label, static_cast<int64_t>(label.size()) + 1, 10), "");
  // Ten characters, not ten bytes: "é" is two bytes and is never split.
  EXPECT_EQ(NodeNamePiece("éééééééééééé", 1, 10), "éééééééééé");
  EXPECT_EQ(NodeNamePiece("abcdefghié", 1, 10), "abcdefghié");
  // A byte that is not UTF-8 counts as one character.
  EXPECT_EQ(NodeNamePiece("\xff\xfe" "abcdefghij", 1, 10), "\xff\xfe" "abcdefgh");
  // A sequence cut short at the end is taken byte by byte.
  EXPECT_EQ(NodeNamePiece("abc\xc3", 1, 10), "abc\xc3");
}

TEST(SizeLabelTest, Measures) {
  // Bytes allocated is what the file system reports, not the size rounded to clusters:
  // a sparse file of 5 GiB holding 4 KiB counts 4 KiB. Sums and roundings saturate.
  constexpr int64_t Max = INT64_MAX;
  struct {
    int32_t Show;
    int64_t Size, Allocated;
    uint8_t Marks;
    int64_t Counted;
  } const cases[] = {
      {ShowBytes, 0, 0, 0, 0},               {ShowBytes, 4097, 8192, 0, 4097},
      {ShowPercent, 4097, 8192, 0, 4097},    {ShowAllocated, 4097, 8192, 0, 8192},
      {ShowAllocated, 5LL << 30, 4096, 0, 4096}, {ShowAllocated, 100, 0, 0, 0},   // inline data
      {ShowCdRom, 0, 0, 0, 0},               {ShowCdRom, 32767, 0, 0, 32768},
      {ShowCdRom, 32768, 0, 0, 32768},       {ShowCdRom, 32769, 0, 0, 65536},
      {ShowCdRom, Max - 4095, 0, 0, Max},    {ShowBytes, 5LL << 30, 0, 0, 5LL << 30},
      {7, 100, 100, 0, 0},                   {ShowBytes, 100, 100, FileUncounted, 0},
      {ShowAllocated, 100, 4096, FileExcluded, 0},
  };
  for (const auto& c : cases) {
    TFileEntry entry;
    entry.Size = c.Size;
    entry.Allocated = c.Allocated;
    entry.Marks = c.Marks;
    EXPECT_EQ(MeasuredSize(entry, c.Show), c.Counted) << c.Show << " " << c.Size;
  }
  EXPECT_EQ(AddSizes(Max / 2 + 1, Max / 2 + 1), Max);
  EXPECT_EQ(AddSizes(Max, 0), Max);
  EXPECT_EQ(AddSizes(1, 2), 3);
}

TEST(SizeLabelTest, LabelIsPrefixAndName) {
  TFolderTree tree;
  TNode* root = tree.AddRoot("/data");
  SetSizeData(*root, 5000000, ShowBytes);
  EXPECT_EQ(TFolderTree::Label(*root), "  4882 kb  /data");
  EXPECT_EQ(TFolderTree::Label(*root).substr(static_cast<size_t>(root->NamePos - 1)), "/data");
  SetSizeData(*root, 5000000, ShowPercent);
  EXPECT_EQ(TFolderTree::Label(*root), "/data");
  EXPECT_EQ(root->NamePos, 1);
}

}  // namespace
}  // namespace varnelok

namespace varnelok {
namespace {

TEST(HumanSizeTest, BinaryUnitsWithOneDecimal) {
  const struct {
    int64_t Bytes;
    const char* Text;
  } cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {1024, "1.0 KiB"},
      {1075, "1.0 KiB"},              // 1.0498: rounds down
      {1076, "1.1 KiB"},              // 1.0508: rounds up
      {1048575, "1.0 MiB"},           // 1023.999 KiB: never "1024.0 KiB"
      {1048576 - 52, "1023.9 KiB"},
      {1307510484, "1.2 GiB"},
      {int64_t{5} << 40, "5.0 TiB"},
      {INT64_MAX, "8.0 EiB"},
      {-1536, "-1.5 KiB"},
      {INT64_MIN, "-8.0 EiB"},
  };
  for (const auto& c : cases) EXPECT_EQ(HumanSize(c.Bytes), c.Text) << c.Bytes;
}

}  // namespace
}  // namespace varnelok
