/*
 * Sends lists of cleanups through a settings store and reads them back, starting from a file
 * without their section, from a written list and from keys set by hand.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/CleanupSettings.h"
#include "tests/platform/TempTree.h"

namespace varnelok {
namespace {

TEST(CleanupSettingsTest, DefaultsWithoutTheSectionAndARoundTripWithIt) {
  testing::TTempTree t;
  const std::string path = t.At("varnelok.ini");
  {
    std::ofstream(path) << "[Varnelok]\nSortType=2\n";
  }
  TSettingsStore store(path);
  const std::vector<TCleanup> defaults = ReadCleanups(store);
  ASSERT_EQ(defaults.size(), 3u);
  EXPECT_EQ(defaults[0].Name, "Open &Terminal Here");
  EXPECT_EQ(defaults[0].Command, "x-terminal-emulator");
  EXPECT_EQ(defaults[0].WorkDir, "%d");
  EXPECT_EQ(defaults[1].Command, "make clean");
  EXPECT_TRUE(defaults[1].Confirm && defaults[1].Refresh && defaults[1].Folders && !defaults[1].Files);
  EXPECT_EQ(defaults[2].Command, "git gc");
  EXPECT_EQ(defaults[2].Needs, ".git");

  std::vector<TCleanup> mine = defaults;
  mine[0].Files = true;
  mine[0].Terminal = true;
  TCleanup odd;
  odd.Name = "&Odd \xff";
  odd.Command = "sh -c 'echo \"$1\" = %p' sh %n";
  odd.Folders = false;
  odd.Files = true;
  odd.WorkDir = "/tmp";
  mine.push_back(odd);
  // Leaves the terminal, git gc and the odd cleanup, in that order, so the odd one is third. The
  // check of Name3 below relies on this.
  mine.erase(mine.begin() + 1);
  WriteCleanups(store, mine);
  // The second store is opened from the file, so the list has to be on disk before that.
  ASSERT_TRUE(store.Flush());
  const TSettingsStore again(path);
  EXPECT_EQ(ReadCleanups(again), mine);
  EXPECT_EQ(again.ReadInteger("Varnelok", "SortType", 0), 2);   // the rest of the file stays
  EXPECT_EQ(again.ReadText("Cleanups", "Name3").value_or(""), "&Odd \xff");

  // An empty list stays empty, and a cleanup without a command is left out.
  TSettingsStore none(t.At("none.ini"));
  none.WriteInteger("Cleanups", "Count", 2);
  none.WriteText("Cleanups", "Name1", "No command");
  none.WriteText("Cleanups", "Name2", "Kept");
  none.WriteText("Cleanups", "Command2", "true");
  const std::vector<TCleanup> read = ReadCleanups(none);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Name, "Kept");
  // A written empty list must not look like a missing section, which would bring the three
  // defaults back.
  WriteCleanups(none, {});
  EXPECT_TRUE(ReadCleanups(none).empty());
}

}  // namespace
}  // namespace varnelok
