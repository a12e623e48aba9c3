/*
 * Builds small folder trees on disk, scans them, and compares what the reclaim rules match with
 * rows written out by hand. The path is fixture, then TScanned, then MatchReclaimable, then Row,
 * which turns a match into one line of text so that sets of rows can be compared. Later tests go
 * in by the command line instead: Reclaim parses arguments and runs the headless mode, while TEnv
 * points HOME and the configuration folder into the temporary tree. Rule parsing, name patterns
 * and the launching of a rule's command are tested without a scan.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/platform/RunMode.h"
#include "tests/platform/TempTree.h"
#include "app/ReclaimMode.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/discover/Reclaimable.h"
#include "platform/LinuxFileSystem.h"
#include "platform/Process.h"

namespace varnelok {
namespace {

using testing::TTempTree;

// 44 bytes with its newline. They count towards the size of a tagged folder, so a 1000-byte blob
// beside it gives 1044.
constexpr const char* Tag = "Signature: 8a477f597d28d172789f06886806bc55\n";

// The file's path is also passed as the source name of its problems. A file that cannot be opened
// yields an empty text here, not an error.
std::vector<TReclaimRule> ShippedRules(std::vector<TRuleProblem>& problems) {
  std::ifstream in(VARNELOK_RULES);
  std::stringstream text;
  text << in.rdbuf();
  return ParseReclaimRules(text.str(), VARNELOK_RULES, problems);
}

// A file at relative (its folders made on the way) holding data, or size bytes of 'x'.
void Put(const TTempTree& t, const std::string& relative, int64_t size, const std::string& data = {}) {
  // Makes each leading folder in turn: for a/b/c first a, then a/b. The result of mkdir is ignored
  // because earlier calls often made the same folder.
  for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1)) {
    mkdir(t.At(relative.substr(0, slash)).c_str(), 0755);
  }
  // Data wins over size, so calls that pass data give 0 as the size. With neither, the file is
  // empty, which is how the marker files are made.
  const std::string bytes = data.empty() ? std::string(static_cast<size_t>(size), 'x') : data;
  // The unnamed stream is closed at the end of this statement, so the bytes are in the file when
  // Put returns.
  std::ofstream(t.At(relative), std::ios::binary) << bytes;
}

// Sets both the access and the modification time to 60 days before now. A link would get the times
// itself, not the file it leads to.
void MakeOld(const TTempTree& t, const std::string& relative) {
  const timespec old[2] = {{std::time(nullptr) - 60 * 24 * 3600, 0}, {std::time(nullptr) - 60 * 24 * 3600, 0}};
  utimensat(AT_FDCWD, t.At(relative).c_str(), old, AT_SYMLINK_NOFOLLOW);
}

// A home folder (root/home/u) and a root with a case of every shipped rule, each of its own
// size, and the near misses that must match nothing.
void MakeFixture(const TTempTree& t) {
  // No two cases share a size, so a size in a failed comparison points at the one file it came
  // from. The groups 101-122 and 201-213 are to be matched, and 300-310 must not appear in any
  // row.
  const std::pair<const char*, int64_t> cases[] = {
      {"home/u/.cache/pip/blob", 101}, {"home/u/.cache/thumbnails/normal/blob", 102},
      {"home/u/.cache/someapp/blob", 103},
      {"home/u/.cache/yarn/v6/blob", 104}, {"home/u/.cache/go-build/00/blob", 105}, {"home/u/.cache/ccache/blob", 106},
      {"home/u/.ccache/blob", 107}, {"home/u/.thumbnails/blob", 108}, {"home/u/.npm/_cacache/blob", 109},
      {"home/u/.cargo/registry/cache/blob", 110}, {"home/u/go/pkg/mod/blob", 111}, {"home/u/.gradle/caches/blob", 112},
      {"home/u/.m2/repository/blob", 113}, {"home/u/.local/share/Trash/files/blob", 114},
      {"home/u/.local/share/flatpak/runtime/blob", 115}, {"home/u/.local/share/containers/storage/blob", 116},
      {"home/u/web/node_modules/blob", 117}, {"home/u/rs/target/blob", 118}, {"home/u/py/__pycache__/blob", 119},
      {"home/u/py/.venv/lib/blob", 120}, {"home/u/cm/build/blob", 121}, {"home/u/tagged/blob", 122},
      {"var/cache/apt/archives/blob", 201}, {"var/log/journal/abc/blob", 202}, {"var/log/syslog.1", 203},
      {"var/log/syslog.2.gz", 204}, {"var/log/nginx/access.log.1", 205}, {"var/lib/systemd/coredump/blob", 206},
      {"var/crash/blob", 207}, {"var/lib/flatpak/runtime/blob", 208}, {"var/lib/snapd/snaps/blob", 209},
      {"usr/lib/modules/5.10.0-old/blob", 210}, {"var/lib/docker/blob", 211}, {"var/lib/containers/storage/blob", 212},
      {"media/u/disk/.Trash-1000/blob", 213},
      // Near misses.
      {"var/log/syslog", 300}, {"usr/lib/modules/6.1.0-run/blob", 301}, {"media/u/disk/.Trash-1001/blob", 302},
      {"home/u/orphan/node_modules/blob", 303}, {"home/u/linked/node_modules/blob", 304},
      {"home/u/inside/node_modules/blob", 305}, {"home/u/badtag/blob", 306}, {"home/u/linktag/blob", 307},
      {"home/u/shorttag/blob", 308}, {"home/u/dirtag/CACHEDIR.TAG/blob", 309}, {"home/u/notcargo/target/blob", 310},
  };
  for (const auto& [path, size] : cases) Put(t, path, size);
  // These markers are empty because two of them lie inside the folder that is measured: .venv
  // stays at 120 bytes and build at 121. The last one lies inside node_modules instead of beside
  // it, which must not count as a project.
  for (const char* marker : {"home/u/web/package.json", "home/u/py/.venv/pyvenv.cfg", "home/u/cm/build/CMakeCache.txt",
                             "home/u/inside/node_modules/package.json"}) {
    Put(t, marker, 0);
  }
  Put(t, "home/u/rs/Cargo.toml", 0);
  // Has to follow the calls that create files in rs and target, since adding an entry to a folder
  // renews its modification time. Only this project is aged, which is why cargo target is expected
  // as "unused" while the other project rows say "in use".
  for (const char* old : {"home/u/rs/target/blob", "home/u/rs/target", "home/u/rs/Cargo.toml", "home/u/rs"}) {
    MakeOld(t, old);
  }
  Put(t, "home/u/tagged/CACHEDIR.TAG", 0, Tag);
  // The right form with other digits, and below it a signature cut short after eight digits.
  // Neither folder may be taken for a cache.
  Put(t, "home/u/badtag/CACHEDIR.TAG", 0, "Signature: 00000000000000000000000000000000\n");
  Put(t, "home/u/shorttag/CACHEDIR.TAG", 0, "Signature: 8a477f59");
  // The link text is resolved from the folder of the link, so this one leads to the valid tag in
  // home/u/tagged. A marker or tag reached through a link must still not count.
  t.Link("../tagged/CACHEDIR.TAG", "home/u/linktag/CACHEDIR.TAG");
  t.Link("../web/package.json", "home/u/linked/package.json");
  t.Link("../web/Cargo.toml", "home/u/notcargo/Cargo.toml");
}

// Holds a finished scan together with the objects that the scan environment refers to. The matches
// are read against nodes of Tree, so keep the object alive as long as they are used.
struct TScanned {
  TFolderTree Tree;
  TLinuxFileSystem Fs;
  TTextOutput Text;
  TProgramState State;
  // The members are constructed before this body runs, so the environment can bind to them. The
  // environment itself is needed only during the scan.
  explicit TScanned(const std::string& path) {
    TScanEnv env{Tree, Fs, Text, State};
    ScanDirectory(env, path);
  }
};

// A match as "rule|path below the top|size|state", files as FOLDER/{NAME,...}.
std::string Row(const TReclaimMatch& match, const TNode& top) {
  // An empty name for the top keeps the random temporary folder out of the row, so the expected
  // rows can be constants such as /home/u/.cache/pip.
  std::string path = ReclaimPath(match, top, "");
  if (!match.FileNames.empty()) {
    path += "/{";
    // Comparing addresses finds the last element without an index: it closes the brace, and the
    // others get a comma, as in {syslog.1,syslog.2.gz}.
    for (const std::string& name : match.FileNames) path += name + (&name == &match.FileNames.back() ? "}" : ",");
  }
  // Use is shown only for rules that belong to a project; other rows get "-" whatever InUse holds.
  const char* state = !match.Rule->Project ? "-" : match.InUse ? "in use" : "unused";
  return match.Rule->Name + "|" + path + "|" + std::to_string(match.Size) + "|" + state;
}

TEST(ReclaimableTest, ShippedRulesMatchTheFixtureRowByRow) {
  std::vector<TRuleProblem> problems;
  const std::vector<TReclaimRule> rules = ShippedRules(problems);
  // The streamed message is evaluated only when the expectation fails, and then the list has a
  // first element, so front() is valid there.
  EXPECT_TRUE(problems.empty()) << problems.front().Line << ": " << problems.front().Text;
  TTempTree t;
  MakeFixture(t);
  TScanned scan(t.Path);
  // The fixture has a near miss for each of the last two values: .Trash-1000 is matched but
  // .Trash-1001 is not, and the modules of 5.10.0-old are matched but those of 6.1.0-run are not.
  const TReclaimPlace place{t.At("home/u"), t.Path, "1000", "6.1.0-run"};
  // The top levels are visited on this thread and the folders below them shared among the
  // others: the same rows either way.
  std::set<std::string> rows, shared;
  for (const size_t threads : {size_t{8}, size_t{1}}) {
    rows.clear();
    const std::vector<TReclaimMatch> matches =
        MatchReclaimable(*scan.Tree.First(), t.Path, rules, place, &scan.Fs, std::time(nullptr), ShowBytes, threads);
    // A set would swallow a row reported twice, so the result of each insertion is checked as
    // well.
    for (const TReclaimMatch& match : matches) EXPECT_TRUE(rows.insert(Row(match, *scan.Tree.First())).second);
    // Keeps the rows of the first round. The next round clears the set and fills it with one
    // thread, and the two are compared after the loop.
    if (threads == 8) shared = rows;
  }
  EXPECT_EQ(rows, shared);
  // The comparison is exact, so it also proves what is absent. The folder .cache/pip appears as
  // pip cache and not again under application caches, and no near miss turns up. Rotated logs give
  // one row for each folder with the sizes added: 203 + 204 = 407.
  const std::set<std::string> expected = {
      "pip cache|/home/u/.cache/pip|101|-",
      "thumbnails|/home/u/.cache/thumbnails|102|-",
      "application caches|/home/u/.cache/someapp|103|-",
      "yarn cache|/home/u/.cache/yarn|104|-",
      "go build cache|/home/u/.cache/go-build|105|-",
      "ccache|/home/u/.cache/ccache|106|-",
      "old ccache|/home/u/.ccache|107|-",
      "old thumbnails|/home/u/.thumbnails|108|-",
      "npm cache|/home/u/.npm/_cacache|109|-",
      "cargo registry|/home/u/.cargo/registry|110|-",
      "go module cache|/home/u/go/pkg/mod|111|-",
      "gradle caches|/home/u/.gradle/caches|112|-",
      "maven repository|/home/u/.m2/repository|113|-",
      "trash|/home/u/.local/share/Trash|114|-",
      "flatpak user runtimes|/home/u/.local/share/flatpak/runtime|115|-",
      "podman user storage|/home/u/.local/share/containers/storage|116|-",
      "node modules|/home/u/web/node_modules|117|in use",
      "cargo target|/home/u/rs/target|118|unused",
      "python bytecode|/home/u/py/__pycache__|119|in use",
      "python virtual environment|/home/u/py/.venv|120|in use",
      "cmake build folder|/home/u/cm/build|121|in use",
      "tagged caches|/home/u/tagged|" + std::to_string(122 + std::string(Tag).size()) + "|-",
      "apt downloaded packages|/var/cache/apt/archives|201|-",
      "systemd journal|/var/log/journal|202|-",
      "rotated logs|/var/log/{syslog.1,syslog.2.gz}|407|-",
      "rotated logs|/var/log/nginx/{access.log.1}|205|-",
      "core dumps|/var/lib/systemd/coredump|206|-",
      "crash reports|/var/crash|207|-",
      "flatpak system runtimes|/var/lib/flatpak/runtime|208|-",
      "snap revisions|/var/lib/snapd/snaps|209|-",
      "old kernels|/usr/lib/modules/5.10.0-old|210|-",
      "docker storage|/var/lib/docker|211|-",
      "podman system storage|/var/lib/containers/storage|212|-",
      "trash of other volumes|/media/u/disk/.Trash-1000|213|-",
  };
  EXPECT_EQ(rows, expected);
  // Every shipped rule has its case above.
  std::set<std::string> named, shipped;
  // The rule name is the part before the first bar, so several rows of one rule, such as rotated
  // logs, become one name.
  for (const std::string& row : expected) named.insert(row.substr(0, row.find('|')));
  for (const TReclaimRule& rule : rules) shipped.insert(rule.Name);
  EXPECT_EQ(named, shipped);
}

// Checks that a bad section costs only itself: the good sections before and after the bad ones are
// both returned, and each bad one yields a single problem. [twice] also lacks a category and a
// note, yet only its second path is reported.
TEST(ReclaimableTest, MalformedRulesAreNamedByLineAndSkipped) {
  const std::string text =
      "key = outside\n"                                     // 1
      "[good one]\n"                                        // 2
      "path = ~/keep\ncategory = C\nnote = N\n"             // 3-5
      "[no note]\npath = /x\ncategory = C\n"                // 6-8
      "[bad path]\npath = relative\ncategory = C\nnote = N\n"   // 9-12
      "[twice]\npath = /a\npath = /b\n"                     // 13-15
      "[bad command]\npath = /a\ncategory = C\nnote = N\ncommand = rm 'open\n"   // 16-20
      "[marker path]\npath = /a\ncategory = C\nnote = N\nbeside = ../package.json\n"   // 21-25
      "[bad flag]\npath = /a\ncategory = C\nnote = N\nroot = maybe\n"   // 26-30
      "[no equals]\npath = /a\njust words\n"                // 31-33
      "[unknown]\nwhere = /a\n"                             // 34-35
      "[\n"                                                 // 36
      "[good two]\npath = /**/x\ncategory = C\nnote = N\ncommand = tool --clean %p\nroot = yes\n";   // 37-
  std::vector<TRuleProblem> problems;
  const std::vector<TReclaimRule> rules = ParseReclaimRules(text, "user.rules", problems);
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].Name, "good one");
  EXPECT_EQ(rules[1].Name, "good two");
  // The command is split into words but %p stays as written; it is filled in only when the
  // arguments for a path are made.
  EXPECT_EQ(rules[1].Command, (std::vector<std::string>{"tool", "--clean", "%p"}));
  EXPECT_TRUE(rules[1].Root);
  EXPECT_EQ(rules[1].Line, 37);
  const std::pair<int, const char*> expected[] = {
      {1, "outside any [section]"}, {6, "has no note"}, {10, "path must start with"}, {15, "path is given twice"},
      {20, "does not split"}, {25, "must name one file"}, {30, "yes or no"}, {33, "not KEY = VALUE"},
      {35, "unknown key where"}, {36, "[NAME]"},
  };
  // Must stop the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(problems.size(), std::size(expected));
  for (size_t i = 0; i < problems.size(); ++i) {
    EXPECT_EQ(problems[i].Source, "user.rules");
    EXPECT_EQ(problems[i].Line, expected[i].first) << problems[i].Text;
    // Looks for a part of the text only, so the rest of a message can be reworded without touching
    // this test.
    EXPECT_NE(problems[i].Text.find(expected[i].second), std::string::npos) << problems[i].Text;
  }
}

