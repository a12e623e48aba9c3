#include <fnmatch.h>
#include <gtest/gtest.h>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/TreeVisit.h"
#include "core/discover/FindNames.h"
#include "tests/core/MemoryFileSystem.h"

namespace varnelok {
namespace {

using testing::TMemDir;
using testing::TMemoryFileSystem;

TEST(FindNamesTest, PatternsMatchAsTyped) {
  const struct {
    const char* Text;
    const char* Name;
    bool Matches;
  } cases[] = {
      // A plain text is found anywhere in the name, in either case.
      {"port", "Report.PDF", true},
      {"REPORT.pdf", "report.PDF", true},
      {"rep", "prep", true},
      {"reportx", "report", false},
      {"", "anything", true},
      // Letters beyond ASCII fold too; other characters compare as they are.
      {"ÉTÉ", "photos-été", true},
      {"ΣΟΦΊΑ", "σοφία", true},
      {"москва", "МОСКВА-2020", true},
      {"ǍĲ", "ǎĳ", true},
      // A name that is not UTF-8 is read as shown: one replacement character a byte.
      {"bad", "bad\xffname", true},
      {"name", "bad\xffname", true},
      {"badname", "bad\xffname", false},
      {"bad\xef\xbf\xbdname", "bad\xffname", true},
      {"bad?name", "bad\xffname", true},
      {"bad??name", "bad\xe2\x82name", true},      // a cut sequence: two characters
      {"bad?name", "bad\xe2\x82name", false},
      {"a?b", "a\xe2\x82\xac" "b", true},          // a whole one is one character
      // Wildcards match the whole name, in either case.
      {"*.TXT", "notes.txt", true},
      {"*.txt", "notes.txt.bak", false},
      {"notes*", "xnotes.txt", false},
      {"n?tes.*", "Notes.md", true},
      {"n?tes", "ntes", false},
      {"*a*b*c*", "xxAyyBzzC", true},
      {"*a*b*c*", "xxAyyCzzB", false},
      {"**x", "x", true},
      {"*", "", true},
      {"[abc]*", "Cat", true},
      {"[abc]*", "dog", false},
      {"file[0-9].log", "FILE7.LOG", true},
      {"file[0-9].log", "filex.log", false},
      {"file[!0-9].log", "filex.log", true},
      {"file[^0-9].log", "file3.log", false},
      {"[]x]", "]", true},
      {"[a-c]", "B", true},
      {"x[", "x[", true},                          // no closing bracket: itself
      {"x[*", "x[yz", true},
      {"\\*.c", "*.c", true},
      {"\\*.c", "a.c", false},
      {"a\\?*", "a?b", true},
      {"a\\?*", "ab", false},
      {"[é]t[É]", "ÉTÉ", true},
  };
  for (const auto& one : cases) {
    EXPECT_EQ(TNamePattern(one.Text).Matches(one.Name), one.Matches) << one.Text << " on " << one.Name;
  }
}

// A wildcard matches as fnmatch(3) with FNM_CASEFOLD does, over every pair of a set of
// patterns and names of ASCII characters: sets with ranges both ways round, escapes in
// them, classes, and brackets that do not close.
TEST(FindNamesTest, WildcardsMatchAsFnmatch) {
  const char* patterns[] = {
      "[z-a]", "[z-a]*", "x[c-a]y", "[!z-a]", "[a-a]", "[a-c]", "[!a-c]", "[^a-c]", "[a-]", "[-a]", "[--0]",
      "[%--]", "[a-c-e]", "[]]", "[]a]", "[!]]", "[]-a]", "[\\]]", "[\\]a]", "[\\a-c]", "[a\\-c]", "[\\!a]",
      "[*]", "[?]", "[[]", "[", "[!", "[]", "[!]", "x[", "x[*", "*[", "[a", "[!a", "[[:alpha:]]",
      "[[:digit:]x]", "[![:alnum:]]", "[[:space:][:punct:]]", "[[:upper:]]", "[[:lower:]]", "[[:xdigit:]]",
      "[[:blank:]]", "[[:cntrl:]]", "[[:graph:]]", "[[:print:]]", "[[:alpha:]", "[[:nosuch:]]", "[[:alpha]",
      "[a[:digit:]]", "*\\", "a\\*", "\\[a]", "*[\\]*", "?", "??", "*", "*?*", "a*b*c", "*.c", "[.]*",
      "x*[!b-y]", "[A-C]", "[!A-C]x",
  };
  const char* names[] = {"", "a", "b", "c", "z", "m", "B", "]", "-", "\\", "!", "^", "d", "x", "0", "7",
                         ".", "e", "*", "?", "[", "[a", "[!", "[]", "[!]", "x[", "x[yz", " ", "\t", "\x01",
                         "ab", "abc", "axbyc", "x.c", ".c", "xby", "xay", "xbz", "a*", "a\\", "*\\", "a]",
                         "[a]", "\\a", "F", "Fx", ":", "a:"};
  for (const char* pattern : patterns) {
    const TNamePattern ours(pattern);
    ASSERT_TRUE(ours.Wildcard()) << pattern;
    for (const char* name : names) {
      EXPECT_EQ(ours.Matches(name), fnmatch(pattern, name, FNM_CASEFOLD) == 0) << pattern << " on \"" << name << '"';
    }
  }
}

TEST(FindNamesTest, FindsFoldersAndFilesBelowTheTop) {
  TMemoryFileSystem fs;
  TMemDir* logs = fs.AddDir(&fs.Root, "Logs");
  TMemDir* old = fs.AddDir(logs, "old-log");
  TMemDir* other = fs.AddDir(&fs.Root, "other");
  fs.AddFile(&fs.Root, "log.txt", 10, 4096);
  fs.AddFile(logs, "a.LOG", 20, 4096);
  fs.AddFile(old, "b.log", 30, 8192);
  fs.AddFile(old, "bad\xfflog", 5, 4096);
  fs.AddFile(other, "readme", 40, 4096);
  TFolderTree tree;
  TTextOutput out;
  TProgramState state;
  TScanEnv env{tree, fs, out, state};
  ScanDirectory(env, "/t", TScanOptions());
  const TNode& root = *tree.First();

  auto paths = [](const TNode& top, const std::vector<TFileRef>& refs) {
    std::string text;
    for (const TFileRef& ref : refs) text += RelativePath(top, ref) + (ref.Node != nullptr ? "/ " : " ");
    return text;
  };
  const struct {
    const char* Text;
    size_t Limit;
    const char* Expected;
    size_t Count;
  } cases[] = {
      {"log", 100, "log.txt Logs/ Logs/a.LOG Logs/old-log/ Logs/old-log/b.log Logs/old-log/bad\xfflog ", 6},
      {"*.log", 100, "Logs/a.LOG Logs/old-log/b.log ", 2},
      {"log", 2, "log.txt Logs/ ", 6},
      {"t", 100, "log.txt other/ ", 2},   // not the top, "/t", itself
      {"nothing", 100, "", 0},
      {"", 100, "", 0},
  };
  for (const auto& one : cases) {
    size_t count = 99;
    EXPECT_EQ(paths(root, FindNames(root, one.Text, one.Limit, ShowBytes, &count)), one.Expected) << one.Text;
    EXPECT_EQ(count, one.Count) << one.Text;
  }

  // A file row has its entry and its measure; a folder row its node and total.
  const std::vector<TFileRef> found = FindNames(root, "b.log", 10, ShowAllocated);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Entry.Size, 30);
  EXPECT_EQ(found[0].Measured, 8192);
  const std::vector<TFileRef> folder = FindNames(root, "old-log", 10, ShowBytes);
  ASSERT_EQ(folder.size(), 1u);
  EXPECT_EQ(folder[0].Node->NameView(), "old-log");
  EXPECT_EQ(folder[0].Folder->NameView(), "Logs");
  EXPECT_EQ(folder[0].Measured, folder[0].Node->Size);

  // Below a folder other than the root, and in steps as small as one folder, with the
  // children reordered between steps: the same matches.
  const TNode* logsNode = folder[0].Folder;
  TNameSearch search(root, "log", 100, ShowBytes);
  size_t steps = 0;
  while (!search.Step(1)) {
    TNode* top = tree.First();
    TFolderTree::Reorder(top, {top->Children[1], top->Children[0]});
    ++steps;
  }
  EXPECT_GE(steps, 3u);
  EXPECT_EQ(search.Count(), 6u);
  EXPECT_EQ(search.Read(), 4u + 5u);
  EXPECT_EQ(paths(root, search.Matches()), paths(root, FindNames(root, "log", 100, ShowBytes)));
  EXPECT_EQ(paths(*logsNode, FindNames(*logsNode, "LOG", 100, ShowBytes)), "a.LOG old-log/ old-log/b.log old-log/bad\xfflog ");
}

}  // namespace
}  // namespace varnelok
