/*
 * Saves scans with --export, reads them back with --import or --compare, and checks that the
 * printed text agrees with a live scan of the same folder. Nearly everything goes through Invoke,
 * which runs a mode in this process and returns its status and both outputs; only the
 * all-or-nothing test also drives the file sink directly. Compressed and damaged inputs are made
 * here with zlib from plain text. The working directory and the umask belong to the whole process,
 * so the tests that change them put them back at once.
 */
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

#include "tests/core/MemoryFileSystem.h"
#include "tests/platform/RunMode.h"
#include "tests/platform/TempTree.h"
#include "app/PrintMode.h"
#include "app/SnapshotMode.h"
#include "platform/LinuxFileSystem.h"
#include "platform/SnapshotFile.h"

namespace varnelok {
namespace {

using testing::TTempTree;

using testing::Invoke;
using testing::TRun;

// The printed text without the free space, which moves while the tests run.
std::string WithoutFreeSpace(const std::string& text) {
  // Splits the text into lines and joins them again, so the result ends with a newline even if the
  // input did not.
  std::istringstream in(text);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // A folder whose name contains the words is kept.
    if (line.rfind("Free Space:", 0) != 0) kept += line + "\n";
  }
  return kept;
}

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The unnamed stream is closed at the end of the statement, so the
// text can be read back right away.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Gzipped(const std::string& text) {
  z_stream z{};
  // 15 selects the largest window, and adding 16 makes zlib write a gzip header and trailer
  // instead of its own.
  deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // Asked after deflateInit2, so the bound fits these settings. With that much room one deflate
  // call with Z_FINISH completes the stream.
  std::string out(deflateBound(&z, text.size()), '\0');
  // next_in may be declared without const, but deflate only reads from it.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The same data in zlib's own wrapper, which begins with other bytes than gzip, so a reader has to
// recognise both.
std::string Zlibbed(const std::string& text) {
  uLongf size = compressBound(text.size());
  std::string out(size, '\0');
  // size goes in as the room available and comes out as the length written, to which the string is
  // then cut.
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9);
  out.resize(size);
  return out;
}

// A tree of cases that a saved scan can easily get wrong: a hidden folder, a symbolic link, an
// empty folder, a second name for a file, and names that need care in JSON.
void Fixture(const TTempTree& t) {
  t.File("top.bin", 3000);
  t.Dir("sub");
  t.File("sub/a.txt", 5000);
  t.Dir("sub/nested");
  // 5 GiB, more than 32 bits can hold. The LL matters, since 5 << 30 would overflow an int.
  t.File("sub/nested/huge.img", 5LL << 30);
  t.Dir(".hidden");
  t.File(".hidden/x", 200000);
  t.Link("sub", "link-to-sub");
  // A newline here, then bytes that are not valid UTF-8, then a quote and a backslash. Each has to
  // survive being written to JSON and read back for the printed texts to agree.
  t.Dir("odd\nname");
  t.Dir("bad\xff\xfe");
  t.File("bad\xff\xfe/q\"uote\\", 77);
  // A hard link, so one file of 3000 bytes has two names in different folders.
  link(t.At("top.bin").c_str(), t.At("sub/second name").c_str());
  t.Dir("empty");
}