TEST(ReclaimableTest, PathPatternsOfTheUsersOwn) {
  std::vector<TRuleProblem> problems;
  // In the first rule ** stands for any number of folders, none included, so src/_build matches as
  // well as src/a/b/c/_build. In the second, files takes alternatives separated by a bar. In the
  // third, {uid} is replaced by the "77" passed below.
  const std::vector<TReclaimRule> rules = ParseReclaimRules(
      "[builds]\npath = ~/src/**/_build\ncategory = B\nnote = N\n"
      "[logs]\npath = ~/logs/*-[0-9][0-9]\nfiles = *.log|*.gz\ncategory = L\nnote = N\n"
      "[by uid]\npath = ~/u{uid}\ncategory = U\nnote = N\n",
      "user", problems);
  ASSERT_TRUE(problems.empty());
  TTempTree t;
  for (const char* path : {"home/src/_build/x", "home/src/a/b/c/_build/x", "home/src/a/_build/_build/x",
                           "home/_build/x",
                           "home/logs/run-01/a.log", "home/logs/run-01/b.gz", "home/logs/run-01/keep.txt",
                           "home/logs/run-1/a.log", "home/u77/x", "home/u7/x"}) {
    // With 10 bytes in each file a size tells how many files were counted: the logs row has 20
    // because keep.txt is left out.
    Put(t, path, 10);
  }
  TScanned scan(t.At("home"));
  // Scanned from a path that goes up and down again.
  const std::vector<TReclaimMatch> matches = MatchReclaimable(*scan.Tree.First(), t.At("home/src/../"), rules,
                                                              {t.At("home"), "/", "77", ""}, &scan.Fs, 0, ShowBytes);
  std::set<std::string> rows;
  for (const TReclaimMatch& match : matches) rows.insert(Row(match, *scan.Tree.First()));
  // Of src/a/_build/_build only the outer folder is a row, so nothing is counted twice. run-1
  // fails for want of a second digit, u7 for another user id, and home/_build lies outside src.
  EXPECT_EQ(rows, (std::set<std::string>{"builds|/src/_build|10|-", "builds|/src/a/b/c/_build|10|-",
                                         "builds|/src/a/_build|10|-", "logs|/logs/run-01/{a.log,b.gz}|20|-",
                                         "by uid|/u77|10|-"}));
}

