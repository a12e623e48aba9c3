// Feeds arbitrary texts to the saved-scan reader, in pieces whose size the first byte
// chooses. A text it reads must show, write and read back, and written again give the
// same text; a text it rejects must be rejected at the same place in pieces of any size.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/snapshot/Growth.h"
#include "core/snapshot/SnapshotReader.h"
#include "core/snapshot/SnapshotWriter.h"

namespace {

using namespace varnelok;

class TPieces : public TByteSource {
 public:
  TPieces(std::string_view text, size_t step) : Text(text), Step(step) {}
  ptrdiff_t Read(char* buffer, size_t size) override {
    const size_t n = std::min({size, Step, Text.size() - At});
    std::copy_n(Text.data() + At, n, buffer);
    At += n;
    return static_cast<ptrdiff_t>(n);
  }
  std::string ErrorText() const override { return "unreachable"; }

 private:
  std::string_view Text;
  size_t Step;
  size_t At = 0;
};

class TText : public TByteSink {
 public:
  std::string Text;
  bool Write(const char* data, size_t size) override {
    Text.append(data, size);
    return true;
  }
};

bool Read(std::string_view text, size_t step, TFolderTree& tree, TSnapshotInfo& info, TReadError& error) {
  TPieces source(text, step);
  return ReadSnapshot(source, tree, info, error);
}

std::string Write(const TFolderTree& tree, const TSnapshotInfo& info) {
  TText sink;
  if (!WriteSnapshot(tree, info, sink)) std::abort();
  return sink.Text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t step = data[0] == 0 ? SIZE_MAX : data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  TFolderTree loaded;
  TSnapshotInfo info;
  TReadError error;
  if (!Read(text, step, loaded, info, error)) {
    if (error.Line < 1 || error.Byte < 1 || error.Text.empty()) std::abort();
    TFolderTree whole;
    TReadError again;
    if (Read(text, SIZE_MAX, whole, info, again) || again.Line != error.Line || again.Byte != error.Byte ||
        again.Text != error.Text) {
      std::abort();
    }
    return 0;
  }
  TFolderTree shown;
  TTextOutput out;
  TProgramState state;
  state.ShowType = 1 + data[0] % 4;
  ShowSnapshot(shown, out, state, loaded, info);
  info.ProgName = "varnelok";   // what we write is ours, whoever wrote what we read
  const std::string written = Write(shown, info);
  TFolderTree reread;
  TSnapshotInfo rereadInfo;
  if (!Read(written, 7, reread, rereadInfo, error)) std::abort();
  if (Write(reread, rereadInfo) != written) std::abort();
  if (CountObjects(reread) != CountObjects(shown)) std::abort();
  ComputeTotals(*reread.First(), state.ShowType);
  ShowGrowth(shown, reread);
  LeaveGrowth(shown);
  if (CountObjects(shown) != CountObjects(reread)) std::abort();
  return 0;
}
