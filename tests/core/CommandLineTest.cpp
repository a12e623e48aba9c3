/*
 * Checks how ParseCommandLine turns the words of a command line into a TCommandLine: the mode, its
 * options, the directory and, for a bad line, the message in Problem. Most tests are tables of
 * cases run through one loop, so a new case is usually one more row. Bad input comes back as the
 * mode BadUsage, and the loops check it like other results. Describe writes a parsed line as text
 * so that two spellings of the same command can be compared at once.
 */
#include <gtest/gtest.h>

#include "core/CommandLine.h"

namespace varnelok {
namespace {

// The first word chooses the mode; a line that starts with a directory, or has no words, opens the
// window. Words left after the options are joined with single blanks, so /usr/Program Files works
// without quotes, while blanks inside one word stay as they are. After "--" even --depth=1 is a
// directory name.
TEST(CommandLineTest, Modes) {
  struct {
    std::vector<std::string> Args;
    TRunMode Mode;
    std::string Directory;
  } const cases[] = {
      {{}, TRunMode::Window, ""},
      {{"/usr/Program", "Files"}, TRunMode::Window, "/usr/Program Files"},
      {{"/a   b"}, TRunMode::Window, "/a   b"},
      {{"--", "--odd"}, TRunMode::Window, "--odd"},
      {{"--bogus"}, TRunMode::BadUsage, ""},
      {{"--help"}, TRunMode::Help, ""},
      {{"--version"}, TRunMode::Version, ""},
      {{"--print"}, TRunMode::BadUsage, ""},
      {{"--print", "--depth=1"}, TRunMode::BadUsage, ""},
      {{"--print", "--frob", "/x"}, TRunMode::BadUsage, ""},
      {{"--print", "--show=6", "/x"}, TRunMode::BadUsage, ""},
      {{"--print", "--show=5", "/x"}, TRunMode::Print, "/x"},
      {{"--print", "--show=5", "--import=s.json"}, TRunMode::Print, ""},
      {{"--print", "--show=5", "--compare=s.json", "/x"}, TRunMode::BadUsage, "/x"},
      {{"--reclaimable", "--show=5", "--import=s.json"}, TRunMode::BadUsage, ""},
      {{"--print", "--sort=0", "/x"}, TRunMode::BadUsage, ""},
      {{"--print", "--depth=-1", "/x"}, TRunMode::BadUsage, ""},
      {{"--print", "--threads=x", "/x"}, TRunMode::BadUsage, ""},
      {{"--print", "/x", "y"}, TRunMode::Print, "/x y"},
      {{"--print", "--", "--depth=1"}, TRunMode::Print, "--depth=1"},
      {{"--treemap=m.png", "/x", "y"}, TRunMode::Treemap, "/x y"},
      {{"--treemap=m.png", "-x", "--exclude=*.o", "/x"}, TRunMode::Treemap, "/x"},
      {{"--treemap=m.png", "--", "--geometry=1x1"}, TRunMode::Treemap, "--geometry=1x1"},
      {{"--treemap=m.png"}, TRunMode::BadUsage, ""},
      {{"--treemap=", "/x"}, TRunMode::BadUsage, ""},
      {{"--treemap=m.png", "--depth=1", "/x"}, TRunMode::BadUsage, ""},
      {{"--treemap=m.png", "--geometry=1x0", "/x"}, TRunMode::BadUsage, ""},
      {{"--treemap=m.png", "--geometry=12", "/x"}, TRunMode::BadUsage, ""},
      {{"--treemap=m.png", "--geometry=-5x5", "/x"}, TRunMode::BadUsage, ""},
      {{"--print", "--geometry=5x5", "/x"}, TRunMode::BadUsage, ""},
      {{"--largest=5", "/x"}, TRunMode::Largest, "/x"},
      {{"--largest=0", "/x"}, TRunMode::BadUsage, ""},
      {{"--largest=5"}, TRunMode::BadUsage, ""},
      {{"--tui"}, TRunMode::Tui, ""},
      {{"--tui", "-x", "--exclude=*.o", "--threads=2", "/a", "b"}, TRunMode::Tui, "/a b"},
      {{"--tui", "--import=s.json"}, TRunMode::Tui, ""},
      {{"--tui", "--compare=s.json", "/x"}, TRunMode::Tui, "/x"},
      {{"--tui", "--depth=1", "/x"}, TRunMode::BadUsage, ""},
  };
  for (const auto& c : cases) {
    const TCommandLine line = ParseCommandLine(c.Args);
    // The first case has no words at all, so Args[0] may only be read after the check for empty.
    EXPECT_EQ(line.Mode, c.Mode) << (c.Args.empty() ? "" : c.Args[0]);
    // The directory is compared for bad lines too, and shows how far parsing got. --show=6 is
    // refused on the spot and leaves it empty, while --show=5 with --compare is refused after /x
    // has been read.
    EXPECT_EQ(line.Directory, c.Directory);
  }
}

// Options that steer the scan, tried with --largest and --print.
TEST(CommandLineTest, ScanOptions) {
  // -x and --one-file-system set the same field; giving both is no error.
  const TCommandLine line = ParseCommandLine({"--largest=3", "-x", "--hard-links=once", "--exclude=*.o", "--exclude=a/b",
                                              "--exclude-from=list", "--one-file-system", "/x"});
  EXPECT_EQ(line.Mode, TRunMode::Largest);
  EXPECT_TRUE(line.HardLinksOnce);
  EXPECT_TRUE(line.OneFileSystem);
  // Repeated --exclude options add up in the order given; a later one does not replace an earlier
  // one.
  EXPECT_EQ(line.Excludes, (std::vector<std::string>{"*.o", "a/b"}));
  // The name of the list is stored apart from the patterns, so Excludes above holds just the two
  // given directly.
  EXPECT_EQ(line.ExcludeFiles, std::vector<std::string>{"list"});
  EXPECT_EQ(line.Directory, "/x");
  // "each" and "once" are the two accepted words; another one is an error and does not fall back
  // to a default.
  EXPECT_FALSE(ParseCommandLine({"--print", "--hard-links=each", "/x"}).HardLinksOnce);
  EXPECT_EQ(ParseCommandLine({"--print", "--hard-links=twice", "/x"}).Mode, TRunMode::BadUsage);
  EXPECT_EQ(ParseCommandLine({"--print", "/x"}).Excludes.size(), 0u);
  // A second mode is named as one.
  EXPECT_EQ(ParseCommandLine({"--print", "--largest=0", "/x"}).Problem, "--largest=0 names a mode of its own and must come first, once");
  // A word that is no option at all gets this shorter message. The check before it shows that a
  // second mode is reported as such, even though the 0 after --largest would be a bad value too.
  EXPECT_EQ(ParseCommandLine({"--print", "--bogus", "/x"}).Problem, "unknown option --bogus");
}

// Reads back each numeric option of --print, then the values used when it is not given.
TEST(CommandLineTest, PrintOptions) {
  const TCommandLine line = ParseCommandLine({"--print", "--show=3", "--sort=2", "--depth=0", "--threads=1", "/x"});
  EXPECT_EQ(line.Mode, TRunMode::Print);
  EXPECT_EQ(line.ShowType, 3);
  EXPECT_EQ(line.SortType, 2);
  // Depth 0 is a valid value, while -1 is refused in the Modes test.
  EXPECT_EQ(line.Depth, 0);
  EXPECT_EQ(line.Threads, 1);
  const TCommandLine plain = ParseCommandLine({"--print", "/x"});
  // Without options the show and sort types are 1, and a thread count of 0 stands for none given.
  EXPECT_EQ(plain.ShowType, 1);
  EXPECT_EQ(plain.SortType, 1);
  EXPECT_EQ(plain.Threads, 0);
}

// Covers writing a scan to a file, showing a saved one and comparing with one. --export and
// --print need a directory, but --print does without it when --import names the data. --import and
// --compare cannot be combined.
TEST(CommandLineTest, SavedScans) {
  // The last three texts are the file names expected after parsing, also for refused lines. In the
  // case of --compare=a with --import=b both names are stored although the line is bad, since the
  // conflict is found after the options were read. --largest does not take --import, so there the
  // name stays empty.
  struct {
    std::vector<std::string> Args;
    TRunMode Mode;
    std::string Directory, Import, Compare, Export;
  } const cases[] = {
      {{"--export=/tmp/s.json", "/x", "y"}, TRunMode::Export, "/x y", "", "", "/tmp/s.json"},
      {{"--export=-", "--threads=2", "--", "--odd"}, TRunMode::Export, "--odd", "", "", "-"},
      {{"--export=", "/x"}, TRunMode::BadUsage, "/x", "", "", ""},
      {{"--export=f"}, TRunMode::BadUsage, "", "", "", "f"},
      {{"--export=f", "--show=2", "/x"}, TRunMode::BadUsage, "/x", "", "", "f"},
      {{"--export=f", "--show=5", "/x"}, TRunMode::Export, "/x", "", "", "f"},
      {{"--import=s.json"}, TRunMode::Window, "", "s.json", "", ""},
      {{"--import=s.json", "/x"}, TRunMode::BadUsage, "", "s.json", "", ""},
      {{"--print", "--import=s.json", "--depth=1"}, TRunMode::Print, "", "s.json", "", ""},
      {{"--print", "--import=s.json", "/x"}, TRunMode::BadUsage, "/x", "s.json", "", ""},
      {{"--print", "--import="}, TRunMode::BadUsage, "", "", "", ""},
      {{"--print", "--compare=s.json", "--sort=2", "/x"}, TRunMode::Print, "/x", "", "s.json", ""},
      {{"--print", "--compare=s.json"}, TRunMode::BadUsage, "", "", "s.json", ""},
      {{"--print", "--compare=a", "--import=b"}, TRunMode::BadUsage, "", "b", "a", ""},
      {{"--print", "--import=s.json", "-x"}, TRunMode::BadUsage, "", "s.json", "", ""},
      {{"--print", "--import=s.json", "--hard-links=once"}, TRunMode::Print, "", "s.json", "", ""},
      {{"--export=f", "-x", "--exclude=*.o", "/x"}, TRunMode::Export, "/x", "", "", "f"},
      {{"--largest=3", "--import=s.json", "/x"}, TRunMode::BadUsage, "", "", "", ""},
  };
  for (const auto& c : cases) {
    const TCommandLine line = ParseCommandLine(c.Args);
    // The second word is added to the label because many cases start with the same first word;
    // cases of one word have none to add.
    EXPECT_EQ(line.Mode, c.Mode) << c.Args[0] << " " << (c.Args.size() > 1 ? c.Args[1] : "");
    EXPECT_EQ(line.Directory, c.Directory);
    EXPECT_EQ(line.ImportFile, c.Import);
    EXPECT_EQ(line.CompareFile, c.Compare);
    EXPECT_EQ(line.ExportFile, c.Export);
    // Problem is filled exactly when the line is refused, so a caller can rely on a message for
    // BadUsage and on none otherwise.
    EXPECT_EQ(line.Mode == TRunMode::BadUsage, !line.Problem.empty());
  }
  EXPECT_EQ(ParseCommandLine({"--export=f", "--threads=3", "/x"}).Threads, 3);
}

// Checks the picture's file and size and the options shared with other modes.
TEST(CommandLineTest, TreemapOptions) {
  const TCommandLine line = ParseCommandLine({"--treemap=a b.png", "--geometry=10000x1", "--show=4", "--threads=3", "/x"});
  EXPECT_EQ(line.Mode, TRunMode::Treemap);
  // The blank belongs to a single word, so it is part of the file name and does not start the
  // directory.
  EXPECT_EQ(line.TreemapFile, "a b.png");
  // 10000x1 is split at the x into width and height, and very uneven sides are accepted. Modes
  // shows that a side of 0, a negative one or a missing x is refused.
  EXPECT_EQ(line.TreemapWidth, 10000);
  EXPECT_EQ(line.TreemapHeight, 1);
  EXPECT_EQ(line.ShowType, 4);
  EXPECT_EQ(line.Threads, 3);
  const TCommandLine plain = ParseCommandLine({"--treemap=m.png", "/x"});
  // The size used when --geometry is not given.
  EXPECT_EQ(plain.TreemapWidth, 1600);
  EXPECT_EQ(plain.TreemapHeight, 1000);
}

// --stats is a mode when it comes first and an addition when it follows --print, where the mode
// stays Print. Its value can only be joined with "=", as it may also stand alone: in "--stats
// owners /x" the word owners becomes part of the directory and the five default tables are used. A
// trailing comma, as in "owners,", is refused.
TEST(CommandLineTest, StatsOptions) {
  struct {
    std::vector<std::string> Args;
    TRunMode Mode;
    std::string Tables;   // line.Stats joined with ","
    std::string Directory;
  } const cases[] = {
      {{"--stats", "/x", "y"}, TRunMode::Stats, "types,sizes,ages,owners,groups", "/x y"},
      {{"--stats=owners,groups", "--show=2", "--hard-links=once", "/x"}, TRunMode::Stats, "owners,groups", "/x"},
      {{"--stats", "owners", "/x"}, TRunMode::Stats, "types,sizes,ages,owners,groups", "owners /x"},
      {{"--print", "--import=s.json", "--stats=ages"}, TRunMode::Print, "ages", ""},
      {{"--print", "--stats", "/x"}, TRunMode::Print, "types,sizes,ages,owners,groups", "/x"},
      {{"--stats=owners,", "/x"}, TRunMode::BadUsage, "", ""},
      {{"--stats=people", "/x"}, TRunMode::BadUsage, "", ""},
      {{"--stats"}, TRunMode::BadUsage, "", ""},
      {{"--print", "--compare=s.json", "--stats", "/x"}, TRunMode::BadUsage, "", ""},
      {{"--largest=3", "--stats", "/x"}, TRunMode::BadUsage, "", ""},
  };
  for (const auto& c : cases) {
    const TCommandLine line = ParseCommandLine(c.Args);
    // The last word is shown with a failure of any check in this round of the loop; the trace ends
    // with the round.
    SCOPED_TRACE(c.Args.back());
    EXPECT_EQ(line.Mode, c.Mode);
    // Bad rows leave the other columns blank as filler, so beyond the mode only the presence of a
    // message is checked.
    if (line.Mode == TRunMode::BadUsage) {
      EXPECT_FALSE(line.Problem.empty());
      continue;
    }
    std::string tables;
    // Joins the tables in the order they are stored, so a change in their order fails as well as a
    // missing one.
    for (const std::string& table : line.Stats) tables += (tables.empty() ? "" : ",") + table;
    EXPECT_EQ(tables, c.Tables);
    EXPECT_EQ(line.Directory, c.Directory);
  }
}

// --duplicates must come first like the other modes: together with --print it is refused in either
// order. --min-size belongs to this mode and is refused after --print.
TEST(CommandLineTest, DuplicatesOptions) {
  struct {
    std::vector<std::string> Args;
    TRunMode Mode;
    // 1 when the option is absent. 0 can be asked for, but a negative number or a unit, as in 1k,
    // is refused.
    int64_t MinSize;
    int Threads;
    std::string Directory;
  } const cases[] = {
      {{"--duplicates", "/x", "y"}, TRunMode::Duplicates, 1, 0, "/x y"},
      {{"--duplicates", "--min-size=4096", "--threads=3", "-x", "--", "--odd"}, TRunMode::Duplicates, 4096, 3, "--odd"},
      {{"--duplicates", "--min-size=0", "/x"}, TRunMode::Duplicates, 0, 0, "/x"},
      {{"--duplicates", "--min-size=-1", "/x"}, TRunMode::BadUsage, 1, 0, ""},
      {{"--duplicates", "--min-size=1k", "/x"}, TRunMode::BadUsage, 1, 0, ""},
      {{"--duplicates", "--show=2", "/x"}, TRunMode::BadUsage, 1, 0, ""},
      {{"--duplicates", "--print", "/x"}, TRunMode::BadUsage, 1, 0, ""},
      {{"--print", "--duplicates", "/x"}, TRunMode::BadUsage, 1, 0, ""},
      {{"--print", "--min-size=5", "/x"}, TRunMode::BadUsage, 1, 0, ""},
      {{"--duplicates"}, TRunMode::BadUsage, 1, 0, ""},
  };
  for (const auto& c : cases) {
    const TCommandLine line = ParseCommandLine(c.Args);
    // Nearly all cases start with --duplicates, so the second word tells them apart; the case
    // without a directory has only the first.
    SCOPED_TRACE(c.Args.size() > 1 ? c.Args[1] : c.Args[0]);
    EXPECT_EQ(line.Mode, c.Mode);
    // The numbers in the bad rows are the defaults and are not compared.
    if (line.Mode == TRunMode::BadUsage) {
      EXPECT_FALSE(line.Problem.empty());
      continue;
    }
    EXPECT_EQ(line.MinSize, c.MinSize);
    EXPECT_EQ(line.Threads, c.Threads);
    EXPECT_EQ(line.Directory, c.Directory);
  }
}

// --reclaimable reads either a directory or a saved scan, and the two exclude each other. Options
// for scanning, such as -x, are refused with --import, while --rules works with both.
TEST(CommandLineTest, ReclaimableOptions) {
  struct {
    std::vector<std::string> Args;
    TRunMode Mode;
    std::string Import, Rules, Directory;
    // Expected to be 1 unless --show sets it. The value 2 is accepted here, while 5 is refused in
    // the Modes test.
    int32_t ShowType;
  } const cases[] = {
      {{"--reclaimable", "/x", "y"}, TRunMode::Reclaimable, "", "", "/x y", 1},
      {{"--reclaimable", "--rules", "r", "--show=2", "-x", "--exclude=a", "--", "--odd"}, TRunMode::Reclaimable, "", "r",
       "--odd", 2},
      {{"--reclaimable", "--import=s.json", "--rules=r"}, TRunMode::Reclaimable, "s.json", "r", "", 1},
      {{"--reclaimable", "--import=s.json", "/x"}, TRunMode::BadUsage, "", "", "", 1},
      {{"--reclaimable", "--import=s.json", "-x"}, TRunMode::BadUsage, "", "", "", 1},
      {{"--reclaimable", "--rules=", "/x"}, TRunMode::BadUsage, "", "", "", 1},
      {{"--reclaimable", "--compare=s.json", "/x"}, TRunMode::BadUsage, "", "", "", 1},
      {{"--print", "--rules=r", "/x"}, TRunMode::BadUsage, "", "", "", 1},
      {{"--reclaimable"}, TRunMode::BadUsage, "", "", "", 1},
  };
  for (const auto& c : cases) {
    const TCommandLine line = ParseCommandLine(c.Args);
    SCOPED_TRACE(c.Args.back());
    // Adds the parser's message, so if a good line is refused the output says why.
    EXPECT_EQ(line.Mode, c.Mode) << line.Problem;
    // A refused line needs just a message here; the exact wordings are the matter of the Problems
    // test.
    if (line.Mode == TRunMode::BadUsage) {
      EXPECT_FALSE(line.Problem.empty());
      continue;
    }
    EXPECT_EQ(line.ImportFile, c.Import);
    // The row with "--rules", "r" and the one with "--rules=r" both expect r, so the two ways to
    // give the value are covered here for this option.
    EXPECT_EQ(line.RulesFile, c.Rules);
    EXPECT_EQ(line.Directory, c.Directory);
    EXPECT_EQ(line.ShowType, c.ShowType);
  }
}

}  // namespace
}  // namespace varnelok

