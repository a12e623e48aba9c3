#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/platform/TempTree.h"

namespace varnelok::testing {

// Writes text to path, and makes it executable when asked.
inline void WriteText(const std::string& path, const std::string& text, bool executable = false) {
  std::ofstream(path, std::ios::binary) << text;
  if (executable) chmod(path.c_str(), 0755);
}

// A port of 127.0.0.1 that nobody listens on now.
inline int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                     getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
  close(fd);
  return bound ? ntohs(address.sin_port) : 0;
}

inline bool Accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

// The system's sshd on a free port of 127.0.0.1, with a host key and a user key made for
// it, stopped at the end. The commands it runs find programs only in the folder given as
// their PATH. Folder() holds an ssh that logs in with the key; Refused() one whose key the
// server does not know, Unknown() one that does not know the server's. Put one first on PATH. extraConfig holds more lines of the
// server's configuration (a ForceCommand, say).
class TSshServer {
 public:
  explicit TSshServer(const std::string& remotePath, const std::string& extraConfig = {}) {
    if (access("/usr/sbin/sshd", X_OK) != 0) {
      Why = "sshd is not installed (Debian's openssh-server)";
      return;
    }
    // sshd wants its privilege separation folder; a test run as root can make it.
    if (access("/run/sshd", F_OK) != 0 && (getuid() != 0 || mkdir("/run/sshd", 0755) != 0)) {
      Why = "sshd has no /run/sshd and this run cannot make it";
      return;
    }
    const std::string keys = "ssh-keygen -q -t ed25519 -N '' -f '" + Dir.At("host") + "' && ssh-keygen -q -t ed25519 -N '' -f '" +
                             Dir.At("user") + "' && ssh-keygen -q -t ed25519 -N '' -f '" + Dir.At("stranger") + "'";
    if (std::system((keys + " </dev/null >/dev/null 2>&1").c_str()) != 0) {
      Why = "ssh-keygen failed";
      return;
    }
    Port = FreePort();
    std::system(("cp '" + Dir.At("user.pub") + "' '" + Dir.At("authorized_keys") + "'").c_str());
    WriteText(Dir.At("sshd_config"), "ListenAddress 127.0.0.1\nPort " + std::to_string(Port) + "\nHostKey " + Dir.At("host") +
                                         "\nAuthorizedKeysFile " + Dir.At("authorized_keys") + "\nPidFile " + Dir.At("sshd.pid") +
                                         "\nStrictModes no\nUsePAM no\nPermitRootLogin prohibit-password\n"
                                         "PasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                                         "SetEnv PATH=" + remotePath + "\n" + extraConfig);
    std::ifstream hostKey(Dir.At("host.pub"));
    std::string key;
    std::getline(hostKey, key);
    WriteText(Dir.At("known_hosts"), "[127.0.0.1]:" + std::to_string(Port) + " " + key + "\n");
    Client("client", "user");
    Client("refused", "stranger");
    WriteText(Dir.At("no_known_hosts"), "");
    Client("unknown", "user", "no_known_hosts");

    Pid = fork();
    if (Pid == 0) {
      const std::string log = Dir.At("sshd.log");
      freopen(log.c_str(), "w", stderr);
      execl("/usr/sbin/sshd", "/usr/sbin/sshd", "-D", "-e", "-f", Dir.At("sshd_config").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 250 && !Accepts(Port); ++i) {
      int status = 0;
      if (waitpid(Pid, &status, WNOHANG) == Pid) {
        Pid = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (Pid < 0 || !Accepts(Port)) {
      std::ifstream in(Dir.At("sshd.log"));
      Why = "sshd did not start: " + std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  ~TSshServer() {
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      waitpid(Pid, nullptr, 0);
    }
  }
  TSshServer(const TSshServer&) = delete;
  TSshServer& operator=(const TSshServer&) = delete;

  bool Ready() const { return Why.empty(); }
  // "ssh://USER@127.0.0.1:PORT" and path.
  std::string Address(const std::string& path) const {
    const passwd* user = getpwuid(getuid());
    return "ssh://" + std::string(user != nullptr ? user->pw_name : "root") + "@127.0.0.1:" + std::to_string(Port) + path;
  }
  std::string Folder() const { return Dir.At("client"); }
  std::string Refused() const { return Dir.At("refused"); }
  // An ssh with the right key that knows no host's key yet.
  std::string Unknown() const { return Dir.At("unknown"); }

  std::string Why;
  int Port = 0;

 private:
  TTempTree Dir;
  pid_t Pid = -1;

  // A folder holding an ssh that uses the configuration of this server and the key given.
  void Client(const std::string& folder, const std::string& key, const std::string& knownHosts = "known_hosts") const {
    Dir.Dir(folder);
    const std::string config = Dir.At(folder + "/config");
    WriteText(config, "Host *\n  IdentityFile " + Dir.At(key) + "\n  IdentitiesOnly yes\n  UserKnownHostsFile " +
                          Dir.At(knownHosts) + "\n  StrictHostKeyChecking yes\n  BatchMode yes\n  LogLevel ERROR\n");
    WriteText(Dir.At(folder + "/ssh"), "#!/bin/sh\nexec /usr/bin/ssh -F '" + config + "' \"$@\"\n", true);
  }
};

}  // namespace varnelok::testing
