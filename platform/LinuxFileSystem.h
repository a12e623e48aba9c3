#pragma once

#include "core/FileSystem.h"

namespace varnelok {

// The file system through directory descriptors: every folder is opened relative to its
// parent's descriptor and every size is taken relative to its folder's, so neither depth
// nor path length limits a walk. No symbolic link is followed below the root.
class TLinuxFileSystem : public TFileSystem {
 public:
  // spare: descriptors left to the rest of the program while a scan runs.
  explicit TLinuxFileSystem(int spare = 0) : Spare(spare) {}
  int OpenRoot(const std::string& path, TDirInfo& info, int& err) override;
  int OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) override;
  // With openat2, one call that refuses every symbolic link on the way.
  int OpenBelow(int ancestor, std::string_view path, TDirInfo& info, int& err) override;
  bool List(int handle, TListSink& sink, int& err) override;
  void Close(int handle) override;
  int HandleBudget() override;
  bool QueryDiskSpace(const std::string& path, TDiskSpace& space) override;
  std::string ErrorText(int err) override;
  // Files are opened without changing their access time where the kernel lets us.
  int OpenFile(int ancestor, std::string_view path, TReadPattern pattern, TFileState& state, int& err) override;
  int64_t ReadFile(int file, int64_t offset, void* buffer, size_t bytes, int& err) override;
  bool StateOf(int file, TFileState& state, int& err) override;
  bool ReadLink(const std::string& path, std::string& target, bool& broken, int& err) override;

 private:
  int Spare;
};

// How many descriptors the process has open now.
int OpenDescriptors();

// Grows the process's table of descriptors to hold count more than are open now, within
// the open-file limit. The kernel grows the table when a descriptor beyond its end is
// opened, at once while the process has one thread; once threads share the table, each
// growth waits for an RCU grace period (milliseconds), and every thread that opens
// anything meanwhile waits with it. A walk's workers, all opening folders at once, stood
// still through each doubling; the program therefore calls this first thing.
void GrowDescriptorTable(int count);

// True for the magic number of a kernel file system whose sizes are not disk space
// (proc, sysfs, cgroup, debugfs and the like).
bool IsPseudoFileSystem(unsigned long magic);

}  // namespace varnelok
