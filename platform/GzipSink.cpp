/*
 * Cuts a stream of text into blocks, packs them on the caller's thread or on packer threads, and
 * writes them out in the order of the text. The writing thread fills Current, Submit puts each
 * full block into Queue and, with packers, into Waiting, and Drain waits for the oldest block
 * before writing it. Lock guards Waiting, Stopping and the blocks' Done; Queue and the sink's own
 * Failed are used by the writing thread alone.
 */
#include "platform/GzipSink.h"

#include <zlib.h>

#include "core/snapshot/SnapshotWriter.h"

namespace varnelok {

namespace {

constexpr size_t BlockBytes = 1 << 20;

// text packed as one gzip member into packed; false when zlib runs out of memory.
bool Pack(const std::string& text, std::string& packed, int level) {
  z_stream z{};
  // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of its
  // own.
  if (deflateInit2(&z, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  // With room for the worst case, the single deflate call below can finish the member.
  packed.resize(deflateBound(&z, static_cast<uLong>(text.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = static_cast<uInt>(packed.size());
  const bool ok = deflate(&z, Z_FINISH) == Z_STREAM_END;
  packed.resize(z.total_out);
  deflateEnd(&z);
  return ok;
}

}  // namespace

TGzipSink::TGzipSink(TByteSink& out, int level, int threads) : Out(out), Level(level) {
  Current.reserve(BlockBytes);
  // Of 4 threads 3 are packers; with 1 there are none, and Submit packs on the caller's thread.
  for (int i = 1; i < threads; ++i) Packers.emplace_back([this] { PackerLoop(); });
}

TGzipSink::~TGzipSink() {
  {
    std::lock_guard<std::mutex> hold(Lock);
    Stopping = true;
  }
  Work.notify_all();
  for (std::thread& packer : Packers) packer.join();
}

void TGzipSink::PackerLoop() {
  std::unique_lock<std::mutex> hold(Lock);
  for (;;) {
    Work.wait(hold, [this] { return Stopping || !Waiting.empty(); });
    // Even when Stopping is set, a packer leaves only once no block waits.
    if (Waiting.empty()) return;
    std::shared_ptr<TBlock> block = Waiting.front();
    Waiting.pop_front();
    hold.unlock();
    const bool ok = Pack(block->Text, block->Packed, Level);
    // The block stays in Queue until it is written, so the memory of its text is given back now.
    block->Text = std::string();
    hold.lock();
    block->Failed = !ok;
    block->Done = true;
    Packed.notify_all();
  }
}

void TGzipSink::Submit() {
  auto block = std::make_shared<TBlock>();
  block->Text.swap(Current);
  Current.reserve(BlockBytes);
  if (Packers.empty()) {
    block->Failed = !Pack(block->Text, block->Packed, Level);
    block->Done = true;
    Queue.push_back(std::move(block));
    return;
  }
  {
    std::lock_guard<std::mutex> hold(Lock);
    Queue.push_back(block);
    Waiting.push_back(std::move(block));
  }
  Work.notify_one();
}

// Writes packed blocks in order until at most keep are left unwritten.
bool TGzipSink::Drain(size_t keep) {
  while (Queue.size() > keep && !Failed) {
    std::shared_ptr<TBlock> block = Queue.front();
    {
      std::unique_lock<std::mutex> hold(Lock);
      Packed.wait(hold, [&] { return block->Done; });
    }
    Queue.pop_front();
    Failed = block->Failed || !Out.Write(block->Packed.data(), block->Packed.size());
  }
  return !Failed;
}

bool TGzipSink::Write(const char* data, size_t size) {
  while (size > 0 && !Failed) {
    const size_t n = std::min(size, BlockBytes - Current.size());
    Current.append(data, n);
    data += n;
    size -= n;
    if (Current.size() == BlockBytes) {
      Submit();
      // Written blocks go at once; about one stays in flight for each packer.
      if (!Drain(Packers.size())) return false;
    }
  }
  return !Failed;
}

bool TGzipSink::Finish() {
  // Empty input still gets one member, so that the output is a valid gzip file.
  if (!Current.empty() || Queue.empty()) Submit();
  return Drain(0);
}

bool IsGzipName(const std::string& path) {
  return path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
}

bool WriteSnapshotNamed(const std::string& path, const TFolderTree& tree, const TSnapshotInfo& info, TByteSink& sink,
                        int threads) {
  if (!IsGzipName(path)) return WriteSnapshot(tree, info, sink, threads);
  TGzipSink gzip(sink);
  // Packs on this thread at the sink's default level; threads goes to WriteSnapshot only.
  return WriteSnapshot(tree, info, gzip, threads) && gzip.Finish();
}

}  // namespace varnelok
