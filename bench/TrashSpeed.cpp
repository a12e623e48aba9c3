// Times moving every file of a folder to the trash from the files pane, as a user does it:
// the folder scanned in the window, all its files selected, Move to Trash, the question
// answered. Prints the whole move's time and the longest pause of the window's event loop
// meanwhile. The trash is the one of $XDG_DATA_HOME.
//   varnelok_trashbench FOLDER SETTINGS_FILE
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>

#include "ui/main/TMainForm.h"
#include "ui/panes/TFilesPane.h"

using namespace varnelok;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: varnelok_trashbench FOLDER SETTINGS_FILE\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TMainFormServices services;
  services.Settings = std::make_unique<TSettingsStore>(argv[2]);
  TMainForm form(argv[1], std::move(services));
  form.show();
  while (form.Directory().empty() || form.IsScanning()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  form.Action("ViewFiles")->trigger();
  form.Tree()->setCurrentIndex(form.Model()->index(0, 0));
  TFilesPane* pane = form.FilesPane();
  QCoreApplication::processEvents();
  const int files = pane->Model()->rowCount();
  pane->View()->selectAll();

  // Answers the question, and notes the longest time between two turns of the event loop.
  QElapsedTimer clock, turn;
  qint64 longest = 0;
  bool started = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      for (QAbstractButton* button : box->buttons()) {
        if (button->text() == "Move to &Trash") {
          started = true;
          clock.start();
          turn.start();
          return button->click();
        }
      }
      std::fprintf(stderr, "%s\n", box->text().toLocal8Bit().constData());
      box->accept();
      return;
    }
    if (started) longest = std::max(longest, turn.restart());
  });
  watch.start(2);
  pane->Trash(0);
  const qint64 total = clock.elapsed();
  QCoreApplication::processEvents();
  std::printf("files %d moved_in %.3f s longest_pause %.3f s left %d\n", files, static_cast<double>(total) / 1000,
              static_cast<double>(longest) / 1000, pane->Model()->rowCount());
  return 0;
}
