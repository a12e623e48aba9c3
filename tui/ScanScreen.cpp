#include "tui/ScanScreen.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "tui/Rows.h"

namespace varnelok {

namespace {

void DrawProgress(TScreen& screen, const std::string& path, const TCountingFileSystem& fs, int64_t entries,
                  double seconds, bool stopping) {
  const bool utf8 = screen.Utf8();
  const int width = screen.Columns();
  screen.Clear();
  screen.Fill(0, 0, TLook::Header);
  screen.Put(0, 1, "Varnelok ~ scanning", TLook::Header);
  screen.Put(2, 2, "Scanning " + ScreenText(path, utf8, width - 12));
  screen.Put(4, 2, "Entries: " + GroupedCount(entries));
  screen.Put(5, 2, "Size:    " + HumanSize(fs.Bytes()));
  screen.Put(6, 2, "Folder:  " + ScreenText(fs.CurrentFolder(), utf8, width - 12));
  char elapsed[32];
  std::snprintf(elapsed, sizeof elapsed, "%.1f s", seconds);
  screen.Put(7, 2, std::string("Elapsed: ") + elapsed);
  screen.Put(9, 2, stopping ? "Stopping..." : "Press q or Esc to stop and browse what was walked.", TLook::Dim);
  screen.Show();
}

}  // namespace

bool ScanWithProgress(TScreen& screen, const std::string& path, const TCountingFileSystem& fs, TScanProgress& progress,
                      const std::function<void()>& walk) {
  std::atomic<bool> done{false};
  std::thread walker([&] {
    walk();
    done = true;
  });
  const auto start = std::chrono::steady_clock::now();
  bool stopped = false;
  // The first picture waits a little, so that a quick scan goes straight to the list.
  for (int waited = 0; waited < 20 && !done.load(); ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Keys are read every 10 ms, so that the end of the walk is seen at once; the picture
  // is drawn anew every 100 ms.
  auto drawn = start - std::chrono::seconds(1);
  while (!done.load()) {
    const auto now = std::chrono::steady_clock::now();
    if (now - drawn >= std::chrono::milliseconds(100)) {
      DrawProgress(screen, path, fs, progress.ObjectCount.load(), std::chrono::duration<double>(now - start).count(),
                   stopped);
      drawn = now;
    }
    const int key = screen.ReadKey(10);
    if ((key == 'q' || key == 27) && !stopped) {
      stopped = true;
      progress.Abort = true;
    }
  }
  walker.join();
  return stopped;
}

}  // namespace varnelok
