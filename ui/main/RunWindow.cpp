#include "RunWindow.h"

#include <QApplication>

#include "core/CommandLine.h"
#include "TMainForm.h"
#include "ui/About/TAboutBox.h"

namespace varnelok {

int RunWindow(int& argc, char** argv) {
  QApplication app(argc, argv);   // takes away Qt's own options
  QApplication::setApplicationName("Varnelok");
  QApplication::setDesktopFileName("varnelok");
  QApplication::setWindowIcon(QIcon(":/icons/varnelok.svg"));

  const TCommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  TMainForm mainForm(line.Directory);
  TAboutBox aboutBox(&mainForm);
  mainForm.SetAboutBox(&aboutBox);
  mainForm.show();
  return app.exec();
}

}  // namespace varnelok
