#pragma once

#include <cstdint>
#include <string>

#include "platform/OutputFile.h"

namespace varnelok {

// A picture file written whole or not at all, as TOutputFile writes (OutputFile.h): into a
// temporary file beside the path that takes the path's name once complete, or straight
// into a pipe or device; "-" is standard output. Creating the object checks the path, so that a path that cannot
// be written is known before any long work; Write makes the file, and removes the
// temporary one unless it succeeded.
class TPngFile {
 public:
  explicit TPngFile(std::string path);
  TPngFile(const TPngFile&) = delete;
  TPngFile& operator=(const TPngFile&) = delete;

  // Empty while all is well; otherwise what went wrong, naming the path ("write error: ..."
  // for standard output).
  const std::string& Error() const { return Problem; }

  // Writes pixels (0xFFRRGGBB, width per row, rows top to bottom) as an 8-bit RGB PNG and
  // puts it in place. False with Error() set when that fails; then the path is untouched.
  bool Write(const uint32_t* pixels, int width, int height);

 private:
  bool Fail(const std::string& what, int error);

  std::string Path;
  TOutputFile File;
  std::string Problem;
};

}  // namespace varnelok
