// Saved scans pass between us, ncdu and gdu. The peers are Debian packages that the test
// set-up installs; without them these tests are skipped.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/platform/RunMode.h"
#include "tests/platform/TempTree.h"
#include "app/PrintMode.h"
#include "app/SnapshotMode.h"
#include "platform/LinuxFileSystem.h"
#include "platform/SnapshotFile.h"
#include "core/LargestFiles.h"
#include "core/TreeVisit.h"

#include <algorithm>
#include <map>
#include <set>
#include <sys/stat.h>

namespace varnelok {
namespace {

using testing::TTempTree;

using testing::Invoke;
using testing::TRun;

// The folder lines of a print: all but the caption and the two status texts.
std::string FolderLines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string kept;
  for (size_t i = 1; i + 2 < lines.size(); ++i) kept += lines[i] + "\n";
  return kept;
}

// The shell's own lookup decides: command -v exits 0 only when it finds the name, and both its
// streams are dropped so that a missing tool adds no noise to the test log.
bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file of size bytes written out, so that its blocks count too.
void Written(const TTempTree& t, const std::string& relative, size_t size) {
  const int fd = open(t.At(relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string data(size, 'x');
  if (write(fd, data.data(), data.size()) < 0) {}
  close(fd);
}

// Names differ within their first ten characters, and totals differ in every measure, so
// that the order of the lines does not depend on the order in which each program lists a
// folder.
void Fixture(const TTempTree& t, bool oddNames) {
  // Same contents as sub/second name below, which is a second name for this inode, so the file is
  // met in two folders.
  Written(t, "top.bin", 3000);
  t.Dir("sub");
  Written(t, "sub/a.txt", 5000);
  t.Dir("sub/nested");
  // The LL matters: 5 << 30 does not fit an int. The size is 5368709120 bytes, which puts this
  // folder far ahead by size but not by blocks, so a mix-up of the two measures changes the print.
  t.File("sub/nested/huge.img", 5LL << 30);   // sparse: no blocks
  Written(t, "sub/nested/small", 123);
  t.Dir(".hidden");
  Written(t, ".hidden/x", 200000);
  t.Link("sub", "link-to-sub");
  t.Dir("empty");
  t.Dir("blocks");
  Written(t, "blocks/written", 10000);
  link(t.At("top.bin").c_str(), t.At("sub/second name").c_str());
  if (oddNames) {
    t.Dir("odd\nname");
    // The bytes 0xFF and 0xFE occur in no valid UTF-8, so a reader or writer that decodes names
    // would lose them.
    t.Dir("bad\xff\xfe");
    // A quote, a backslash and a control character: each has to be escaped inside a JSON string.
    Written(t, "bad\xff\xfe/q\"uote\\\x01", 77777);
  }
}

// Used with Sorts in nested loops, so each saved file is compared in eight prints.
const char* Shows[] = {"--show=1", "--show=2", "--show=3", "--show=4"};
const char* Sorts[] = {"--sort=1", "--sort=2"};

TEST(SnapshotPeersTest, NcduReadsOurFilesAndWeReadItsOwn) {
  if (!Have("ncdu")) GTEST_SKIP() << "ncdu is not installed";
  // The saved scans go in a tree of their own. Written inside t, they would turn up in the later
  // scans and change the totals being compared.
  TTempTree t, files;
  Fixture(t, true);
  const std::string ours = files.At("ours.json"), again = files.At("again.json"), theirs = files.At("theirs.json");
  ASSERT_EQ(Invoke({"--export=" + ours, t.Path}).Status, 0);
  // ncdu exits 0 even when it could not parse the file; its error is on standard error.
  ASSERT_EQ(std::system(("ncdu -f '" + ours + "' -o '" + again + "' </dev/null 2>'" + files.At("err") + "'").c_str()), 0);
  // Kept in a variable because it is both searched and shown when the check fails.
  const std::string complaint = ReadAll(files.At("err"));
  EXPECT_FALSE(std::regex_search(complaint, std::regex("Line [0-9]+ byte [0-9]+"))) << complaint;
  // The other direction: here ncdu scans the folder itself, so nothing of our writer is involved
  // in this file.
  ASSERT_EQ(std::system(("ncdu -o '" + theirs + "' '" + t.Path + "' </dev/null 2>/dev/null").c_str()), 0);

  for (const char* show : Shows) {
    for (const char* sort : Sorts) {
      // A direct scan is the reference for both files. The fixture must therefore stay unchanged
      // from the first export to the end of these loops.
      const std::string scan = FolderLines(Invoke({"--print", show, sort, t.Path}).Out);
      EXPECT_EQ(FolderLines(Invoke({"--print", show, sort, "--import=" + again}).Out), scan) << "re-exported " << show << sort;
      EXPECT_EQ(FolderLines(Invoke({"--print", show, sort, "--import=" + theirs}).Out), scan) << "ncdu's " << show << sort;
    }
  }
}

// Owner, group and mode of every entry below the root of a saved scan, by path.
std::map<std::string, std::string> OwnersOfSaved(const std::string& path) {
  // Flattens a saved scan into a map that can be compared with one built from lstat. The entries
  // of a folder are keyed by the path of that folder plus their name, so the order in which a
  // program wrote them does not matter.
  TFolderTree tree;
  TSnapshotInfo info;
  std::string message;
  std::map<std::string, std::string> owners;
  if (!ReadSnapshotFile(path, tree, info, message)) {
    // A failed read becomes an entry that no expected map has, so the comparison fails and prints
    // the message.
    owners["error"] = message;
    return owners;
  }
  // Decimal, in the form that the test builds from lstat. A regular file of mode 0600 has st_mode
  // 0100600, so with owner 1234 and group 5678 it reads "1234 5678 33152".
  auto text = [](uint32_t uid, uint32_t gid, uint32_t mode) {
    return std::to_string(uid) + " " + std::to_string(gid) + " " + std::to_string(mode);
  };
  VisitTree(*tree.First(), [&](const TNode& node) {
    const std::string at = RelativeFolderPath(*tree.First(), node);
    // The root is the node without a parent. It is left out, but its own files are still gathered
    // below.
    if (node.Parent != nullptr) owners[at] = text(node.Uid, node.Gid, node.Mode);
    EachFile(node, [&](const TFileEntry& file, size_t) {
      // The root's relative path is empty and must not add a slash: "plain" stays "plain", while
      // "run" in tools becomes "tools/run".
      owners[(at.empty() ? "" : at + "/") + std::string(file.Name)] = text(file.Uid, file.Gid, file.Mode);
    });
  });
  return owners;
}

TEST(SnapshotPeersTest, OwnersAndModesPassBothWaysWithNcdu) {
  if (!Have("ncdu")) GTEST_SKIP() << "ncdu is not installed";
  TTempTree t, files;
  Written(t, "plain", 10);
  Written(t, "secret", 20);
  // Set by chmod and not at creation, since the umask would apply there.
  chmod(t.At("secret").c_str(), 0600);
  Written(t, "none", 30);
  chmod(t.At("none").c_str(), 0);
  t.Dir("tools", 0750);
  Written(t, "tools/run", 40);
  // The leading 4 is the set-user-ID bit, which checks that more than the nine permission bits
  // survive.
  chmod(t.At("tools/run").c_str(), 04755);
  t.Link("plain", "tools/link");
  // Only a privileged process may change an owner. lchown acts on the link itself, where chown
  // would follow it and change plain instead.
  if (geteuid() == 0) {
    // Two more owners, when the test may give files away.
    if (chown(t.At("secret").c_str(), 1234, 5678) != 0 || lchown(t.At("tools/link").c_str(), 4321, 0) != 0) {
      ADD_FAILURE() << "chown failed";
    }
  }
  // Taken from lstat after the last chmod and chown, so the umask and the user running the test
  // need no special case, and the link is described by its own mode rather than its target's.
  std::map<std::string, std::string> expected;
  for (const char* entry : {"plain", "secret", "none", "tools", "tools/run", "tools/link"}) {
    struct stat st;
    ASSERT_EQ(lstat(t.At(entry).c_str(), &st), 0);
    expected[entry] = std::to_string(st.st_uid) + " " + std::to_string(st.st_gid) + " " + std::to_string(st.st_mode);
  }

  const std::string ours = files.At("ours.json"), again = files.At("again.json"), theirs = files.At("theirs.json");
  ASSERT_EQ(Invoke({"--export=" + ours, t.Path}).Status, 0);
  EXPECT_EQ(OwnersOfSaved(ours), expected) << "ours";
  // Without -e ncdu does not deal in owners and modes, so both the reading and the writing run
  // need it.
  ASSERT_EQ(std::system(("ncdu -e -f '" + ours + "' -o '" + again + "' </dev/null 2>/dev/null").c_str()), 0);
  EXPECT_EQ(OwnersOfSaved(again), expected) << "ours, read and written again by ncdu -e";
  ASSERT_EQ(std::system(("ncdu -e -o '" + theirs + "' '" + t.Path + "' </dev/null 2>/dev/null").c_str()), 0);
  EXPECT_EQ(OwnersOfSaved(theirs), expected) << "ncdu's";
}

TEST(SnapshotPeersTest, NcduReadsOurSkippedMounts) {
  if (!Have("ncdu")) GTEST_SKIP() << "ncdu is not installed";
  TTempTree t, files;
  t.Dir("a");
  Written(t, "a/data", 8192);
  t.Dir("a/loop");
  t.Dir("proc");
  // The tree is bound onto a folder inside itself. A bind mount keeps the device number of its
  // source, so comparing devices would not show that a/loop is a mount.
  if (mount(t.Path.c_str(), t.At("a/loop").c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "mounting needs privileges this run does not have";
  }
  // Only noted here and asserted after the unmounting, because an ASSERT that returned at this
  // point would leave a/loop mounted.
  const bool proc = mount("proc", t.At("proc").c_str(), "proc", 0, nullptr) == 0;
  const std::string ours = files.At("ours.json"), again = files.At("again.json");
  // Both runs have to happen while the mounts are in place; the print is the reference for the
  // imports at the end.
  const TRun exported = Invoke({"--export=" + ours, t.Path});
  const TRun scan = Invoke({"--print", t.Path});
  // Unmounted before the first ASSERT that can leave the test, and before t is destroyed: its rm
  // -rf would otherwise descend into what is mounted. MNT_DETACH works even if something still
  // holds the mount open.
  if (proc) umount2(t.At("proc").c_str(), MNT_DETACH);
  umount2(t.At("a/loop").c_str(), MNT_DETACH);
  ASSERT_EQ(exported.Status, 0) << exported.Err;
  ASSERT_TRUE(proc);
  const std::string text = ReadAll(ours);
  EXPECT_NE(text.find("\"name\":\"loop\""), std::string::npos);
  EXPECT_NE(text.find("\"excluded\":\"frmlnk\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"excluded\":\"kernfs\""), std::string::npos) << text;
  ASSERT_EQ(std::system(("ncdu -f '" + ours + "' -o '" + again + "' </dev/null 2>'" + files.At("err") + "'").c_str()), 0);
  EXPECT_FALSE(std::regex_search(ReadAll(files.At("err")), std::regex("Line [0-9]+ byte [0-9]+"))) << ReadAll(files.At("err"));
  // Compared with the earlier print and not a fresh one, as the mounts that the files describe are
  // gone by now.
  EXPECT_EQ(FolderLines(Invoke({"--print", "--import=" + again}).Out), FolderLines(scan.Out));
  EXPECT_EQ(FolderLines(Invoke({"--print", "--import=" + ours}).Out), FolderLines(scan.Out));
}

// The fields of the entry named name in a saved scan's text, whatever their order.
std::set<std::string> FieldsOf(const std::string& text, const std::string& name) {
  const size_t at = text.find("{\"name\":\"" + name + "\"");
  std::set<std::string> fields;
  if (at == std::string::npos) return fields;
  std::istringstream in(text.substr(at + 1, text.find('}', at) - at - 1));
  for (std::string field; std::getline(in, field, ',');) fields.insert(field);
  return fields;
}

TEST(SnapshotPeersTest, NcduReadsOurTimesBefore1970AndWhatWeCouldNotMeasure) {
  if (!Have("ncdu")) GTEST_SKIP() << "ncdu is not installed";
  TTempTree t, files;
  chmod(files.Path.c_str(), 0777);
  Written(t, "old", 10);
  const struct timespec times[2] = {{0, UTIME_OMIT}, {-315619200, 0}};   // 1960-01-01
  ASSERT_EQ(utimensat(AT_FDCWD, t.At("old").c_str(), times, 0), 0);
  Written(t, "a.o", 10);
  t.Dir("build");
  t.Dir("locked");
  Written(t, "locked/secret", 100);
  chmod(t.At("locked").c_str(), 0);
  // As root nothing is unreadable: both programs run as nobody.
  const std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const std::string ours = files.At("ours.json"), again = files.At("again.json"), theirs = files.At("theirs.json");
  const std::string excludes = " --exclude='*.o' --exclude=build '" + t.Path + "' </dev/null";
  ASSERT_EQ(std::system((as + "'" + VARNELOK_BINARY + "' --export=" + ours + excludes + " 2>/dev/null").c_str()) >> 8, 1);
  ASSERT_EQ(std::system((as + "env HOME=/tmp ncdu --ignore-config -e -o " + theirs + excludes + " 2>/dev/null").c_str()), 0);
  // ncdu reads what we wrote, the time before 1970 as 0, as it writes it itself.
  ASSERT_EQ(std::system(("ncdu -e -f '" + ours + "' -o '" + again + "' </dev/null 2>'" + files.At("err") + "'").c_str()), 0);
  EXPECT_FALSE(std::regex_search(ReadAll(files.At("err")), std::regex("Line [0-9]+ byte [0-9]+"))) << ReadAll(files.At("err"));
  for (const std::string& text : {ReadAll(ours), ReadAll(again)}) {
    EXPECT_EQ(FieldsOf(text, "old").count("\"mtime\":0"), 1u) << text;
  }
  // ncdu writes that time as its unsigned image, which we read as the time it is.
  const TRun listed = Invoke({"--print", "--import=" + theirs});
  EXPECT_EQ(listed.Status, 0) << listed.Err;
  // The folder that may not be read is measured as ncdu measures it; what was left out has
  // nothing made up: no more than ncdu tells of it, and no device of 0.
  EXPECT_EQ(FieldsOf(ReadAll(ours), "locked"), FieldsOf(ReadAll(theirs), "locked")) << ReadAll(ours) << ReadAll(theirs);
  EXPECT_EQ(FieldsOf(ReadAll(ours), "locked").count("\"read_error\":true"), 1u);
  for (const char* name : {"a.o", "build"}) {
    const std::set<std::string> fields = FieldsOf(ReadAll(ours), name);
    EXPECT_EQ(fields, (std::set<std::string>{"\"name\":\"" + std::string(name) + "\"", "\"excluded\":\"pattern\""})) << name;
    const std::set<std::string> ncdus = FieldsOf(ReadAll(theirs), name);
    EXPECT_TRUE(std::includes(ncdus.begin(), ncdus.end(), fields.begin(), fields.end())) << name;
  }
}

TEST(SnapshotPeersTest, WeReadGdusFiles) {
  if (!Have("gdu")) GTEST_SKIP() << "gdu is not installed";
  // gdu writes names that are not UTF-8 with U+FFFD in place of their bytes; not here.
  TTempTree t, files;
  Fixture(t, false);
  const std::string theirs = files.At("gdu.json");
  ASSERT_EQ(std::system(("gdu -n -o '" + theirs + "' '" + t.Path + "' </dev/null >/dev/null 2>&1").c_str()), 0);
  for (const char* show : Shows) {
    for (const char* sort : Sorts) {
      const TRun imported = Invoke({"--print", show, sort, "--import=" + theirs});
      // Checked apart from the lines, so that a refused file shows its message and not just a
      // missing print.
      EXPECT_EQ(imported.Status, 0) << imported.Err;
      EXPECT_EQ(FolderLines(imported.Out), FolderLines(Invoke({"--print", show, sort, t.Path}).Out)) << show << sort;
    }
  }
}

}  // namespace
}  // namespace varnelok
