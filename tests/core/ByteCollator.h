#pragma once

#include "core/SortOrder.h"

namespace varnelok::testing {

// Plain byte order, for tests that do not depend on the language's alphabet.
class TByteCollator : public TCollator {
 public:
  int Compare(std::string_view a, std::string_view b) const override {
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  }
  std::string SortKey(std::string_view text) const override { return std::string(text); }
  std::unique_ptr<TCollator> Clone() const override { return std::make_unique<TByteCollator>(); }
};

}  // namespace varnelok::testing
