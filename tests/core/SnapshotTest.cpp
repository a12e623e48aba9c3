/*
 * Checks saved scans in both directions: scans of an in-memory file system are written as JSON
 * text and read back, and hand-written texts in the forms of ncdu and gdu are read and compared.
 * Scan fills a TShown from the file system, Written turns its tree into text, and Show reads text
 * into a loaded tree and hands that to ShowSnapshot, which fills another TShown. Results are
 * compared either as the stored data, through Dump, or as what a user would see, through Printed,
 * the caption and the status texts. Reads are often repeated with sources that hand out a few
 * bytes at a time, because a token may be split across two reads. Show and Written use gtest
 * checks themselves, so they belong inside a running test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <sstream>

#include "tests/core/ByteCollator.h"
#include "tests/core/MemoryFileSystem.h"
#include "tests/core/SnapshotKit.h"
#include "core/Scan.h"
#include "core/TextReport.h"

namespace varnelok {
namespace {

using testing::Dump;
using testing::ReadText;
using testing::TMemDir;
using testing::TMemoryFileSystem;
using testing::TStringSink;
using testing::TStringSource;

// Bundles what one scan or one import fills, so that a test can hold a scanned and an imported
// result side by side and compare tree, caption, status and state.
struct TShown {
  TFolderTree Tree;
  TTextOutput Out;
  TProgramState State;
};

std::string Printed(TFolderTree& tree, int32_t sortType) {
  std::ostringstream text;
  testing::TByteCollator collator;
  PrintTree(tree, INT64_MAX, sortType, collator, text);
  return text.str();
}

// The measure has to be in the state before the scan starts, since the environment only refers to
// the state and the sizes are counted in that measure. The parts of shown are passed by reference,
// so it must outlive the call.
void Scan(TMemoryFileSystem& fs, const std::string& path, int32_t showType, TShown& shown) {
  shown.State.ShowType = showType;
  TScanEnv env{shown.Tree, fs, shown.Out, shown.State};
  ScanDirectory(env, path, {});
}

// Reads text and shows it as the window would, in showType.
void Show(const std::string& text, int32_t showType, TShown& shown, size_t step = SIZE_MAX) {
  TFolderTree loaded;
  TSnapshotInfo info;
  // A failed ASSERT returns from this helper only, not from the calling test, which then goes on
  // with an unfilled shown. ASSERT also needs a function returning void, which is why the result
  // comes back through a parameter.
  ASSERT_EQ(ReadText(text, loaded, info, step), "");
  shown.State.ShowType = showType;
  // The loaded tree is handed over here and does not keep its content: HeadAndStatus finds it
  // empty after the same call. Anything to be checked on it has to be checked before this line.
  ShowSnapshot(shown.Tree, shown.Out, shown.State, loaded, info);
}

// Writes a tree under a head with fixed program name, version and time, so that two texts differ
// only where the trees or the disk figures do. A thread count above 1 must not change the text,
// which ParallelWritingGivesTheSameText checks.
std::string Written(const TFolderTree& tree, const TDiskSpace& disk, int threads = 1) {
  TSnapshotInfo info;
  info.ProgName = "varnelok";
  info.ProgVer = "0.4";
  info.Timestamp = 1700000000;
  info.HasDisk = true;
  info.Disk = disk;
  TStringSink sink;
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. After
  // a failure the part of the text written so far is returned.
  EXPECT_TRUE(WriteSnapshot(tree, info, sink, threads));
  return sink.Text;
}

// A tree with every kind of entry the store knows.
void FixtureTree(TMemoryFileSystem& fs) {
  fs.AddDots(&fs.Root);
  fs.Root.Size = fs.Root.Allocated = 4096;
  fs.Root.Mtime = 1600000000;
  fs.AddFile(&fs.Root, "plain", 5000).Mtime = 1600000123;
  TMemDir::TEntry& link = fs.AddFile(&fs.Root, "linked", 3000);
  // The same inode number and link count are given to "linked too" in the folder sub, so one file
  // has two names in different folders. Dump prints the link identity only for counts above 1, so
  // the count of 2 is what makes it visible.
  link.Links = 2, link.Ino = 42;
  fs.Root.Entries.push_back({"symlink", TEntryKind::Symlink, 7, nullptr, 0, 5});
  fs.Root.Entries.push_back({"fifo", TEntryKind::Other, 0, nullptr, 0, 6});
  // A file whose measuring fails still appears by name, but with sizes of 0, and it sets
  // NodeUnmeasured on the folder that holds it, here the root.
  fs.AddFile(&fs.Root, "unmeasured", 100).StatError = EACCES;
  // Ten bytes that strain the writer's quoting: a quote, a backslash, two control characters, DEL,
  // and two bytes that never occur in UTF-8. They have to come back byte for byte.
  fs.AddFile(&fs.Root, std::string("q\"b\\c\x01\n\x7f\xff\xfe", 10), 77);
  TMemDir* sub = fs.AddDir(&fs.Root, "sub");
  fs.AddDots(sub);
  sub->Size = 4096, sub->Allocated = 8192, sub->Mtime = 1500000000;
  // Size and allocation differ, with the allocation the smaller one, so a mix-up of the two fields
  // would show in Dump.
  fs.AddFile(sub, "a.bin", 40000, 36864);
  TMemDir::TEntry& again = fs.AddFile(sub, "linked too", 3000);
  again.Links = 2, again.Ino = 42;
  // The two é are single Latin-1 bytes, which makes the name invalid UTF-8. The escape \xe9 ends
  // before the t, as t is not a hexadecimal digit.
  TMemDir* deep = fs.AddDir(sub, "deeper \xe9t\xe9");
  fs.AddDots(deep);
  // 5 GiB does not fit in 32 bits, while only 4096 bytes are allocated, as in a sparse file.
  fs.AddFile(deep, "big.img", 5LL << 30, 4096);
  fs.AddFile(deep, "empty", 0);
  TMemDir* locked = fs.AddDir(&fs.Root, "locked");
  fs.AddFile(locked, "secret", 50000);
  // The folder cannot be opened, so the 50000 bytes of "secret" must not turn up in any figure.
  locked->OpenError = EACCES;
  TMemDir* proc = fs.AddDir(&fs.Root, "proc");
  // Root of a pseudo file system: it is listed with NodeKernelFs but not walked, so the huge kcore
  // stays out of the totals.
  proc->MountRoot = proc->Pseudo = true;
  fs.AddFile(proc, "kcore", 1LL << 47);
  // The entry leads back to the root, an ancestor of sub. Walking it would never end; instead the
  // scan keeps the folder and marks it NodeLoop.
  sub->Entries.push_back({"bind", TEntryKind::Folder, 0, &fs.Root});
  fs.Root.MountRoot = true;
  fs.AddDots(fs.AddDir(&fs.Root, "empty dir"));
}

TEST(SnapshotTest, RoundTripGivesWhatTheScanGives) {
  TMemoryFileSystem fs;
  FixtureTree(fs);
  TShown scanned;
  Scan(fs, "/home/u", ShowBytes, scanned);
  const std::string text = Written(scanned.Tree, fs.Space);

  // The store itself: flags, own sizes, every file's fields and identity.
  TShown imported;
  // Steps of 7 bytes split names, numbers and keys across reads. The loops further down read the
  // same text in one piece.
  Show(text, ShowBytes, imported, 7);
  // A file system's root is known by its device of its own, which the memory file system
  // does not give. What could not be measured is written without a time or device, so it
  // reads back with no time known and its folder's device.
  std::string expected = Dump(scanned.Tree, NodeMountPoint);
  for (const auto& [was, now] : {std::pair<std::string, std::string>{"unmeasured 0/0 mtime 0 ", "unmeasured 0/0 mtime unknown "},
                                 {"[locked] flags 0 error dots 0 own 0/0 mtime 0 dev 0", "[locked] flags 0 error dots 0 own 0/0 mtime unknown dev 7"}}) {
    // Guards the replacement below: if the text were missing, find would give npos and replace
    // would throw. It also shows when a change of the Dump format has made one of these exceptions
    // stale.
    ASSERT_NE(expected.find(was), std::string::npos) << was;
    expected.replace(expected.find(was), was.size(), now);
  }
  // Only the scanned side was dumped with NodeMountPoint masked. The imported side is dumped with
  // all its flags, so a mount point flag wrongly set while reading would fail here.
  EXPECT_EQ(Dump(imported.Tree), expected);
  EXPECT_EQ(CountObjects(imported.Tree), CountObjects(scanned.Tree));
  const TNode& root = *imported.Tree.First();
  // An exact comparison: the root has no other flag after the import, not even the one for a mount
  // point. The flag comes from the file "unmeasured".
  EXPECT_EQ(root.Flags, NodeUnmeasured);
  // The text says only that reading failed, as read_error true, and not with which errno. So a
  // nonzero error is all that can be expected, not EACCES.
  EXPECT_NE(root.Children[1]->Error, 0);   // locked
  EXPECT_EQ(root.Children[2]->Flags, NodeKernelFs);
  EXPECT_EQ(root.Children[0]->Children[1]->Flags, NodeLoop);

  // What the window shows, in every measure and order.
  for (int32_t show : {ShowBytes, ShowAllocated, ShowPercent, ShowCdRom}) {
    // The text was written once, from a scan that showed bytes. It must serve the other measures
    // too, since it holds both size and allocation of an entry, so only the scan is repeated for
    // each measure.
    TShown scan, shown;
    Scan(fs, "/home/u", show, scan);
    Show(text, show, shown);
    for (int32_t sort : {SortByName, SortBySize}) {
      EXPECT_EQ(Printed(shown.Tree, sort), Printed(scan.Tree, sort)) << "show " << show << " sort " << sort;
    }
    EXPECT_EQ(shown.Out.Caption, scan.Out.Caption);
    EXPECT_EQ(shown.Out.Status[0], scan.Out.Status[0]);
    EXPECT_EQ(shown.Out.Status[1], scan.Out.Status[1]);
    // The imported state has no disk to ask; its cluster size comes from the disk figures that
    // Written put into the head.
    EXPECT_EQ(shown.State.ClusterSize, 4096);
  }

  // Written again, the text is the same but for the head.
  const std::string again = Written(imported.Tree, fs.Space);
  // Both comparisons start at the first line break, which ends the head, so the root and all
  // entries below it are covered.
  EXPECT_EQ(again.substr(again.find('\n')), text.substr(text.find('\n')));
}

TEST(SnapshotTest, ParallelWritingGivesTheSameText) {
  TMemoryFileSystem fs;
  for (int i = 0; i < 300; ++i) {
    TMemDir* dir = fs.AddDir(&fs.Root, "d" + std::to_string(i));
    // No two of these files under the d folders share a size, as j stays below 100: d2/f5 has 205
    // bytes. Parts of the text put together in the wrong order therefore cannot pass unnoticed.
    for (int j = 0; j < 40; ++j) fs.AddFile(dir, "f" + std::to_string(j), i * 100 + j);
    TMemDir* inner = fs.AddDir(dir, "inner");
    for (int j = 0; j < 5; ++j) fs.AddFile(fs.AddDir(inner, "x" + std::to_string(j)), "g", j);
  }
  TShown scanned;
  Scan(fs, "/p", ShowBytes, scanned);
  // The text from one thread is the reference for the others. They are compared as whole strings,
  // so the order of folders counts as well as their content.
  const std::string one = Written(scanned.Tree, fs.Space, 1);
  for (int threads : {2, 8}) EXPECT_EQ(Written(scanned.Tree, fs.Space, threads), one);

  // A sink that fails stops the writing, on one thread or on several.
  for (int threads : {1, 8}) {
    TSnapshotInfo info;
    TStringSink sink;
    // Half the length lets the writing get well into the entries before the sink refuses. The
    // failure then has to travel back from the middle of the work, and with 8 threads
    // WriteSnapshot must still return.
    sink.Limit = one.size() / 2;
    EXPECT_FALSE(WriteSnapshot(scanned.Tree, info, sink, threads));
  }
}

TEST(SnapshotTest, ReadsWhatNcduAndGduWrite) {
  // Text is a saved scan and Store is the Dump expected after reading it. Dump lists a folder's
  // files before its subfolders, so the order in Store can differ from that in Text. A listed
  // folder has 2 dots though the text names none; one that was left out or could not be listed has
  // 0.
  struct {
    const char* What;
    std::string Text;
    // In the newer gdu case a folder's own share is its total less what lies directly in it: for
    // /g 8292 - 100 - 4196 = 3996 bytes and 16384 - 4096 - 8192 = 4096 allocated. In the ncdu 1.9
    // case, h has hlnkc and an inode but no nlink, so it gets 2 links, and it takes device 5 from
    // its folder.
    std::string Store;
  } const cases[] = {
      {"ncdu 1.9: ino on every file, hlnkc alone for further names",
       R"([1,0,{"progname":"ncdu","progver":"1.9","timestamp":1},
[{"name":"/r","asize":4096,"dsize":4096,"dev":5,"ino":9},{"name":"f","asize":10,"dsize":4096,"ino":11},
{"name":"h","asize":3,"ino":12,"hlnkc":true},[{"name":"d","ino":13,"asize":4096}]]])",
       "[/r] flags 0 dots 2 own 4096/4096 mtime unknown dev 5\n"
       "  f 10/4096 mtime unknown kind 0 marks 0\n"
       "  h 3/0 mtime unknown kind 0 marks 0 links 2 dev 5 ino 12\n"
       "  [d] flags 0 dots 2 own 4096/0 mtime unknown dev 5\n"},
      {"ncdu 1.16 on: nlink, a device of its own, extended fields",
       R"([1,2,{"progname":"ncdu","progver":"1.18"},[{"name":"/","dev":1,"uid":0,"gid":0,"mode":16877,"mtime":7},
{"name":"h","asize":3,"dev":2,"ino":12,"hlnkc":true,"nlink":3,"mtime":-5},
{"name":"sl","asize":2,"mode":41471,"notreg":true},{"name":"fifo","notreg":true},
[{"name":"m","dev":9},{"name":"g","ino":1,"nlink":2}]]])",
       "[/] flags 0 dots 2 own 0/0 mtime 7 dev 1\n"
       "  h 3/0 mtime -5 kind 0 marks 0 links 3 dev 2 ino 12\n"
       "  sl 2/0 mtime unknown kind 1 marks 0\n"
       "  fifo 0/0 mtime unknown kind 2 marks 0\n"
       "  [m] flags 32 dots 2 own 0/0 mtime unknown dev 9\n"
       "    g 0/0 mtime unknown kind 0 marks 0 links 2 dev 9 ino 1\n"},
      {"hlnkc without an inode: no identity, so no other name of anything",
       R"([1,0,{"progname":"ncdu"},[{"name":"/r","dev":5},{"name":"a","asize":3000000,"hlnkc":true},
{"name":"b","asize":3000000,"hlnkc":true,"nlink":2},{"name":"c","asize":7,"hlnkc":true,"ino":4}]])",
       "[/r] flags 0 dots 2 own 0/0 mtime unknown dev 5\n"
       "  a 3000000/0 mtime unknown kind 0 marks 0\n"
       "  b 3000000/0 mtime unknown kind 0 marks 0\n"
       "  c 7/0 mtime unknown kind 0 marks 0 links 2 dev 5 ino 4\n"},
      {"escapes, surrogate pairs, a lone surrogate, raw bytes that are not UTF-8",
       "[1,2,{},[{\"name\":\"\\/r\"},{\"name\":\"\\u00e9\\ud83d\\ude00\\ud800x\\\\\\\"\\b\\n\\u0001\xff\"}]]",
       "[/r] flags 0 dots 2 own 0/0 mtime unknown dev 0\n"
       "  \\xc3\\xa9\\xf0\\x9f\\x98\\x80\\xed\\xa0\\x80x\\x5c\"\\x08\\x0a\\x01\\xff 0/0 mtime unknown kind 0 marks 0\n"},
      {"skipped mounts as objects become folders; exclusions by pattern stay files",
       R"([1,2,{},[{"name":"/r"},{"name":"a","excluded":"otherfs"},{"name":"b","excluded":"othfs"},
{"name":"c","excluded":"kernfs"},{"name":"d","excluded":"frmlnk"},{"name":"p","dev":0,"excluded":"pattern"},
{"name":"t","excluded":true},[{"name":"e","excluded":"pattern"}],{"name":"n","excluded":false}]])",
       "[/r] flags 0 dots 2 own 0/0 mtime unknown dev 0\n"
       "  p 0/0 mtime unknown kind 0 marks 2\n"
       "  t 0/0 mtime unknown kind 0 marks 2\n"
       "  n 0/0 mtime unknown kind 0 marks 0\n"
       "  [a] flags 2 dots 0 own 0/0 mtime unknown dev 0\n"
       "  [b] flags 2 dots 0 own 0/0 mtime unknown dev 0\n"
       "  [c] flags 4 dots 0 own 0/0 mtime unknown dev 0\n"
       "  [d] flags 8 dots 0 own 0/0 mtime unknown dev 0\n"
       "  [e] flags 1 dots 0 own 0/0 mtime unknown dev 0\n"},
      {"read errors: an unlistable folder, a part listing, a file",
       R"([1,2,{},[{"name":"/r"},[{"name":"x","read_error":true}],
[{"name":"y","read_error":true},{"name":"k"}],[{"name":"z"},{"name":"f","asize":1,"read_error":true}]]])",
       "[/r] flags 0 dots 2 own 0/0 mtime unknown dev 0\n"
       "  [x] flags 0 error dots 0 own 0/0 mtime unknown dev 0\n"
       "  [y] flags 0 error dots 2 own 0/0 mtime unknown dev 0\n"
       "    k 0/0 mtime unknown kind 0 marks 0\n"
       "  [z] flags 16 error dots 2 own 0/0 mtime unknown dev 0\n"
       "    f 1/0 mtime unknown kind 0 marks 4\n"},
      {"unknown keys and values of any depth, more elements after the folder, a BOM, CRLF",
       "\xEF\xBB\xBF [ 1 ,\r\n 2 , {\"x\":{\"y\":[1,{\"z\":null}],\"w\":-1.5e3,\"e\":[],\"o\":{}},\"progname\":\"other\"} ,\r\n"
       "[ {\"name\":\"/r\",\"extra\":[{\"a\":[true,false,\"s\"]}]} , { \"uid\" : 1 , \"name\" : \"f\" } ] , {\"more\":1} , [2] ]\r\n",
       "[/r] flags 0 dots 2 own 0/0 mtime unknown dev 0\n"
       "  f 0/0 mtime unknown kind 0 marks 0\n"},
      {"numbers at the ends of their ranges, fractions, exponents",
       R"([1,2,{},[{"name":"/r"},{"name":"a","asize":9223372036854775807,"dsize":1.5e3},{"name":"b","asize":0,"mtime":2E1}]])",
       "[/r] flags 0 dots 2 own 0/0 mtime unknown dev 0\n"
       "  a 9223372036854775807/1500 mtime unknown kind 0 marks 0\n"
       "  b 0/0 mtime 20 kind 0 marks 0\n"},
      {"newer gdu: folder sizes are totals, the folders' own share is what is left",
       R"([1,2,{"progname":"gdu","progver":"v5.31.0"},[{"name":"/g","asize":8292,"dsize":16384,"items":4},
{"name":"f","asize":100,"dsize":4096},[{"name":"s","asize":4196,"dsize":8192},{"name":"x","asize":100,"dsize":4096}]]])",
       "[/g] flags 0 dots 2 own 3996/4096 mtime unknown dev 0\n"
       "  f 100/4096 mtime unknown kind 0 marks 0\n"
       "  [s] flags 0 dots 2 own 4096/4096 mtime unknown dev 0\n"
       "    x 100/4096 mtime unknown kind 0 marks 0\n"},
      {"older gdu: no folder sizes at all",
       R"([1,2,{"progname":"gdu","progver":"5.22.0"},[{"name":"/g","mtime":3},{"name":"f","asize":100,"dsize":4096}]])",
       "[/g] flags 0 dots 2 own 0/0 mtime 3 dev 0\n"
       "  f 100/4096 mtime unknown kind 0 marks 0\n"},
  };
  for (const auto& c : cases) {
    // One read with the whole text and one with a single byte at a time must give the same store.
    // The second puts a read boundary inside each token longer than a byte, including escapes,
    // surrogate pairs and the BOM.
    for (size_t step : {SIZE_MAX, size_t{1}}) {
      TFolderTree tree;
      TSnapshotInfo info;
      EXPECT_EQ(ReadText(c.Text, tree, info, step), "") << c.What;
      EXPECT_EQ(Dump(tree), c.Store) << c.What;
    }
  }
}

// The entry named name in a saved scan's text, from its '{' (or the '[' of a folder) to
// its '}'; empty when there is none.
std::string EntryText(const std::string& text, const std::string& name) {
  // The closing quote is part of the search, so "old" does not find "older". This relies on the
  // name being the first key of an entry, and the name must not contain characters that the writer
  // escapes.
  size_t at = text.find("{\"name\":\"" + name + "\"");
  if (at == std::string::npos) return "";
  // The first closing brace ends the entry, which holds as long as the entry contains no nested
  // object and no brace in its name.
  const size_t end = text.find('}', at);
  // A folder's entry follows directly on its '[', so the bracket is taken along: it tells
  // [{"name":"locked" from a file of that name.
  if (at > 0 && text[at - 1] == '[') --at;
  return text.substr(at, end + 1 - at);
}

TEST(SnapshotTest, NumbersWrittenAndReadAreWhatWasMeasured) {
  // Walked: a file from before 1970, a folder that may not be opened but is measured, a
  // file that cannot be measured, a file and a folder left out by a pattern.
  TMemoryFileSystem fs;
  fs.AddDots(&fs.Root);
  fs.Root.Mtime = 1600000000;
  fs.AddFile(&fs.Root, "old", 10).Mtime = -315619200;   // 1960-01-01
  TMemDir* locked = fs.AddDir(&fs.Root, "locked");
  locked->OpenError = EACCES;
  // The mode is octal here and decimal in the text: 040700 is 16384 + 448 = 16832, the value
  // expected below.
  locked->Size = locked->Allocated = 4096, locked->Mtime = 1600000001, locked->Mode = 040700, locked->Uid = 1000;
  fs.AddFile(&fs.Root, "unmeasured", 100).StatError = EACCES;
  fs.AddFile(&fs.Root, "a.o", 100);
  fs.AddDots(fs.AddDir(&fs.Root, "build"));
  // Leaves out one file and one folder by name alone. The path argument is unused, which is why
  // NeedsPath can answer false.
  struct TExclude : TExcluder {
    bool Excluded(std::string_view name, std::string_view) const override { return name == "a.o" || name == "build"; }
    bool NeedsPath() const override { return false; }
  } exclude;
  TShown walked;
  TScanEnv env{walked.Tree, fs, walked.Out, walked.State};
  TScanOptions options;
  // The options hold only a pointer, so the excluder has to live until ScanDirectory returns.
  options.Filter.Exclude = &exclude;
  ScanDirectory(env, "/r", options);
  const std::string written = Written(walked.Tree, fs.Space);

  const std::string head = "[1,2,{\"progname\":\"ncdu\"},\n[{\"name\":\"/r\",\"dev\":5},\n";
  // Each entry either walked above (Read empty) or read below a root, and as it is written
  // then, or where and why reading it fails.
  const struct {
    const char* What;
    std::string Name;
    std::string Read;
    // Either the entry as it is written or the error as LINE:BYTE: text. The first character tells
    // which, since an entry starts with '{' or '[' and an error with a digit.
    std::string Expected;
  } cases[] = {
      {"a time before 1970 is written as 0", "old", "", R"({"name":"old","asize":10,"dsize":4096,"mtime":0})"},
      {"...and read as it stands", "old", R"({"name":"old","mtime":-315619200})", R"({"name":"old","mtime":0})"},
      {"...or as ncdu writes it, 2^64 below", "old", R"({"name":"old","mtime":18446744073393932416})", R"({"name":"old","mtime":0})"},
      {"a folder that may not be read, measured", "locked", "",
       R"([{"name":"locked","asize":4096,"dsize":4096,"mtime":1600000001,"uid":1000,"mode":16832,"read_error":true})"},
      {"...and one that told nothing of itself", "x", R"([{"name":"x","read_error":true}])", R"([{"name":"x","read_error":true})"},
      {"a file not measured has no time", "unmeasured", "", R"({"name":"unmeasured","read_error":true})"},
      {"a file left out has none", "a.o", "", R"({"name":"a.o","excluded":"pattern"})"},
      {"a folder left out has no device and no time", "build", "", R"([{"name":"build","excluded":"pattern"})"},
      {"...nor one read from ncdu", "e", R"({"name":"e","dev":0,"excluded":"pattern"})", R"({"name":"e","excluded":"pattern"})"},
      {"a size below zero", "f", R"({"name":"f","asize":-4})", "3:21: asize -4 is below zero"},
      {"a size of 2^64", "f", R"({"name":"f","dsize":18446744073709551616})",
       "3:21: dsize 18446744073709551616 does not fit in 64 bits"},
      {"a size above what a file may have", "f", R"({"name":"f","asize":9223372036854775808})",
       "3:21: asize 9223372036854775808 is too large"},
      {"an inode below zero", "f", R"({"name":"f","ino":-1,"hlnkc":true})", "3:19: ino -1 is below zero"},
      {"a count beyond 64 bits in an exponent", "f", R"({"name":"f","nlink":1e20})", "3:21: nlink 1e20 does not fit in 64 bits"},
      {"a time beyond 64 bits", "f", R"({"name":"f","mtime":-9223372036854775809})",
       "3:21: mtime -9223372036854775809 does not fit in 64 bits"},
  };
  for (const auto& c : cases) {
    // An empty Read means the entry comes from the walk above, so it is looked up in that scan's
    // text and there is nothing to read.
    if (c.Read.empty()) {
      EXPECT_EQ(EntryText(written, c.Name), c.Expected) << c.What << "\n" << written;
      continue;
    }
    // The cast keeps isdigit within its domain, as a negative char would be undefined behaviour.
    const bool damage = std::isdigit(static_cast<unsigned char>(c.Expected[0])) != 0;
    for (size_t step : {SIZE_MAX, size_t{1}}) {
      TFolderTree tree;
      TSnapshotInfo info;
      // The two brackets close the root folder and the outer array, so Read has to be a complete
      // entry, with its own closing bracket if it is a folder.
      const std::string error = ReadText(head + c.Read + "]]", tree, info, step);
      EXPECT_EQ(error, damage ? c.Expected : "") << c.What;
      // Writes again only what was read without error; a failed read has already been reported by
      // the check above.
      if (!damage && error.empty()) {
        EXPECT_EQ(EntryText(Written(tree, {}), c.Name), c.Expected) << c.What;
      }
    }
  }
  // Read back, the time before 1970 is the one the file says, in either way.
  for (const char* time : {"-315619200", "18446744073393932416"}) {
    // The second number is 2^64 - 315619200, the same time taken as an unsigned 64-bit value. Both
    // must be stored as -315619200; the 0 seen above arises only when the tree is written.
    TFolderTree tree;
    TSnapshotInfo info;
    ASSERT_EQ(ReadText(head + R"({"name":"old","mtime":)" + time + "}]]", tree, info), "");
    EXPECT_NE(Dump(tree).find("old 0/0 mtime -315619200"), std::string::npos) << Dump(tree);
  }
}

TEST(SnapshotTest, HardLinksOnceJoinsOnlyNamesOfOneInode) {
  // An old ncdu marks further names with hlnkc and writes no inode: nothing is joined.
  // Two names of inode 4 are counted once.
  const std::string text = R"([1,0,{"progname":"ncdu"},[{"name":"/r","dev":5},{"name":"a","asize":3000000,"hlnkc":true},
{"name":"b","asize":3000000,"hlnkc":true},{"name":"c","asize":7,"ino":4,"hlnkc":true},{"name":"d","asize":7,"ino":4,"hlnkc":true}]])";
  TFolderTree loaded;
  TSnapshotInfo info;
  ASSERT_EQ(ReadText(text, loaded, info, SIZE_MAX), "");
  TShown shown;
  shown.State.ShowType = ShowBytes;
  // The last argument, left out in the other calls, asks for the names of one inode to be counted
  // once.
  ShowSnapshot(shown.Tree, shown.Out, shown.State, loaded, info, true);
  // 3000000 for a, 3000000 for b and 7 for c and d together. Joining a and b would give 3000007,
  // and joining nothing 6000014.
  EXPECT_EQ(shown.Tree.First()->Size, 6000007);
}

TEST(SnapshotTest, NameTiesKeepTheFilesOrder) {
  // By name compares the first ten characters: folders that agree in them keep the order
  // in which the saved scan lists them.
  for (const bool later : {false, true}) {
    // The first ten characters of both names are "Documents-", so they differ only from the
    // eleventh on. Both orders are tried, because a comparison of whole names would still pass in
    // one of them.
    const std::string first = later ? "Documents-2020" : "Documents-2019", second = later ? "Documents-2019" : "Documents-2020";
    TShown shown;
    // "b" stands first and "a" between the two long names, so the children really have to be
    // moved, and the equal pair must keep its order while that happens.
    Show(R"([1,2,{},[{"name":"/r"},[{"name":"b"}],[{"name":")" + first + R"("}],[{"name":"a"}],[{"name":")" + second +
             R"("}]]])",
         ShowBytes, shown);
    EXPECT_EQ(Printed(shown.Tree, SortByName),
              "        0 kb  /r\n          0 kb  " + first + "\n          0 kb  " + second +
                  "\n          0 kb  a\n          0 kb  b\n");
  }
}

TEST(SnapshotTest, HeadAndStatus) {
  TFolderTree tree;
  TSnapshotInfo info;
  ASSERT_EQ(ReadText(R"([1,2,{"progname":"varnelok","progver":"0.4","timestamp":1700000000,"fragment_size":512,
"free_bytes":3221225472,"object_count":5},[{"name":"/srv/data"},{"name":"f"},[{"name":"d"}]]])",
                     tree, info),
            "");
  EXPECT_EQ(info.ProgName, "varnelok");
  EXPECT_EQ(info.ProgVer, "0.4");
  EXPECT_EQ(info.MinorVersion, 2);
  EXPECT_EQ(info.Timestamp, 1700000000);
  EXPECT_TRUE(info.HasDisk);
  // The head's own count is kept as it stands, even though it disagrees with the entries: the
  // status below shows 7, counted from the tree.
  EXPECT_EQ(info.ObjectCount, 5);
  TShown shown;
  shown.State.ShowType = ShowAllocated;
  ShowSnapshot(shown.Tree, shown.Out, shown.State, tree, info);
  EXPECT_EQ(shown.Out.Caption, "Varnelok - /srv/data - Bytes Allocated");
  // 3221225472 bytes are 3 GiB, or 3072 MB.
  EXPECT_EQ(shown.Out.Status[0], "Free Space: 3072 MB");
  EXPECT_EQ(shown.Out.Status[1], "7 Objects");   // the root, f, d, and the dots of both folders
  EXPECT_EQ(shown.State.ClusterSize, 512);
  EXPECT_TRUE(tree.Empty());   // the tree shown before went there, and it was empty

  // ncdu's files have no disk figures: the free space is not known.
  TShown ncdu;
  Show(R"([1,2,{"progname":"ncdu"},[{"name":"/x"}]])", ShowBytes, ncdu);
  // Without disk figures the label stays but no number follows, unlike the "0 MB" of a scan whose
  // disk query failed.
  EXPECT_EQ(ncdu.Out.Status[0], "Free Space:");
  // The root and its two dots.
  EXPECT_EQ(ncdu.Out.Status[1], "3 Objects");
}

TEST(SnapshotTest, DamagedFilesSayWhereAndWhat) {
  // The second line has 14 bytes, so text appended directly to it starts at 2:15: in head + "]]x"
  // the x is at 2:17. Cases that go on with a comma and a line break have their entry at 3:1.
  const std::string head = "[1,2,{},\n[{\"name\":\"/r\"}";
  // An error at the end of the text points one past its last byte, so an entry cut off after 11
  // bytes gives 3:12. In the last case the long name starts at byte 19, and 1:65555 is its 65537th
  // character.
  struct {
    std::string Text;
    const char* Error;
  } const cases[] = {
      {"", "1:1: empty file, not a saved scan"},
      {"{\"a\":1}", "1:1: not a saved scan: expected '['"},
      {"\x89PNG\r\n", "1:1: not a saved scan: expected '['"},
      {"\xBFncduEX1....", "1:1: not JSON but ncdu's binary export; turn it into JSON with ncdu -f FILE -o FILE.json"},
      {"\x28\xB5\x2F\xFD....", "1:1: compressed with zstd; unpack it with zstd -d first"},
      {"[2,0,{},[{\"name\":\"/r\"}]]", "1:2: unsupported format version 2 (this program reads version 1)"},
      {"[\"1\",2]", "1:2: expected a number (the format's version)"},
      {"[1 2", "1:4: expected ','"},
      {"[1,2,[],[]]", "1:6: expected '{' (the scan's description)"},
      {"[1,2,{\"a\":tru},", "1:14: expected a value"},
      {"[1,2,{\"a\":1 \"b\":2}", "1:13: expected ',' or '}'"},
      {"[1,2,{},{\"name\":\"/r\"}]", "1:9: expected '[' (the scanned folder)"},
      {"[1,2,{},[[{\"name\":\"/r\"}]]]", "1:10: expected '{'"},
      {head + ",\n{\"name\":\"a\"}\n{\"name\":\"b\"}]]", "4:1: expected ',' or ']'"},
      {head + ",\n[{\"name\":\"a\"},\n{\"name\":\"b\"}", "4:13: unexpected end of the file"},
      {head + ",\n{\"name\":\"a\"", "3:12: unexpected end of the file"},
      {head + ",\n{\"name\":\"a", "3:11: unexpected end of the file in a string"},
      {head + ",\n7]]", "3:1: expected '[' or '{'"},
      {head + ",\n{\"asize\":1}]]", "3:12: an entry without a name"},
      {head + ",\n{\"name\":\"a/b\"}]]", "3:15: an entry whose name is no file name"},
      {head + ",\n{\"name\":\"..\"}]]", "3:14: an entry whose name is no file name"},
      {head + ",\n{\"name\":\"\"}]]", "3:12: an entry whose name is no file name"},
      {head + ",\n{\"name\":7}]]", "3:9: expected a string (the name)"},
      {head + ",\n{\"name\":\"a\tb\"}]]", "3:11: control character in a string"},
      {head + ",\n{\"name\":\"a\\qb\"}]]", "3:12: invalid escape in a string"},
      {head + ",\n{\"name\":\"a\\u12g4\"}]]", "3:15: invalid \\u escape in a string"},
      {head + ",\n{\"name\":\"a\",\"asize\":-}]]", "3:22: expected a number"},
      {head + ",\n{\"name\":\"a\",\"asize\":\"120000\"}]]", "3:21: expected a number (asize)"},
      {head + ",\n{\"name\":\"a\",\"dsize\":true}]]", "3:21: expected a number (dsize)"},
      {head + ",\n{\"name\":\"a\",\"ino\":[1]}]]", "3:19: expected a number (ino)"},
      {head + ",\n{\"name\":\"a\",\"asize\":1.}]]", "3:23: expected a digit"},
      {head + "]]x", "2:17: unexpected text after the end of the scan"},
      {head + "] x", "2:17: expected ',' or ']'"},
      {"[1,2,{},[{\"name\":\"" + std::string(70000, 'n') + "\"}]]", "1:65555: string too long"},
  };
  for (const auto& c : cases) {
    // Line and byte must not depend on how the text is cut into reads, and the signatures of the
    // foreign formats must be recognised even when they arrive byte by byte.
    for (size_t step : {SIZE_MAX, size_t{1}, size_t{5}}) {
      TFolderTree tree;
      TSnapshotInfo info;
      // Shown makes unprintable bytes readable in the failure message, and the cut to 80 bytes
      // keeps the case with 70000 letters from flooding it.
      EXPECT_EQ(ReadText(c.Text, tree, info, step), c.Error) << testing::Shown(c.Text.substr(0, 80)) << " in steps of " << step;
    }
  }
}

TEST(SnapshotTest, NestingOfAnyDepth) {
  // A chain of 100,000 folders, read and written without recursion.
  constexpr int Depth = 100000;
  std::string text = "[1,2,{},\n[{\"name\":\"/deep\"}";
  for (int i = 0; i < Depth; ++i) text += ",\n[{\"name\":\"d\"},{\"name\":\"f\",\"asize\":1024}";
  // One bracket for each nested folder, one for the root, and the last for the outer array.
  text += std::string(Depth + 1, ']') + "]";
  TShown shown;
  Show(text, ShowBytes, shown);
  EXPECT_EQ(shown.Tree.First()->Size, int64_t{1024} * Depth);
  // The root, a folder and a file for each level, and two dots for each of the Depth + 1 folders:
  // 1 + 200000 + 200002 = 400003.
  EXPECT_EQ(shown.Out.Status[1], std::to_string(1 + 2 * Depth + 2 * (Depth + 1)) + " Objects");
  const std::string written = Written(shown.Tree, {});
  TShown again;
  Show(written, ShowBytes, again);
  EXPECT_EQ(Written(again.Tree, {}), written);

  // Hostile nesting, where a folder or a value is expected, ends in an error or is skipped,
  // never on the call stack.
  const std::string open(1000000, '['), closed(1000000, ']');
  TFolderTree tree;
  TSnapshotInfo info;
  // The first of the brackets, at byte 24, opens a folder, whose description must follow at once.
  // The second one, at byte 25, is already the error, so the depth of the rest does not matter.
  EXPECT_EQ(ReadText("[1,2,{},[{\"name\":\"/r\"}," + open, tree, info), "1:25: expected '{'");
  TFolderTree skipped;
  // Here the nesting is the value of an unknown key, once in the head and once in a folder's
  // entry. It is balanced, so both values are skipped and the scan is read normally.
  EXPECT_EQ(ReadText("[1,2,{\"x\":" + open + closed + "},[{\"name\":\"/r\",\"y\":" + open + closed + "}]]", skipped, info), "");
  TFolderTree unclosed;
  // The text before the brackets has 10 bytes and the brackets 1000000, so the end is noticed at
  // byte 1000011.
  EXPECT_EQ(ReadText("[1,2,{\"x\":" + open, unclosed, info), "1:1000011: unexpected end of the file");
}

TEST(SnapshotTest, ImportStopsWhenAborted) {
  std::string text = "[1,2,{},[{\"name\":\"/r\"}";
  for (int i = 0; i < 10000; ++i) text += ",{\"name\":\"f" + std::to_string(i) + "\"}";
  text += "]]";
  TStringSource source(text);
  TFolderTree tree;
  TSnapshotInfo info;
  TReadError error;
  TReadProgress progress;
  // Set before the read begins, so the outcome does not hang on timing between threads.
  progress.Abort = true;
  EXPECT_FALSE(ReadSnapshot(source, tree, info, error, &progress));
  EXPECT_EQ(error.Text, "cancelled");
  // A new source is needed, because a TStringSource moves on as it is read and cannot go back to
  // its start.
  TStringSource whole(text);
  TReadProgress counted;
  TFolderTree full;
  EXPECT_TRUE(ReadSnapshot(whole, full, info, error, &counted));
  // The root and 10000 files. Progress counts entries of the text, so the dots that object counts
  // include are not in it.
  EXPECT_EQ(counted.Entries.load(), 10001);
}

}  // namespace
}  // namespace varnelok