TEST(SnapshotFileTest, ExportedScanPrintsAsTheScan) {
  // The saved files go into a tree of their own. Inside t they would become part of the later
  // scans and change the figures.
  TTempTree t, files;
  Fixture(t);
  const std::string saved = files.At("scan.json");
  const TRun exported = Invoke({"--export=" + saved, t.Path});
  ASSERT_EQ(exported.Status, 0) << exported.Err;
  EXPECT_EQ(exported.Out + exported.Err, "");
  const std::string text = ReadAll(saved);
  // Compares only the start of the text and stops before the timestamp, whose value differs from
  // run to run.
  EXPECT_EQ(text.rfind("[1,2,{\"progname\":\"varnelok\",\"progver\":\"0.4\",\"timestamp\":", 0), 0u);
  // The device number as stat and ncdu give it.
  struct stat st;
  ASSERT_EQ(stat(t.Path.c_str(), &st), 0);
  EXPECT_NE(text.find(",\"dev\":" + std::to_string(st.st_dev) + ","), std::string::npos) << st.st_dev;
  WriteAll(saved + ".gz", Gzipped(text));
  WriteAll(saved + ".z", Zlibbed(text));
  // Two gzip members one after the other are one text.
  WriteAll(saved + ".2.gz", Gzipped(text.substr(0, text.size() / 2)) + Gzipped(text.substr(text.size() / 2)));

  for (const char* show : {"--show=1", "--show=2", "--show=3", "--show=4"}) {
    for (const char* sort : {"--sort=1", "--sort=2"}) {
      // One live scan for each pair of options serves as the reference for the four forms of the
      // saved file: plain, gzip, zlib and gzip in two members.
      const TRun scan = Invoke({"--print", show, sort, t.Path});
      for (const std::string& file : {saved, saved + ".gz", saved + ".z", saved + ".2.gz"}) {
        const TRun imported = Invoke({"--print", show, sort, "--import=" + file});
        EXPECT_EQ(imported.Status, 0) << imported.Err;
        EXPECT_EQ(WithoutFreeSpace(imported.Out), WithoutFreeSpace(scan.Out)) << file << " " << show << " " << sort;
      }
    }
  }
}

TEST(SnapshotFileTest, ReadErrorsNameTheFile) {
  TTempTree t;
  // On the third line {"name":"a"} takes columns 1 to 12 and a space column 13, so the missing
  // comma is noticed at column 14. The gzipped copy must report the same place, which means
  // positions count in the unpacked text.
  const std::string text = "[1,2,{},\n[{\"name\":\"/r\"},\n{\"name\":\"a\"} {\"name\":\"b\"}]]";
  WriteAll(t.At("bad.json"), text);
  WriteAll(t.At("bad.json.gz"), Gzipped(text));
  const std::string good = "[1,2,{},[{\"name\":\"/r\"}" + std::string(100000, ' ') + "]]";
  const std::string packed = Gzipped(good);
  // A gzip stream ends with an 8-byte trailer, so cutting 12 bytes also removes the last 4 bytes
  // of the compressed data.
  WriteAll(t.At("cut.gz"), packed.substr(0, packed.size() - 12));
  std::string damaged = packed;
  // Inverts 20 bytes past the 10-byte gzip header, so the file is still recognised as gzip and
  // fails while unpacking. The packed text must be at least 40 bytes long for this.
  for (size_t i = 20; i < 40; ++i) damaged[i] = static_cast<char>(~damaged[i]);
  WriteAll(t.At("damaged.gz"), damaged);
  WriteAll(t.At("picture.png"), "\x89PNG\r\n\x1a\n");
  struct {
    std::string File;
    std::string Error;
  } const cases[] = {
      {t.At("bad.json"), t.At("bad.json") + ":3:14: expected ',' or ']'"},
      {t.At("bad.json.gz"), t.At("bad.json.gz") + ":3:14: expected ',' or ']'"},
      {t.At("cut.gz"), t.At("cut.gz") + ":1:"},
      {t.At("damaged.gz"), t.At("damaged.gz") + ":1:1: damaged compressed data"},
      {t.At("picture.png"), t.At("picture.png") + ":1:1: not a saved scan: expected '['"},
      {t.At("missing.json"), "cannot open '" + t.At("missing.json") + "': No such file or directory"},
      {t.Path, "cannot open '" + t.Path + "': Is a directory"},
  };
  for (const auto& c : cases) {
    for (const std::string mode : {"--import=", "--compare="}) {
      std::vector<std::string> args = {"--print", mode + c.File};
      // A comparison needs a folder to scan besides the saved file; an import does not.
      if (mode == "--compare=") args.push_back(t.Path);
      const TRun run = Invoke(args);
      EXPECT_EQ(run.Status, 2);
      EXPECT_EQ(run.Out, "");   // a bad saved scan is found before anything is scanned
      // Only the beginning is compared. For cut.gz the case leaves the column open, and its
      // wording is checked after the loop.
      EXPECT_EQ(run.Err.rfind("varnelok: " + c.Error, 0), 0u) << run.Err;
    }
  }
  const TRun cut = Invoke({"--print", "--import=" + t.At("cut.gz")});
  EXPECT_NE(cut.Err.find("the compressed data ends early"), std::string::npos) << cut.Err;
}

