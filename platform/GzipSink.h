#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/snapshot/Snapshot.h"

namespace varnelok {

// Compresses what is written to it as gzip and hands the result to another sink. The text
// is cut into blocks, each packed as a gzip member of its own, so that several threads can
// pack blocks at once; gzip readers take the members one after the other as one text.
// Written from one thread; Finish must be called before the result is complete.
class TGzipSink : public TByteSink {
 public:
  // out: non-owning, must outlive this. threads: how many pack at once (1: the caller).
  explicit TGzipSink(TByteSink& out, int threads = 1, int level = 1);
  ~TGzipSink() override;
  TGzipSink(const TGzipSink&) = delete;
  TGzipSink& operator=(const TGzipSink&) = delete;

  bool Write(const char* data, size_t size) override;
  // Packs and writes what is left. False when out failed or the packer ran out of memory.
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

}  // namespace varnelok
