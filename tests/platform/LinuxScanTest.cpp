/*
 * Scans real directory trees through the command line and compares the printed text, the exit
 * status and the error lines with figures worked out from the files each test made. Print runs the
 * arguments, and Lines and FolderLines cut the output up, so the order of title, folder lines,
 * free space and object count is relied on throughout. Sizes in kb and MB are expected rounded
 * down. Cases that need mounts or a raised limit are left out where the process may not have them,
 * and mounts are taken down before the temporary tree goes. Work that changes the user or the
 * limits of a process is done in a child.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "tests/platform/RunMode.h"
#include "tests/platform/TempTree.h"
#include "app/PrintMode.h"
#include "core/SizeLabel.h"
#include "platform/LinuxFileSystem.h"

namespace varnelok {
namespace {

using testing::TTempTree;

using TPrinted = testing::TRun;

TPrinted Print(const std::vector<std::string>& args) { return testing::Invoke(args); }

// The newlines are dropped, and text that ends in one does not give an empty line at the end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Everything but the first and the last two lines: the folder lines.
std::vector<std::string> FolderLines(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  // Output of fewer than three lines is returned whole: the two iterators would cross otherwise,
  // and a failed comparison then shows what was printed.
  return lines.size() < 3 ? lines : std::vector<std::string>(lines.begin() + 1, lines.end() - 2);
}

TEST(LinuxScanTest, PrintsFixtureTree) {
  TTempTree t;
  t.File("top.bin", 3000);
  t.Dir("sub");
  t.File("sub/a.txt", 5000);
  t.Dir("sub/nested");
  t.File("sub/nested/huge.img", 5LL << 30);   // sparse
  t.Dir(".hidden");
  t.File(".hidden/x", 200000);
  t.Link("sub", "link-to-sub");      // a link counts as an entry of its own size, 3 bytes
  t.Link(".", "loop");               // 1 byte
  t.Link("nowhere", "broken");       // 7 bytes
  t.Dir("odd\nname");
  t.Dir(" lead");
  t.Dir("bad\xff\xfe");
  t.Dir("empty");

  const TPrinted p = Print({"--print", t.Path});
  EXPECT_EQ(p.Status, 0);
  EXPECT_EQ(p.Err, "");
  const std::vector<std::string> lines = Lines(p.Out);
  // The title, the scanned folder, seven folders below it, and the two closing lines.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "Varnelok - " + t.Path);
  // The other files and links add 208011 bytes to the 5 GiB, less than one MB, so the total still
  // reads 5120.
  EXPECT_EQ(lines[1], "  5120 MB  " + t.Path);
  // Sorted by name: blanks and punctuation before letters, then alphabetical.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 2),
            (std::vector<std::string>{"          0 kb   lead", "      195 kb  .hidden", "          0 kb  bad\xff\xfe",
                                      "          0 kb  empty", "          0 kb  odd?name", "    5120 MB  sub",
                                      "      5120 MB  nested"}));
  // The figure depends on the disk, so only the words before it and the unit after it are checked.
  EXPECT_EQ(lines[9].rfind("Free Space: ", 0), 0u);
  EXPECT_EQ(lines[9].substr(lines[9].size() - 3), " MB");
  // 1 + 12 root entries + 4 in sub + 3 in nested + 3 in .hidden + 2 in each of four empty folders.
  EXPECT_EQ(lines[10], "31 Objects");

  // Depth limits the lines, never the totals; by size the largest comes first.
  const TPrinted shallow = Print({"--print", "--depth=1", "--sort=2", "--threads=1", t.Path});
  EXPECT_EQ(FolderLines(shallow.Out)[0], "  5120 MB  " + t.Path);
  EXPECT_EQ(FolderLines(shallow.Out)[1], "    5120 MB  sub");
  EXPECT_EQ(FolderLines(shallow.Out)[2], "      195 kb  .hidden");
  EXPECT_EQ(FolderLines(shallow.Out).size(), 7u);
  EXPECT_EQ(Lines(shallow.Out).back(), "31 Objects");

  const TPrinted allocated = Print({"--print", "--show=2", "--depth=0", t.Path + "/.hidden"});
  EXPECT_EQ(Lines(allocated.Out)[0], "Varnelok - " + t.Path + "/.hidden - Bytes Allocated");
}

TEST(LinuxScanTest, AllocatedBytesAreWhatTheDiskHolds) {
  // 5 GiB that hold one written block: bytes allocated counts the block, as du does.
  TTempTree t;
  t.File("sparse.img", 5LL << 30);
  const int fd = open(t.At("sparse.img").c_str(), O_WRONLY);
  // Written inside the file, 1 MiB from its start, so its length stays at 5 GiB while one stretch
  // gets real blocks.
  ASSERT_EQ(pwrite(fd, std::string(4096, 'x').data(), 4096, 1 << 20), 4096);
  // A file system may put off choosing blocks until the data is written out, and st_blocks could
  // still be 0 without this.
  fsync(fd);
  close(fd);
  struct stat st;
  ASSERT_EQ(stat(t.At("sparse.img").c_str(), &st), 0);
  ASSERT_GT(st.st_blocks, 0);
  // st_blocks counts units of 512 bytes, whatever the block size of the file system. The two
  // checks make sure that the file is sparse here, or the test would show nothing.
  ASSERT_LT(st.st_blocks * 512, 1 << 20);
  const TPrinted p = Print({"--print", "--show=2", "--depth=0", t.Path});
  // The expected label is made from what stat says, because the block that 4096 bytes take differs
  // between file systems.
  EXPECT_EQ(FolderLines(p.Out), (std::vector<std::string>{SizeLabel(st.st_blocks * 512, ShowAllocated).Prefix + t.Path}));
  EXPECT_EQ(FolderLines(Print({"--print", "--depth=0", t.Path}).Out)[0], "  5120 MB  " + t.Path);
}

TEST(LinuxScanTest, LargestFiles) {
  TTempTree t;
  t.Dir("a");
  t.Dir("a/b");
  t.Dir("c");
  t.File("a/big", 5000000);
  t.File("c/big", 5000000);   // the same size: the paths decide
  t.File("a/b/mid", 300000);
  t.File("c/tiny", 10);
  t.File("odd\x01name", 2048);
  t.Link("a/big", "link");
  const TPrinted p = Print({"--largest=4", t.Path});
  EXPECT_EQ(p.Status, 0);
  // Four of six entries: 5000000 / 1024 is 4882.8, printed as 4882, and the control character in a
  // name becomes a question mark.
  EXPECT_EQ(p.Out, "  4882 kb  a/big\n  4882 kb  c/big\n    292 kb  a/b/mid\n        2 kb  odd?name\n");
  // 5000000 of the tree's 10302063 bytes are 48.53 percent, printed as 49%.
  EXPECT_EQ(Print({"--largest=1", "--show=3", t.Path}).Out, "49%  a/big\n");
  // Five files and the link, which is listed as an entry of its own and not followed.
  EXPECT_EQ(Lines(Print({"--largest=100", t.Path}).Out).size(), 6u);
  // What a pattern leaves out is not measured, so not listed, not even as 0 bytes.
  t.File("c/left.o", 0);
  t.File("a/b/out.o", 50);
  const TPrinted excluded = Print({"--largest=100", "--exclude=*.o", t.Path});
  EXPECT_EQ(excluded.Status, 0) << excluded.Err;
  // The same six as before, although two files were added: neither the empty one nor the one of 50
  // bytes may appear.
  EXPECT_EQ(Lines(excluded.Out).size(), 6u) << excluded.Out;
  EXPECT_EQ(excluded.Out.find(".o\n"), std::string::npos) << excluded.Out;
  const TPrinted missing = Print({"--largest=3", t.At("nope")});
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Out, "");
}

TEST(LinuxScanTest, ScanOptions) {
  TTempTree t;
  t.Dir("a");
  t.Dir("b");
  t.Dir("m");
  t.Dir("node_modules");
  t.File("a/f", 100000);
  // a/f, b/f and b/g are one file under three names, so by default its 100000 bytes count three
  // times.
  ASSERT_EQ(link(t.At("a/f").c_str(), t.At("b/f").c_str()), 0);
  ASSERT_EQ(link(t.At("a/f").c_str(), t.At("b/g").c_str()), 0);
  t.File("b/z.o", 50000);
  t.File("node_modules/big", 7000);
  const bool mounted = mount("tmpfs", t.At("m").c_str(), "tmpfs", 0, nullptr) == 0;
  // Written after mounting, so that it lies on the other file system. Where mounting is refused, m
  // stays empty.
  if (mounted) t.File("m/inside", 300000);
  struct {
    std::vector<std::string> Options;
    std::vector<std::string> Lines;
  } const cases[] = {
      {{}, {"    641 kb  ", "        97 kb  a", "      244 kb  b", "      292 kb  m", "          6 kb  node_modules"}},
      // Each file once, at the name whose path sorts first: a/f.
      {{"--hard-links=once"}, {"    446 kb  ", "        97 kb  a", "        48 kb  b", "      292 kb  m", "          6 kb  node_modules"}},
      {{"-x"}, {"    348 kb  ", "        97 kb  a", "      244 kb  b", "          0 kb  m", "          6 kb  node_modules"}},
      {{"--exclude=*.o", "--exclude=node_modules"},
       {"    585 kb  ", "        97 kb  a", "      195 kb  b", "      292 kb  m", "          0 kb  node_modules"}},
      {{"--exclude=/b/*"}, {"    397 kb  ", "        97 kb  a", "          0 kb  b", "      292 kb  m", "          6 kb  node_modules"}},
  };
  for (const auto& c : cases) {
    // Without the mount only -x can be checked: its figures count m as empty, which it then is.
    if (!mounted && (c.Options.empty() || c.Options[0] != "-x")) continue;
    std::vector<std::string> args{"--print", "--sort=1"};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    args.push_back(t.Path);
    const TPrinted p = Print(args);
    std::vector<std::string> expected = c.Lines;
    // The table holds just the size column for the root, as the path of the temporary tree is not
    // known until the test runs.
    expected[0] += t.Path;
    EXPECT_EQ(FolderLines(p.Out), expected) << (c.Options.empty() ? "" : c.Options[0]);
    EXPECT_EQ(Lines(p.Out)[0], "Varnelok - " + t.Path + (c.Options.empty() ? "" : " - filtered"));
  }
  // Taken down before the temporary tree is removed; MNT_DETACH does so even if something still
  // holds the mount.
  if (mounted) umount2(t.At("m").c_str(), MNT_DETACH);

  // Bad patterns and pattern files: a message and status 2, before any scan.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--exclude=[abc"}, {"--exclude=a\\"}, {"--exclude=[[:nope:]]"}, {"--exclude-from=" + t.At("missing")}}) {
    std::vector<std::string> args{"--print"};
    args.insert(args.end(), bad.begin(), bad.end());
    args.push_back(t.Path);
    const TPrinted p = Print(args);
    // An open bracket, a backslash with nothing after it, an unknown character class and a pattern
    // file that is not there. Empty output shows that no scan was printed.
    EXPECT_EQ(p.Status, 2) << bad[0];
    EXPECT_EQ(p.Out, "");
    EXPECT_EQ(p.Err.rfind("varnelok: ", 0), 0u) << p.Err;
  }
}

TEST(LinuxScanTest, MissingAndUnreadableFolders) {
  TTempTree t;
  const TPrinted missing = Print({"--print", t.At("nope")});
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(FolderLines(missing.Out), std::vector<std::string>{"        0 kb  " + t.At("nope")});
  // The folder itself still counts as one object, with a line of 0 kb, while the status and the
  // message tell that it was not read.
  EXPECT_EQ(Lines(missing.Out).back(), "1 Objects");
  EXPECT_EQ(missing.Err, "varnelok: cannot read '" + t.At("nope") + "': No such file or directory\n");

  t.Dir("open");
  t.File("open/f", 4096);
  t.Dir("locked");
  t.File("locked/secret", 1 << 20);
  // Locked only after the file is in it, as other users could not create it afterwards.
  chmod(t.At("locked").c_str(), 0);
  // Listed but not entered: the names are there, the sizes are not.
  t.Dir("r");
  t.File("r/data", 500000);
  chmod(t.At("r").c_str(), 0444);
  // As root nothing is unreadable, so the scan runs in a child that gives up root. It runs
  // the program: after a fork, a process of several threads may do little more than exec.
  int out[2], err[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(pipe(err), 0);
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first: once the user is no longer root, changing the group would be refused.
    // The codes 97 to 99 tell a failed preparation from a status of the program itself.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    if (dup2(out[1], STDOUT_FILENO) < 0 || dup2(err[1], STDERR_FILENO) < 0) _exit(98);
    execl(VARNELOK_BINARY, VARNELOK_BINARY, "--print", t.Path.c_str(), static_cast<char*>(nullptr));
    _exit(97);
  }
  // The parent's copies of the writing ends have to be closed, or the reads below would never see
  // the end.
  close(out[1]);
  close(err[1]);
  const auto all = [](int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
  };
  // Standard output is read to its end before the errors are touched. This works as long as the
  // errors fit in the pipe, as the two lines here do; a child blocked on a full pipe would never
  // close its output.
  const std::string printed = all(out[0]);
  const std::string said = all(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  // The status goes in front, so one list holds it all: status, title, four folder lines, two
  // closing lines and two messages, ten in total.
  const std::string report = std::to_string(WEXITSTATUS(status)) + "\n" + printed + said;
  const std::vector<std::string> lines = Lines(report);
  ASSERT_EQ(lines.size(), 10u) << report;
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[2], "        4 kb  " + t.Path);
  EXPECT_EQ(lines[3], "          0 kb  locked");
  EXPECT_EQ(lines[4], "          4 kb  open");
  EXPECT_EQ(lines[5], "          0 kb  r");
  EXPECT_EQ(lines[8], "varnelok: cannot read '" + t.At("locked") + "': Permission denied");
  EXPECT_EQ(lines[9], "varnelok: cannot read '" + t.At("r") + "': Permission denied");
}

// The slots the kernel's table of descriptors has, from /proc/self/status.
int DescriptorSlots() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The number follows the seven characters of the label; stoi passes over the blanks between
    // them.
    if (line.rfind("FDSize:", 0) == 0) return std::stoi(line.substr(7));
  }
  return -1;
}

TEST(LinuxScanTest, DescriptorTableIsGrownAheadWithinTheLimit) {
  // Sizes above the slots the table has now: count more wanted, under a limit of that
  // many above (or unlimited), and the slots there must be afterwards.
  struct TCase {
    int Limit;   // 0: a limit far above
    int Count;
    int AtLeast;
  };
  // With 256 slots, the first case sets the limit to 7256 and asks for 956 slots, which must all
  // be there. The second sets it to 406 and asks for 956 again, so growth has to go up to the
  // limit and not give up.
  for (const TCase c : {TCase{0, 700, 700}, TCase{150, 700, 150}}) {
    // In a child, whose limit and table are its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int slots = DescriptorSlots();
      struct rlimit limit {};
      getrlimit(RLIMIT_NOFILE, &limit);
      const rlim_t wanted = static_cast<rlim_t>(slots + (c.Limit > 0 ? c.Limit : 10 * c.Count));
      // 10 stands for a machine where the case cannot be set up, and the parent turns it into a
      // skip. Slots that could not be read count as that too.
      if (slots < 0 || limit.rlim_max < wanted) _exit(10);
      limit.rlim_cur = wanted;
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(10);
      const int open = OpenDescriptors();
      GrowDescriptorTable(slots + c.Count);
      if (DescriptorSlots() < slots + c.AtLeast) _exit(1);
      // An equal count before and after shows that growing the table leaves no descriptor behind.
      if (OpenDescriptors() != open) _exit(2);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "the open-file limit cannot be raised here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "limit " << c.Limit << ": 1 the table did not grow, 2 a descriptor was left open";
  }
}

TEST(LinuxScanTest, DeepChainAndWideFolder) {
  TTempTree t(true);
  constexpr int Depth = 100000;
  // The chain is built step by step from an open folder, since the full path soon gets longer than
  // the system accepts. The former folder is closed at each step, so the descriptors do not pile
  // up.
  int fd = open(t.Path.c_str(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < Depth && fd >= 0; ++i) {
    mkdirat(fd, "d", 0755);
    const int file = openat(fd, "f", O_WRONLY | O_CREAT, 0644);
    if (ftruncate(file, 10) != 0) {}
    close(file);
    const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = next;
  }
  // A failed step leaves -1 and ends the loop early, so this tells whether the whole chain was
  // made.
  ASSERT_GE(fd, 0);
  // The files are empty: they raise the number of objects and leave the size alone.
  for (int i = 0; i < 200000; ++i) close(openat(fd, std::to_string(i).c_str(), O_WRONLY | O_CREAT, 0644));
  close(fd);

  const TPrinted p = Print({"--print", "--depth=1", t.Path});
  EXPECT_EQ(p.Status, 0) << p.Err.substr(0, 500);
  // 100000 files of 10 bytes are 1000000 bytes, or 976 kb. The folder d has 10 bytes less and
  // shows the same.
  EXPECT_EQ(FolderLines(p.Out), (std::vector<std::string>{"    976 kb  " + t.Path, "      976 kb  d"}));
  // The root itself, then ., .., d and f on each of the 100000 levels, then . and .. of the
  // deepest folder and its files: 600003.
  EXPECT_EQ(Lines(p.Out).back(), std::to_string(1 + 4 * Depth + 2 + 200000) + " Objects");
}

TEST(LinuxScanTest, KernelFileSystemsAndBindLoopsCountAsEmpty) {
  TTempTree t;
  t.Dir("a");
  t.File("a/data", 8192);
  t.Dir("a/loop");
  t.Dir("proc");
  // Makes the whole tree appear again inside a. Counting data a second time through the loop would
  // give at least 16 kb instead of 8.
  if (mount(t.Path.c_str(), t.At("a/loop").c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "mounting needs privileges this run does not have";
  }
  const bool proc = mount("proc", t.At("proc").c_str(), "proc", 0, nullptr) == 0;
  const TPrinted p = Print({"--print", t.Path});
  // The loop leads back to an ancestor of the scanned folder too.
  const TPrinted below = Print({"--print", t.At("a")});
  // Both scans are done by now, and the mounts must be gone before the temporary tree is removed,
  // or the removal would meet them.
  if (proc) umount2(t.At("proc").c_str(), MNT_DETACH);
  umount2(t.At("a/loop").c_str(), MNT_DETACH);
  EXPECT_EQ(p.Status, 0) << p.Err;
  EXPECT_EQ(FolderLines(p.Out), (std::vector<std::string>{"        8 kb  " + t.Path, "          8 kb  a",
                                                          "            0 kb  loop", "          0 kb  proc"}));
  EXPECT_EQ(FolderLines(below.Out), (std::vector<std::string>{"        8 kb  " + t.At("a"), "          0 kb  loop"}));
  // If the mount had failed, proc would be a plain empty folder and its 0 kb would prove nothing.
  EXPECT_TRUE(proc);
}

}  // namespace
}  // namespace varnelok