TEST(SnapshotFileTest, FilteredScansOpenAsTheyWereMade) {
  // A scan that counted files with several names once, or left entries out, opens with the
  // same figures and the caption that says they are not the whole.
  TTempTree t;
  t.Dir("a");
  t.Dir("b");
  t.File("a/f", 100000);
  // One file of 100000 bytes under two names, so both counting it once and leaving out b change
  // the result.
  ASSERT_EQ(link(t.At("a/f").c_str(), t.At("b/f").c_str()), 0);
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{"--hard-links=once"}, {"--exclude=b"}, {}}) {
    // Placed beside the scanned folder, not in it, so the saved file is not counted by the scans.
    // For the same reason it is removed by hand at the end.
    std::vector<std::string> exportArgs{"--export=" + t.At("../saved.json")}, printArgs{"--print"};
    exportArgs.insert(exportArgs.end(), options.begin(), options.end());
    printArgs.insert(printArgs.end(), options.begin(), options.end());
    exportArgs.push_back(t.Path);
    printArgs.push_back(t.Path);
    ASSERT_EQ(Invoke(exportArgs).Status, 0);
    const TRun scanned = Invoke(printArgs);
    // No filter options are passed here: the figures and the caption must come from the saved file
    // alone.
    const TRun opened = Invoke({"--print", "--import=" + t.At("../saved.json")});
    EXPECT_EQ(WithoutFreeSpace(opened.Out), WithoutFreeSpace(scanned.Out)) << (options.empty() ? "" : options[0]);
  }
  unlink(t.At("../saved.json").c_str());
}

TEST(SnapshotFileTest, WritingIsAllOrNothing) {
  TTempTree t;
  WriteAll(t.At("scan.json"), "old");
  auto names = [&] {
    std::vector<std::string> found;
    DIR* dir = opendir(t.Path.c_str());
    for (dirent* e; (e = readdir(dir)) != nullptr;) {
      // Skips "." and ".." but keeps a hidden name such as .tmp, so a temporary file is seen even
      // if its name starts with a dot.
      if (e->d_name[0] != '.' || e->d_name[1] > '.') found.push_back(e->d_name);
    }
    closedir(dir);
    // readdir returns names in no fixed order, so they are sorted before lists are compared.
    std::sort(found.begin(), found.end());
    return found;
  };
  {
    // This sink goes out of scope without Commit. The old text must then still be there and the
    // temporary file gone.
    TAtomicFileSink sink;
    ASSERT_TRUE(sink.Open(t.At("scan.json")));
    ASSERT_TRUE(sink.Write("new", 3));
    EXPECT_EQ(names().size(), 2u);   // the temporary file beside the old one
  }
  EXPECT_EQ(ReadAll(t.At("scan.json")), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"scan.json"});
  {
    TAtomicFileSink sink;
    ASSERT_TRUE(sink.Open(t.At("scan.json")));
    ASSERT_TRUE(sink.Write("new", 3));
    ASSERT_TRUE(sink.Commit()) << sink.ErrorText();
  }
  EXPECT_EQ(ReadAll(t.At("scan.json")), "new");
  EXPECT_EQ(names(), std::vector<std::string>{"scan.json"});
  struct stat st;
  ASSERT_EQ(stat(t.At("scan.json").c_str(), &st), 0);
  // The umask can only be read by setting it, so it is set to 0 and restored straight away.
  const mode_t mask = umask(0);
  umask(mask);
  // The saved file gets the permissions of any newly created file: with a umask of 022 that is
  // 0644.
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

  // A file that cannot be made is bad output (status 2), known before the scan.
  const TRun nowhere = Invoke({"--export=" + t.At("no/such/dir/scan.json"), t.Path});
  EXPECT_EQ(nowhere.Status, 2);
  EXPECT_EQ(nowhere.Err, "varnelok: cannot write '" + t.At("no/such/dir/scan.json") + "': No such file or directory\n");
  const TRun onFolder = Invoke({"--export=" + t.Path, t.Path});
  EXPECT_EQ(onFolder.Status, 2);
  EXPECT_NE(onFolder.Err.find("Is a directory"), std::string::npos) << onFolder.Err;
  // Neither of the two failed exports may leave a file behind.
  EXPECT_EQ(names(), std::vector<std::string>{"scan.json"});
}

