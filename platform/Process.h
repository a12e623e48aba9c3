#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <vector>

namespace varnelok {

// Another program, started with an argument vector (no shell reads it), its standard
// input from /dev/null and its standard output and error read through pipes.
class TProcess {
 public:
  TProcess() = default;
  TProcess(const TProcess&) = delete;
  TProcess& operator=(const TProcess&) = delete;
  // Ends and reaps a child that still runs.
  ~TProcess();

  // Starts args[0], looked up in PATH, with the given arguments; in a session of its own
  // when newSession, so that it has no terminal to ask questions on. False with Error set
  // when it cannot be started.
  // workDir: where it runs; empty for this process's folder. Error names it when the
  // child cannot enter it.
  bool Start(const std::vector<std::string>& args, bool newSession, const std::string& workDir = {});
  // The read ends of the pipes; they belong to this object. -1 before Start.
  int OutputFd() const { return Output; }
  int ErrorFd() const { return Errors; }
  // Closes the read end of the output, so that the child's writes fail.
  void CloseOutput();
  // From any thread: asks the child to end (SIGTERM); nothing once it has been reaped.
  void Kill();
  // The same for every process of the child's session, which newSession gave it; with
  // hard, SIGKILL, which no process can ignore.
  void KillGroup(bool hard = false);
  // Waits for the child's end. Returns its exit status, or 128 + the signal that ended it.
  int Wait();
  const std::string& ErrorText() const { return Error; }

 private:
  std::mutex Lock;   // guards Pid between Kill and the reaping in Wait
  pid_t Pid = -1;
  int Output = -1;
  int Errors = -1;
  int Status = -1;
  std::string Error;
};

}  // namespace varnelok
