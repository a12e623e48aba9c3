/*
 * Checks how a cleanup command becomes the arguments of a program. SplitWords cuts the line by the
 * shell's quoting rules, ExpandWord fills in %p, %n and %d within one word, and CleanupArguments
 * leads from command and item to the finished list.
 */
#include <gtest/gtest.h>

#include "core/Cleanup.h"

namespace varnelok {
namespace {

using TWords = std::vector<std::string>;

TEST(CleanupTest, SplitsAsAShellSplitsAndExpandsNothing) {
  const struct {
    const char* Line;
    TWords Words;
  } cases[] = {
      {"make clean", {"make", "clean"}},
      {"  a\t b \n c  ", {"a", "b", "c"}},
      {"", {}},
      {"'a b' \"c d\" e\\ f", {"a b", "c d", "e f"}},
      {"'$HOME' \"$HOME\" $HOME `x` *", {"$HOME", "$HOME", "$HOME", "`x`", "*"}},
      {"\"a\\\"b\\\\c\\$d\\e\"", {"a\"b\\c$d\\e"}},   // in "...", \ escapes only $ ` " \ newline
      {"'it'\\''s'", {"it's"}},
      {"a''b \"\"", {"ab", ""}},                   // empty quotes make a word
      {"sh -c 'echo \"$1\"' sh %p", {"sh", "-c", "echo \"$1\"", "sh", "%p"}},
      {"a\\\nb", {"ab"}},
      {"x;y|z&&w", {"x;y|z&&w"}},                  // no operators: no shell runs it
  };
  for (const auto& c : cases) {
    const std::optional<TWords> words = SplitWords(c.Line);
    ASSERT_TRUE(words) << c.Line;
    EXPECT_EQ(*words, c.Words) << c.Line;
  }
  // An open quote or a backslash with nothing after it gives no words at all, and a reason in
  // problem.
  for (const char* bad : {"'open", "\"open", "end\\"}) {
    std::string problem;
    EXPECT_FALSE(SplitWords(bad, &problem)) << bad;
    EXPECT_FALSE(problem.empty()) << bad;
  }
}

TEST(CleanupTest, EachPlaceholderIsOneWordWhateverTheNameHolds) {
  // Holds a space, quotes, a newline and two bytes that are not valid UTF-8; all must come through
  // unchanged.
  const std::string name = "a b'\"$x\n\xff\xfe;*";
  const TCleanupItem file{"/top/dir/" + name, false};
  // The trailing slash is left out of %p and %d, and %d of a folder is the folder itself, not its
  // parent.
  const TCleanupItem folder{"/top/dir/" + name + "/", true};
  const struct {
    const char* Word;
    const TCleanupItem& Item;
    std::string Expanded;
  } cases[] = {
      {"%p", file, "/top/dir/" + name},
      {"%n", file, name},
      {"%d", file, "/top/dir"},
      {"%p", folder, "/top/dir/" + name},
      {"%d", folder, "/top/dir/" + name},
      {"--file=%n.bak", file, "--file=" + name + ".bak"},
      {"100%% %q %", file, "100% %q %"},
      {"%d", TCleanupItem{"/f", false}, "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandWord(c.Word, c.Item), c.Expanded) << c.Word;

  TCleanup cleanup;
  cleanup.Command = "printf '%s\\n' %p %n";
  // The single quotes go but the backslash stays, and %s is no placeholder, so printf gets its
  // format whole.
  EXPECT_EQ(CleanupArguments(cleanup, file), (TWords{"printf", "%s\\n", "/top/dir/" + name, name}));
  cleanup.Terminal = true;
  // Terminal programs commonly take the command to run after -e.
  EXPECT_EQ(CleanupArguments(cleanup, file)->at(1), "-e");
  cleanup.Command = "  ";
  std::string problem;
  EXPECT_FALSE(CleanupArguments(cleanup, file, &problem));
  EXPECT_EQ(problem, "the command is empty");
  EXPECT_EQ(PlainCaption("&Make && Clean"), "Make & Clean");
}

}  // namespace
}  // namespace varnelok
