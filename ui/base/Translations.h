#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

namespace varnelok {

// Installs the window's translation for locale on the application: varnelok_LANG.qm from the
// folder translations beside the program (the build) or ../share/varnelok/translations (installed).
// Under the C locale and English nothing is loaded. Returns the translator, owned by the
// application, or nullptr when none was found.
QTranslator* InstallTranslation(const QLocale& locale, const QString& programFolder);

}  // namespace varnelok
