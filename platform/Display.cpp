/*
 * Turns the display variables of the environment into socket addresses and judges each by a trial
 * connect. DisplayReachable picks the checks from the first platform that QT_QPA_PLATFORM names;
 * the X11 and the Wayland check each parse their own variable and end in UnixAccepts or
 * TcpAccepts. Nothing is kept between calls, so an answer holds only for the moment it was given.
 */
#include "platform/Display.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace varnelok {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Whether a Unix socket at path (a leading '@': in the abstract name space) accepts.
bool UnixAccepts(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave at least one byte of sun_path over, so that the zeroed address ends it
  // with a zero.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  // An abstract name has no terminator, so its length must be exact, or trailing zeros would
  // become part of it: @/tmp/.X11-unix/X0 has 18 characters, which gives 2 + 18 = 20 bytes.
  socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
  if (path[0] == '@') {
    address.sun_path[0] = '\0';
  } else {
    size = sizeof address;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0;
  close(fd);
  return connected;
}

bool TcpAccepts(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  bool connected = false;
  for (addrinfo* at = found; at != nullptr && !connected; at = at->ai_next) {
    const int fd = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
    if (fd < 0) continue;
    connected = connect(fd, at->ai_addr, at->ai_addrlen) == 0;
    close(fd);
  }
  freeaddrinfo(found);
  return connected;
}

// DISPLAY is [HOST]:NUMBER[.SCREEN]; without a host (or "unix") the server listens on
// /tmp/.X11-unix/XNUMBER, in the abstract name space as well.
bool X11Reachable() {
  const std::string display = Env("DISPLAY");
  const size_t colon = display.rfind(':');
  if (colon == std::string::npos) return !display.empty() && display[0] == '/' && UnixAccepts(display);
  const std::string host = display.substr(0, colon);
  // ":1.0" gives "1". Without a dot the length is huge, and substr stops at the end of the text.
  const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
  // At most five digits keep std::stoi and the sum with 6000 below within int.
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 5) return false;
  if (host.empty() || host == "unix") {
    const std::string path = "/tmp/.X11-unix/X" + number;
    return UnixAccepts(path) || UnixAccepts("@" + path);
  }
  if (host[0] == '/') return UnixAccepts(display.substr(0, colon));
  return TcpAccepts(host, 6000 + std::stoi(number));
}

bool WaylandReachable() {
  std::string name = Env("WAYLAND_DISPLAY");
  if (name.empty()) return false;
  if (name[0] != '/') {
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    name = runtime + "/" + name;
  }
  return UnixAccepts(name);
}

}  // namespace

bool DisplayReachable() {
  const std::string platform = Env("QT_QPA_PLATFORM");
  // "wayland;xcb" gives "wayland"; without a semicolon the whole value is taken.
  const std::string first = platform.substr(0, platform.find(';'));
  if (first == "xcb") return X11Reachable();
  if (first.rfind("wayland", 0) == 0) return WaylandReachable() || X11Reachable();
  if (!first.empty()) return true;
  return WaylandReachable() || X11Reachable();
}

}  // namespace varnelok