// A pattern has to cover the whole name, so *.[0-9] takes syslog.1 but not syslog.10. A bracket
// that is never closed is an ordinary character, as in "[" and "x[ab".
TEST(ReclaimableTest, NamePatterns) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"*.[0-9]", "syslog.1", true},   {"*.[0-9]", "syslog.10", false}, {"*.[!0-9]", "a.b", true},
      {"*.[!0-9]", "a.1", false},      {"a*b*c", "aXbYbc", true},       {"a*b*c", "aXbY", false},
      {"?", "", false},                {"*", "", true},                 {"[", "[", true},
      {"x[ab", "x[ab", true},         {"*-[0-9][0-9]", "log-20", true}, {".Trash-1000", ".Trash-10000", false},
  };
  for (const auto& [pattern, name, matches] : cases) {
    EXPECT_EQ(MatchName(pattern, name), matches) << pattern << " " << name;
  }
}

// Sets an environment variable for the length of a test.
class TEnv {
 public:
  TEnv(const char* name, const std::string& value) : Name(name) {
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) Old = old;
    setenv(name, value.c_str(), 1);
  }
  // A variable that was not set before is removed again, not left behind as an empty one.
  ~TEnv() { Old ? setenv(Name, Old->c_str(), 1) : unsetenv(Name); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* Name;
  // Empty when the variable was not set, which is different from one set to an empty string.
  std::optional<std::string> Old;
};

