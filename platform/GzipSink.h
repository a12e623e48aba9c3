#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/FolderTree.h"
#include "core/snapshot/Snapshot.h"

namespace varnelok {

// Compresses what is written to it as gzip and hands the result to another sink. The text
// is cut into blocks, each packed as a gzip member of its own, so that several threads can
// pack blocks at once; gzip readers take the members one after the other as one text.
// Written from one thread; Finish must be called before the result is complete.
class TGzipSink : public TByteSink {
 public:
  // out: non-owning, must outlive this. level: zlib's compression level, 1 (fastest) to 9.
  // threads: how many pack at once (1: the caller, as it writes).
  explicit TGzipSink(TByteSink& out, int level = 3, int threads = 1);
  ~TGzipSink() override;
  TGzipSink(const TGzipSink&) = delete;
  TGzipSink& operator=(const TGzipSink&) = delete;

  bool Write(const char* data, size_t size) override;
  // Packs and writes what is left; without it the output is cut short, which gzip readers
  // report. False when out refused bytes or zlib ran out of memory.
  bool Finish();

 private:
  struct TBlock {
    std::string Text, Packed;
    bool Done = false, Failed = false;
  };

  TByteSink& Out;
  int Level;
  std::string Current;
  std::deque<std::shared_ptr<TBlock>> Queue;   // in the order of the text
  std::deque<std::shared_ptr<TBlock>> Waiting;   // not yet taken by a packer
  std::vector<std::thread> Packers;
  std::mutex Lock;
  std::condition_variable Work, Packed;
  bool Stopping = false, Failed = false;

  void Submit();
  bool Drain(size_t keep);
  void PackerLoop();
};

// Whether a file named path is written gzip-compressed: its name ends in ".gz".
bool IsGzipName(const std::string& path);

// Writes tree as a saved scan to sink, which stands for the file named path: packed with
// gzip when IsGzipName(path), as ncdu and gdu read it. False when sink refused bytes.
bool WriteSnapshotNamed(const std::string& path, const TFolderTree& tree, const TSnapshotInfo& info, TByteSink& sink,
                        int threads);

}  // namespace varnelok
