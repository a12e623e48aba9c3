/*
 * Checks how two folders compare by name and by size, and that sorting a folder's children is
 * stable. TFixture builds one root with named, sized children, and the tests read the resulting
 * order back as a string.
 */
#include <gtest/gtest.h>

#include "tests/core/ByteCollator.h"
#include "core/Scan.h"
#include "core/SortOrder.h"

namespace varnelok {
namespace {

// Kids keeps the order given at construction while sorting rearranges Root->Children, so an index
// into Kids always means the same folder.
struct TFixture {
  TFolderTree Tree;
  TNode* Root;
  std::vector<TNode*> Kids;

  explicit TFixture(std::vector<std::pair<std::string, int64_t>> children) {
    Root = Tree.AddRoot("/r");
    TArena& arena = Tree.MainArena();
    TNode** array = arena.NewChildArray(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
      TNode* n = arena.NewNode();
      n->Name = arena.CopyName(children[i].first);
      n->NameLen = static_cast<uint32_t>(children[i].first.size());
      SetSizeData(*n, children[i].second, ShowBytes);
      array[i] = n;
      Kids.push_back(n);
    }
    TFolderTree::SetChildren(Root, array, static_cast<uint32_t>(children.size()));
  }
  std::string Order() const {
    std::string out;
    for (uint32_t i = 0; i < Root->ChildCount; ++i) {
      out += std::string(Root->Children[i]->NameView()) + ";";
      // Sorting must also renumber the rows, so every look at the order checks them.
      EXPECT_EQ(Root->Children[i]->Row, i);
    }
    return out;
  }
};

TEST(SortOrderTest, CompareNodes) {
  testing::TByteCollator bytes;
  TFixture f({{"Documents-2019", 10}, {"Documents-2020", 20}, {"b", 20}, {"a", 5}});
  EXPECT_EQ(CompareNodes(*f.Kids[0], *f.Kids[1], SortByName, bytes), 0);   // same first ten characters
  EXPECT_LT(CompareNodes(*f.Kids[3], *f.Kids[2], SortByName, bytes), 0);
  EXPECT_GT(CompareNodes(*f.Kids[0], *f.Kids[1], SortBySize, bytes), 0);   // larger first
  EXPECT_EQ(CompareNodes(*f.Kids[1], *f.Kids[2], SortBySize, bytes), 0);
  // 7 is no known sort type, so even different folders compare equal.
  EXPECT_EQ(CompareNodes(*f.Kids[3], *f.Kids[2], 7, bytes), 0);
  // A percent prefix does not change the name that is compared.
  PercentLabels(*f.Root);
  EXPECT_LT(CompareNodes(*f.Kids[3], *f.Kids[2], SortByName, bytes), 0);
}

TEST(SortOrderTest, SortIsStable) {
  testing::TByteCollator bytes;
  TFixture f({{"Documents-2020", 1}, {"c", 7}, {"Documents-2019", 7}, {"a", 3}, {"b", 7}});
  SortChildren(*f.Root, SortBySize, bytes);
  // c, Documents-2019 and b all have size 7 and stay in the order given.
  EXPECT_EQ(f.Order(), "c;Documents-2019;b;a;Documents-2020;");
  SortChildren(*f.Root, SortByName, bytes);
  // The two Documents folders compare equal and keep the order they had.
  EXPECT_EQ(f.Order(), "Documents-2019;Documents-2020;a;b;c;");
  SortChildren(*f.Root, SortBySize, bytes);
  // The three of size 7 now follow the name order left by the sort before.
  EXPECT_EQ(f.Order(), "Documents-2019;b;c;a;Documents-2020;");
  SortChildren(*f.Root, 0, bytes);
  EXPECT_EQ(f.Order(), "Documents-2019;b;c;a;Documents-2020;");
}

}  // namespace
}  // namespace varnelok
