// Times Find in the window on a large tree (by default the benchmark tree): from the text
// set in the box to the matches listed in the files pane and painted, for substrings that
// many names hold and a wildcard, on the root; and the longest stretch in which the window
// handled no events meanwhile. Also the search alone, run to its end in one go. Runs on
// the offscreen platform. Then the files pane of the growth view on the root: the tree
// saved, compared with the disk (which the benchmark leaves alone, so nothing changed),
// and the pane filled with what changed in and below the root: every file looked at.
//   varnelok_findbench [TREE]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>

#include "bench/StallMeter.h"
#include "core/discover/FindNames.h"
#include "ui/actions/TFindAction.h"
#include "ui/actions/TSavedScans.h"
#include "ui/main/TMainForm.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TFindBar.h"
#include "ui/panes/TWindowPanes.h"

using namespace varnelok;

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string path = argc > 1 ? argv[1] : "/var/tmp/varnelok-bench-tree";
  TMainFormServices services;
  services.Settings = std::make_unique<TSettingsStore>("/nonexistent/varnelok-findbench.ini");
  TMainForm form(path, std::move(services));
  form.resize(1000, 700);
  form.show();
  while (form.Directory().empty() || form.IsScanning()) QApplication::processEvents(QEventLoop::AllEvents, 5);
  QApplication::processEvents();
  form.Tree()->setCurrentIndex(form.Model()->index(0, 0));
  const TNode& root = *form.FolderTree().First();
  const int64_t entries = root.Entries;
  TFindAction& find = form.Find();
  find.Open();
  QApplication::processEvents();
  for (const char* text : {"e", ".c", "driver", "*.h", "[a-c]*.c"}) {
    bool listed = false;
    const QMetaObject::Connection done = QObject::connect(&find, &TFindAction::Listed, [&] { listed = true; });
    TStallMeter stalls;
    QElapsedTimer timer;
    timer.start();
    find.Bar()->Line()->setText(text);
    while (!listed) QApplication::processEvents(QEventLoop::AllEvents, 5);
    form.FilesPane()->View()->repaint();
    QApplication::processEvents();
    const double listedMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    QObject::disconnect(done);

    size_t count = 0;
    QElapsedTimer alone;
    alone.start();
    FindNames(root, text, TFindAction::MatchLimit, ShowBytes, &count);
    const double aloneMs = static_cast<double>(alone.nsecsElapsed()) / 1e6;
    std::printf("find \"%s\" below the root of %lld entries: %zu matches (\"%s\"), listed in %.0f ms, longest stall %.1f ms; "
                "the search alone %.0f ms (%.0f ns an entry)\n",
                text, static_cast<long long>(entries), count, find.Bar()->Status().toUtf8().constData(), listedMs,
                stalls.Seconds() * 1e3, aloneMs, aloneMs * 1e6 / static_cast<double>(entries));
  }
  find.Close();

  const std::string saved = "/tmp/varnelok-findbench-scan.json";
  form.SavedScans().Save(saved);
  form.SavedScans().Compare(saved);
  std::remove(saved.c_str());
  while (form.IsScanning()) QApplication::processEvents(QEventLoop::AllEvents, 5);
  QElapsedTimer timer;
  timer.start();
  form.Panes().FolderChanged(form.FolderTree().First());
  form.FilesPane()->View()->repaint();
  std::printf("growth view, files pane on the root of %lld entries: %d rows in %.0f ms\n",
              static_cast<long long>(form.FolderTree().First()->Entries), form.FilesPane()->Model()->rowCount(),
              static_cast<double>(timer.nsecsElapsed()) / 1e6);
  return 0;
}
