/*
 * Checks the scan history from recording through listing, comparing and thinning to repair, on
 * real files in temporary folders. Each fixture test starts with no history and a tree of 21000
 * bytes, and gives its commands to Run in this process, except where several processes must meet
 * at the lock. The steps hand over through the disk: a test records, reads the index with
 * Store().Read(), may alter it and write it back with WriteAll, and runs the next command on the
 * result. Old scans are made by moving times in the index or recording with invented times, so no
 * test waits. The last test drives the gzip sink on its own, with one thread and with several.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/platform/HistoryKit.h"
#include "tests/platform/RunMode.h"
#include "tests/platform/TempTree.h"
#include "app/HistoryMode.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "platform/GzipSink.h"
#include "platform/HistoryStore.h"
#include "platform/LinuxFileSystem.h"
#include "platform/SnapshotFile.h"

namespace varnelok {
namespace {

using testing::TRun;
using testing::TTempTree;

// In seconds, as the times in the index are, so that a test can add or take off whole days.
constexpr int64_t Day = 86400;

// A file that cannot be opened reads as an empty string, without an error. Callers that index into
// the result check its size first.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is on file before the next command reads it.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A history under a temporary XDG_STATE_HOME, and the small tree it records.
class HistoryStoreTest : public ::testing::Test {
 protected:
  // Two separate folders, so that the history written under State never counts in the sizes
  // measured under Tree.
  TTempTree State, Tree;
  // Must name the place the command modes derive from XDG_STATE_HOME; otherwise Store() would look
  // at another history than the one Run writes.
  std::string Root;

  void SetUp() override {
    // Replaces any value the caller's environment had, and is inherited by the processes a test
    // starts.
    setenv("XDG_STATE_HOME", State.Path.c_str(), 1);
    // A fixed zone makes local times come out the same on every machine; tzset makes the C library
    // take the new TZ up.
    setenv("TZ", "UTC", 1);
    tzset();
    Root = State.At("varnelok/history");
    // 1000 and 20000 bytes make the 21000 that the tests expect as the size of a first record.
    Tree.File("a.bin", 1000);
    Tree.Dir("sub");
    Tree.File("sub/b.bin", 20000);
  }

  // Made anew on each call from the two paths, so a test sees what is on disk and nothing a former
  // object remembered.
  THistoryStore Store() const { return THistoryStore(Root, HistoryDirectory(Tree.Path)); }

  // Runs a headless mode, the history modes included, in this process.
  static TRun Run(const std::vector<std::string>& args, const std::string& keepSetting = "") {
    // Parsing is part of what is tested: a bad option ends up as BadUsage with its message in Err
    // and status 2, and no mode is run. Only Record takes the keep setting, which stands for the
    // value in the settings file; the default branch covers printing, with --import and --compare
    // among its options.
    const TCommandLine line = ParseCommandLine(args);
    TLinuxFileSystem fs;
    std::ostringstream out, err;
    TRun run;
    switch (line.Mode) {
      case TRunMode::Record: run.Status = RunRecord(line, fs, keepSetting, err); break;
      case TRunMode::History: run.Status = RunHistory(line, out, err); break;
      case TRunMode::BadUsage: run.Status = 2, err << line.Problem; break;
      default: run.Status = RunPrint(line, fs, out, err); break;
    }
    run.Out = out.str();
    run.Err = err.str();
    return run;
  }

  // Records the tree as if at time, through the store.
  void RecordAt(int64_t time, const TKeepPolicy* keep) { ASSERT_EQ(testing::RecordAt(Root, Tree.Path, time, keep), ""); }

  // The saved scans in the history folder.
  std::vector<std::string> ScanFiles() const {
    // Counts what lies in the folder, whatever the index says, so that a scan left behind or
    // wrongly removed shows. Each name keeps its newline, as the tests use only the count. A
    // folder that does not exist gives an empty list, since the complaint of ls is discarded.
    std::vector<std::string> names;
    for (const char* pattern : {"/*.json.gz"}) {
      FILE* list = popen(("ls -1 " + Store().Folder() + pattern + " 2>/dev/null").c_str(), "r");
      char line[4096];
      while (fgets(line, sizeof line, list) != nullptr) names.emplace_back(line);
      pclose(list);
    }
    return names;
  }
};

TEST_F(HistoryStoreTest, RecordListAndCompare) {
  const TRun first = Run({"--record", Tree.Path});
  ASSERT_EQ(first.Status, 0) << first.Err;
  EXPECT_EQ(first.Err, "");
  const THistoryStore store = Store();
  struct stat st;
  ASSERT_EQ(stat(store.Folder().c_str(), &st), 0) << store.Folder();
  // The mask drops the file type bits; what is left must give access to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(ScanFiles().size(), 1u);

  // The saved scan is gzip'd and reads back as the tree with its total.
  THistoryRead read = store.Read();
  ASSERT_EQ(read.State, TIndexState::Sound);
  ASSERT_EQ(read.Index.Entries.size(), 1u);
  const std::string saved = ReadAll(store.ScanPath(read.Index.Entries[0]));
  ASSERT_GE(saved.size(), 2u);
  // The two bytes every gzip file starts with. Without the cast a signed char would hold 0x8b as
  // -117 and never equal 139.
  EXPECT_EQ(static_cast<unsigned char>(saved[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(saved[1]), 0x8b);
  EXPECT_EQ(read.Index.Entries[0].Size, 21000);
  // Reads the stored file back as any saved scan, without the index. 21000 / 1024 is 20.5, printed
  // as 20 kb.
  const TRun imported = Run({"--print", "--import=" + store.ScanPath(read.Index.Entries[0])});
  EXPECT_EQ(imported.Status, 0) << imported.Err;
  EXPECT_NE(imported.Out.find("      20 kb  " + Tree.Path), std::string::npos) << imported.Out;

  // The tree grows; the second record says by how much, and the listing names both.
  Tree.File("sub/c.bin", 4321);
  // 21000 + 4321 = 25321. The options have to come back from the index as they were given and in
  // the same order, which is checked below.
  ASSERT_EQ(Run({"--record", "-x", "--exclude=*.tmp", Tree.Path}).Status, 0);
  const TRun list = Run({"--history", Tree.Path});
  ASSERT_EQ(list.Status, 0) << list.Err;
  std::istringstream lines(list.Out);
  std::string line1, line2, extra;
  std::getline(lines, line1);
  std::getline(lines, line2);
  EXPECT_FALSE(std::getline(lines, extra));
  // The comparison starts after the 16 characters in front of the size. The size is followed by
  // the change since the scan before, or by a dash for the first one.
  EXPECT_EQ(line1.substr(16), " 21000 -");
  EXPECT_EQ(line2.substr(16), " 25321 +4321");
  read = store.Read();
  EXPECT_EQ(read.Index.Entries.back().Options, (std::vector<std::string>{"-x", "--exclude=*.tmp"}));

  // The first record, moved ten days back, is the one a week ago.
  read.Index.Entries[0].Time -= 10 * Day;
  // Only the index is changed; the file keeps its name and content. The tree now holds 25421
  // bytes: against the first scan that is 4421 more, shown as +4 kb, and against the second 100
  // more, shown as +0 kb. The two figures tell which scan was chosen.
  WriteAll(store.IndexPath(), FormatHistoryIndex(read.Index));
  Tree.File("sub/d.bin", 100);
  const TRun week = Run({"--print", "--compare=history:7d", Tree.Path});
  ASSERT_EQ(week.Status, 0) << week.Err;
  EXPECT_NE(week.Out.find(" - Growth since "), std::string::npos) << week.Out;
  EXPECT_NE(week.Out.find("        +4 kb  " + Tree.Path), std::string::npos) << week.Out;
  const TRun today = Run({"--print", "--compare=history:0d", Tree.Path});
  EXPECT_NE(today.Out.find("        +0 kb  " + Tree.Path), std::string::npos) << today.Out;

  // Too far back, a bad time, and a folder with no history.
  const TRun year = Run({"--print", "--compare=history:1y", Tree.Path});
  // The oldest scan is ten days old, so nothing reaches back a year, and the message says how far
  // back one can go.
  EXPECT_EQ(year.Status, 2);
  EXPECT_NE(year.Err.find("the oldest is from " + LocalMinute(read.Index.Entries[0].Time)), std::string::npos) << year.Err;
  EXPECT_EQ(Run({"--print", "--compare=history:soon", Tree.Path}).Status, 2);
  // sub was measured as part of the tree but never recorded itself, so it has no history. That is
  // status 1, unlike the 2 of a request that cannot be understood or met.
  const TRun none = Run({"--history", Tree.At("sub")});
  EXPECT_EQ(none.Status, 1);
  EXPECT_NE(none.Err.find("no scan of " + HistoryDirectory(Tree.At("sub"))), std::string::npos) << none.Err;
}

TEST_F(HistoryStoreTest, EveryDirectoryHasAHistoryOfItsOwn) {
  // Names that would fall together if the path were turned into a folder name carelessly: a blank,
  // a byte that is not UTF-8, a dash, a name that starts another, and one that looks like the
  // escaped form of a-b.
  for (const char* name : {"with space", "bad\xff", "a-b", "a", "a%2Db"}) {
    Tree.Dir(name);
    Tree.File(std::string(name) + "/f", 7);
    ASSERT_EQ(Run({"--record", Tree.At(name)}).Status, 0) << name;
  }
  // A loop of its own, after all five are recorded: two directories sharing a history would show
  // here as two lines instead of one.
  for (const char* name : {"with space", "bad\xff", "a-b", "a", "a%2Db"}) {
    const TRun list = Run({"--history", Tree.At(name)});
    EXPECT_EQ(list.Status, 0) << name << ": " << list.Err;
    EXPECT_EQ(std::count(list.Out.begin(), list.Out.end(), '\n'), 1) << name;
  }
  // The same directory by another path shares its history.
  EXPECT_EQ(Run({"--record", Tree.Path + "/./a/"}).Status, 0);
  const std::string listed = Run({"--history", Tree.At("a")}).Out;
  EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 2) << listed;
}

TEST_F(HistoryStoreTest, ThinningWithFakeTimesRemovesTheFilesItDrops) {
  const TKeepPolicy keep = DefaultKeepPolicy();
  // The integer division drops 51200 seconds and leaves 1789948800, a midnight in UTC, so the fake
  // scans fall exactly one day apart on day boundaries.
  const int64_t start = 1790000000 / Day * Day;
  for (int day = 0; day < 60; ++day) RecordAt(start + day * Day, &keep);
  const THistoryRead read = Store().Read();
  ASSERT_EQ(read.State, TIndexState::Sound);
  std::vector<int64_t> times;
  for (int day = 0; day < 60; ++day) times.push_back(start + day * Day);
  // Ages are measured from the newest scan before each record: thinned after each record,
  // the history holds what one thinning at the time of the last but one keeps, and the last.
  const std::vector<bool> expected = ThinHistory({times.begin(), times.end() - 1}, times[58], keep, 0);
  std::vector<int64_t> keptTimes, recordedTimes;
  // Stops one short because expected has no value for the last scan, which is added
  // unconditionally below.
  for (size_t i = 0; i + 1 < times.size(); ++i) {
    if (expected[i]) keptTimes.push_back(times[i]);
  }
  keptTimes.push_back(times.back());
  for (const THistoryEntry& e : read.Index.Entries) recordedTimes.push_back(e.Time);
  EXPECT_EQ(recordedTimes, keptTimes);
  const size_t kept = keptTimes.size();
  // 36 of the 60 scans. The number is written out so that a change in the default policy shows
  // here, even though ThinHistory and the store would still agree with each other.
  EXPECT_EQ(kept, 1u + 7u + 23u + 5u);   // the last, a week, the days of the month, the weeks before
  EXPECT_EQ(ScanFiles().size(), kept) << "the files of thinned scans stay, or kept ones went";
  // With the equal counts above, this shows that the index and the folder speak of the same scans.
  for (const THistoryEntry& e : read.Index.Entries) EXPECT_EQ(access(Store().ScanPath(e).c_str(), R_OK), 0) << e.File;

  // Without thinning every record stays.
  for (int day = 60; day < 70; ++day) RecordAt(start + day * Day, nullptr);
  EXPECT_EQ(Store().Read().Index.Entries.size(), kept + 10);
}

TEST_F(HistoryStoreTest, AClockAheadOrAWrongNameCostsNoScan) {
  const TKeepPolicy keep = DefaultKeepPolicy();
  const int64_t start = 1790000000 / Day * Day;
  // The scans are 80 days apart, from day 0 to day 400, and the policy keeps all six. The last
  // falls on what the test calls today.
  for (int i = 0; i < 6; ++i) RecordAt(start + i * 80 * Day, &keep);
  ASSERT_EQ(Store().Read().Index.Entries.size(), 6u);
  const int64_t today = start + 400 * Day;

  // A scan whose time in the index is ten years before the time of its name is kept, named,
  // and not used to thin the others.
  THistoryRead read = Store().Read();
  // A reference into read.Index, so the new name and time are in the index text formatted below.
  THistoryEntry& odd = read.Index.Entries[2];
  const std::string renamed = HistoryScanName(today - 100);
  // The file is renamed along with its entry, so the entry still finds its scan. Only the time in
  // the index and the time the name was made from disagree.
  ASSERT_EQ(std::rename(Store().ScanPath(odd).c_str(), (Store().Folder() + "/" + renamed).c_str()), 0);
  odd.File = renamed;
  odd.Time -= 3650 * Day;
  WriteAll(Store().IndexPath(), FormatHistoryIndex(read.Index));
  // Called directly, because the fixture's helper fails on any warning and here one is expected.
  // The record itself must land all the same: 6 + 1 = 7.
  const std::string named = testing::RecordAt(Root, Tree.Path, today + 60, &keep);
  EXPECT_NE(named.find(Store().Folder() + "/" + renamed + ": recorded at "), std::string::npos) << named;
  EXPECT_NE(named.find("kept"), std::string::npos) << named;
  EXPECT_EQ(Store().Read().Index.Entries.size(), 7u);

  // Ten years ahead: the others age from the newest of them, not from then.
  const int64_t ahead = today + 3650 * Day;
  // Only this phrase must be absent; the text is not required to be empty. The new scan is not yet
  // in the history when ages are measured, so its time cannot make the others look old.
  const std::string first = testing::RecordAt(Root, Tree.Path, ahead, &keep);
  EXPECT_EQ(first.find("nothing is thinned"), std::string::npos) << first;
  EXPECT_EQ(Store().Read().Index.Entries.size(), 8u);
  // The clock put right: a record before the newest thins nothing and says why.
  const std::string said = testing::RecordAt(Root, Tree.Path, today + 3600, &keep);
  EXPECT_NE(said.find(Store().Folder() + "/" + HistoryScanName(ahead) + ": recorded at "), std::string::npos) << said;
  EXPECT_NE(said.find("nothing is thinned"), std::string::npos) << said;
  EXPECT_EQ(Store().Read().Index.Entries.size(), 9u);
  EXPECT_EQ(ScanFiles().size(), 9u);
}

TEST_F(HistoryStoreTest, KeepSettingAndKeepAll) {
  // Three old records, then one now: the setting's single tier keeps a week only.
  const int64_t now = std::time(nullptr);
  // From 90 days ago to 30 days ago, oldest first, with a null policy so that all three are there
  // when the settings are tried.
  for (int i = 3; i > 0; --i) RecordAt(now - i * 30 * Day, nullptr);
  // The option outranks the setting: 7d:all alone would have dropped the three old scans.
  EXPECT_EQ(Run({"--record", "--keep=all", Tree.Path}, "7d:all").Status, 0);
  EXPECT_EQ(Store().Read().Index.Entries.size(), 4u);
  // A setting that cannot be read costs the thinning and not the scan: status 0, a warning, and a
  // fifth entry.
  const TRun bad = Run({"--record", Tree.Path}, "a week");
  EXPECT_EQ(bad.Status, 0);
  EXPECT_NE(bad.Err.find("[History] Keep=a week is not understood: nothing is thinned"), std::string::npos) << bad.Err;
  EXPECT_EQ(Store().Read().Index.Entries.size(), 5u);
  // Now the setting works: of the five scans the three old ones go, the two recent ones stay, and
  // the new one makes three.
  EXPECT_EQ(Run({"--record", Tree.Path}, "7d:all").Status, 0);
  EXPECT_EQ(Store().Read().Index.Entries.size(), 3u);
  EXPECT_EQ(ScanFiles().size(), 3u);
  // The same kind of mistake on the command line is bad usage and ends the run, unlike the
  // setting, which only warns.
  EXPECT_EQ(Run({"--record", "--keep=7x", Tree.Path}).Status, 2);
}

TEST_F(HistoryStoreTest, RecordsAtOnceAllLand) {
  // Six processes record the same directory in the same second: the lock lets each finish.
  const std::string command = std::string("XDG_STATE_HOME='") + State.Path + "' '" + VARNELOK_BINARY + "' --record '" + Tree.Path + "'";
  // Each process is started in the background and its number kept. They are waited for one by one
  // because a plain wait returns 0 whatever the processes returned; this way one failure turns the
  // status into 1.
  std::string all = "status=0; pids=; ";
  for (int i = 0; i < 6; ++i) all += command + " & pids=\"$pids $!\"; ";
  all += "for pid in $pids; do wait $pid || status=1; done; exit $status";
  ASSERT_EQ(std::system(all.c_str()), 0);
  const THistoryRead read = Store().Read();
  EXPECT_EQ(read.State, TIndexState::Sound);
  // Six entries and six files: records made in the same second must neither share a file name nor
  // overwrite each other's index line.
  EXPECT_EQ(read.Index.Entries.size(), 6u);
  EXPECT_EQ(ScanFiles().size(), 6u);
  for (const THistoryEntry& e : read.Index.Entries) EXPECT_EQ(e.Size, 21000) << e.File;
}

TEST_F(HistoryStoreTest, DamagedIndexIsNamedAndMended) {
  ASSERT_EQ(Run({"--record", Tree.Path}).Status, 0);
  Tree.File("grown.bin", 5);
  ASSERT_EQ(Run({"--record", Tree.Path}).Status, 0);
  const THistoryStore store = Store();
  std::string index = ReadAll(store.IndexPath());
  // The first scan's line gets broken.
  const size_t scan = index.find("scan ");
  // Puts an x in front of the field after the word scan, so that the line cannot be read. It is
  // the third line, after the format and the directory, hence the :3: in the message.
  index.replace(scan, 5, "scan x");
  WriteAll(store.IndexPath(), index);

  const TRun list = Run({"--history", Tree.Path});
  // Status 1 with output: the sound line is still listed. Its change is a dash, because the scan
  // before it could not be read.
  EXPECT_EQ(list.Status, 1);
  EXPECT_NE(list.Err.find(store.IndexPath() + ":3: "), std::string::npos) << list.Err;
  EXPECT_NE(list.Out.find(" 21005 -"), std::string::npos) << list.Out;

  // The next record puts the lost scan back from its own file.
  const TRun mend = Run({"--record", Tree.Path});
  EXPECT_EQ(mend.Status, 0) << mend.Err;
  EXPECT_NE(mend.Err.find("put back in the index"), std::string::npos) << mend.Err;
  const THistoryRead read = store.Read();
  EXPECT_EQ(read.State, TIndexState::Sound);
  ASSERT_EQ(read.Index.Entries.size(), 3u);
  // 21000 is the scan put back, 21005 the second one and the new one. A multiset counts the equal
  // sizes and leaves the order open.
  std::multiset<int64_t> sizes;
  for (const THistoryEntry& e : read.Index.Entries) sizes.insert(e.Size);
  EXPECT_EQ(sizes, (std::multiset<int64_t>{21000, 21005, 21005}));

  // An index that is not one at all: named, and nothing is lost either.
  WriteAll(store.IndexPath(), "\x1f\x8b garbage");
  const TRun garbage = Run({"--history", Tree.Path});
  // No line can be read, so the listing gives up with 2 instead of 1. Recording still succeeds and
  // brings back the three scans from their files, plus its own.
  EXPECT_EQ(garbage.Status, 2);
  EXPECT_NE(garbage.Err.find(store.IndexPath() + ":1: this is no history index"), std::string::npos) << garbage.Err;
  EXPECT_EQ(Run({"--record", Tree.Path}).Status, 0);
  EXPECT_EQ(store.Read().Index.Entries.size(), 4u);
}

TEST_F(HistoryStoreTest, ARebuiltIndexIsNamed) {
  ASSERT_EQ(Run({"--record", Tree.Path}).Status, 0);
  ASSERT_EQ(Run({"--record", Tree.Path}).Status, 0);
  const THistoryStore store = Store();
  const std::string sound = ReadAll(store.IndexPath());
  // Three characters before the end of the directory's line: the cut takes the end of the path and
  // every scan line after it.
  const size_t directoryEnd = sound.find('\n', sound.find("directory ")) - 3;
  const struct {
    const char* What;
    std::string Index;   // what the index becomes; empty: it is removed
    const char* Word;
  } cases[] = {
      {"cut in a scan's line", sound.substr(0, sound.size() - 4), ": damaged, so rebuilt: 1 scans read from it, 1 put back"},
      {"cut in the directory's line", sound.substr(0, directoryEnd), ": damaged, so rebuilt: 0 scans read from it, 2 put back"},
      {"not an index", "\x1f\x8b garbage", ": damaged, so rebuilt: 0 scans read from it, 2 put back"},
      {"removed", "", ": missing, so rebuilt: 0 scans read from it, 2 put back"},
  };
  for (const auto& c : cases) {
    // Written even for the case that removes the index, so that no case sees what the one before
    // it left.
    WriteAll(store.IndexPath(), sound);
    if (c.Index.empty()) std::remove(store.IndexPath().c_str());
    else WriteAll(store.IndexPath(), c.Index);
    // Keeping all makes the count depend on the rebuild alone: the two old scans and the new one.
    const TRun run = Run({"--record", "--keep=all", Tree.Path});
    EXPECT_EQ(run.Status, 0) << c.What << ": " << run.Err;
    EXPECT_NE(run.Err.find("varnelok: " + store.IndexPath() + c.Word), std::string::npos) << c.What << ": " << run.Err;
    const THistoryRead read = store.Read();
    EXPECT_EQ(read.State, TIndexState::Sound) << c.What;
    EXPECT_EQ(read.Index.Entries.size(), 3u) << c.What;
    // The scan this record added goes, so that each case starts from the same two.
    for (const THistoryEntry& e : read.Index.Entries) {
      // A file name that the sound index does not hold belongs to the new scan. If it stayed, the
      // next case would put back one scan too many and its message would not match.
      if (sound.find(e.File) == std::string::npos) std::remove(store.ScanPath(e).c_str());
    }
  }
  // A sound index is rewritten without a word.
  WriteAll(store.IndexPath(), sound);
  const TRun quiet = Run({"--record", "--keep=all", Tree.Path});
  EXPECT_EQ(quiet.Err, "");
}

TEST_F(HistoryStoreTest, DamagedScanIsNamedAndTheOthersWork) {
  ASSERT_EQ(Run({"--record", Tree.Path}).Status, 0);
  const THistoryStore store = Store();
  THistoryRead read = store.Read();
  // Makes the first scan the one that history:7d chooses; the second, recorded below, answers
  // history:0d.
  read.Index.Entries[0].Time -= 10 * Day;
  WriteAll(store.IndexPath(), FormatHistoryIndex(read.Index));
  const std::string damaged = store.ScanPath(read.Index.Entries[0]);
  const std::string whole = ReadAll(damaged);
  // Half a gzip file cannot be unpacked to its end. The index is untouched and sound, so the
  // damage only shows when this scan is opened, and recording another must still work.
  WriteAll(damaged, whole.substr(0, whole.size() / 2));
  ASSERT_EQ(Run({"--record", Tree.Path}).Status, 0);

  const TRun old = Run({"--print", "--compare=history:7d", Tree.Path});
  EXPECT_EQ(old.Status, 2);
  EXPECT_NE(old.Err.find(damaged), std::string::npos) << old.Err;
  const TRun now = Run({"--print", "--compare=history:0d", Tree.Path});
  EXPECT_EQ(now.Status, 0) << now.Err;
  EXPECT_EQ(Run({"--history", Tree.Path}).Status, 0);
}

TEST_F(HistoryStoreTest, OtherVersionIsRefusedAndLeftAsItIs) {
  ASSERT_EQ(Run({"--record", Tree.Path}).Status, 0);
  const THistoryStore store = Store();
  // Another version is not damage: where a broken index is rebuilt, this one must be left byte for
  // byte, and the refused record must not leave a scan file behind either.
  const std::string later = "varnelok-history 2\ndirectory " + store.Directory() + "\nsnapshot 1 2 3\n";
  WriteAll(store.IndexPath(), later);
  const TRun list = Run({"--history", Tree.Path});
  EXPECT_EQ(list.Status, 2);
  EXPECT_EQ(list.Out, "");
  EXPECT_NE(list.Err.find("version 2 of the history format"), std::string::npos) << list.Err;
  const TRun record = Run({"--record", Tree.Path});
  EXPECT_EQ(record.Status, 2);
  EXPECT_NE(record.Err.find("nothing recorded"), std::string::npos) << record.Err;
  EXPECT_EQ(ReadAll(store.IndexPath()), later);
  EXPECT_EQ(ScanFiles().size(), 1u);
}

TEST_F(HistoryStoreTest, AnAddressOfAnotherMachineHasNoHistoryHere) {
  // Names ending in .invalid never resolve, so an attempt to connect would end in other words than
  // those expected. The whole error text is compared, which leaves no room for a second message.
  const std::string address = "ssh://host.invalid/home/me";
  const struct {
    std::vector<std::string> Args;
    const char* Why;
  } cases[] = {
      {{"--record", address}, "--record keeps the history of a folder of this machine, not of "},
      {{"--history", address}, "--history lists the history of a folder of this machine, not of "},
      {{"--print", "--compare=history:7d", address}, "--compare=history: compares with the history of a folder of this machine, not of "},
  };
  for (const auto& c : cases) {
    const TRun run = Run(c.Args);
    EXPECT_EQ(run.Status, 2) << c.Args[0];
    EXPECT_EQ(run.Err, "varnelok: " + std::string(c.Why) + address + "\n") << c.Args[0];
    EXPECT_EQ(run.Out, "") << c.Args[0];
  }
  struct stat st;
  // Refusing has to come before the history folder is made.
  EXPECT_NE(stat(Root.c_str(), &st), 0) << "a history was made for " << address;
}

TEST_F(HistoryStoreTest, UnwritableHistoryEndsTheRecordWithTheReason) {
  // A plain file where a folder is needed stops even root, which permission bits would not do.
  WriteAll(State.At("file"), "x");
  setenv("XDG_STATE_HOME", State.At("file").c_str(), 1);
  const TRun run = Run({"--record", Tree.Path});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("cannot write the history folder " + State.At("file") + "/varnelok/history/"), std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("Not a directory"), std::string::npos) << run.Err;
  // Put back first, so that the cases below fail for their own reasons and not for the folder.
  setenv("XDG_STATE_HOME", State.Path.c_str(), 1);
  Tree.Dir("locked", 0);
  // Root reads a folder of mode 0 all the same, so this case only means something for other users.
  if (geteuid() != 0) {
    const TRun locked = Run({"--record", Tree.At("locked")});
    EXPECT_EQ(locked.Status, 2);
    EXPECT_EQ(THistoryStore(Root, HistoryDirectory(Tree.At("locked"))).Read().Exists, false) << "an unreadable root was recorded";
  }
  EXPECT_EQ(Run({"--record", "ssh://host/home"}).Status, 2);
  const TRun missing = Run({"--record", Tree.At("nothing")});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_NE(missing.Err.find("No such file or directory"), std::string::npos) << missing.Err;
}

// Keeps what it is given, failing once it holds Limit bytes.
class TStringSink : public TByteSink {
 public:
  std::string Text;
  size_t Limit = SIZE_MAX;
  bool Write(const char* data, size_t size) override {
    // A piece that does not fit is refused whole and Text stays as it was, so a smaller piece may
    // still be accepted later.
    if (Text.size() + size > Limit) return false;
    Text.append(data, size);
    return true;
  }
};

TEST(GzipSinkTest, BlocksPackedOnThreadsUnpackInOrder) {
  // Several blocks' worth, in pieces of odd sizes, of text that differs all along.
  std::string text;
  // At least 5255225 bytes. The numbers come back only after 100003 lines, so neighbouring
  // stretches differ and still pack well.
  for (int64_t i = 0; text.size() < (5u << 20) + 12345; ++i) text += "{\"name\":\"f" + std::to_string(i * 7919 % 100003) + "\"},\n";
  for (const int threads : {1, 4}) {
    TStringSink packed;
    {
      // Lives in a block of its own, so the sink and its threads are gone before packed is read.
      // Finish comes first, as its result tells whether the end went out too.
      TGzipSink gzip(packed, 3, threads);
      for (size_t at = 0; at < text.size(); at += 777) {
        ASSERT_TRUE(gzip.Write(text.data() + at, std::min<size_t>(777, text.size() - at)));
      }
      ASSERT_TRUE(gzip.Finish());
    }
    EXPECT_LT(packed.Text.size(), text.size() / 3) << threads;
    TTempTree dir;
    WriteAll(dir.At("t.gz"), packed.Text);
    std::string why;
    std::unique_ptr<TByteSource> source = OpenSnapshotSource(dir.At("t.gz"), why);
    ASSERT_NE(source, nullptr) << why;
    // Ten bytes of room to spare: surplus output would be seen, and the reads never ask for 0
    // bytes, which would look like the end. A read that fails also ends the loop and shows up as a
    // text that is too short.
    std::string unpacked(text.size() + 10, '\0');
    size_t have = 0;
    for (ptrdiff_t got; (got = source->Read(unpacked.data() + have, unpacked.size() - have)) > 0;) have += size_t(got);
    unpacked.resize(have);
    EXPECT_TRUE(unpacked == text) << threads << " threads: " << have << " of " << text.size() << " bytes";
  }
  // A sink that fails is seen, on any thread count, and nothing hangs.
  for (const int threads : {1, 4}) {
    TStringSink full;
    full.Limit = 100000;
    TGzipSink gzip(full, 3, threads);
    bool ok = true;
    // Whole pieces only; the rest of the text does not matter here. The failure may reach the
    // caller at a later Write or only at Finish, so either one counts.
    for (size_t at = 0; at + 65536 <= text.size() && ok; at += 65536) ok = gzip.Write(text.data() + at, 65536);
    EXPECT_FALSE(ok && gzip.Finish()) << threads;
  }
}

}  // namespace
}  // namespace varnelok
