/*
 * Checks how the window's sort and show choices and other settings survive between runs in an ini
 * file. TSettingsStore reads and writes values, Flush puts them on disk, and closing a window does
 * so for its own choices. The tests compare the file's exact text, then go through the awkward
 * places for it: a missing or blocked folder, one without write permission, and symbolic links in
 * place of the file.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <fstream>
#include <sstream>

#include "tests/ui/UiFixture.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SettingsTest, StoredValuesStartTheProgram) {
  // A bad value affects its own key alone: in the third case SortType falls back to 1 while
  // ShowType=4 beside it is taken. Hexadecimal counts as a number, so 0x3 gives 3.
  struct {
    const char* File;
    int Sort, Show;
  } const cases[] = {
      {"", 1, 1},                                               // first run
      {"[Varnelok]\nSortType=2\nShowType=0x3\n", 2, 3},
      {"[Varnelok]\nSortType=2 \nShowType=4\n", 1, 4},          // a trailing blank counts as missing
      {"[Varnelok]\nSortType=7\nShowType=-1\n", 1, 1},          // no menu item: the default
      {"[Other]\nSortType=2\n", 1, 1},
      {"\x01\x02garbage[[[\n==\n[Varnelok\nSortType=", 1, 1},  // damaged
  };
  for (const auto& c : cases) {
    TFormFixture f;
    f.Start("", c.File);
    EXPECT_EQ(f.Form->State().SortType, c.Sort) << c.File;
    EXPECT_EQ(f.Form->State().ShowType, c.Show) << c.File;
    EXPECT_TRUE(f.Form->Action(("Sort" + std::to_string(c.Sort)).c_str())->isChecked());
    EXPECT_TRUE(f.Form->Action(("Show" + std::to_string(c.Show)).c_str())->isChecked());
  }
}

TEST(SettingsTest, ClosingStoresChoicesAndKeepsTheRest) {
  TFormFixture f;
  f.Start("", "# mine\n[Varnelok]\nShowType=1\nExtra=keep me\n\n[Other]\nx=1\n");
  f.Trigger("Sort2");
  f.Trigger("Show4");
  f.Form->close();
  f.Form->close();   // the settings are written once
  const std::string text = ReadFile(f.Config.At("varnelok.ini"));
  // ShowType changes in its line, while SortType, which the file lacked, goes to the end of its
  // section before the blank line. The comment, the unknown key and the other section stay as they
  // were.
  EXPECT_EQ(text, "# mine\n[Varnelok]\nShowType=4\nExtra=keep me\nSortType=2\n\n[Other]\nx=1\n");
  struct stat st;
  ASSERT_EQ(stat(f.Config.At("varnelok.ini").c_str(), &st), 0);
  // The mask takes off the file type bits; the owner alone may read and write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The next run starts with them.
  TMainFormServices services;
  services.Settings = std::make_unique<TSettingsStore>(f.Config.At("varnelok.ini"));
  TMainForm next("", std::move(services));
  EXPECT_TRUE(next.Action("Sort2")->isChecked());
  EXPECT_TRUE(next.Action("Show4")->isChecked());
}

TEST(SettingsTest, FileInConfigurationFolder) {
  TTempTree home;
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.At("cfg")));
  EXPECT_EQ(SettingsPath(), home.At("cfg") + "/varnelok/varnelok.ini");
  {
    TSettingsStore store;
    store.WriteInteger("Varnelok", "SortType", 2);
    store.WriteInteger("Varnelok", "ShowType", -5);
    EXPECT_TRUE(store.Flush());   // makes the folders it needs
  }
  EXPECT_EQ(ReadFile(SettingsPath()), "[Varnelok]\nSortType=2\nShowType=-5\n");
  // A new store reads the file again, and the default of 1 would show if the value had not been
  // stored.
  EXPECT_EQ(TSettingsStore().ReadInteger("Varnelok", "ShowType", 1), -5);
  qputenv("XDG_CONFIG_HOME", "relative/is/ignored");
  EXPECT_EQ(SettingsPath(), qEnvironmentVariable("HOME").toStdString() + "/.config/varnelok/varnelok.ini");
  // The environment belongs to the whole process, so later tests must not inherit the folder set
  // here.
  qunsetenv("XDG_CONFIG_HOME");
}

TEST(SettingsTest, UnwritableStoreLosesNothing) {
  TTempTree dir;
  dir.File("blocker", 0);   // a file where the configuration folder should be
  TSettingsStore store(dir.At("blocker/varnelok/varnelok.ini"));
  store.WriteInteger("Varnelok", "SortType", 2);
  EXPECT_FALSE(store.Flush());

  // A folder that refuses new files leaves the old file whole and no temporary behind.
  dir.Dir("ro");
  {
    std::ofstream old(dir.At("ro/varnelok.ini"));
    old << "[Varnelok]\nSortType=1\n";
  }
  chmod(dir.At("ro").c_str(), 0555);
  // Permission bits do not stop root from creating files, so the check makes sense for other users
  // alone. The old file itself is writable, so the refusal shows that Flush does not simply write
  // into it.
  if (geteuid() != 0) {
    TSettingsStore ro(dir.At("ro/varnelok.ini"));
    ro.WriteInteger("Varnelok", "SortType", 2);
    EXPECT_FALSE(ro.Flush());
    EXPECT_EQ(ReadFile(dir.At("ro/varnelok.ini")), "[Varnelok]\nSortType=1\n");
  }
  // The window closes normally all the same.
  TMainFormServices services;
  services.Settings = std::make_unique<TSettingsStore>(dir.At("blocker/x.ini"));
  TMainForm form("", std::move(services));
  form.show();
  EXPECT_TRUE(form.close());
}

// The names in folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir)) {
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    }
    closedir(dir);
  }
  // readdir gives no particular order, and the comparisons below need a fixed one.
  std::sort(names.begin(), names.end());
  return names;
}

std::string LinkTarget(const std::string& path) {
  char buffer[4096];
  const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
  // readlink adds no terminating zero, so the length has to come from its result.
  return n < 0 ? std::string("(no link)") : std::string(buffer, static_cast<size_t>(n));
}

TEST(SettingsTest, LinkInPlaceOfTheFileStays) {
  TTempTree t;
  t.Dir("cfg");
  t.Dir("dots");
  t.Dir("dots/real");
  {
    std::ofstream old(t.At("dots/real/settings.ini"));
    old << "[Varnelok]\nSortType=1\n";
  }
  // A chain: an absolute link to a relative one, which leads to the file.
  t.Link("real/settings.ini", "dots/current");
  t.Link(t.At("dots/current"), "cfg/varnelok.ini");
  // A link that leads nowhere yet, relative to its own folder.
  t.Link("../dots/new.ini", "cfg/dangling.ini");
  // A loop.
  t.Link("loop-b", "cfg/loop-a");
  t.Link("loop-a", "cfg/loop-b");

  TSettingsStore chained(t.At("cfg/varnelok.ini"));
  EXPECT_EQ(chained.ReadInteger("Varnelok", "SortType", 0), 1);
  chained.WriteInteger("Varnelok", "SortType", 2);
  EXPECT_TRUE(chained.Flush());
  EXPECT_EQ(LinkTarget(t.At("cfg/varnelok.ini")), t.At("dots/current"));
  EXPECT_EQ(LinkTarget(t.At("dots/current")), "real/settings.ini");
  EXPECT_EQ(ReadFile(t.At("dots/real/settings.ini")), "[Varnelok]\nSortType=2\n");

  TSettingsStore dangling(t.At("cfg/dangling.ini"));
  dangling.WriteInteger("Varnelok", "ShowType", 3);
  EXPECT_TRUE(dangling.Flush());
  EXPECT_EQ(LinkTarget(t.At("cfg/dangling.ini")), "../dots/new.ini");
  // The target is relative to cfg, where the link is, so the new file has to appear in dots.
  EXPECT_EQ(ReadFile(t.At("dots/new.ini")), "[Varnelok]\nShowType=3\n");

  TSettingsStore loop(t.At("cfg/loop-a"));
  loop.WriteInteger("Varnelok", "ShowType", 3);
  // With no file at the end of the loop, the store must fail rather than replace the link.
  EXPECT_FALSE(loop.Flush());
  EXPECT_EQ(LinkTarget(t.At("cfg/loop-a")), "loop-b");

  // No temporary file is left anywhere.
  EXPECT_EQ(Names(t.At("cfg")), (std::vector<std::string>{"dangling.ini", "loop-a", "loop-b", "varnelok.ini"}));
  EXPECT_EQ(Names(t.At("dots")), (std::vector<std::string>{"current", "new.ini", "real"}));
  EXPECT_EQ(Names(t.At("dots/real")), (std::vector<std::string>{"settings.ini"}));
}

}  // namespace
}  // namespace varnelok
