/*
 * Checks that changing a scanned tree in place, by scanning one folder again or by removing a
 * folder or file, gives the same figures as scanning the changed file system from nothing. TShown
 * keeps a tree with the output, state and filter of its scan, and turns the figures into one
 * string to compare. The tests scan the fixture's files first, then change files and tree alike,
 * and take a second TShown over the same files as the expected value.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/core/ByteCollator.h"
#include "tests/core/MemoryFileSystem.h"
#include "core/LargestFiles.h"
#include "core/TreeEdit.h"
#include "core/TextReport.h"

namespace varnelok {
namespace {

using testing::TMemDir;
using testing::TMemoryFileSystem;

// A tree, scanned, with the texts a window would show.
struct TShown {
  TFolderTree Tree;
  TTextOutput Out;
  TProgramState State;
  TScanFilter Filter;

  // Filter is kept after the scan so that a later Refresh counts hard links by the same rule.
  TShown(TMemoryFileSystem& fs, int32_t showType, bool linksOnce = false) {
    State.ShowType = showType;
    Filter.HardLinksOnce = linksOnce;
    TScanEnv env{Tree, fs, Out, State};
    TScanOptions options;
    options.Filter = Filter;
    ScanDirectory(env, "/r", options);
  }
  // Every folder with its label, entries below and object count: what must agree with a
  // scan made from nothing.
  std::string Figures() {
    std::ostringstream text;
    testing::TByteCollator collator;
    PrintTree(Tree, INT64_MAX, SortByName, collator, text);
    // The walk sorts nothing, so the text also depends on the order of the Children arrays.
    std::vector<const TNode*> stack{Tree.First()};
    while (!stack.empty()) {
      const TNode* node = stack.back();
      stack.pop_back();
      text << node->NameView() << " " << node->Entries << " " << node->Newest << " " << node->FileCount << "\n";
      stack.insert(stack.end(), node->Children, node->Children + node->ChildCount);
    }
    text << Out.Status[1] << " " << Tree.NodeCount() << "\n";
    return text.str();
  }
  // Goes down from the root by folder name, "sub/deep" in two steps. An empty path gives the root,
  // an unknown last part null; the parts before the last must exist, as the next step reads
  // through them.
  TNode* Find(const std::string& path) {
    TNode* at = Tree.First();
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
      TNode* next = nullptr;
      for (uint32_t i = 0; i < at->ChildCount; ++i) {
        if (at->Children[i]->NameView() == part) next = at->Children[i];
      }
      at = next;
    }
    return at;
  }
  void Refresh(TMemoryFileSystem& fs, const std::string& path) {
    TScanEnv env{Tree, fs, Out, State};
    TScanOptions options;
    options.Filter = Filter;
    TNode* node = Find(path);
    const TFreshFolder fresh = ScanFolderAgain(env, *node, options);
    PutInPlace(env, *node, fresh, Filter);
  }
};

struct TEditFixture {
  TMemoryFileSystem Fs;
  TMemDir* Sub;
  TMemDir* Deep;
  TEditFixture() {
    Fs.RootPath = "/r";
    Fs.AddDots(&Fs.Root);
    Fs.AddFile(&Fs.Root, "top", 7000).Mtime = 10;
    Sub = Fs.AddDir(&Fs.Root, "sub");
    Fs.AddDots(Sub);
    Fs.AddFile(Sub, "a", 100000).Mtime = 20;
    Deep = Fs.AddDir(Sub, "deep");
    Fs.AddDots(Deep);
    Fs.AddFile(Deep, "b", 300000).Mtime = 30;
    TMemDir* other = Fs.AddDir(&Fs.Root, "other");
    Fs.AddFile(other, "c", 5000).Mtime = 5;
    // Two names of one file, with the same Ino. When links count once, the 64000 bytes belong to
    // one name, so a change in deep can alter the total of other.
    TMemDir::TEntry& one = Fs.AddFile(other, "linked", 64000);
    one.Links = 2;
    one.Ino = 99;
    TMemDir::TEntry& two = Fs.AddFile(Deep, "linked", 64000);
    two.Links = 2;
    two.Ino = 99;
  }
};

TEST(TreeEditTest, RefreshGivesWhatAWholeScanGives) {
  for (int32_t show : {ShowBytes, ShowAllocated, ShowPercent}) {
    for (bool once : {false, true}) {
      TEditFixture f;
      TShown shown(f.Fs, show, once);
      // Files come and go in sub, a folder below it goes, another comes.
      f.Fs.AddFile(f.Sub, "new", 250000).Mtime = 40;
      // The dot entries hold places 0 and 1, so the first real entry is at 2.
      f.Sub->Entries.erase(f.Sub->Entries.begin() + 2);   // "a"
      f.Fs.AddFile(f.Fs.AddDir(f.Deep, "fresh"), "x", 1 << 20);
      shown.Refresh(f.Fs, "sub");
      EXPECT_EQ(shown.Figures(), TShown(f.Fs, show, once).Figures()) << show << once;
      // The folder is the same node, in the same place.
      EXPECT_EQ(shown.Find("sub")->Parent, shown.Tree.First());
    }
  }
}

TEST(TreeEditTest, RemovingGivesWhatAWholeScanGives) {
  for (bool once : {false, true}) {
    TEditFixture f;
    TShown shown(f.Fs, ShowBytes, once);
    TScanEnv env{shown.Tree, f.Fs, shown.Out, shown.State};
    RemoveFolder(env, *shown.Find("sub/deep"), shown.Filter);
    TNode* top = shown.Tree.First();
    // The offset is the file's place in the folder's table and is read before the removal. No
    // entry lies at 9999, which RemoveFile answers with false.
    const std::vector<TFileRef> files = FilesOf(*top, ShowBytes);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(RemoveFile(env, *top, files[0].Offset, shown.Filter));
    EXPECT_FALSE(RemoveFile(env, *top, 9999, shown.Filter));

    f.Sub->Entries.pop_back();                       // deep
    f.Fs.Root.Entries.erase(f.Fs.Root.Entries.begin() + 2);   // top
    // With links counted once, the name in other now counts: deep held the first one.
    EXPECT_EQ(shown.Figures(), TShown(f.Fs, ShowBytes, once).Figures()) << once;
  }
}

TEST(TreeEditTest, RefreshOfAFolderThatIsGone) {
  TEditFixture f;
  TShown shown(f.Fs, ShowBytes);
  // Set after the first scan: the tree knows deep, but opening it again fails. No folder may stay
  // open on this path either.
  f.Deep->OpenError = ENOENT;
  TScanEnv env{shown.Tree, f.Fs, shown.Out, shown.State};
  TScanOptions options;
  const TFreshFolder fresh = ScanFolderAgain(env, *shown.Find("sub/deep"), options);
  EXPECT_TRUE(fresh.Gone);
  EXPECT_EQ(f.Fs.Open.load(), 0);
}

}  // namespace
}  // namespace varnelok
