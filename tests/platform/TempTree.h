#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace varnelok::testing {

// A folder under the temporary directory that is removed, whatever it holds, at the end.
class TTempTree {
 public:
  // inMemory puts the tree on /dev/shm where it can, for trees that are slow to remove from disk.
  explicit TTempTree(bool inMemory = false) {
    const char* base = std::getenv("TMPDIR");
    std::string dir = base != nullptr && *base != '\0' ? base : "/tmp";
    if (inMemory && access("/dev/shm", W_OK) == 0) dir = "/dev/shm";
    std::string pattern = dir + "/varnelok-test-XXXXXX";
    Path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    chmod(Path.c_str(), 0755);
  }
  ~TTempTree() {
    // rm copes with any depth and any name; our chains are deeper than PATH_MAX.
    if (!Path.empty()) std::system(("chmod -R u+rwx '" + Path + "' 2>/dev/null; rm -rf '" + Path + "'").c_str());
  }
  TTempTree(const TTempTree&) = delete;
  TTempTree& operator=(const TTempTree&) = delete;

  std::string At(const std::string& relative) const { return Path + "/" + relative; }
  void Dir(const std::string& relative, mode_t mode = 0755) const { mkdir(At(relative).c_str(), mode); }
  // A file of size bytes; sparse, so large sizes cost no disk.
  void File(const std::string& relative, off_t size) const {
    const int fd = open(At(relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      if (ftruncate(fd, size) != 0) {}
      close(fd);
    }
  }
  void Link(const std::string& target, const std::string& relative) const {
    if (symlink(target.c_str(), At(relative).c_str()) != 0) {}
  }

  std::string Path;
};

}  // namespace varnelok::testing
