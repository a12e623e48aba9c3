#include "platform/GzipSink.h"

#include <climits>
#include <string>

namespace varnelok {

TGzipSink::TGzipSink(TByteSink& out, int level) : Out(out), Buffer(256 * 1024) {
  // 15 + 16: a window of 32 KiB with a gzip header and trailer.
  Ready = deflateInit2(&Stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

TGzipSink::~TGzipSink() {
  if (Ready) deflateEnd(&Stream);
}

bool TGzipSink::Pump(int flush) {
  int status = Z_OK;
  do {
    Stream.next_out = Buffer.data();
    Stream.avail_out = static_cast<uInt>(Buffer.size());
    status = deflate(&Stream, flush);
    if (status == Z_STREAM_ERROR) return false;
    const size_t made = Buffer.size() - Stream.avail_out;
    if (made > 0 && !Out.Write(reinterpret_cast<const char*>(Buffer.data()), made)) return false;
  } while (Stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  return true;
}

bool TGzipSink::Write(const char* data, size_t size) {
  if (!Ready) return false;
  while (size > 0) {
    const size_t piece = size < UINT_MAX ? size : UINT_MAX;
    Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    Stream.avail_in = static_cast<uInt>(piece);
    if (!Pump(Z_NO_FLUSH)) return false;
    data += piece;
    size -= piece;
  }
  return true;
}

bool TGzipSink::Finish() {
  if (!Ready) return false;
  Stream.next_in = nullptr;
  Stream.avail_in = 0;
  return Pump(Z_FINISH);
}

bool IsGzipName(const std::string& path) {
  return path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
}

}  // namespace varnelok
