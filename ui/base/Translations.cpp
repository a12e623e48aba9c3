#include "ui/base/Translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace varnelok {

QTranslator* InstallTranslation(const QLocale& locale, const QString& programFolder) {
  if (locale.language() == QLocale::C || locale.language() == QLocale::English) return nullptr;
  auto* translator = new QTranslator(QCoreApplication::instance());
  for (const QString& folder : {programFolder + "/translations", programFolder + "/../share/varnelok/translations"}) {
    if (translator->load(locale, "varnelok", "_", folder)) {
      QCoreApplication::installTranslator(translator);
      return translator;
    }
  }
  delete translator;
  return nullptr;
}

}  // namespace varnelok