TEST(SnapshotFileTest, UnreadableFoldersAreMarkedAndReported) {
  testing::TMemoryFileSystem fs;
  testing::TMemDir* locked = fs.AddDir(&fs.Root, "locked");
  // Makes opening this folder fail as if permission were missing, without depending on the rights
  // of the user who runs the tests.
  locked->OpenError = EACCES;
  fs.AddFile(&fs.Root, "f", 10);
  TTempTree t;
  // The scanned folder is in memory, but the export is written to the real disk, where ReadAll
  // finds it.
  const TRun run = Invoke({"--export=" + t.At("s.json"), "/m"}, &fs);
  // Status 1 is a scan that finished with unreadable parts; the export is still written. Status 2
  // is kept for bad input or output.
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "varnelok: cannot read '/m/locked': Permission denied\n");
  const std::string text = ReadAll(t.At("s.json"));
  // Nothing of the folder could be measured: no device or time is made up for it.
  EXPECT_NE(text.find("[{\"name\":\"locked\",\"read_error\":true}]"), std::string::npos) << text;
  // Reading it back reports nothing: the error belongs to the scan that was saved.
  const TRun imported = Invoke({"--print", "--import=" + t.At("s.json")});
  EXPECT_EQ(imported.Status, 0);
  EXPECT_EQ(imported.Err, "");
}

TEST(SnapshotFileTest, RelativeFolderIsSavedByItsFullPath) {
  TTempTree t, files;
  t.Dir("inner");
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // The change affects the whole process, so the old directory is restored right after the export,
  // before its result is checked.
  ASSERT_EQ(chdir(t.Path.c_str()), 0);
  const TRun run = Invoke({"--export=" + files.At("s.json"), "inner"});
  EXPECT_EQ(chdir(here), 0);
  EXPECT_EQ(run.Status, 0);
  char real[4096];
  // The temporary folder may itself be reached through a link, so the expected name is resolved
  // instead of taken from t.
  ASSERT_NE(realpath(t.At("inner").c_str(), real), nullptr);
  EXPECT_NE(ReadAll(files.At("s.json")).find("\n[{\"name\":\"" + std::string(real) + "\","), std::string::npos);
}

