#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/platform/TempTree.h"
#include "platform/OutputFile.h"

namespace varnelok {
namespace {

using testing::TTempTree;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Put(const std::string& path, const std::string& text) {
  TOutputFile file;
  return file.Open(path) && file.Write(text.data(), text.size()) && file.Commit();
}

mode_t ModeOf(const std::string& path, bool link = false) {
  struct stat st;
  return (link ? lstat(path.c_str(), &st) : stat(path.c_str(), &st)) == 0 ? st.st_mode : 0;
}

TEST(OutputFileTest, WhatThePathNamesStaysWhatItIs) {
  TTempTree t;
  // A file written again keeps its permissions.
  ASSERT_TRUE(Put(t.At("private"), "old"));
  chmod(t.At("private").c_str(), 0600);
  ASSERT_TRUE(Put(t.At("private"), "new"));
  EXPECT_EQ(ReadAll(t.At("private")), "new");
  EXPECT_EQ(ModeOf(t.At("private")) & 07777, 0600u);

  // A link stays a link; the file it leads to is written, also when it does not exist yet.
  t.Link("private", "link");
  ASSERT_TRUE(Put(t.At("link"), "through"));
  EXPECT_TRUE(S_ISLNK(ModeOf(t.At("link"), true)));
  EXPECT_EQ(ReadAll(t.At("private")), "through");
  t.Link("later", "dangling");
  ASSERT_TRUE(Put(t.At("dangling"), "made"));
  EXPECT_TRUE(S_ISLNK(ModeOf(t.At("dangling"), true)));
  EXPECT_EQ(ReadAll(t.At("later")), "made");

  // A pipe is written into, never replaced by a file.
  ASSERT_EQ(mkfifo(t.At("fifo").c_str(), 0600), 0);
  const int reader = open(t.At("fifo").c_str(), O_RDONLY | O_NONBLOCK);   // a reader is there
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(Put(t.At("fifo"), "piped"));
  char buffer[16] = {};
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "piped");
  close(reader);
  EXPECT_TRUE(S_ISFIFO(ModeOf(t.At("fifo"), true)));

  // A folder, a loop of links and a folder that is not there are refused, and leave nothing.
  TOutputFile folder, loop, nowhere;
  EXPECT_FALSE(folder.Open(t.Path));
  EXPECT_EQ(folder.Errno(), EISDIR);
  t.Link("loop", "loop");
  EXPECT_FALSE(loop.Open(t.At("loop")));
  EXPECT_FALSE(nowhere.Open(t.At("no/such/file")));
  EXPECT_EQ(nowhere.Errno(), ENOENT);

  // Dropped before Commit: the path keeps what it had, and no temporary file is left.
  {
    TOutputFile dropped;
    ASSERT_TRUE(dropped.Open(t.At("private")));
    ASSERT_TRUE(dropped.Write("lost", 4));
  }
  EXPECT_EQ(ReadAll(t.At("private")), "through");
  EXPECT_EQ(std::system(("test $(ls -A '" + t.Path + "' | wc -l) -eq 6").c_str()), 0);
}

}  // namespace
}  // namespace varnelok
