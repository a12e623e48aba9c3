/*
 * Checks the search for files with equal content and the steps that lead to removing copies, all
 * on a fake file system held in memory. A test fills the file system, scans it into a tree, and
 * hands both to FindDuplicates, whose groups refer to files by folder and table offset. These
 * references tie the results to the scanned tree, so the tree has to outlive them. Further tests
 * change the files after the scan, count the bytes read, stop the search early and carry out a
 * removal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>

#include "tests/core/MemoryFileSystem.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/TreeEdit.h"
#include "core/discover/Duplicates.h"

namespace varnelok {
namespace {

using testing::TMemDir;
using testing::TMemoryFileSystem;
using TGroups = std::vector<std::vector<std::string>>;

// Owns everything a scan needs and fills the tree in the constructor. The nodes that Root and
// Child return belong to Tree, so results that point to them are valid only while this object
// lives.
struct TScanned {
  TFolderTree Tree;
  TTextOutput Out;
  TProgramState State;
  explicit TScanned(TMemoryFileSystem& fs) {
    TScanEnv env{Tree, fs, Out, State};
    ScanDirectory(env, "/r");
  }
  const TNode& Root() const { return *Tree.First(); }
  // Looks just at the folders directly below the root. A missing name throws, so a misspelt folder
  // fails its test at once instead of passing on a null pointer.
  const TNode& Child(const std::string& name) const {
    for (uint32_t i = 0; i < Root().ChildCount; ++i) {
      if (Root().Children[i]->NameView() == name) return *Root().Children[i];
    }
    throw std::runtime_error("no folder " + name);
  }
};

// A fixed seed makes the bytes the same on each run, and equal arguments give equal files:
// Pattern(1000, 4) called twice yields a pair of duplicates.
std::string Pattern(size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::string data(bytes, '\0');
  for (char& c : data) c = static_cast<char>(random());
  return data;
}

// data with the byte at at changed.
std::string Flipped(std::string data, size_t at) {
  // Flipping the lowest bit gives a different byte whatever its value was, and the size stays
  // equal. The parameter is a copy, so the caller's data is untouched.
  data[at] = static_cast<char>(data[at] ^ 1);
  return data;
}

// The cases a duplicate finder gets wrong: equal sizes whose first or last block is equal,
// hard links, empty files, a link to a copy, names no terminal shows, files that cannot be
// read or that change under the reader.
struct TFixture {
  TMemoryFileSystem Fs;
  // Large enough that the byte at 50000 lies well away from both ends. A file changed there
  // matches its original at the start and at the end, so only reading it through tells them apart.
  std::string Big = Pattern(100000, 1);
  TFixture() {
    TMemDir* big = Dir("big");
    Fs.AddData(big, "a", Big);
    Fs.AddData(Fs.AddDir(Dir("copy"), "deep"), "a", Big);
    Fs.AddData(big, "last", Flipped(Big, Big.size() - 1));
    Fs.AddData(big, "middle", Flipped(Big, 50000));
    Fs.AddData(Dir("other"), "middle", Flipped(Big, 50000));
    Fs.AddData(big, "first", Flipped(Big, 0));
    Fs.AddData(Dir("s"), "one", "hello\n");
    Fs.AddData(Dir("t"), "two", "hello\n");
    Fs.AddData(Dir("x"), "three", "hello\n");
    Fs.AddData(Dir("s"), "neq", "hellO\n");
    // The link has the size of the six-byte files around it, so equal size alone must not bring it
    // into their group.
    Dir("s")->Entries.push_back({"link", TEntryKind::Symlink, 6});
    TMemDir* h = Dir("h");
    // l2 is added before l1, yet the group is expected to name h/l1: the first name goes by path
    // and not by listing order.
    for (const char* name : {"l2", "l1"}) Link(h, name, "linked-data-1234", 500);
    Fs.AddData(h, "copy", "linked-data-1234");
    // These two names share one inode and nothing else has their content, so they must not form a
    // group. Removing one of them would free no space.
    for (const char* name : {"p1", "p2"}) Link(h, name, "pair only", 501);
    Fs.AddData(Dir("e"), "0", "");
    Fs.AddData(Dir("e"), "1", "");
    Fs.AddData(Dir("u"), "no", "hello\n").OpenFileError = EACCES;
    Fs.AddData(Dir("u"), "eio", "hello\n").ReadError = EIO;
    // The scan sees 6 bytes while a reader finds 8, as when a file grows after it was scanned.
    Fs.AddData(Dir("g"), "grown", "hello\n!!").Size = 6;
    Fs.AddData(Dir("g"), "busy", "hello\n").WrittenWhileRead = true;
    Fs.AddData(Dir("n"), "new\nline", "names!");
    Fs.AddData(Dir("n"), "\xff\xfe", "names!");
  }
  // Returns the existing folder or creates it, so the constructor and the tests can name a folder
  // repeatedly and add to the same one.
  TMemDir* Dir(const std::string& name) {
    for (TMemDir::TEntry& e : Fs.Root.Entries) {
      if (e.Name == name) return e.Dir;
    }
    return Fs.AddDir(&Fs.Root, name);
  }
  // Has to be called once for each name with the same data and inode number, since the fake stores
  // the content with each name.
  void Link(TMemDir* dir, const char* name, const std::string& data, uint64_t ino) {
    TMemDir::TEntry& e = Fs.AddData(dir, name, data);
    e.Links = 2;
    e.Ino = ino;
  }
};

// Keeps the order of the groups and of the files in them, so a caller can test the order or drop
// it by building a set.
TGroups PathsOf(const TNode& top, const std::vector<TDuplicateGroup>& groups) {
  TGroups paths;
  for (const TDuplicateGroup& group : groups) {
    paths.emplace_back();
    for (const TDuplicateFile& file : group.Files) paths.back().push_back(DuplicatePath(top, file));
  }
  return paths;
}

// The groups as a plain comparison of every pair of files' bytes finds them, from the fake's
// own entries: readable, unchanged regular files, one name per inode (its first), as sets.
std::set<std::vector<std::string>> ComparedGroups(TMemDir& root, int64_t minSize) {
  std::vector<std::pair<std::string, const TMemDir::TEntry*>> files;
  // A std::function, because the lambda calls itself for subfolders and needs a name to do so.
  std::function<void(TMemDir&, const std::string&)> visit = [&](TMemDir& dir, const std::string& prefix) {
    for (const TMemDir::TEntry& e : dir.Entries) {
      if (e.Dir != nullptr) visit(*e.Dir, prefix + e.Name + "/");
      const bool sound = e.OpenFileError == 0 && e.ReadError == 0 && !e.WrittenWhileRead &&
                         static_cast<int64_t>(e.Data.size()) == e.Size;
      // The floor of 1 leaves out empty files even when minSize is 0, so e/0 and e/1 are no
      // duplicates.
      if (e.Kind == TEntryKind::File && e.Size >= std::max<int64_t>(minSize, 1) && sound) files.emplace_back(prefix + e.Name, &e);
    }
  };
  visit(root, "");
  // Sorting by path comes before the two steps below: it decides which name of an inode counts as
  // the first, and it puts the paths within each group in order.
  std::sort(files.begin(), files.end());
  std::set<uint64_t> inodes;
  std::vector<bool> taken(files.size());
  std::set<std::vector<std::string>> groups;
  for (size_t i = 0; i < files.size(); ++i) {
    // insert reports false for an inode seen before, so h/l2 is marked as taken after h/l1. Inode
    // 0 means that none was set, and such files must not be treated as links to each other.
    if (files[i].second->Ino != 0 && !inodes.insert(files[i].second->Ino).second) taken[i] = true;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (taken[i]) continue;
    std::vector<std::string> group{files[i].first};
    for (size_t j = i + 1; j < files.size(); ++j) {
      // Equal content is transitive, so comparing with the first file of a group is enough, and a
      // file once taken never needs to start a group.
      if (!taken[j] && files[j].second->Data == files[i].second->Data) {
        group.push_back(files[j].first);
        taken[j] = true;
      }
    }
    if (group.size() > 1) groups.insert(group);
  }
  return groups;
}

TEST(DuplicatesTest, GroupsAreThoseOfAByteComparison) {
  TFixture fixture;
  TScanned scan(fixture.Fs);
  // The counts follow from the sizes of the five groups: two of 100000 bytes, one of 16 and two of
  // 6. A minimum of 7 leaves three, 100000 still includes its own size and leaves two, and 100001
  // leaves none.
  const struct {
    int64_t MinSize;
    int Threads;
    size_t Groups;
  } cases[] = {{0, 1, 5}, {1, 8, 5}, {7, 3, 3}, {100000, 2, 2}, {100001, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("min size " + std::to_string(c.MinSize) + ", threads " + std::to_string(c.Threads));
    TDuplicateProgress progress;
    const TDuplicateResult result = FindDuplicates(fixture.Fs, scan.Root(), {c.MinSize, c.Threads, &progress});
    const TGroups found = PathsOf(scan.Root(), result.Groups);
    // Compared as sets, because the reference does not rank its groups.
    EXPECT_EQ(std::set<std::vector<std::string>>(found.begin(), found.end()), ComparedGroups(fixture.Fs.Root, c.MinSize));
    EXPECT_EQ(found.size(), c.Groups);
    EXPECT_FALSE(result.Aborted);
    // Files can be ruled out before they are read whole, so fewer bytes may be read than were
    // announced, but never more.
    EXPECT_LE(progress.BytesRead.load(), progress.BytesToRead.load());
    EXPECT_EQ(fixture.Fs.Open.load(), 0);
  }
}

TEST(DuplicatesTest, OrderAndWhatIsLeftOut) {
  TFixture fixture;
  TScanned scan(fixture.Fs);
  const TDuplicateResult result = FindDuplicates(fixture.Fs, scan.Root(), {1, 4, nullptr});
  // Most bytes to get back first, ties by first path; a hard-linked file under its first name.
  const TGroups expected = {{"big/a", "copy/deep/a"},
                            {"big/middle", "other/middle"},
                            {"h/copy", "h/l1"},
                            {"s/one", "t/two", "x/three"},
                            {"n/new\nline", "n/\xff\xfe"}};
  EXPECT_EQ(PathsOf(scan.Root(), result.Groups), expected);
  // Each number is the file size times the copies beyond the first: the three "hello\n" files of 6
  // bytes give 12, the pair of 16 bytes gives 16.
  const int64_t reclaimable[] = {100000, 100000, 16, 12, 6};
  // The bound keeps the loop inside the vector when the comparison above has failed and fewer
  // groups were found.
  for (size_t i = 0; i < std::min<size_t>(result.Groups.size(), 5); ++i) {
    EXPECT_EQ(result.Groups[i].Reclaimable(), reclaimable[i]) << i;
  }
  std::vector<std::pair<std::string, int>> skipped;
  for (const TSkippedFile& s : result.Skipped) skipped.emplace_back(DuplicatePath(scan.Root(), s.File), s.Error);
  // Error 0 marks a file that changed under the reader, while a failed open or read carries its
  // errno value. The list is in path order.
  const std::vector<std::pair<std::string, int>> left = {{"g/busy", 0}, {"g/grown", 0}, {"u/eio", EIO}, {"u/no", EACCES}};
  EXPECT_EQ(skipped, left);

  // Below one folder, paths are relative to it and files elsewhere are not compared.
  const TDuplicateResult below = FindDuplicates(fixture.Fs, scan.Child("h"), {1, 2, nullptr});
  EXPECT_EQ(PathsOf(scan.Child("h"), below.Groups), (TGroups{{"copy", "l1"}}));
  EXPECT_TRUE(below.Skipped.empty());
}

// Counts the bytes read of each file, by name, and rewrites one file within the second of
// its time between its first and its second opening: its first byte changes, its time in
// nanoseconds moves on by one.
class TCountingFileSystem : public TMemoryFileSystem {
 public:
  // While this is null no file is rewritten. It is set before the search starts, because the
  // workers read it.
  TMemDir::TEntry* Rewritten = nullptr;
  // The key is the last part of the path, so files in different folders need different names to be
  // counted apart.
  std::map<std::string, int64_t> BytesOf;

  int OpenFile(int ancestor, std::string_view path, TReadPattern pattern, TFileState& state, int& err) override {
    const std::string name(path.substr(path.rfind('/') + 1));
    {
      // The search opens and reads files from several threads, so this lock guards the counters,
      // the names and the rewriting. The block ends before the base class opens the file, so the
      // second opening already sees the changed content.
      std::lock_guard<std::mutex> guard(Counting);
      // The counter moves only for the file to rewrite, since && stops at a different name.
      // Testing for exactly 2 makes the change happen once.
      if (Rewritten != nullptr && name == Rewritten->Name && ++RewrittenOpens == 2) {
        Rewritten->Data[0] = static_cast<char>(Rewritten->Data[0] ^ 1);
        ++Rewritten->Writes;
      }
    }
    const int handle = TMemoryFileSystem::OpenFile(ancestor, path, pattern, state, err);
    std::lock_guard<std::mutex> guard(Counting);
    // A handle may be reused after a close, so the newest name replaces the old one. A negative
    // handle means that the opening failed and there is nothing to name.
    if (handle >= 0) Names[handle] = name;
    return handle;
  }
  int64_t ReadFile(int file, int64_t offset, void* buffer, size_t bytes, int& err) override {
    const int64_t got = TMemoryFileSystem::ReadFile(file, offset, buffer, bytes, err);
    std::lock_guard<std::mutex> guard(Counting);
    if (got > 0) BytesOf[Names.at(file)] += got;
    return got;
  }

 private:
  std::mutex Counting;
  std::map<int, std::string> Names;
  int RewrittenOpens = 0;
};

TEST(DuplicatesTest, EachByteIsReadOnceAndAChangeBetweenReadsIsCaught) {
  TCountingFileSystem fs;
  const std::string big = Pattern(200000, 2), other = Pattern(150000, 3);
  TMemDir* d = fs.AddDir(&fs.Root, "d");
  for (const char* name : {"one", "two"}) fs.AddData(d, name, big);
  fs.AddData(d, "tail", Flipped(big, big.size() - 1));
  for (const char* name : {"s1", "s2"}) fs.AddData(d, name, Pattern(1000, 4));
  TMemDir* w = fs.AddDir(&fs.Root, "w");
  fs.AddData(w, "twin", other);
  // The pointer is taken from the last entry added, so no later addition can move it.
  fs.Rewritten = &fs.AddData(w, "rewritten", other);
  TScanned scan(fs);
  TDuplicateProgress progress;
  const TDuplicateResult result = FindDuplicates(fs, scan.Root(), {1, 3, &progress});

  EXPECT_EQ(PathsOf(scan.Root(), result.Groups), (TGroups{{"d/one", "d/two"}, {"d/s1", "d/s2"}}));
  ASSERT_EQ(result.Skipped.size(), 1u);
  EXPECT_EQ(DuplicatePath(scan.Root(), result.Skipped[0].File), "w/rewritten");
  EXPECT_EQ(result.Skipped[0].Error, 0);
  // Files that agree to their ends are read once in all; of the others only the ends.
  const std::map<std::string, int64_t> read = {{"one", 200000}, {"two", 200000}, {"tail", 8192}, {"s1", 1000},
                                               {"s2", 1000},    {"twin", 150000}, {"rewritten", 8192}};
  EXPECT_EQ(fs.BytesOf, read);
  // The part of "rewritten" between its ends, 150000 - 8192 = 141808 bytes, was announced when its
  // ends matched those of "twin". It was never read, because the second opening showed the change.
  EXPECT_EQ(progress.BytesRead.load(), progress.BytesToRead.load() - (150000 - 8192));
}

TEST(DuplicatesTest, ACopyOfAResultHoldsFilesOfItsOwn) {
  TFixture fixture;
  TScanned scan(fixture.Fs);
  TDuplicateResult result = FindDuplicates(fixture.Fs, scan.Root(), {1, 2, nullptr});
  const TGroups found = PathsOf(scan.Root(), result.Groups);
  ASSERT_EQ(found.size(), 5u);
  // Created empty and assigned afterwards, so that the copy assignment runs and not the copy
  // constructor, which the next object covers.
  TDuplicateResult assigned;
  assigned = result;
  const TDuplicateResult constructed(result);
  const TDuplicateResult* const copies[] = {&assigned, &constructed};
  for (const TDuplicateResult* copy : copies) {
    for (const TDuplicateGroup& group : copy->Groups) {
      // A group's Files is a range inside the result's own Files array. A plain member-by-member
      // copy would leave the groups pointing into the original, which these bounds would show.
      EXPECT_GE(group.Files.data(), copy->Files.data());
      EXPECT_LE(group.Files.data() + group.Files.size(), copy->Files.data() + copy->Files.size());
    }
    EXPECT_EQ(PathsOf(scan.Root(), copy->Groups), found);
  }
  // Files taken out of the original's groups stay in the copy's.
  RemoveFromGroups(result.Groups, {result.Groups[3].Files[0]}, [] {});
  // Group 3 held the three "hello\n" files, so two are left and the group survives.
  EXPECT_EQ(result.Groups[3].Files.size(), 2u);
  EXPECT_EQ(PathsOf(scan.Root(), assigned.Groups), found);
}

TEST(DuplicatesTest, StoppedSearchGivesNoGroupsAndCopiesCountBelowFolders) {
  TFixture fixture;
  TScanned scan(fixture.Fs);
  TDuplicateProgress stopped;
  // Set before the search begins, so not one byte may be read.
  stopped.Abort = true;
  const TDuplicateResult aborted = FindDuplicates(fixture.Fs, scan.Root(), {1, 4, &stopped});
  EXPECT_TRUE(aborted.Aborted);
  EXPECT_TRUE(aborted.Groups.empty());
  EXPECT_EQ(stopped.BytesRead.load(), 0);
  EXPECT_EQ(fixture.Fs.Open.load(), 0);

  const TDuplicateResult result = FindDuplicates(fixture.Fs, scan.Root(), {1, 4, nullptr});
  const auto copies = CopiesBelow(scan.Root(), result.Groups);
  // Gives -1 for a folder that has no entry, which keeps "no copies below" apart from a count of
  // zero.
  auto at = [&](const TNode& node) { return copies.count(&node) ? copies.at(&node) : -1; };
  // The first of each group is kept: copy/deep/a, other/middle, h/l1, t/two and x/three, n/\xff\xfe.
  EXPECT_EQ(at(scan.Root()), 100000 + 100000 + 16 + 12 + 6);
  EXPECT_EQ(at(scan.Child("copy")), 100000);
  // The bytes of a copy count for each folder above it, so copy/deep, copy and the root all
  // include the same 100000.
  EXPECT_EQ(at(*scan.Child("copy").Children[0]), 100000);
  EXPECT_EQ(at(scan.Child("h")), 16);
  EXPECT_EQ(at(scan.Child("big")), -1);
  EXPECT_EQ(at(scan.Child("s")), -1);
  EXPECT_EQ(at(scan.Child("x")), 6);
}

// The files are scanned first and changed afterwards, so the check has to notice the difference
// between the scan and the present state. It must also close what it opened on every verdict,
// which the open count in the loop tests.
TEST(DuplicatesTest, ByteCheckBeforeRemoval) {
  TFixture fixture;
  TMemDir* c = fixture.Dir("c");
  fixture.Fs.AddData(c, "kept", fixture.Big);
  fixture.Fs.AddData(c, "same", fixture.Big);
  fixture.Fs.AddData(c, "late", Flipped(fixture.Big, 99999));
  for (const char* name : {"shrunk", "touched", "busy", "locked", "replaced"}) fixture.Fs.AddData(c, name, fixture.Big);
  fixture.Link(c, "link1", fixture.Big, 900);
  fixture.Link(c, "link2", fixture.Big, 900);
  TScanned scan(fixture.Fs);
  // What changed after the scan, before the check.
  auto named = [c](const std::string& name) -> TMemDir::TEntry& {
    // The result of find_if is dereferenced without a test, so the name has to exist in the
    // folder.
    return *std::find_if(c->Entries.begin(), c->Entries.end(), [&](const auto& e) { return e.Name == name; });
  };
  named("shrunk").Data.resize(99999);
  named("touched").Mtime += 5;
  named("busy").WrittenWhileRead = true;
  named("locked").OpenFileError = EACCES;
  named("replaced").Kind = TEntryKind::Other;

  const TNode& folder = scan.Child("c");
  auto file = [&](const std::string& name) {
    TFileTableReader table = folder.FileTable();
    TFileEntry entry;
    size_t offset = 0;
    while (table.Next(entry, &offset)) {
      // The offset identifies the row in the folder's table, and the time is the one the scan
      // recorded. For "touched" that time is now 5 behind the file's, which is how the change
      // shows.
      if (entry.Name == name) return TDuplicateFile{&folder, static_cast<uint32_t>(offset), entry.Mtime};
    }
    throw std::runtime_error("no file " + name);
  };
  // "touched" stands on the kept side, so both files are tested for changes and not just the copy.
  // The two links give SameFile, not Same, because they are one file under two names.
  const struct {
    const char* Kept;
    const char* Copy;
    TSameBytes Verdict;
    int Error;
  } cases[] = {
      {"kept", "same", TSameBytes::Same, 0},          {"kept", "late", TSameBytes::Different, 0},
      {"kept", "shrunk", TSameBytes::Changed, 0},     {"touched", "kept", TSameBytes::Changed, 0},
      {"kept", "busy", TSameBytes::Changed, 0},       {"kept", "locked", TSameBytes::Unreadable, EACCES},
      {"kept", "replaced", TSameBytes::Changed, 0},   {"link1", "link2", TSameBytes::SameFile, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.Kept) + " " + k.Copy);
    const TByteCheck check = CheckSameBytes(fixture.Fs, file(k.Kept), file(k.Copy), 100000);
    EXPECT_EQ(check.Verdict, k.Verdict);
    EXPECT_EQ(check.Error, k.Error);
    EXPECT_EQ(fixture.Fs.Open.load(), 0);
  }
}

TEST(DuplicatesTest, RemovalPlanAndGroupsAfterRemoval) {
  TMemoryFileSystem fs;
  TMemDir* d = fs.AddDir(&fs.Root, "d");
  // Listing order puts the copies before and after the files that stay in one folder.
  for (const char* name : {"x1", "a", "x2", "b", "x3", "c"}) fs.AddData(d, name, name[0] == 'x' ? "xxxxx" : "abc");
  // x1 gets 20, x2 gets 30 and x3 gets 10, so neither the newest nor the oldest x is the first in
  // its group. The other three share the time 20.
  for (TMemDir::TEntry& e : d->Entries) e.Mtime = e.Name == "x2" ? 30 : e.Name == "x3" ? 10 : 20;
  TScanned scan(fs);
  TDuplicateResult result = FindDuplicates(fs, scan.Root(), {1, 2, nullptr});
  // The x group comes first because it gives back 2 * 5 = 10 bytes, against 2 * 3 = 6 for the
  // other.
  ASSERT_EQ(PathsOf(scan.Root(), result.Groups), (TGroups{{"d/x1", "d/x2", "d/x3"}, {"d/a", "d/b", "d/c"}}));
  const TDuplicateGroup& xs = result.Groups[0];
  EXPECT_EQ(NewestFile(xs), 1u);
  EXPECT_EQ(OldestFile(xs), 2u);
  EXPECT_EQ(NewestFile(result.Groups[1]), 0u);   // all of one time: the first

  // Checked has one flag for each file of each group, true for a file to remove. The first
  // unchecked file is kept and paired with each checked one. With all three checked nothing would
  // remain, so that group yields no plan and its three files are refused.
  const struct {
    std::vector<std::vector<bool>> Checked;
    std::vector<std::pair<std::string, std::string>> Plan;   // kept, copy
    size_t Refused;
  } cases[] = {
      {{{false, true, true}, {false, false, false}}, {{"x1", "x2"}, {"x1", "x3"}}, 0},
      {{{true, false, true}, {true, true, false}}, {{"x2", "x1"}, {"x2", "x3"}, {"c", "a"}, {"c", "b"}}, 0},
      {{{true, true, true}, {false, true, false}}, {{"a", "b"}}, 3},
      {{{false, false, false}, {false, false, false}}, {}, 0},
  };
  for (const auto& c : cases) {
    std::vector<TDuplicateFile> refused;
    std::vector<std::pair<std::string, std::string>> plan;
    for (const TCopyToRemove& r : PlanRemoval(result.Groups, c.Checked, refused)) {
      plan.emplace_back(r.Kept.Name(), r.Copy.Name());
    }
    EXPECT_EQ(plan, c.Plan);
    EXPECT_EQ(refused.size(), c.Refused);
  }

  // x1, x3 and b go, from the end of the table first: the others are found again, and the
  // group of x is left with one file and goes.
  TTextOutput out;
  TProgramState state;
  TScanEnv env{scan.Tree, fs, out, state};
  // Copied before the call, because the groups they come from are changed by it.
  std::vector<TDuplicateFile> removed = {xs.Files[0], xs.Files[2], result.Groups[1].Files[1]};
  RemoveFromGroups(result.Groups, removed, [&] {
    // Going from the highest offset down keeps the offsets of the files still to be removed valid,
    // since a removal shifts just the rows behind it.
    std::sort(removed.begin(), removed.end(), [](const auto& a, const auto& b) { return a.Offset > b.Offset; });
    for (const TDuplicateFile& f : removed) RemoveFile(env, *const_cast<TNode*>(f.Folder), f.Offset, {});
  });
  ASSERT_EQ(PathsOf(scan.Root(), result.Groups), (TGroups{{"d/a", "d/c"}}));
  TFileTableReader table = scan.Child("d").FileTable();
  TFileEntry entry;
  size_t offset = 0;
  std::map<std::string, uint32_t> offsets;
  while (table.Next(entry, &offset)) offsets[std::string(entry.Name)] = static_cast<uint32_t>(offset);
  // The expected offsets are read from the table after the removal, so this fails if the groups
  // still hold the old ones.
  EXPECT_EQ(result.Groups[0].Files[0].Offset, offsets.at("a"));
  EXPECT_EQ(result.Groups[0].Files[1].Offset, offsets.at("c"));
}

}  // namespace
}  // namespace varnelok
