#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <zlib.h>

#include "core/snapshot/Snapshot.h"

namespace varnelok {

// Compresses what is written to it as one gzip member and hands the compressed bytes to
// another sink, which must outlive it. Finish writes the member's end; without it the
// output is cut short, which gzip readers report.
class TGzipSink : public TByteSink {
 public:
  // level: zlib's compression level, 1 (fastest) to 9.
  explicit TGzipSink(TByteSink& out, int level = 3);
  TGzipSink(const TGzipSink&) = delete;
  TGzipSink& operator=(const TGzipSink&) = delete;
  ~TGzipSink() override;

  // False when the output sink refused bytes, or zlib could not start.
  bool Write(const char* data, size_t size) override;
  bool Finish();

 private:
  bool Pump(int flush);

  TByteSink& Out;
  z_stream Stream{};
  bool Ready = false;
  std::vector<unsigned char> Buffer;
};

// Whether a file named path is written gzip-compressed: its name ends in ".gz".
bool IsGzipName(const std::string& path);

}  // namespace varnelok
