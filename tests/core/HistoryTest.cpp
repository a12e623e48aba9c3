/*
 * Checks the scan history's rules by calling its functions directly with fixed inputs, mostly
 * tables of cases walked by one loop. The pieces follow the life of a scan: a path becomes a
 * folder name, a time becomes a file name, both are described in a text index, old entries are
 * thinned, and a requested time is resolved to a stored scan. Times are seconds since 1970 passed
 * in as arguments, so results hang on a fixed present moment and not on the clock. The fixture
 * pins the time zone, which the expected listings, names and dates rely on. The last test covers
 * the command line that selects these modes and needs no fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <set>

#include "core/CommandLine.h"
#include "core/History.h"

namespace varnelok {
namespace {

constexpr int64_t Day = 86400;

// The tests' local time is UTC, so that days and listings are the same everywhere.
class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: tzset() makes the C library take up the TZ value just set. Without it, a
    // zone loaded earlier in the process could stay in use. The setting is not restored, so it
    // outlasts the test within this process.
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

// 2026-12-18 12:00 UTC.
constexpr int64_t Now = 1797595200;

TEST_F(HistoryTest, FolderNamesAreReadableAndDifferForEveryPath) {
  const struct {
    const char* Path;
    const char* Name;
  } cases[] = {
      {"/", "-"},
      {"/home/me", "home-me"},
      {"/home/me-too", "home-me%2Dtoo"},   // '-' stands for '/', so a '-' of a name is escaped
      {"/a b/%", "a%20b-%25"},
      {"/.config", "%2Econfig"},            // never a hidden folder
      {"/x/.y", "x-.y"},
      {"/bad\xff\xfe", "bad%FF%FE"},
      {"/tab\tnew\nline", "tab%09new%0Aline"},
  };
  for (const auto& c : cases) EXPECT_EQ(HistoryFolderName(c.Path), c.Name) << c.Path;

  const std::string longPart(300, 'a');
  // The paths are chosen as near collisions. "/a/b" and "/a-b" would meet if '-' were not escaped,
  // "/a-b" and "/a%2Db" if '%' were not, and "/\xff" and "/%FF" likewise. The 300-byte parts force
  // shortening, where paths that differ only near the end must still get different names.
  const std::vector<std::string> paths = {"/", "/a", "/a/b", "/a-b", "/a%2Db", "/a%b", "/a.b", "/a/.b", "/a/b/",
                                          "/-", "/a~", "/" + longPart, "/" + longPart + "b", "/" + longPart + "/b",
                                          "/" + longPart + "-b", "/\xff", "/%FF"};
  std::set<std::string> names;
  for (const std::string& path : paths) {
    const std::string name = HistoryFolderName(path);
    // 255 bytes is the usual limit for one file name on Linux file systems, so even the 300-byte
    // paths must fit in a single folder name.
    EXPECT_LE(name.size(), 255u) << path;
    EXPECT_EQ(name.find('/'), std::string::npos) << path;
    EXPECT_NE(name, ".");
    EXPECT_NE(name, "..");
    names.insert(name);
  }
  // The set drops duplicates, so equal sizes prove that no two of the paths produced the same
  // name.
  EXPECT_EQ(names.size(), paths.size()) << "two paths share a history folder";

  // A long name keeps its head readable and ends in the path's hash.
  const std::string name = HistoryFolderName("/" + longPart + "b");
  EXPECT_EQ(name.substr(0, 10), "aaaaaaaaaa");
  // The tail is 65 characters: '~' and the 64 hex digits of a SHA-256. The hash is taken over the
  // whole path with its leading '/', not over the escaped or shortened name.
  EXPECT_EQ(name.substr(name.size() - 65), "~" + Sha256Hex("/" + longPart + "b"));
  // The cut never splits an escape.
  const std::string escaped = HistoryFolderName("/" + std::string(99, 'a') + std::string(200, '-'));
  // After the 99 letters, every '-' becomes the three characters "%2D", so what stands between
  // position 99 and the '~' must be a multiple of three long. A remainder of 1 or 2 would mean
  // that the cut left a broken "%" or "%2" behind.
  EXPECT_EQ(escaped.substr(99, escaped.find('~') - 99).size() % 3, 0u) << escaped;
}

// Long folder names end in this hash, so a change in its result would give the same path a
// different folder name.
TEST_F(HistoryTest, Sha256OfKnownTexts) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Two blocks: the padding does not fit after 56 bytes.
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST_F(HistoryTest, IndexReadsBackWhatWasWritten) {
  THistoryIndex index;
  // A space, a newline, a '%' and a byte that is not UTF-8 are what an index of lines and
  // space-separated fields could lose, so they must come back unchanged. The options of the second
  // entry do the same for option texts, and INT64_MAX checks the largest size.
  index.Directory = "/home/me/odd name\n%\xff";
  index.Entries.push_back({Now - Day, 12345, 17, "20261217-120000.json.gz", {}});
  index.Entries.push_back({Now, INT64_MAX, 1, "20261218-120000-1.json.gz",
                           {"--hard-links=once", "-x", "--exclude=*.o files", "--exclude-from=/tmp/a%b\n"}});
  const std::string text = FormatHistoryIndex(index);
  EXPECT_EQ(text.substr(0, text.find('\n')), "varnelok-history 1");

  THistoryIndex read;
  std::vector<TIndexProblem> problems;
  int64_t version = 0;
  ASSERT_EQ(ParseHistoryIndex(text, read, problems, version), TIndexState::Sound) << text;
  EXPECT_EQ(read.Directory, index.Directory);
  ASSERT_EQ(read.Entries.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(read.Entries[i].Time, index.Entries[i].Time);
    EXPECT_EQ(read.Entries[i].Size, index.Entries[i].Size);
    EXPECT_EQ(read.Entries[i].Objects, index.Entries[i].Objects);
    EXPECT_EQ(read.Entries[i].File, index.Entries[i].File);
    EXPECT_EQ(read.Entries[i].Options, index.Entries[i].Options);
  }
}

TEST_F(HistoryTest, DamagedLinesAreNamedAndTheOthersKept) {
  const std::string head = "varnelok-history 1\ndirectory /d\nscan 100 10 1 a.json.gz\n";
  const struct {
    const char* Line;
    const char* Why;
  } cases[] = {
      {"scan 200 x 1 b.json.gz", "not a number"},
      {"scan -5 10 1 b.json.gz", "not a number"},
      {"scan 200 10 1", "needs"},
      {"scan 200 10 1 ../../etc/passwd.json.gz", "not a scan's name"},
      {"scan 200 10 1 /etc/x.json.gz", "not a scan's name"},
      {"scan 200 10 1 index", "not a scan's name"},
      {"scan 200 10 1 b.json.gz --exclude=%4", "escaped"},
      {"size 200", "not a line"},
      {"directory /other", "not a line"},   // a second directory
  };
  for (const auto& c : cases) {
    THistoryIndex index;
    std::vector<TIndexProblem> problems;
    int64_t version = 0;
    EXPECT_EQ(ParseHistoryIndex(head + c.Line + "\nscan 300 30 3 c.json.gz\n", index, problems, version),
              TIndexState::Damaged)
        << c.Line;
    ASSERT_EQ(problems.size(), 1u) << c.Line;
    EXPECT_EQ(problems[0].Line, 4) << c.Line;
    // Only a fragment of the message is compared, so the wording may change as long as it still
    // names the reason.
    EXPECT_NE(problems[0].Text.find(c.Why), std::string::npos) << c.Line << ": " << problems[0].Text;
    ASSERT_EQ(index.Entries.size(), 2u) << c.Line;
    EXPECT_EQ(index.Entries[0].File, "a.json.gz");
    EXPECT_EQ(index.Entries[1].File, "c.json.gz");
  }
}

TEST_F(HistoryTest, OtherVersionsAndOtherFilesAreNotRead) {
  const struct {
    const char* Text;
    TIndexState State;
    int64_t Version;
  } cases[] = {
      {"varnelok-history 2\ndirectory /d\nscan 100 10 1 a.json.gz\n", TIndexState::OtherVersion, 2},
      {"varnelok-history 0\n", TIndexState::OtherVersion, 0},
      {"", TIndexState::NotAnIndex, 0},
      {"[1,2,{}]\n", TIndexState::NotAnIndex, 0},
      {"varnelok-history one\n", TIndexState::NotAnIndex, 0},
      {"varnelok-history 1\nscan 100 10 1 a.json.gz\n", TIndexState::Damaged, 1},   // no directory
  };
  for (const auto& c : cases) {
    THistoryIndex index;
    std::vector<TIndexProblem> problems;
    // Starting at -1 shows that the reader sets the version itself, even to 0 when the text is not
    // an index.
    int64_t version = -1;
    EXPECT_EQ(ParseHistoryIndex(c.Text, index, problems, version), c.State) << c.Text;
    EXPECT_EQ(version, c.Version) << c.Text;
    EXPECT_FALSE(problems.empty()) << c.Text;
    // Damaged is left out because a damaged index still yields its readable entries: the last case
    // lacks a directory line but has a sound scan. The other states must yield none.
    if (c.State != TIndexState::Damaged) {
      EXPECT_TRUE(index.Entries.empty()) << c.Text;
    }
  }
  // A cut index: the cut line is damaged and not read, be it a scan's or the directory's.
  for (const char* cut : {"varnelok-history 1\ndirectory /d\nscan 100 10 1 a.json.gz --exclude=*.t",
                          "varnelok-history 1\ndirectory /d/e"}) {
    THistoryIndex index;
    std::vector<TIndexProblem> problems;
    int64_t version = 0;
    EXPECT_EQ(ParseHistoryIndex(cut, index, problems, version), TIndexState::Damaged) << cut;
    EXPECT_TRUE(index.Entries.empty()) << cut;
    EXPECT_NE(index.Directory, "/d/e");
    ASSERT_FALSE(problems.empty()) << cut;
    EXPECT_NE(problems[0].Text.find("ends inside this line"), std::string::npos) << cut << ": " << problems[0].Text;
  }
  THistoryIndex index;
  std::vector<TIndexProblem> problems;
  int64_t version = 0;
  ParseHistoryIndex("varnelok-history 3\n", index, problems, version);
  EXPECT_NE(problems[0].Text.find("version 3"), std::string::npos) << problems[0].Text;
}

TEST_F(HistoryTest, KeepSettings) {
  // This spells out the default policy as text; changing the default means changing this string
  // too. Each part is an age and the spacing kept up to that age, so "1m:1d" keeps one scan a day
  // up to a month.
  const std::optional<TKeepPolicy> standard = ParseKeepPolicy("7d:all,1m:1d,3m:1w,2y:1m");
  ASSERT_TRUE(standard);
  const TKeepPolicy expected = DefaultKeepPolicy();
  ASSERT_EQ(standard->size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ((*standard)[i].Age, expected[i].Age);
    EXPECT_EQ((*standard)[i].Every, expected[i].Every);
  }
  ASSERT_TRUE(ParseKeepPolicy(" all "));
  // "all" is a valid policy without tiers, which differs from the empty optional that a bad text
  // gives. ThinHistory keeps everything under such a policy.
  EXPECT_TRUE(ParseKeepPolicy("all")->empty());
  ASSERT_TRUE(ParseKeepPolicy("1y:1w"));
  EXPECT_EQ((*ParseKeepPolicy("1y:1w"))[0].Age, 365 * Day);
  // Ages must be above zero and strictly rising, so both "1m:1d,7d:all" and a repeated "7d" are
  // refused. Only a comma separates tiers, and "all" as a whole policy cannot be combined with
  // others.
  for (const char* bad : {"", "7d", "7x:all", "7d:", "0d:all", "1m:1d,7d:all", "7d:all,7d:1d", "7d:all;1m:1d", "-1d:all",
                          "all,7d:all"}) {
    EXPECT_FALSE(ParseKeepPolicy(bad)) << bad;
  }
}

// Records at the given times, thinning after each as the store does; what is left.
std::vector<int64_t> RecordAndThin(const std::vector<int64_t>& times, const TKeepPolicy& policy) {
  std::vector<int64_t> kept;
  for (const int64_t t : times) {
    kept.push_back(t);
    // The result holds one flag per time, in the same order. The newly added time serves as the
    // present moment, so entries age from one round to the next.
    const std::vector<bool> keep = ThinHistory(kept, t, policy, 0);
    std::vector<int64_t> next;
    for (size_t i = 0; i < kept.size(); ++i) {
      if (keep[i]) next.push_back(kept[i]);
    }
    // Only the survivors go into the next round. That is the point of the helper: a scan dropped
    // early cannot come back, so each round must leave what the coarser tiers will need later.
    kept = next;
  }
  return kept;
}

TEST_F(HistoryTest, ThinningKeepsEachTierAsPromised) {
  // Three records a day for three years, at 01:00, 09:00 and 17:00.
  std::vector<int64_t> times;
  const int64_t start = Now - 3 * 365 * Day;
  // Taking off start % Day goes back to midnight UTC, and 3600 more gives 01:00. Now is at noon,
  // so the last record is the one at 09:00 that day.
  for (int64_t t = start - start % Day + 3600; t <= Now; t += 8 * 3600) times.push_back(t);
  const std::vector<int64_t> kept = RecordAndThin(times, DefaultKeepPolicy());

  std::map<std::pair<int, int64_t>, int> perSpan;   // (tier, span) -> scans kept in it
  for (const int64_t t : kept) {
    const int64_t age = Now - t;
    ASSERT_LT(age, 730 * Day) << "a scan older than two years stays";
    // The limits repeat the default policy in days: 7, 30, 90 and 730. A scan aged exactly 7 days
    // already belongs to tier 1.
    const int tier = age < 7 * Day ? 0 : age < 30 * Day ? 1 : age < 90 * Day ? 2 : 3;
    const int64_t every[] = {1, Day, 7 * Day, 30 * Day};
    // Whole-number division gives the span's number counted from 1970. Two scans of one UTC day,
    // both ten days old, share t / Day and so raise the same counter to 2.
    ++perSpan[{tier, t / every[tier]}];
  }
  // All of the last week: 3 a day.
  int lastWeek = 0;
  for (const int64_t t : times) lastWeek += Now - t < 7 * Day;
  int keptLastWeek = 0;
  for (const int64_t t : kept) keptLastWeek += Now - t < 7 * Day;
  // The window holds 21 records: one on the afternoon of December 11, three on each of the six
  // days after it, and two on the 18th.
  EXPECT_EQ(keptLastWeek, lastWeek);
  // Beyond it, one in each span, and no span without one (the tiers' edges may hold a
  // second one of a span cut by the edge).
  std::map<int, int> spans, doubled;
  for (const auto& [key, count] : perSpan) {
    if (key.first == 0) continue;
    ++spans[key.first];
    doubled[key.first] += count > 1;
  }
  // The expected counts are the tier's length over its spacing: 30 - 7 = 23 days, 60 / 7 = 8 weeks
  // and 640 / 30 = 21 months. The tolerance of 1 allows for spans cut by a tier's edge.
  EXPECT_NEAR(spans[1], 23, 1);
  EXPECT_NEAR(spans[2], 60 / 7, 1);
  EXPECT_NEAR(spans[3], 640 / 30, 1);
  for (int tier = 1; tier <= 3; ++tier) EXPECT_LE(doubled[tier], 1) << "tier " << tier;
  EXPECT_LT(kept.size(), 21u + 25u + 10u + 23u);
}

TEST_F(HistoryTest, ThinningKeepsTheOldestOfADayAndNeverEverything) {
  // Hourly records a fortnight ago: the day's first one stays.
  std::vector<int64_t> times;
  // Whole-number division rounds down to midnight UTC. The 24 records are then between 13 and 15
  // days old, inside the tier that keeps one a day.
  const int64_t day = (Now - 14 * Day) / Day * Day;
  for (int h = 0; h < 24; ++h) times.push_back(day + h * 3600);
  times.push_back(Now);
  std::vector<bool> keep = ThinHistory(times, Now, DefaultKeepPolicy(), 0);
  for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(keep[i], i == 0 || i + 1 == times.size()) << i;

  // The local day decides: at UTC+2, 23:00 UTC of one day is 01:00 of the next.
  keep = ThinHistory({day + 22 * 3600 - 1, day + 22 * 3600, Now}, Now, DefaultKeepPolicy(), 2 * 3600);
  EXPECT_TRUE(keep[0]);
  EXPECT_TRUE(keep[1]);

  // A clock set wrong does not empty the history: the newest stays, and so does the future.
  keep = ThinHistory({Now - 3000 * Day, Now - 2000 * Day, Now + Day}, Now, DefaultKeepPolicy(), 0);
  EXPECT_EQ(keep, (std::vector<bool>{false, false, true}));
  // Both scans are past the two-year limit, yet the last one is kept, because the newest survives
  // whatever its age.
  keep = ThinHistory({Now - 3000 * Day, Now - 2000 * Day}, Now, DefaultKeepPolicy(), 0);
  EXPECT_EQ(keep, (std::vector<bool>{false, true}));
  // No tier keeps everything.
  keep = ThinHistory({Now - 3000 * Day, Now - 2000 * Day, Now}, Now, {}, 0);
  EXPECT_EQ(keep, (std::vector<bool>{true, true, true}));
}

TEST_F(HistoryTest, TimesToCompareWith) {
  const int64_t march31 = 1775001600 - 12 * 3600;   // 2026-03-31 12:00 UTC
  // Days and weeks are fixed lengths, while months and years follow the calendar. One month before
  // March 31 would be February 31, so the day is brought back to the 28th, 31 days earlier. A
  // plain date means its last second, so that a scan made at any time that day counts as at or
  // before it.
  const struct {
    const char* Ago;
    int64_t From;
    int64_t Expected;
  } cases[] = {
      {"7d", Now, Now - 7 * Day},
      {"0d", Now, Now},
      {"2w", Now, Now - 14 * Day},
      {"1m", Now, Now - 30 * Day},         // from December 18 to November 18
      {"1y", Now, Now - 365 * Day},
      {"1m", march31, march31 - 31 * Day},   // March 31 to the last of February
      {"1y", march31 + 0, march31 - 365 * Day},
      {"2026-12-01", Now, 1796169599},     // the end of that day
      {"2024-02-29", Now, 1709251199},
  };
  for (const auto& c : cases) {
    const std::optional<int64_t> got = HistoryTargetTime(c.Ago, c.From);
    ASSERT_TRUE(got) << c.Ago;
    EXPECT_EQ(*got, c.Expected) << c.Ago << " from " << c.From;
  }
  // Dates need two-digit months and days and must exist, so "2026-1-01" and "2026-02-30" are both
  // refused, as are a number without a unit and a unit without a number.
  for (const char* bad : {"", "d", "7", "7x", "-7d", "2026-02-30", "2026-13-01", "2026-1-01", "2026-12-1x", "week"}) {
    EXPECT_FALSE(HistoryTargetTime(bad, Now)) << bad;
  }
}

TEST_F(HistoryTest, ListingAndTheScanAtOrBefore) {
  THistoryIndex index;
  index.Directory = "/d";
  index.Entries = {{Now - 2 * Day, 1000, 1, "a.json.gz", {}},
                   {Now - Day, 1500, 1, "b.json.gz", {}},
                   {Now - Day + 60, 1500, 1, "c.json.gz", {}},
                   {Now, 200, 1, "d.json.gz", {}}};
  // The last column is the change from the entry before, so the first row has only "-". An equal
  // size prints 0 without a sign, and 200 after 1500 prints -1300.
  EXPECT_EQ(HistoryListing(index),
            "2026-12-16 12:00 1000 -\n"
            "2026-12-17 12:00 1500 +500\n"
            "2026-12-17 12:01 1500 0\n"
            "2026-12-18 12:00 200 -1300\n");
  EXPECT_EQ(HistoryListing({}), "");
  // A time before the first scan gives a null pointer, so callers must check before using the
  // result. An exact match counts, and one second before c.json.gz still gives b.json.gz.
  EXPECT_EQ(ScanAtOrBefore(index, Now - 3 * Day), nullptr);
  EXPECT_EQ(ScanAtOrBefore(index, Now - 2 * Day)->File, "a.json.gz");
  EXPECT_EQ(ScanAtOrBefore(index, Now - Day + 59)->File, "b.json.gz");
  EXPECT_EQ(ScanAtOrBefore(index, Now + 5)->File, "d.json.gz");
}

TEST_F(HistoryTest, ScanNames) {
  EXPECT_EQ(HistoryScanName(Now), "20261218-120000.json.gz");
  EXPECT_EQ(HistoryScanName(Now, 2), "20261218-120000-2.json.gz");
  EXPECT_TRUE(IsHistoryScanName(HistoryScanName(Now, 12)));
  for (const char* bad : {"index", "lock", ".json.gz", ".a.json.gz", "a/b.json.gz", "a b.json.gz", "a.json", "..json.gz"}) {
    EXPECT_FALSE(IsHistoryScanName(bad)) << bad;
  }
  // The time a name gives, for telling a scan whose recorded time disagrees with it.
  for (const int64_t t : {int64_t(0), Now, Now + 59, int64_t(951782400) /* 2000-02-29 */}) {
    // The number after the time, as in "-3", only tells apart scans made in the same second, so it
    // must not alter the time read back.
    EXPECT_EQ(HistoryNameTime(HistoryScanName(t)), t) << t;
    EXPECT_EQ(HistoryNameTime(HistoryScanName(t, 3)), t) << t;
  }
  // Being a valid scan name and giving a time are separate matters: the index accepts "a.json.gz",
  // but no time can be read from it. Impossible dates and hours, and suffixes such as "-0" or
  // "-02", give none either.
  for (const char* other : {"a.json.gz", "20261218-120000-0.json.gz", "20261218-120000-02.json.gz", "20261318-120000.json.gz",
                            "20261218-250000.json.gz", "20260230-120000.json.gz", "20261218_120000.json.gz",
                            "2026121-8120000.json.gz", "20261218-120000-.json.gz"}) {
    EXPECT_FALSE(HistoryNameTime(other)) << other;
  }
}

