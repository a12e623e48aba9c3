/*
 * Runs the terminal interface end to end: a private tmux server gives it an 80 by 24 screen, and
 * it reads a temporary tree over ssh from a local sshd. RunProgram starts every tmux command, and
 * TTmux turns that into key presses and screen captures, which the test polls for expected text.
 * The sshd has to be ready before the interface starts. A missing tmux or an unusable sshd skips
 * the test instead of failing it.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/remote/SshServer.h"

namespace varnelok {
namespace {

using testing::TSshServer;
using testing::TTempTree;
using testing::WriteText;

// Runs a program by its argument vector; returns its standard output, or nothing when it
// failed.
std::string RunProgram(const std::vector<std::string>& args, bool* ok = nullptr) {
  int pipes[2];
  if (pipe(pipes) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipes[1], STDOUT_FILENO);
    close(pipes[0]);
    close(pipes[1]);
    // The pointers borrow the strings of args, which outlive the exec, and execvp needs the null
    // at the end.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and unflushed buffers the
    // child copied from the test process.
    _exit(127);
  }
  // read reports the end only once every write end is closed, so keeping this copy open would make
  // the loop below wait forever.
  close(pipes[1]);
  std::string out;
  char buffer[4096];
  // Draining the pipe before waitpid lets a child write more than the pipe holds without both
  // sides blocking.
  for (ssize_t n; (n = read(pipes[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(pipes[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (ok != nullptr) *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

// A tmux server of the test's own, with one tmux session running the terminal interface.
class TTmux {
 public:
  explicit TTmux(const std::string& socket) : Socket(socket) {}
  // A detached session outlives the command that made it, so the server has to be ended
  // explicitly.
  ~TTmux() { RunProgram({"tmux", "-S", Socket, "kill-server"}); }
  bool Start(const std::vector<std::string>& command) {
    // The empty configuration keeps the user's own tmux settings out, and the fixed size keeps the
    // layout the same on each machine.
    std::vector<std::string> args = {"tmux", "-S", Socket, "-f", "/dev/null", "new-session", "-d", "-s", "t",
                                     "-x", "80", "-y", "24"};
    args.insert(args.end(), command.begin(), command.end());
    bool ok = false;
    RunProgram(args, &ok);
    return ok;
  }
  std::string Screen() const { return RunProgram({"tmux", "-S", Socket, "capture-pane", "-p", "-t", "t"}); }
  void Keys(const std::string& keys) const { RunProgram({"tmux", "-S", Socket, "send-keys", "-t", "t", keys}); }
  // Whether text shows on the screen within 15 s.
  bool Shows(const std::string& text) const {
    for (int i = 0; i < 300; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string Socket;
};

TEST(RemoteTerminalTest, ARemoteTreeIsBrowsedWithoutDiskActions) {
  bool haveTmux = false;
  RunProgram({"tmux", "-V"}, &haveTmux);
  if (!haveTmux) GTEST_SKIP() << "tmux is not installed (Debian's tmux)";
  TTempTree programs;
  TSshServer server(programs.Path);
  if (!server.Ready()) GTEST_SKIP() << server.Why;
  // sshd hands programs.Path to its commands as their PATH, so this link is how the far side finds
  // the program.
  ASSERT_EQ(symlink(VARNELOK_BINARY, programs.At("varnelok").c_str()), 0);
  TTempTree tree;
  mkdir(tree.At("far").c_str(), 0755);
  // 70000 / 1024 is 68.36, shown as 68.4 KiB. Beside the 3 bytes of near it is almost the whole
  // tree, hence the full bar expected below.
  WriteText(tree.At("far/file"), std::string(70000, 'x'));
  WriteText(tree.At("near"), "abc");

  const std::string path = std::string(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin");
  TTempTree run;
  TTmux tmux(run.At("tmux.sock"));
  ASSERT_TRUE(tmux.Start({"env", "PATH=" + server.Folder() + ":" + path, "LANG=C.UTF-8", VARNELOK_BINARY, "--tui",
                          server.Address(tree.Path)}));
  ASSERT_TRUE(tmux.Shows("far/")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("remote"), std::string::npos) << "the header says where the tree is from";
  EXPECT_NE(tmux.Screen().find("68.4 KiB [██████████]  far/"), std::string::npos) << tmux.Screen();

  // Neither the trash, nor deletion, nor a rescan reach this machine's disk.
  tmux.Keys("d");
  EXPECT_TRUE(tmux.Shows("nothing can be moved to the trash here")) << tmux.Screen();
  tmux.Keys("D");
  EXPECT_TRUE(tmux.Shows("nothing can be deleted here")) << tmux.Screen();
  tmux.Keys("r");
  EXPECT_TRUE(tmux.Shows("nothing to rescan")) << tmux.Screen();
  // The "remote" tree really lies on this disk, so a deletion that went through would show here.
  EXPECT_EQ(access(tree.At("far/file").c_str(), F_OK), 0);

  // Walking works as on a local tree.
  tmux.Keys("Enter");
  EXPECT_TRUE(tmux.Shows(tree.Path + "/far (68.4 KiB, 1 items)")) << tmux.Screen();
}

}  // namespace
}  // namespace varnelok
