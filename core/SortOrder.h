#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/FolderTree.h"

namespace varnelok {

// The string comparison of folder names: alphabetical first, accents next, case only to
// break ties. Names are UTF-8 text; bytes that are not valid UTF-8 still compare.
class TCollator {
 public:
  virtual ~TCollator() = default;
  // Negative when a sorts first, positive when b does, zero when they are equal.
  virtual int Compare(std::string_view a, std::string_view b) const = 0;
  // A byte string whose plain byte order is the order of Compare.
  virtual std::string SortKey(std::string_view text) const = 0;
  // Appends the sort key of text to out; the default goes through SortKey.
  virtual void AppendSortKey(std::string_view text, std::string& out) const { out += SortKey(text); }
  // An independent copy, for use on another thread.
  virtual std::unique_ptr<TCollator> Clone() const = 0;
};

// Characters of a name that take part in ordering by name.
constexpr int64_t SortNameChars = 10;

// Sibling order: SortType 1 by the first ten characters of the names, 2 by size, largest
// first, or in the growth view (both labels show a change) by change, largest growth
// first. Any other SortType gives 0, which leaves the order as it is.
int CompareNodes(const TNode& a, const TNode& b, int32_t sortType, const TCollator& collator);

// Sorts node's direct children as CompareNodes orders them. Stable: children that compare
// equal keep their order. Large folders make their names' sort keys on several threads.
void SortChildren(TNode& node, int32_t sortType, const TCollator& collator);

}  // namespace varnelok
