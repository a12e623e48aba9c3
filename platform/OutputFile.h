#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace varnelok {

// A file the program writes (a saved scan, a picture, the settings), in full or not at all.
// Open decides how, from what the path names:
// - nothing yet, or a regular file of the user's with no other name: a temporary file in
//   the folder of the file, which Commit flushes to disk and renames over it. A file
//   written again keeps its permissions. A symbolic link in the path's place stays: the
//   file it leads to is written, in its own folder, so the rename never crosses file
//   systems.
// - a regular file with other hard links, or one that belongs to someone else: written in
//   place at Commit, as a shell redirect writes it, so that every name shows the new text
//   and the file keeps its owner; until Commit the text waits in a temporary file.
// - anything else (a pipe, a terminal, a device such as /dev/stdout): written straight
//   into, since a rename over it would put a plain file in its place.
// - a folder, or a file the user may not open for writing: refused.
// Dropped without Commit, the temporary file is removed and the path keeps what it held.
// SIGINT, SIGTERM and SIGHUP remove it too, where they would end the program anyway.
class TOutputFile {
 public:
  TOutputFile() = default;
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;
  ~TOutputFile();

  // Whether Open(path) would succeed, without making or changing anything: 0, or the errno
  // it would fail with. For a check before long work, so that the file is made after it.
  static int Check(const std::string& path);

  // mode: the permissions of a new file (the umask applies), or of every file written when
  // force is set. False with Errno() set when the path cannot be written.
  bool Open(const std::string& path, mode_t mode = 0666, bool force = false);
  bool Write(const void* data, size_t size);
  // The open descriptor, for writers of their own; -1 before Open and after Commit.
  int Descriptor() const { return Fd; }
  // Flushes and puts the file in place; false with Errno() set when that fails.
  bool Commit();
  int Errno() const { return Error; }

 private:
  void Forget();
  bool CopyInPlace();

  int Fd = -1;
  bool Direct = false, InPlace = false;
  int Slot = -1;   // where the signal handlers find Temporary, -1 when they do not
  std::string Target, Temporary;
  int Error = 0;
};

// The file that path names once every symbolic link in its place is followed: path itself
// when it is no link, the end of the chain otherwise, also when that end does not exist
// yet. Empty for a chain that goes on too long (a loop).
std::string FollowLinks(std::string path);

}  // namespace varnelok
