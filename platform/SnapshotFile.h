#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "platform/OutputFile.h"

#include "core/FolderTree.h"
#include "core/snapshot/Snapshot.h"

namespace varnelok {

// Opens a saved scan for reading: the regular file at path, or standard input for "-" (a
// pipe, a terminal, a file). A file that starts with the magic bytes of gzip or zlib is
// unpacked as it is read (also several gzip members one after the other). Null with error
// set when it cannot be opened, or path names no regular file (a pipe, a device: opened
// without waiting for a writer, and refused). With abort, reading standard input gives up
// soon after *abort is set, also while nothing comes.
std::unique_ptr<TByteSource> OpenSnapshotSource(const std::string& path, std::string& error,
                                                const std::atomic<bool>* abort = nullptr);

// Whether head, the first bytes of a saved scan, begins gzip or zlib data.
bool StartsCompressed(std::string_view head);
// source unpacked as it is read, as OpenSnapshotSource unpacks a compressed file.
std::unique_ptr<TByteSource> InflatingSource(std::unique_ptr<TByteSource> source);

// How the user reads the name of a saved scan in messages: its path, or "standard input".
std::string SnapshotDisplayName(const std::string& path);

// Reads the saved scan at path ("-": standard input) into tree, which must be empty, with
// ReadSnapshot. A file without a time of its own gets its modification time as
// info.Timestamp. False with message set ("FILE:LINE:BYTE: what is wrong", or "cannot open
// 'FILE': why") when it cannot be read. progress->Abort stops it soon, also while standard
// input gives nothing.
bool ReadSnapshotFile(const std::string& path, TFolderTree& tree, TSnapshotInfo& info, std::string& message,
                      TReadProgress* progress = nullptr);

// Writes a file in full or not at all, as TOutputFile does (OutputFile.h): a file through a
// temporary one that Commit flushes and renames onto it; a pipe or device straight into it.
class TAtomicFileSink : public TByteSink {
 public:
  // False with ErrorText set when Open(path) would fail; makes nothing (TOutputFile::Check).
  bool Check(const std::string& path);
  // False with ErrorText set when path cannot be written.
  bool Open(const std::string& path);
  bool Write(const char* data, size_t size) override;
  // Flushes and puts the file in place; false with ErrorText set when that fails.
  bool Commit();
  const std::string& ErrorText() const { return Error; }

 private:
  TOutputFile File;
  std::string Error;
};

// Writes to a descriptor that stays open, such as standard output, also one that its opener
// left non-blocking.
class TDescriptorSink : public TByteSink {
 public:
  explicit TDescriptorSink(int fd) : Fd(fd) {}
  bool Write(const char* data, size_t size) override;
  const std::string& ErrorText() const { return Error; }

 private:
  int Fd;
  std::string Error;
};

}  // namespace varnelok