TEST(HistoryCommandLineTest, RecordAndHistoryModes) {
  // Words left after the options are joined with a space into one directory, so "/a" and "b" give
  // "/a b". After "--" everything is taken as the directory, even "--x".
  const struct {
    std::vector<std::string> Args;
    TRunMode Mode;
    std::string Directory;
    std::string Keep;
  } cases[] = {
      {{"--record", "/a", "b"}, TRunMode::Record, "/a b", ""},
      {{"--record", "--keep=all", "-x", "--hard-links=once", "--exclude=*.o", "--threads=3", "--", "--x"},
       TRunMode::Record, "--x", "all"},
      {{"--record", "--keep", "2y:1w", "/a"}, TRunMode::Record, "/a", "2y:1w"},
      {{"--record", "--keep=7d:all,1y:1w", "/a"}, TRunMode::Record, "/a", "7d:all,1y:1w"},
      {{"--record", "--keep=forever", "/a"}, TRunMode::BadUsage, "", "forever"},
      {{"--record", "--show=2", "/a"}, TRunMode::BadUsage, "", ""},
      {{"--record", "--threads=0", "/a"}, TRunMode::BadUsage, "", ""},
      {{"--record"}, TRunMode::BadUsage, "", ""},
      {{"--history", "/a"}, TRunMode::History, "/a", ""},
      {{"--history", "--", "-x"}, TRunMode::History, "-x", ""},
      {{"--history", "-x", "/a"}, TRunMode::History, "-x /a", ""},   // -x is no option of --history
      {{"--history", "--keep=all", "/a"}, TRunMode::BadUsage, "", ""},
      {{"--history"}, TRunMode::BadUsage, "", ""},
      {{"--print", "--record", "/a"}, TRunMode::BadUsage, "", ""},
  };
  for (const auto& c : cases) {
    const TCommandLine line = ParseCommandLine(c.Args);
    // The remainder keeps the index in range: a case with a single argument prints that argument
    // twice, since 1 % 1 is 0.
    EXPECT_EQ(line.Mode, c.Mode) << c.Args[0] << " " << c.Args[1 % c.Args.size()];
    if (line.Mode == TRunMode::BadUsage) {
      EXPECT_FALSE(line.Problem.empty());
      // A refused line only has to carry a message, so the Directory and Keep columns of such
      // cases are not compared.
      continue;
    }
    EXPECT_EQ(line.Directory, c.Directory);
    EXPECT_EQ(line.Keep, c.Keep);
  }
  const TCommandLine line = ParseCommandLine({"--record", "-x", "--hard-links=once", "--exclude=*.o", "--threads=3", "/a"});
  EXPECT_TRUE(line.OneFileSystem);
  EXPECT_TRUE(line.HardLinksOnce);
  EXPECT_EQ(line.Excludes, std::vector<std::string>{"*.o"});
  EXPECT_EQ(line.Threads, 3);
  // The "history:7d" text is passed on whole; the command line does not split it or work out the
  // time.
  EXPECT_EQ(ParseCommandLine({"--print", "--compare=history:7d", "/a"}).CompareFile, "history:7d");
}

}  // namespace
}  // namespace varnelok
