// The window under a translation: our texts follow the locale, the fixed ones stay as they are.
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QTranslator>

#include "tests/ui/UiFixture.h"
#include "ui/actions/TFileActions.h"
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
      {"fr_FR", true, "&Fichiers", "&Vue", "Mettre à la cor&beille...", "Fichiers"},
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
      // Longer words must still leave every menu room in the window's first width.
      QApplication::processEvents();
      QMenuBar* bar = f.Form->menuBar();
      for (QAction* menu : bar->actions()) {
        EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(menu))) << menu->text().toStdString();
      }
    }
    if (translator != nullptr) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
}

// The trash's summary: English picks item or items itself, a translation its own plural forms.
TEST(Translation, TrashSummaryHasThePluralOfItsLanguage) {
  const struct {
    const char* Locale;
    size_t Moved;
    size_t Left;
    const char* Starts;
    const char* Has;
  } cases[] = {
      {"C", 1, 0, "Moved 1 item (", " to the trash"},
      {"C", 3, 1, "Moved 3 items (", "; 1 item ("},
      {"C", 3, 2, "Moved 3 items (", "were not moved"},
      {"de_DE", 1, 0, "1 Element (", "in den Papierkorb verschoben"},
      {"de_DE", 3, 2, "3 Elemente (", "2 Elemente"},
      {"fr_FR", 0, 1, "0 élément (", "1 élément"},
      {"fr_FR", 2, 0, "2 éléments (", "mis à la corbeille"},
      {"es_ES", 1, 3, "1 elemento (", "3 elementos"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Locale) + " " + std::to_string(c.Moved) + " " + std::to_string(c.Left));
    QTranslator* translator = InstallTranslation(QLocale(c.Locale), VARNELOK_BUILD_FOLDER);
    const QString text = TrashSummary(c.Moved, 1000, c.Left, 10, false);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.Starts))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.Has))) << text.toStdString();
    if (translator != nullptr) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
}

}  // namespace
}  // namespace varnelok::testing
