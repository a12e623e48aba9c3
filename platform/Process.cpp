/*
 * Starts a child with posix_spawnp, its output and errors going into two pipes whose read ends
 * stay here. Start fills Pid, the Kill methods signal it from any thread, and Wait reaps the child
 * and sets Pid back to -1. Lock makes signalling and reaping exclude each other, so a signal goes
 * out only while the number still belongs to the child.
 */
#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace varnelok {

namespace {

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// The file actions and attributes of a spawn, freed however it ends.
struct TSpawnSetup {
  posix_spawn_file_actions_t Actions;
  posix_spawnattr_t Attributes;
  TSpawnSetup() {
    posix_spawn_file_actions_init(&Actions);
    posix_spawnattr_init(&Attributes);
  }
  ~TSpawnSetup() {
    posix_spawn_file_actions_destroy(&Actions);
    posix_spawnattr_destroy(&Attributes);
  }
};

// Why the folder workDir cannot be where a child runs; "" when it can (or is not given).
std::string EntryProblem(const std::string& workDir) {
  if (workDir.empty()) return {};
  struct stat info;
  int err = 0;
  // Tests run from general to particular, so the message names the first reason: missing, not a
  // folder, or not enterable.
  if (stat(workDir.c_str(), &info) != 0) err = errno;
  else if (!S_ISDIR(info.st_mode)) err = ENOTDIR;
  else if (access(workDir.c_str(), X_OK) != 0) err = errno;
  if (err == 0) return {};
  return "cannot enter the folder " + workDir + " to run the command in: " + std::strerror(err);
}

}  // namespace

TProcess::~TProcess() {
  // Pid is above 0 only between a successful Start and the reaping in Wait. The destructor lasts
  // until the child has ended.
  if (Pid > 0) {
    Kill();
    Wait();
  }
  CloseFd(Output);
  CloseFd(Errors);
}

bool TProcess::Start(const std::vector<std::string>& args, bool newSession, const std::string& workDir) {
  int out[2], err[2];
  // Close-on-exec keeps these descriptors out of the child; the copies that dup2 makes on 1 and 2
  // do not carry the flag.
  if (pipe2(out, O_CLOEXEC) != 0) {
    Error = std::strerror(errno);
    return false;
  }
  if (pipe2(err, O_CLOEXEC) != 0) {
    Error = std::strerror(errno);
    close(out[0]);
    close(out[1]);
    return false;
  }
  TSpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&setup.Actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&setup.Actions, err[1], STDERR_FILENO);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&setup.Actions, workDir.c_str());
  // Signals we ignore (a broken pipe) or block stay ours: the child starts with defaults.
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&setup.Attributes, &all);
  posix_spawnattr_setsigmask(&setup.Attributes, &none);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (newSession) flags |= POSIX_SPAWN_SETSID;
  posix_spawnattr_setflags(&setup.Attributes, flags);

  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &setup.Actions, &setup.Attributes, argv.data(), environ);
  // The child has its own copies. While this process held a write end, a reader would never see
  // the end of the output.
  close(out[1]);
  close(err[1]);
  if (failed != 0) {
    close(out[0]);
    close(err[0]);
    // The spawn's error number does not say whether entering the folder or running the program
    // failed, so the folder is examined afterwards.
    Error = EntryProblem(workDir);
    if (Error.empty()) Error = "cannot run " + args[0] + ": " + std::strerror(failed);
    return false;
  }
  const std::lock_guard<std::mutex> hold(Lock);
  Pid = pid;
  Output = out[0];
  Errors = err[0];
  return true;
}

void TProcess::CloseOutput() { CloseFd(Output); }

void TProcess::Kill() {
  const std::lock_guard<std::mutex> hold(Lock);
  // The test matters: kill with -1 would signal every process this user may signal.
  if (Pid > 0) kill(Pid, SIGTERM);
}

void TProcess::KillGroup(bool hard) {
  const std::lock_guard<std::mutex> hold(Lock);
  // A negative number names a process group; the child leads one numbered Pid when it was started
  // with newSession.
  if (Pid > 0) kill(-Pid, hard ? SIGKILL : SIGTERM);
}

int TProcess::Wait() {
  if (Pid <= 0) return Status;
  // Wait without reaping first, so that Kill never signals a number used again.
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(Pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  // Taken only after the long wait, so that Kill can get the lock while the child runs.
  const std::lock_guard<std::mutex> hold(Lock);
  int status = 0;
  while (waitpid(Pid, &status, 0) < 0 && errno == EINTR) {
  }
  Pid = -1;
  // SIGTERM (15) gives 143, a plain exit with 2 gives 2. Later calls return this stored value.
  Status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  return Status;
}

}  // namespace varnelok
