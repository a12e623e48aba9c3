#pragma once

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/TempTree.h"

namespace varnelok::testing {

// The test file system (tests/fuse/TestFs.cpp) mounted on a fresh folder for the life of
// the object. Skipped() tells why it could not be mounted (no /dev/fuse, no right to
// mount); the test then skips. Stop() unmounts it at once, which also makes every call
// that it never answered come back.
class TTestFsMount {
 public:
  // options: the file system's own (--latency-ms=2, --tree=G,D,F).
  explicit TTestFsMount(const std::vector<std::string>& options) {
    if (access("/dev/fuse", R_OK | W_OK) != 0) {
      Problem = "/dev/fuse is missing or closed to this user";
      return;
    }
    Mount = Dir.At("mnt");
    Stats = Dir.At("stats");
    Dir.Dir("mnt");
    struct stat before {};
    stat(Mount.c_str(), &before);
    std::vector<std::string> args{VARNELOK_TESTFS, Mount, "--stats=" + Stats};
    args.insert(args.end(), options.begin(), options.end());
    Pid = fork();
    if (Pid == 0) {
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    // Mounted once the folder is another file system holding the file "small".
    for (int i = 0; i < 500; ++i) {
      struct stat now {};
      if (stat((Mount + "/small").c_str(), &now) == 0 && now.st_dev != before.st_dev) return;
      int status = 0;
      if (waitpid(Pid, &status, WNOHANG) == Pid) {
        Pid = -1;
        Problem = "the test file system could not be mounted here (no FUSE, or no right to mount)";
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Problem = "the test file system did not come up within 5 s";
    Stop();
  }
  ~TTestFsMount() { Stop(); }
  TTestFsMount(const TTestFsMount&) = delete;
  TTestFsMount& operator=(const TTestFsMount&) = delete;

  const std::string& Skipped() const { return Problem; }
  const std::string& Path() const { return Mount; }

  // The most requests the file system has had in flight at once so far.
  int PeakInFlight() const {
    std::ifstream file(Stats);
    std::string word;
    int peak = 0;
    file >> word >> peak;
    return peak;
  }

  void Stop() {
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      int status = 0;
      for (int i = 0; i < 300 && waitpid(Pid, &status, WNOHANG) != Pid; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (i == 299) {
          kill(Pid, SIGKILL);
          waitpid(Pid, &status, 0);
        }
      }
      Pid = -1;
    }
    if (!Mount.empty()) umount2(Mount.c_str(), MNT_DETACH);
  }

 private:
  TTempTree Dir;
  std::string Mount, Stats, Problem;
  pid_t Pid = -1;
};

}  // namespace varnelok::testing
