/*
 * Draws a single, constantly rewritten status line on a terminal while a scan runs. ScanForText
 * installs Wait as the scan's waiting function; Wait polls for the end, composes the line from the
 * shared counters and writes it straight to the descriptor.
 */
#include "app/ProgressLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "core/HumanSize.h"
#include "core/TextReport.h"
#include "platform/WriteAll.h"

namespace varnelok {

namespace {

constexpr auto Redraw = std::chrono::milliseconds(100);
// Back to the line's start, and the line erased.
constexpr std::string_view Erase = "\r\033[K";

size_t TerminalWidth(int fd) {
  winsize size{};
  // A terminal may report 0 columns; that counts as unknown and gives 80 too.
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

std::string TProgressLine::Text(int64_t entries, int64_t bytes, std::string_view folder, size_t width) {
  std::string text = "Scanning: " + std::to_string(entries) + (entries == 1 ? " entry, " : " entries, ") +
                     HumanSize(bytes);
  if (!folder.empty()) text += ", " + PrintableText(folder);
  // Cut at a character, counting each UTF-8 sequence as one, and leave the last column free
  // so that the terminal does not wrap.
  size_t characters = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted. At width 80 the text is
  // cut where the 80th character starts, which keeps 79.
  for (size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) continue;
    if (++characters >= width) {
      text.resize(at);
      break;
    }
  }
  return text;
}

void TProgressLine::Write(const std::string& text) const {
  std::string line(Erase);
  line += text;
  WriteAll(Fd, line.data(), line.size());
}

void TProgressLine::Wait(const std::function<bool()>& done) {
  // The first drawing waits a full interval, so a scan done within 100 ms shows nothing.
  auto next = std::chrono::steady_clock::now() + Redraw;
  while (!done()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (std::chrono::steady_clock::now() < next) continue;
    next += Redraw;
    // Relaxed loading is enough for a number that is only displayed. The width is asked for each
    // time, so a resized window is followed.
    Write(Text(Progress.ObjectCount.load(std::memory_order_relaxed), Fs.Bytes(), Fs.CurrentFolder(), TerminalWidth(Fd)));
    Drawn = true;
  }
  if (Drawn) WriteAll(Fd, Erase.data(), Erase.size());
}

// Compares addresses: any stream object other than std::cerr gets no progress line, even when
// standard error is a terminal.
bool ShowsProgressOn(const std::ostream& err) { return &err == &std::cerr && isatty(STDERR_FILENO) == 1; }

}  // namespace varnelok
