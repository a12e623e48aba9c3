/*
 * Draws the tree of a scanned folder into a pixel buffer and writes it as a PNG file. The output
 * is opened for checking first, then come the scan, the buffer, the rendering and the writing, so
 * the costly steps start only once the earlier ones have succeeded.
 */
#include "app/TreemapMode.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <ostream>
#include <vector>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/treemap/StoreSource.h"
#include "core/treemap/TreemapRender.h"
#include "platform/PngFile.h"
#include "platform/System.h"
#include "app/OutputStream.h"
#include "app/PrintMode.h"

namespace varnelok {

int RunTreemap(const TCommandLine& line, TFileSystem& fs, std::ostream& err) {
  TPngFile png(line.TreemapFile);
  if (!png.Error().empty()) {
    err << "varnelok: " << PrintableText(png.Error()) << '\n';
    return 2;
  }
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  if (!ScanForText(line, fs, tree, text, state, err) || !RootWasRead(tree, fs, err)) return 2;

  std::vector<uint32_t> pixels;
  try {
    // Each side is widened before multiplying: 70000 x 70000 is 4.9 billion, more than a 32-bit
    // int holds.
    pixels.resize(static_cast<size_t>(line.TreemapWidth) * static_cast<size_t>(line.TreemapHeight));
  } catch (const std::bad_alloc&) {
    err << "varnelok: not enough memory for a picture of " << line.TreemapWidth << 'x' << line.TreemapHeight << '\n';
    return 2;
  }
  TRenderOptions render;
  render.Threads = line.Threads > 0 ? line.Threads : AvailableCpus();
  const TStoreSource source(tree.Measure());
  // The renderer gets a bare pointer into pixels, which must not be resized meanwhile.
  RenderTreemap(source, TStoreSource::RootItem(*tree.First()), {pixels.data(), line.TreemapWidth, line.TreemapHeight},
                render);
  const int64_t unreadable = ReportUnreadable(tree, fs, err);
  // Standard output closed at start takes nothing, as for every mode that writes there.
  const bool standardOutput = line.TreemapFile == "-";
  if (standardOutput && ClosedAtStart(STDOUT_FILENO)) {
    err << "varnelok: write error: " << std::strerror(EBADF) << '\n';
    return 1;
  }
  if (!png.Write(pixels.data(), line.TreemapWidth, line.TreemapHeight)) {
    err << "varnelok: " << PrintableText(png.Error()) << '\n';
    // A failed write gives 1 on standard output, as when it was closed at start, and 2 for a named
    // file.
    return standardOutput ? 1 : 2;
  }
  return unreadable > 0 || state.SourceFailed ? 1 : 0;
}

}  // namespace varnelok
