#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/CountingFileSystem.h"
#include "core/Scan.h"

namespace varnelok {

// A line on a terminal that tells how a headless scan goes, as ncdu and gdu show one: the
// entries met, their bytes and a folder being walked, redrawn at most ten times a second and
// erased when the scan ends, so that nothing of it stays in what the terminal shows after.
class TProgressLine {
 public:
  // fd: the terminal (standard error). fs and progress: the scan's, read as it runs.
  TProgressLine(int fd, const TCountingFileSystem& fs, const TScanProgress& progress)
      : Fd(fd), Fs(fs), Progress(progress) {}
  // A scan's waiting: returns once done() is true, drawing the line every 100 ms meanwhile.
  void Wait(const std::function<bool()>& done);
  // "Scanning: N entries, SIZE, FOLDER", cut to width characters; control characters of the
  // folder's name show as "?".
  static std::string Text(int64_t entries, int64_t bytes, std::string_view folder, size_t width);

 private:
  int Fd;
  const TCountingFileSystem& Fs;
  const TScanProgress& Progress;
  bool Drawn = false;
  void Write(const std::string& text) const;
};

// Whether a headless scan shows a progress line on err: err is standard error, and that is
// a terminal.
bool ShowsProgressOn(const std::ostream& err);

}  // namespace varnelok
