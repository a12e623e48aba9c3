/*
 * Checks that names come out in one order whichever way TIcuCollator is asked: by comparing two
 * strings, by comparing their sort keys, or by sorting a folder through SortChildren. The pair and
 * locale tests use the collator alone. The two folder tests build a tree from its arena, sort it
 * and hold neighbouring children against CompareNodes, so a key that ordered differently from a
 * comparison would show up.
 */
#include <gtest/gtest.h>

#include "core/FolderTree.h"
#include "core/SortOrder.h"
#include "platform/IcuCollator.h"

namespace varnelok {
namespace {

// std::string::compare promises a sign but no particular value, so results are reduced to -1, 0 or
// 1 before they meet Expected.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(IcuCollatorTest, AlphabeticalThenAccentsThenCase) {
  struct {
    const char* A;
    const char* B;
    int Expected;
  } const cases[] = {
      {"alpha", "Zeta", -1},   {"Zeta", "alpha", 1},     {"apple", "Apple", -1},   // case breaks ties only
      {"Apple", "banana", -1}, {"Emil", "Émile", -1},    {"Émile", "Emma", -1},    // accents next to the base letter
      {"Ö", "P", -1},          {"same", "same", 0},      {"a10", "a9", -1},
      {"\xff", "\xfe", 0},     // invalid bytes compare as the same replacement character
  };
  for (const char* locale : {"C", "POSIX", "en_US.UTF-8", "de_DE.UTF-8", ""}) {
    TIcuCollator collator(locale);
    for (const auto& c : cases) {
      EXPECT_EQ(Sign(collator.Compare(c.A, c.B)), c.Expected) << locale << ": " << c.A << " " << c.B;
      // Keys order as Compare does.
      EXPECT_EQ(Sign(collator.SortKey(c.A).compare(collator.SortKey(c.B))), c.Expected) << c.A << " " << c.B;
    }
  }
}

TEST(IcuCollatorTest, LocaleNames) {
  EXPECT_EQ(TIcuCollator::IcuLocale("C"), "");
  EXPECT_EQ(TIcuCollator::IcuLocale("C.UTF-8"), "");
  EXPECT_EQ(TIcuCollator::IcuLocale("POSIX"), "");
  // The codeset after the dot and the modifier after the @ are cut off; language and country stay.
  EXPECT_EQ(TIcuCollator::IcuLocale("sv_SE.UTF-8@euro"), "sv_SE");
}

TEST(IcuCollatorTest, SortsByTenCharacterNames) {
  TFolderTree tree;
  TNode* root = tree.AddRoot("/");
  // Names that agree in their first ten characters tie and keep this order: Documents-2020 stays
  // ahead of Documents-2019, and the name ending in 2 ahead of the one ending in 1.
  const std::vector<std::string> names = {"Zeta", "Documents-2020", "émile", "alpha", "Documents-2019", "Emil", "éééééééééé2",
                                          "éééééééééé1"};
  TArena& arena = tree.MainArena();
  TNode** kids = arena.NewChildArray(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    kids[i] = arena.NewNode();
    kids[i]->Name = arena.CopyName(names[i]);
    // The length is in bytes, not characters: "émile" has 6.
    kids[i]->NameLen = static_cast<uint32_t>(names[i].size());
  }
  TFolderTree::SetChildren(root, kids, static_cast<uint32_t>(names.size()));
  TIcuCollator collator("C");
  SortChildren(*root, SortByName, collator);
  std::vector<std::string> order;
  for (uint32_t i = 0; i < root->ChildCount; ++i) order.emplace_back(root->Children[i]->NameView());
  EXPECT_EQ(order, (std::vector<std::string>{"alpha", "Documents-2020", "Documents-2019", "éééééééééé2", "éééééééééé1",
                                             "Emil", "émile", "Zeta"}));
  // The sort agrees with CompareNodes on every neighbouring pair.
  for (uint32_t i = 1; i < root->ChildCount; ++i) {
    EXPECT_LE(CompareNodes(*root->Children[i - 1], *root->Children[i], SortByName, collator), 0);
  }
}

}  // namespace
}  // namespace varnelok

namespace varnelok {
namespace {

TEST(IcuCollatorTest, LargeFolderSortsLikeCompareNodes) {
  // Enough children that the keys are made on several threads.
  TFolderTree tree;
  TNode* root = tree.AddRoot("/");
  const char* const syllables[] = {"ka", "Lo", "mé", "Ri", "sa", "Émi", "ün", "ve"};
  constexpr uint32_t Count = 40000;
  TArena& arena = tree.MainArena();
  TNode** kids = arena.NewChildArray(Count);
  for (uint32_t i = 0; i < Count; ++i) {
    std::string name;
    // The unsigned product wraps, and its octal digits, lowest first, pick syllables until the
    // name has at least 12 bytes; i = 0 gives "ka" six times. Ten characters span at most five
    // syllables, so there are no more than 8^5 = 32768 different beginnings for 40000 children,
    // and ties are certain to occur.
    for (uint32_t k = i * 2654435761u; name.size() < 12; k /= 8) name += syllables[k % 8];
    kids[i] = arena.NewNode();
    kids[i]->Name = arena.CopyName(name);
    kids[i]->NameLen = static_cast<uint32_t>(name.size());
    kids[i]->Size = i;   // the listing position, to check stability
  }
  TFolderTree::SetChildren(root, kids, Count);
  TIcuCollator collator("de_DE.UTF-8");
  SortChildren(*root, SortByName, collator);
  for (uint32_t i = 1; i < Count; ++i) {
    const TNode& a = *root->Children[i - 1];
    const TNode& b = *root->Children[i];
    const int c = CompareNodes(a, b, SortByName, collator);
    ASSERT_LE(c, 0) << i;
    if (c == 0) {
      ASSERT_LT(a.Size, b.Size) << "equal names keep their order";
    }
  }
}

}  // namespace
}  // namespace varnelok
