#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "app/OutputStream.h"
#include "tests/platform/TempTree.h"

namespace varnelok {
namespace {

// Runs body in a child process, whose standard descriptors it may close; true when the
// child exited with 0.
template <typename F>
bool InChild(F body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body() ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(OutputStreamTest, ClosedStandardOutputStaysClosedForWriting) {
  testing::TTempTree t;
  const std::string file = t.At("later.txt");
  // Standard output closed at start: a file opened later must not become it, and what is
  // written to standard output fails with EBADF instead of landing in that file.
  EXPECT_TRUE(InChild([&] {
    close(STDOUT_FILENO);
    HoldStandardDescriptors();
    const int later = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    TOutputStream out(STDOUT_FILENO);
    out << "lost\n";
    const bool written = out.Finish();
    return later > STDERR_FILENO && ClosedAtStart(STDOUT_FILENO) && !ClosedAtStart(STDERR_FILENO) && !written &&
           out.Error() == EBADF;
  }));
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);

  // An owned descriptor is written and closed; a read-only one reports its error.
  const int fd = open(file.c_str(), O_WRONLY | O_TRUNC);
  {
    TOutputStream out(fd, true);
    out << std::string(100000, 'x');
    EXPECT_TRUE(out.Finish());
    EXPECT_EQ(out.Error(), 0);
  }
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 100000);
  const int readOnly = open(file.c_str(), O_RDONLY);
  TOutputStream bad(readOnly, true);
  bad << "x";
  EXPECT_FALSE(bad.Finish());
  EXPECT_EQ(bad.Error(), EBADF);
}

}  // namespace
}  // namespace varnelok