namespace varnelok {
namespace {

// Every field of a parsed line, to compare two parses whole.
std::string Describe(const TCommandLine& l) {
  // The bars keep neighbouring fields apart; without them 1 and 12 would read the same as 11 and
  // 2. Problem is part of the text, so refused lines are compared by their message as well. The
  // comparison sees just what is written here, so an option added to ValueInTheNextWord needs its
  // field in this text.
  std::string text = std::to_string(static_cast<int>(l.Mode)) + "|" + std::to_string(l.ShowType) + "|" +
                     std::to_string(l.SortType) + "|" + std::to_string(l.Depth) + "|" + std::to_string(l.Threads) +
                     "|" + std::to_string(l.Largest) + "|" + std::to_string(l.HardLinksOnce) + "|" +
                     std::to_string(l.OneFileSystem) + "|" + l.Directory + "|" + l.ImportFile + "|" + l.CompareFile +
                     "|" + l.ExportFile + "|" + l.TreemapFile + "|" + std::to_string(l.TreemapWidth) + "x" +
                     std::to_string(l.TreemapHeight) + "|" + l.Problem;
  // The marks e and f keep a pattern and a list file of the same name from looking alike.
  for (const std::string& e : l.Excludes) text += "|e:" + e;
  for (const std::string& e : l.ExcludeFiles) text += "|f:" + e;
  return text;
}

// An option that needs a value takes the next word whatever it looks like, so "--exclude --"
// excludes the name "--" and does not end the options.
TEST(CommandLineTest, ValueInTheNextWord) {
  // Each line written with "=" and with the value as the next word means the same.
  struct {
    std::vector<std::string> Joined, Split;
  } const cases[] = {
      {{"--print", "--exclude=*.o", "/x"}, {"--print", "--exclude", "*.o", "/x"}},
      {{"--print", "--threads=8", "--show=2", "/x"}, {"--print", "--threads", "8", "--show", "2", "/x"}},
      {{"--largest=20", "/x"}, {"--largest", "20", "/x"}},
      {{"--treemap=m.png", "--geometry=800x600", "/x"}, {"--treemap", "m.png", "--geometry", "800x600", "/x"}},
      {{"--export=f", "--exclude-from=list", "/x"}, {"--export", "f", "--exclude-from", "list", "/x"}},
      {{"--export=-", "/x"}, {"--export", "-", "/x"}},
      {{"--print", "--hard-links=once", "--sort=2", "--depth=1", "/x"},
       {"--print", "--hard-links", "once", "--sort", "2", "--depth", "1", "/x"}},
      {{"--print", "--compare=s.json", "/x"}, {"--print", "--compare", "s.json", "/x"}},
      {{"--import=s.json"}, {"--import", "s.json"}},
      // A value that looks like an option or the end of options is still the value.
      {{"--print", "--exclude=--", "/x"}, {"--print", "--exclude", "--", "/x"}},
      {{"--print", "--exclude=-x", "/x"}, {"--print", "--exclude", "-x", "/x"}},
      // Bad values are named the same way.
      {{"--print", "--show=9", "/x"}, {"--print", "--show", "9", "/x"}},
      {{"--treemap=m.png", "--geometry=9", "/x"}, {"--treemap", "m.png", "--geometry", "9", "/x"}},
  };
  for (const auto& c : cases) {
    // The split line is the one under test and the joined line gives the expected result. For
    // --show 9 both must carry the message with --show=9, so the parser has to put the two words
    // together before it reports them.
    EXPECT_EQ(Describe(ParseCommandLine(c.Split)), Describe(ParseCommandLine(c.Joined))) << c.Joined[1];
  }
  // Here -x follows a value that is already complete, so it is an option again and not a pattern.
  // The first word that is neither an option nor a value starts the directory.
  const TCommandLine line = ParseCommandLine({"--print", "--exclude", "*.o", "--exclude", "tmp", "-x", "/a", "b"});
  EXPECT_EQ(line.Excludes, (std::vector<std::string>{"*.o", "tmp"}));
  EXPECT_TRUE(line.OneFileSystem);
  EXPECT_EQ(line.Directory, "/a b");
}

// Pins the exact messages. An option that exists but does not suit the mode is reported with that
// mode, as in "unknown option --sort=2 for --treemap"; a word that is no option is reported alone.
// --threads=2 as the first word is unknown too, because no mode has been chosen yet. An empty file
// name counts as a value but is refused with a message of its own, unlike a missing one.
TEST(CommandLineTest, Problems) {
  struct {
    std::vector<std::string> Args;
    std::string Problem;
  } const cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--threads=2", "/x"}, "unknown option --threads=2"},
      {{"--print", "--threads"}, "--threads needs a value"},
      {{"--largest"}, "--largest needs a value"},
      {{"--print", "--exclude"}, "--exclude needs a value"},
      {{"--print", "-x", "--one-file-system=yes", "/x"}, "--one-file-system takes no value"},
      {{"--print=1", "/x"}, "--print takes no value"},
      {{"--print", "--show", "five", "/x"}, "bad value in --show=five"},
      {{"--largest", "0", "/x"}, "bad value in --largest=0"},
      {{"--treemap=m.png", "--sort=2", "/x"}, "unknown option --sort=2 for --treemap"},
      {{"--export=f", "--depth", "1", "/x"}, "unknown option --depth for --export"},
      {{"--print", "--export", "f", "/x"}, "--export names a mode of its own and must come first, once"},
      {{"--treemap", "", "/x"}, "no file named in --treemap="},
      {{"--export", "", "/x"}, "no file named in --export="},
      {{"--print", "--import", ""}, "no file named in --import="},
      {{"--print", "--hard-links", "twice", "/x"}, "bad value in --hard-links=twice (each or once)"},
      {{"--import", "s.json", "/x"}, "--import shows a saved scan and takes no directory"},
      {{"--print", "--exclude", "*.o"}, "no directory named"},
      {{"--tui", "--import=s.json", "--compare=t.json"}, "--import and --compare exclude each other"},
      {{"--tui", "--import=s.json", "/x"}, "--import shows a saved scan and takes no directory"},
      {{"--print", "--tui", "/x"}, "--tui names a mode of its own and must come first, once"},
  };
  for (const auto& c : cases) {
    const TCommandLine line = ParseCommandLine(c.Args);
    // Shows the expected message, which names the case better than its first word would.
    EXPECT_EQ(line.Mode, TRunMode::BadUsage) << c.Problem;
    // Compares the whole text, so a change of wording in the parser has to be made in this table
    // too.
    EXPECT_EQ(line.Problem, c.Problem);
  }
  // --help and --version win over what follows them, in any mode.
  EXPECT_EQ(ParseCommandLine({"--print", "--show", "2", "--help", "--bogus"}).Mode, TRunMode::Help);
  // This line names no directory, which --treemap would otherwise be refused for. The word m.png
  // is taken as the value first, and --version is then read as an option.
  EXPECT_EQ(ParseCommandLine({"--treemap", "m.png", "--version"}).Mode, TRunMode::Version);
  // After the options every word names the directory, options or not.
  EXPECT_EQ(ParseCommandLine({"--print", "/x", "--help"}).Directory, "/x --help");
}

}  // namespace
}  // namespace varnelok
