/*
 * Checks the walks over a folder tree: the order of the enter and leave calls, the depth they are
 * given, skipping and stopping, changes made while walking, and the files met on the way. Most
 * checks write the calls into a string and compare it with the expected one. The last test walks a
 * chain of a million folders, which a recursive walk could not survive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/TreeBuilder.h"
#include "core/TreeVisit.h"

namespace varnelok {
namespace {

// root( a( a1 a2( x ) ) b c( c1 ) ), built through the store's builder; files in a2.
struct TSmallTree {
  TFolderTree Tree;
  TNode* Root;

  TSmallTree() {
    TStoreBuilder builder(Tree);
    Root = builder.AddRoot("root");
    auto folder = [&](const char* name, std::vector<TNode*> children) {
      TNode* node = builder.NewFolder(name);
      builder.SetChildren(*node, children.data(), children.size());
      return node;
    };
    // Made ahead of the others because SetFiles needs the node itself, which the nested calls
    // below would not give.
    TNode* a2 = folder("a2", {folder("x", {})});
    TFileTableWriter files;
    files.Append({"f1", 10});
    files.Append({"f2", 20});
    builder.SetFiles(*a2, files, 2);
    TNode* children[] = {folder("a", {folder("a1", {}), a2}), folder("b", {}), folder("c", {folder("c1", {})})};
    builder.SetChildren(*Root, children, 3);
  }
};

TEST(TreeVisitTest, OrderDepthSkipAndStop) {
  TSmallTree small;
  // A step is a sign, the name and the depth: "+a1" enters a at depth 1, while "+a12" enters a1 at
  // depth 2. A skipped folder gets no leave call, and after a stop even the open parents get none.
  // The empty string matches no folder here.
  const struct {
    const char* Skip;   // enter returns Skip here
    const char* Stop;   // ...and Stop here
    const char* Expected;
  } cases[] = {
      {"", "", "+root0 +a1 +a12 -a12 +a22 +x3 -x3 -a22 -a1 +b1 -b1 +c1 +c12 -c12 -c1 -root0"},
      {"a", "", "+root0 +a1 +b1 -b1 +c1 +c12 -c12 -c1 -root0"},
      {"root", "", "+root0"},
      {"", "x", "+root0 +a1 +a12 -a12 +a22 +x3"},
  };
  for (const auto& one : cases) {
    std::string trace;
    const bool whole = VisitTree(
        *small.Root,
        [&](const TNode& node, size_t depth) {
          trace += " +" + std::string(node.NameView()) + std::to_string(depth);
          if (node.NameView() == one.Stop) return TVisit::Stop;
          return node.NameView() == one.Skip ? TVisit::Skip : TVisit::Descend;
        },
        [&](const TNode& node, size_t depth) { trace += " -" + std::string(node.NameView()) + std::to_string(depth); });
    EXPECT_EQ(trace.substr(1), one.Expected);
    // Skipping still counts as a whole visit; a stop makes the result false.
    EXPECT_EQ(whole, *one.Stop == '\0');
  }
}

TEST(TreeVisitTest, EnterMayChangeTheChildrenItIsAbout) {
  TSmallTree small;
  std::string seen;
  VisitTree(*small.Root, [&](TNode& node) {
    seen += std::string(node.NameView()) + " ";
    if (&node == small.Root) {
      // Reversed, and the last one dropped: the visit follows.
      std::vector<TNode*> order(node.Children, node.Children + node.ChildCount);
      std::reverse(order.begin(), order.end());
      // The order is c, b, a, and lowering the count then drops a. The visit must read the
      // children after enter returns, or it would still go into a.
      TFolderTree::Reorder(&node, order);
      --node.ChildCount;
    }
  });
  EXPECT_EQ(seen, "root c c1 b ");
}

TEST(TreeVisitTest, FilesAndDeepChains) {
  TSmallTree small;
  std::string files;
  VisitFiles(*small.Root, [&](const TNode& node, const TFileEntry& entry, size_t offset) {
    files += std::string(node.NameView()) + "/" + std::string(entry.Name) + "@" + std::to_string(offset) + " ";
  });
  // Offsets are bytes in the file table, not counts: the entry of f1 takes 6, so f2 starts at 6.
  EXPECT_EQ(files, "a2/f1@0 a2/f2@6 ");

  // Far deeper than any call stack: parents before children, children before parents.
  constexpr int Depth = 1'000'000;
  TFolderTree deep;
  // Folders built aside are not part of the tree's count until HandOver, hence 0 before it and a
  // million after.
  TStoreBuilder builder(deep, TStoreBuilder::TAside{});
  TNode* top = builder.NewFolder("0");
  TNode* at = top;
  for (int i = 1; i < Depth; ++i) {
    TNode* child = builder.NewFolder(std::to_string(i));
    builder.SetChildren(*at, &child, 1);
    at = child;
  }
  EXPECT_EQ(deep.NodeCount(), 0u);
  builder.HandOver();
  EXPECT_EQ(deep.NodeCount(), static_cast<size_t>(Depth));
  int entered = 0, left = 0;
  size_t deepest = 0;
  VisitTree(
      *top, [&](const TNode& node, size_t depth) { entered += node.NameView() == std::to_string(depth); },
      [&](const TNode& node, size_t depth) {
        left += node.NameView() == std::to_string(depth);
        deepest = std::max(deepest, depth);
      });
  EXPECT_EQ(entered, Depth);
  EXPECT_EQ(left, Depth);
  EXPECT_EQ(deepest, static_cast<size_t>(Depth - 1));
}

}  // namespace
}  // namespace varnelok
