// The window under a translation: our texts follow the locale, the fixed ones stay as they are.
#include <QDockWidget>
#include <QMenu>
#include <QTranslator>

#include "tests/ui/UiFixture.h"
#include "ui/base/Translations.h"

namespace varnelok::testing {
namespace {

struct TLocaleCase {
  const char* Locale;
  bool Loads;
  const char* FilesItem;   // the View menu's item
  const char* ViewMenu;
  const char* TrashItem;
  const char* FilesDock;   // a pane's title
};

TEST(Translation, MenusFollowTheLocaleButFixedTextsStay) {
  const TLocaleCase cases[] = {
      {"C", false, "&Files", "&View", "Move to &Trash...", "Files"},
      {"en_US", false, "&Files", "&View", "Move to &Trash...", "Files"},
      {"de_DE", true, "&Dateien", "&Ansicht", "In den &Papierkorb verschieben ...", "Dateien"},
      {"fr_FR", true, "&Fichiers", "&Affichage", "Mettre à la cor&beille...", "Fichiers"},
      {"es_ES", true, "&Archivos", "&Ver", "Mover a la &papelera...", "Archivos"},
  };
  for (const TLocaleCase& c : cases) {
    SCOPED_TRACE(c.Locale);
    QTranslator* translator = InstallTranslation(QLocale(c.Locale), VARNELOK_BUILD_FOLDER);
    EXPECT_EQ(translator != nullptr, c.Loads);
    {
      TFormFixture f;
      f.Start("");
      EXPECT_EQ(f.Form->Action("ViewFiles")->text(), QString::fromUtf8(c.FilesItem));
      EXPECT_EQ(f.Form->findChild<QMenu*>("ViewMenu")->title(), QString::fromUtf8(c.ViewMenu));
      EXPECT_EQ(f.Form->Action("TrashItem")->text(), QString::fromUtf8(c.TrashItem));
      EXPECT_EQ(f.Form->findChild<QDockWidget*>("FilesDock")->windowTitle(), QString::fromUtf8(c.FilesDock));
      EXPECT_EQ(f.Form->Action("offnen1")->text(), "Select &Directory");
      EXPECT_EQ(f.Form->Action("Show2")->text(), "Bytes &Alllocated");
      EXPECT_EQ(f.Form->findChild<QMenu*>("FileMenu")->title(), "&File");
      EXPECT_EQ(f.Form->Action("explore1")->text(), "&explore");
    }
    if (translator != nullptr) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
}

}  // namespace
}  // namespace varnelok::testing