// Runs the mode in this process, so variables set through TEnv must be in place before the call.
// The mode is checked with EXPECT because ASSERT cannot be used in a function that returns a
// value.
testing::TRun Reclaim(const std::vector<std::string>& args) {
  const TCommandLine line = ParseCommandLine(args);
  EXPECT_EQ(line.Mode, TRunMode::Reclaimable) << line.Problem;
  TLinuxFileSystem fs;
  std::ostringstream out, err;
  testing::TRun run;
  run.Status = RunReclaimable(line, fs, out, err);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

TEST(ReclaimableTest, HeadlessRowsTotalsUserRulesAndSavedScans) {
  TTempTree t;
  Put(t, "h/.cache/pip/blob", 5000);
  Put(t, "h/p/package.json", 0);
  Put(t, "h/p/node_modules/blob", 3000);
  Put(t, "h/t/CACHEDIR.TAG", 0, Tag);
  Put(t, "h/t/blob", 1000);
  t.Dir("empty");
  Put(t, "cfg/varnelok/reclaimable.rules", 0,
      "# mine\n[my modules]\npath = ~/p/node_modules\ncategory = Mine\nnote = Mine to remove\n"
      "command = trash-put %p\n[broken]\npath = nowhere\n");
  TEnv home("HOME", t.At("h")), config("XDG_CONFIG_HOME", t.At("cfg"));
  const std::string rules = std::string("--rules=") + VARNELOK_RULES;
  const std::string h = t.At("h");

  testing::TRun run = Reclaim({"--reclaimable", rules, "--", h});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // The user's rule wins node_modules: the row has the category Mine, and "-" where the project
  // rule would give a state. The path is filled in for %p. The sizes add up to 5000 + 3000 + 1044
  // = 9044.
  EXPECT_EQ(run.Out,
            "Package caches\t5000\t" + h + "/.cache/pip\t-\tPackages pip downloaded; downloaded again when needed\t"
            "pip cache purge\n"
            "Mine\t3000\t" + h + "/p/node_modules\t-\tMine to remove\ttrash-put " + h + "/p/node_modules\n"
            "Caches\t1044\t" + h + "/t\t-\tIts program marked it as a cache, rebuilt when needed\t(trash)\n"
            "\n"
            "Total\tPackage caches\t5000\t1 match\n"
            "Total\tMine\t3000\t1 match\n"
            "Total\tCaches\t1044\t1 match\n"
            "Total\t(all)\t9044\t3 matches\n");
  EXPECT_EQ(run.Err, "varnelok: " + t.At("cfg/varnelok/reclaimable.rules") +
                         ":8: path must start with ~/ or / (rule [broken] skipped)\n");

  // A saved scan: the same rows, less the one whose signature is not here to be read.
  const std::string saved = t.At("saved.json");
  ASSERT_EQ(testing::Invoke({"--export=" + saved, h}).Status, 0);
  run = Reclaim({"--reclaimable", "--import=" + saved, rules});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find(h + "/.cache/pip\t"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find(h + "/p/node_modules\t"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find(h + "/t\t"), std::string::npos) << run.Out;
  EXPECT_NE(run.Err.find("its files are elsewhere"), std::string::npos) << run.Err;

  // Without a match the blank line and the grand total are still printed, and that is a success. A
  // rules file that cannot be read, tested next, ends with status 2.
  run = Reclaim({"--reclaimable", rules, t.At("empty")});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "\nTotal\t(all)\t0\t0 matches\n");

  run = Reclaim({"--reclaimable", "--rules=" + t.At("none.rules"), h});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("cannot read the rules"), std::string::npos) << run.Err;
}

