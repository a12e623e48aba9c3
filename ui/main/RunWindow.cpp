/*
 * Sets up the Qt application, its resources and translation, then builds the main window from the
 * command line and runs the event loop.
 */
#include "ui/main/RunWindow.h"

#include <QApplication>

#include "core/CommandLine.h"
#include "ui/main/TMainForm.h"
#include "ui/About/TAboutBox.h"
#include "ui/base/Resources.h"
#include "ui/base/Translations.h"

extern "C" __attribute__((visibility("default"))) int VarnelokRunWindow(int* argc, char** argv) {
  using namespace varnelok;
  QApplication app(*argc, argv);   // takes away Qt's own options
  InitResources();
  InstallTranslation(QLocale::system(), QCoreApplication::applicationDirPath());
  QApplication::setApplicationName("Varnelok");
  QApplication::setDesktopFileName("io.github.varnelok.Varnelok");
  QApplication::setWindowIcon(QIcon(":/icons/varnelok.svg"));

  // Parsed after QApplication has removed its own options, so the parser does not meet them.
  const TCommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + *argc));
  TMainFormServices services;
  // Seconds to milliseconds: 30 gives 30000.
  services.TimeoutMs = line.Timeout * 1000;
  TMainForm mainForm(line.Directory, std::move(services));
  if (!line.ImportFile.empty()) mainForm.SetStartScan(line.ImportFile);
  // Declared after its parent mainForm, so it is destroyed first and the parent never deletes a
  // stack object.
  TAboutBox aboutBox(&mainForm);
  mainForm.SetAboutBox(&aboutBox);
  mainForm.show();
  return app.exec();
}
