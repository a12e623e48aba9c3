/*
 * Checks TerminalQuoted in two ways: a table pins the exact spelling of each form, and a round
 * trip through bash shows that the word reads back as the same bytes. Plain text stays bare,
 * shell-special characters or an empty text bring single quotes, and control characters or invalid
 * UTF-8 turn the whole word into $'...'.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/PathQuote.h"

namespace varnelok {
namespace {

TEST(PathQuoteTest, TerminalQuoted) {
  // A quote inside '...' has to close it, add \' and reopen, while $'...' escapes it in place. In
  // the last case \xff ends after two hex digits, so the ab behind it stays text.
  struct {
    std::string Text, Quoted;
  } const cases[] = {
      {"/home/ann/photos-2024/a_b.c+d,e:f@g%h=i^j", "/home/ann/photos-2024/a_b.c+d,e:f@g%h=i^j"},
      {"", "''"},
      {"/media/My Disk", "'/media/My Disk'"},
      {"it's", "'it'\\''s'"},
      {"$HOME `x` *?[a] ~ !x & ; | \"q\" \\", "'$HOME `x` *?[a] ~ !x & ; | \"q\" \\'"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "'caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80'"},
      {"bad\xffname", "$'bad\\xffname'"},
      {"bad\xff it's \\", "$'bad\\xff it\\'s \\\\'"},
      {"line\nbreak\ttab\x7f", "$'line\\x0abreak\\x09tab\\x7f'"},
      {"c1 \xc2\x85 caf\xc3\xa9", "$'c1 \\xc2\\x85 caf\xc3\xa9'"},
      {"cut \xc3", "$'cut \\xc3'"},
      {"overlong \xc0\xaf surrogate \xed\xa0\x80", "$'overlong \\xc0\\xaf surrogate \\xed\\xa0\\x80'"},
      {"\xff" "ab", "$'\\xffab'"},
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalQuoted(c.Text), c.Quoted) << c.Text;
}

// What bash makes of the quoted word, as a terminal's shell reads a pasted line, is the
// text, byte for byte.
TEST(PathQuoteTest, BashReadsTheBytesBack) {
  if (std::system("command -v bash > /dev/null") != 0) GTEST_SKIP() << "bash is not installed";
  // mkdtemp overwrites the X's in place, so this must be a writable array.
  char folder[] = "/tmp/varnelok-quote-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string script = std::string(folder) + "/line", out = std::string(folder) + "/out";
  for (const std::string& text : {std::string("bad\xff" "name"), std::string("a b'c\\d\n\x01\xc2\x85\xe9$x"),
                                 std::string("\xf0\x9f\x98\x80 \"x\" `y` !z ~")}) {
    FILE* file = std::fopen(script.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(("printf %s " + TerminalQuoted(text) + "\n").c_str(), file);
    std::fclose(file);
    // The word goes through a script file because system() runs sh, which need not know $'...'.
    ASSERT_EQ(std::system(("bash " + script + " > " + out).c_str()), 0);
    file = std::fopen(out.c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::string read;
    char buffer[256];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) read.append(buffer, n);
    std::fclose(file);
    EXPECT_EQ(read, text);
  }
  EXPECT_EQ(std::system(("rm -rf " + std::string(folder)).c_str()), 0);
}

}  // namespace
}  // namespace varnelok
