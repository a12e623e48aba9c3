#include <gtest/gtest.h>

#include "core/TextReport.h"

namespace varnelok {
namespace {

TEST(TextReportTest, PrintableTextReplacesEveryControlCharacterOnce) {
  const struct {
    std::string In, Out;
  } cases[] = {
      {"plain name", "plain name"},
      {"a\x01" "b\x1b[2J\x7f", "a?b?[2J?"},
      {"\xc2\x9b" "31m", "?31m"},                      // CSI as UTF-8: one character, one '?'
      {"\xc2\x80\xc2\x9f", "??"},
      {"\x9b" "31m", "?31m"},                           // CSI as a raw byte
      {"\x80\x9f\xa0\xff", "??\xa0\xff"},               // stray bytes above 0x9f stay as they are
      {"caf\xc3\xa9 \xc2\xa0 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xc2\xa0 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"\xe2\x9b\x84", "\xe2\x9b\x84"},                 // 0x9b inside a valid sequence is no control
      {"\xc2", "\xc2"},                                 // cut short
      {"\xc2" "A", "\xc2" "A"},
      {"\xc0\x9b", "\xc0?"},                            // overlong: the 0x9b stands alone
      {"\xe0\x82\x9b", "\xe0??"},
      {"\xed\xa0\x80", "\xed\xa0?"},                    // a surrogate is no valid sequence
      {"\xf4\x90\x80\x80", "\xf4???"},                 // beyond U+10FFFF
      {"\xe2\x82", "\xe2?"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.In), c.Out) << c.In;
}

}  // namespace
}  // namespace varnelok
