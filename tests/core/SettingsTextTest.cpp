/*
 * Pins which texts SettingsTextToInt reads as 32-bit numbers and which give the caller's default,
 * and that IntToSettingsText writes text it reads back unchanged.
 */
#include <gtest/gtest.h>

#include "core/SettingsText.h"

namespace varnelok {
namespace {

TEST(SettingsTextTest, Conversions) {
  using namespace std::string_literals;
  // No valid case reads as 99, so 99 marks a fallback: $FFFFFFFF fills 32 bits and gives -1, but
  // decimal 2147483648 is past INT32_MAX and gives 99. The s suffix keeps the bytes after the NUL
  // in the text.
  struct {
    std::string Text;
    int32_t Value;
  } const cases[] = {
      {"2", 2},           {"0x3", 3},          {"0X1f", 31},        {"$10", 16},
      {"  4", 4},         {"+7", 7},           {"-12", -12},        {"007", 7},
      {"2147483647", INT32_MAX},                {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1},  {"$7fffffff", INT32_MAX},
      // Everything else gives the default.
      {"2 ", 99},         {"", 99},            {"   ", 99},         {"2147483648", 99},
      {"-2147483649", 99}, {"99999999999999999999", 99},            {"$", 99},
      {"$123456789", 99}, {"$12G", 99},        {"0x", 99},          {" 0x3", 99},
      {"-$10", 99},       {"+", 99},           {"1e3", 99},         {"abc", 99},
      {"3\0garbage"s, 3}, {"\t2", 99},         {"0x-3", 99},
  };
  for (const auto& c : cases) EXPECT_EQ(SettingsTextToInt(c.Text, 99), c.Value) << '"' << c.Text << '"';
}

TEST(SettingsTextTest, RoundTrip) {
  for (int32_t v : {0, 1, 4, -1, INT32_MAX, INT32_MIN}) {
    EXPECT_EQ(SettingsTextToInt(IntToSettingsText(v), 99), v);
  }
  EXPECT_EQ(IntToSettingsText(-5), "-5");
}

}  // namespace
}  // namespace varnelok