TEST(ReclaimableTest, CommandReachesTheProgramByteForByte) {
  TTempTree t;
  // Writes each argument followed by a zero byte. A newline could not separate them, as the path
  // below contains one, whereas an argument can never contain a zero byte.
  Put(t, "recorder", 0, "#!/bin/sh\nfor word in \"$@\"; do printf '%s\\0' \"$word\"; done > \"$RECORD_TO\"\n");
  // A file made through a stream has no execute permission, so the script could not be started
  // without this.
  chmod(t.At("recorder").c_str(), 0755);
  std::vector<TRuleProblem> problems;
  // The words cover each kind of replacement: %p inside a longer word, %n alone, a quoted pair
  // that stays one argument, %% for a single percent sign, and $HOME, which must arrive
  // unexpanded.
  const std::vector<TReclaimRule> rules = ParseReclaimRules(
      "[r]\npath = /x\ncategory = C\nnote = N\ncommand = " + t.At("recorder") +
          " --path=%p %n \"two words\" %% $HOME\n",
      "test", problems);
  ASSERT_EQ(rules.size(), 1u);
  // Spaces, quotes, a newline, a byte that is not valid UTF-8 and characters special to a shell.
  // No such file is made; the path is only handed over as text.
  const std::string path = t.Path + "/we ird $(touch x) 'q' \"\n\xff;|*";
  const std::optional<std::vector<std::string>> args = ReclaimArguments(rules[0], path);
  ASSERT_TRUE(args);
  TEnv record("RECORD_TO", t.At("argv"));
  TProcess process;
  ASSERT_TRUE(process.Start(*args, false)) << process.ErrorText();
  // Waiting comes before reading, so the recorder has finished writing its file.
  EXPECT_EQ(process.Wait(), 0);
  std::ifstream in(t.At("argv"), std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  const std::string name = "we ird $(touch x) 'q' \"\n\xff;|*";
  // The zero bytes are appended as single characters to a std::string. Inside a literal they would
  // end the text at the first one.
  const std::string expected = std::string("--path=") + path + '\0' + name + '\0' + "two words" + '\0' + "%" + '\0' +
                               "$HOME" + '\0';
  EXPECT_EQ(got.str(), expected);
  EXPECT_FALSE(std::ifstream(t.At("x")).good());
}

}  // namespace
}  // namespace varnelok