TEST(SnapshotFileTest, GrowthSinceTheSavedScan) {
  TTempTree t, files;
  t.Dir("logs");
  t.File("logs/a.log", 10000);
  t.Dir("old");
  t.File("old/x", 40000);
  t.Dir("same");
  t.File("same/y", 3000);
  ASSERT_EQ(Invoke({"--export=" + files.At("s.json"), t.Path}).Status, 0);
  // logs grows from 10000 to 520000 bytes, a gain of 510000. Together with 7000 new bytes and
  // 40000 removed ones the total is +477000.
  t.File("logs/a.log", 500000);
  t.File("logs/b.log", 20000);
  std::system(("rm -rf '" + t.At("old") + "'").c_str());
  t.Dir("new");
  t.File("new/z", 7000);

  const TRun run = Invoke({"--print", "--sort=2", "--compare=" + files.At("s.json"), t.Path});
  EXPECT_EQ(run.Status, 0) << run.Err;
  std::istringstream lines(run.Out);
  std::string caption;
  // Takes the caption off first, because it contains a time. Only its beginning and its length are
  // checked, and the rest is compared exactly.
  std::getline(lines, caption);
  EXPECT_EQ(caption.rfind("Varnelok - " + t.Path + " - Growth since 20", 0), 0u) << caption;
  EXPECT_EQ(caption.size(), ("Varnelok - " + t.Path + " - Growth since YYYY-MM-DD HH:MM").size());
  std::string rest((std::istreambuf_iterator<char>(lines)), {});
  // Sizes are in units of 1024 bytes with the fraction dropped: 477000 gives 465, 510000 gives
  // 498, 7000 gives 6 and -40000 gives -39. A folder that disappeared is still listed, with its
  // loss.
  EXPECT_EQ(WithoutFreeSpace(rest), "    +465 kb  " + t.Path +
                                        "\n"
                                        "      +498 kb  logs\n"
                                        "          +6 kb  new (new)\n"
                                        "          0 kb  same\n"
                                        "        -39 kb  old (gone)\n"
                                        "16 Objects\n");
}

TEST(SnapshotFileTest, GrowthSaysWhenTheFiltersDiffer) {
  TTempTree t, files;
  t.Dir("a");
  t.File("a/big", 300000);
  t.Dir("b");
  t.File("b/f", 1000);
  // Three saved scans of one unchanged tree, so any difference reported later comes from the
  // options and not from the files.
  ASSERT_EQ(Invoke({"--export=" + files.At("excluded.json"), "--exclude=a", t.Path}).Status, 0);
  ASSERT_EQ(Invoke({"--export=" + files.At("once.json"), "--hard-links=once", t.Path}).Status, 0);
  ASSERT_EQ(Invoke({"--export=" + files.At("all.json"), t.Path}).Status, 0);
  const std::string says =
      "varnelok: the saved scan was made with other scan options (what is excluded, other file systems, hard links "
      "counted once): the growth shows their difference too\n";
  // Each case pairs a saved scan with the options of the new one. The warning depends on the
  // options, not on the figures: -x counts as a difference from a plain scan, and adding
  // --exclude=b to the same --exclude=a does too.
  struct {
    std::string Saved;
    std::vector<std::string> Options;
    bool Differ;
  } const cases[] = {
      {"excluded.json", {}, true},
      {"excluded.json", {"--exclude=a"}, false},
      {"excluded.json", {"--exclude=b"}, true},
      {"excluded.json", {"--exclude=a", "--exclude=b"}, true},
      {"once.json", {}, true},
      {"once.json", {"--hard-links=once"}, false},
      {"all.json", {"-x"}, true},
      {"all.json", {}, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--print", "--compare=" + files.At(c.Saved)};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    args.push_back(t.Path);
    const TRun run = Invoke(args);
    SCOPED_TRACE(c.Saved + (c.Options.empty() ? "" : " " + c.Options[0]));
    // Differing filters are only a warning, so the comparison still succeeds.
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, c.Differ ? says : "");
    const std::string caption = run.Out.substr(0, run.Out.find('\n'));
    const std::string suffix = " - filters differ";
    // The length is tested first because the subtraction would wrap around for a caption shorter
    // than the suffix. Comparing with Differ checks both ways: the suffix must be there when the
    // options differ and absent when they agree.
    EXPECT_EQ(caption.size() > suffix.size() && caption.compare(caption.size() - suffix.size(), suffix.size(), suffix) == 0,
              c.Differ)
        << caption;
  }
}

}  // namespace
}  // namespace varnelok
