#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/FolderTree.h"

namespace varnelok {

// What a visit does after a node's Enter.
enum class TVisit : uint8_t {
  Descend,   // go on with the node's children
  Skip,      // leave out everything below the node (and its Leave)
  Stop,      // end the whole visit now
};

namespace visit_detail {

template <typename F, typename Node>
TVisit Call(F& f, Node& node, size_t depth) {
  using TResult = std::conditional_t<std::is_invocable_v<F&, Node&, size_t>, std::invoke_result<F&, Node&, size_t>,
                                     std::invoke_result<F&, Node&>>;
  if constexpr (std::is_invocable_v<F&, Node&, size_t>) {
    if constexpr (std::is_void_v<typename TResult::type>) {
      f(node, depth);
      return TVisit::Descend;
    } else {
      return f(node, depth);
    }
  } else {
    if constexpr (std::is_void_v<typename TResult::type>) {
      f(node);
      return TVisit::Descend;
    } else {
      return f(node);
    }
  }
}

struct TNoLeave {
  template <typename Node>
  void operator()(Node&, size_t) const {}
};

}  // namespace visit_detail

// Visits top and every folder below it, depth first without recursion (trees may be far
// deeper than the call stack): enter(node[, depth]) before the node's children, in their
// order, and leave(node[, depth]) after the last of them. depth is 0 for top. enter may
// return nothing (descend) or a TVisit. A node's children are read after its enter
// returns, so enter may sort, add or drop them. Returns false when an enter stopped it.
template <typename Node, typename Enter, typename Leave = visit_detail::TNoLeave>
bool VisitTree(Node& top, Enter&& enter, Leave&& leave = {}) {
  static_assert(std::is_same_v<std::remove_const_t<Node>, TNode>);
  struct TStep {
    Node* At;
    uint32_t Next;
  };
  switch (visit_detail::Call(enter, top, 0)) {
    case TVisit::Stop: return false;
    case TVisit::Skip: return true;
    case TVisit::Descend: break;
  }
  std::vector<TStep> stack{{&top, 0}};
  while (!stack.empty()) {
    TStep& step = stack.back();
    if (step.Next == step.At->ChildCount) {
      Node& done = *step.At;
      stack.pop_back();
      visit_detail::Call(leave, done, stack.size());
      continue;
    }
    Node& child = *step.At->Children[step.Next++];
    switch (visit_detail::Call(enter, child, stack.size())) {
      case TVisit::Stop: return false;
      case TVisit::Skip: break;
      case TVisit::Descend: stack.push_back({&child, 0}); break;
    }
  }
  return true;
}

// Visits top and every folder below it after their children: what totals need.
template <typename Node, typename Leave>
void VisitTreeAfter(Node& top, Leave&& leave) {
  VisitTree(top, [](Node&) {}, leave);
}

// Calls file(entry, offset) for every entry of node's table, in order.
template <typename F>
void EachFile(const TNode& node, F&& file) {
  TFileTableReader table = node.FileTable();
  TFileEntry entry;
  for (size_t offset = 0; table.Next(entry, &offset);) file(entry, offset);
}

// Visits top and every folder below it, parents first, with the entries of each folder's
// table: file(node, entry, offset).
template <typename Node, typename F>
void VisitFiles(Node& top, F&& file) {
  VisitTree(top, [&](Node& node) { EachFile(node, [&](const TFileEntry& entry, size_t offset) { file(node, entry, offset); }); });
}

}  // namespace varnelok
