// The window under a translation: our texts follow the locale, the fixed ones stay as they are.
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QTranslator>

#include "core/FileModes.h"
#include "core/FileTypes.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "tests/core/MemoryFileSystem.h"
#include "tests/ui/UiFixture.h"
#include "ui/actions/TFileActions.h"
#include "ui/base/BytesText.h"
#include "ui/base/CoreTexts.h"
#include "ui/base/Translations.h"
#include "ui/main/ScanErrors.h"
#include "ui/panes/TFilesModel.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TStatisticsModel.h"
#include "ui/panes/TTreemapPane.h"
#include "ui/panes/TWindowPanes.h"

namespace varnelok::testing {
namespace {

// What one locale should show. Loads is false where no translation is installed and the English of
// the source is shown.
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
    // Comes before the window is built, so that its menus and titles are made with the translation
    // in place. The inner block then destroys the window before the translator is taken away.
    QTranslator* translator = InstallTranslation(QLocale(c.Locale), VARNELOK_BUILD_FOLDER);
    EXPECT_EQ(translator != nullptr, c.Loads);
    {
      TFormFixture f;
      f.Start("");
      EXPECT_EQ(f.Form->Action("ViewFiles")->text(), QString::fromUtf8(c.FilesItem));
      EXPECT_EQ(f.Form->findChild<QMenu*>("ViewMenu")->title(), QString::fromUtf8(c.ViewMenu));
      EXPECT_EQ(f.Form->Action("TrashItem")->text(), QString::fromUtf8(c.TrashItem));
      EXPECT_EQ(f.Form->findChild<QDockWidget*>("FilesDock")->windowTitle(), QString::fromUtf8(c.FilesDock));
      // From here on the texts are the same for all locales, compared letter for letter, with
      // their & marks.
      EXPECT_EQ(f.Form->Action("offnen1")->text(), "Select &Directory");
      EXPECT_EQ(f.Form->Action("Show2")->text(), "Bytes &Alllocated");
      EXPECT_EQ(f.Form->findChild<QMenu*>("FileMenu")->title(), "&File");
      EXPECT_EQ(f.Form->Action("explore1")->text(), "&explore");
      // Longer words must still leave every menu room in the window's first width.
      QApplication::processEvents();
      // The layout must have run before the geometry is asked for. An entry that reaches beyond
      // the bar's rectangle would not be fully in sight.
      QMenuBar* bar = f.Form->menuBar();
      for (QAction* menu : bar->actions()) {
        EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(menu))) << menu->text().toStdString();
      }
    }
    // Null for C and en_US. A translator left installed would go on translating in the cases and
    // tests that follow.
    if (translator != nullptr) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
}

// The trash's summary: English picks item or items itself, a translation its own plural forms.
TEST(Translation, TrashSummaryHasThePluralOfItsLanguage) {
  // Starts checks the part on the moved items, Has a later part of the same sentence. The counts
  // sit at the edges of the plural rules: French uses the singular for 0 as well, so 0 gives "0
  // élément", and 2 is its first plural.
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

// The translation of locale, installed for the life of the object.
struct TInstalled {
  // Holds null when the locale has no translation, which the destructor allows for. Declare it
  // before the window that uses it, so that the window is destroyed first.
  explicit TInstalled(const char* locale) : Translator(InstallTranslation(QLocale(locale), VARNELOK_BUILD_FOLDER)) {}
  ~TInstalled() {
    if (Translator == nullptr) return;
    QCoreApplication::removeTranslator(Translator);
    delete Translator;
  }
  // A copy would delete the same translator a second time.
  TInstalled(const TInstalled&) = delete;
  TInstalled& operator=(const TInstalled&) = delete;
  QTranslator* Translator;
};

// Core's names stay English in core; the window shows them in its language, through a table
// that must follow core's names and kinds.
TEST(Translation, CoreNamesAreTranslatedAtTheWindowsEdge) {
  {
    TInstalled none("C");
    // The bound is inclusive: the value just past the last category is asked for too, and both
    // functions must answer it with the same name.
    for (uint8_t c = 0; c <= CategoryCount; ++c) EXPECT_EQ(CategoryText(c).toStdString(), CategoryInfo(c).Name) << int(c);
    EXPECT_EQ(CoreWordText("a file of another size or time").toStdString(), "a file of another size or time");
    EXPECT_EQ(CoreWordText("No such file or directory").toStdString(), "No such file or directory");
  }
  const struct {
    const char* Locale;
    const char *Source, *Binaries, *Link, *Pipe, *AnotherFolder, *Unclosed, *LinkRow;
  } cases[] = {
      {"de_DE", "Quelltext", "Binärdateien", "symbolische Verknüpfung", "benannte Pipe", "ein anderer Ordner",
       "ein nicht geschlossenes '", "(symbolische Verknüpfung)"},
      {"fr_FR", "Code source", "Binaires", "lien symbolique", "tube nommé", "un autre dossier", "une ' non fermée",
       "(lien symbolique)"},
      {"es_ES", "Código fuente", "Binarios", "enlace simbólico", "tubería con nombre", "otra carpeta", "una ' sin cerrar",
       "(enlace simbólico)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Locale);
    TInstalled translation(c.Locale);
    ASSERT_NE(translation.Translator, nullptr);
    EXPECT_EQ(CategoryText(CategorySource).toStdString(), c.Source);
    EXPECT_EQ(CategoryText(CategoryBinaries).toStdString(), c.Binaries);
    // Modes are octal with the file type in the top four bits: 0120000 is a symbolic link and
    // 0010000 a named pipe. The permission bits below them do not change the kind.
    EXPECT_EQ(CoreWordText(ModeKind(0120777)).toStdString(), c.Link);
    EXPECT_EQ(CoreWordText(ModeKind(0010644)).toStdString(), c.Pipe);
    EXPECT_EQ(CoreWordText("another folder").toStdString(), c.AnotherFolder);
    EXPECT_EQ(CoreWordText("an unclosed '").toStdString(), c.Unclosed);
    // The row's name keeps its parentheses; only the word inside is translated.
    EXPECT_EQ(ExtensionName("(symbolic link)").toStdString(), c.LinkRow);
    // Every kind core gives a mode has a word of the language (a socket is a socket in most).
    for (uint32_t type = 1; type < 16; ++type) {
      const char* kind = ModeKind(type << 12);
      if (std::string_view(kind) != "unknown" && std::string_view(kind) != "socket") {
        EXPECT_NE(CoreWordText(kind).toStdString(), kind);
      }
    }
  }
}

// The panes name what files are in the window's language, and the files pane sorts by the
// names it shows.
TEST(Translation, PanesShowAndSortKindsInTheirLanguage) {
  TInstalled translation("de_DE");
  TFormFixture f;
  TTempTree t;
  t.File("clip.mp4", 9000);
  t.File("main.cpp", 3000);
  t.File("notes", 2000);
  t.File("photo.JPG", 1000);
  t.Link("main.cpp", "link");
  // The treemap is switched on through the settings, for its legend is read at the end.
  f.Start(t.Path, "[Window]\nTreemap=1\n");
  f.Trigger("ViewFiles");
  TFilesModel& files = *f.Form->FilesPane()->Model();
  QStringList kinds;
  for (int row = 0; row < files.rowCount(); ++row) kinds << files.index(row, TFilesModel::ColumnKind).data().toString();
  // Before any sorting by kind the rows run from the largest file to the smallest, with the link
  // last. The link has a kind of its own although it points to a .cpp file, photo.JPG is an image
  // despite its capitals, and "notes", without an extension, falls under the rest.
  EXPECT_EQ(kinds.join(", ").toStdString(), "Video, Quelltext, Sonstige, Bilder, Symbolische Verknüpfung");
  f.Form->FilesPane()->View()->sortByColumn(TFilesModel::ColumnKind, Qt::AscendingOrder);
  kinds.clear();
  for (int row = 0; row < files.rowCount(); ++row) kinds << files.index(row, TFilesModel::ColumnKind).data().toString();
  // The order tells which names were sorted: in German "Quelltext" comes before "Sonstige", while
  // their English names, "Source code" and "Other", would stand the other way round.
  EXPECT_EQ(kinds.join(", ").toStdString(), "Bilder, Quelltext, Sonstige, Symbolische Verknüpfung, Video");
  QTreeWidget* legend = f.Form->Panes().Treemap()->Legend();
  // The legend is filled some time after the start, so the test waits for it. It has four rows for
  // five entries, as the link gets none.
  ASSERT_TRUE(WaitFor([&] { return legend->topLevelItemCount() == 4; }));
  QStringList shown;
  for (int i = 0; i < legend->topLevelItemCount(); ++i) shown << legend->topLevelItem(i)->text(TTreemapPane::LegendType);
  EXPECT_EQ(shown.join(", ").toStdString(), "Video, Quelltext, Sonstige, Bilder");
}

// A path goes into the sentence as it is, even one that looks like a place holder, and the
// system's reason keeps its own words.
TEST(Translation, ErrorSentencesTakeThePathAndTheReasonAsTheyAre) {
  TMemoryFileSystem fs;
  fs.RootPath = "/srv";   // with no folder below it: the scanned path is not there
  // Were the path put in first and the reason by a second replacement, the %2 inside the path
  // would be replaced too.
  const std::string path = "/srv/%2 and %1";
  TFolderTree tree;
  TTextOutput output;
  TProgramState state;
  TScanEnv env{tree, fs, output, state};
  ScanDirectory(env, path);
  // A scan that fails at its root still leaves a root node, and its Error is what the sentence is
  // made from.
  ASSERT_NE(tree.First(), nullptr);
  ASSERT_NE(tree.First()->Error, 0);
  // Asked of the same file system that UnreadableRootText gets, so each language's sentence must
  // end in exactly these words.
  const std::string reason = fs.ErrorText(tree.First()->Error);
  const struct {
    const char* Locale;
    const char* Unreadable;
    const char* OutOfMemory;
  } cases[] = {
      {"C", "Cannot read '/srv/%2 and %1': ", "Out of memory: the scan of /srv/%2 and %1 stopped before its end"},
      {"de_DE", "„/srv/%2 and %1“ kann nicht gelesen werden: ",
       "Nicht genug Speicher: der Scan von /srv/%2 and %1 wurde vor seinem Ende abgebrochen"},
      {"fr_FR", "Impossible de lire « /srv/%2 and %1 » : ",
       "Mémoire épuisée : l’analyse de /srv/%2 and %1 s’est arrêtée avant la fin"},
      {"es_ES", "No se puede leer «/srv/%2 and %1»: ", "Memoria agotada: el análisis de /srv/%2 and %1 se detuvo antes de terminar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Locale);
    TInstalled translation(c.Locale);
    EXPECT_EQ(UnreadableRootText(tree, path, fs).toStdString(), c.Unreadable + reason);
    EXPECT_EQ(OutOfMemoryText(path).toStdString(), c.OutOfMemory);
  }
}

// Our sizes and shares take the locale's decimal mark, and exact sizes its grouping; C and
// English keep the point.
TEST(Translation, SizesAndSharesUseTheLocalesDecimalMark) {
  const struct {
    const char* Locale;
    const char *Size, *Share, *ExactEnd;
  } cases[] = {
      {"C", "9.5 GiB", "16.5%", "1234567 bytes"},
      {"en_US", "9.5 GiB", "16.5%", "1,234,567 bytes"},
      {"de_DE", "9,5 GiB", "16,5%", "1.234.567 Bytes"},
      {"fr_FR", "9,5 GiB", "16,5%", "1\u202f234\u202f567 octets"},
      {"es_ES", "9,5 GiB", "16,5%", "567 bytes"},   // (how Qt groups four digits in Spanish varies)
  };
  // Copies the default locale as it stands, to put it back at the end: the default is shared by
  // the whole process, and later tests would otherwise print numbers in Spanish form.
  const QLocale before;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Locale);
    TInstalled translation(c.Locale);
    // The translation brings the words, such as "octets", and the default locale the decimal mark
    // and grouping; a case needs both.
    QLocale::setDefault(QLocale(c.Locale));
    // 19 << 29 is 19 halves of a GiB, so 9.5 GiB exactly, with no rounding involved. It is
    // 10200547328 bytes, too many for 32 bits, hence the int64_t.
    EXPECT_EQ(SizeText(int64_t{19} << 29).toStdString(), c.Size);
    // 16.54 has one digit more than is shown, so it also checks the rounding to 16.5.
    EXPECT_EQ(PercentText(16.54).toStdString(), c.Share);
    EXPECT_TRUE(ExactBytesText(1234567).endsWith(QString::fromUtf8(c.ExactEnd))) << ExactBytesText(1234567).toStdString();
  }
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace varnelok::testing
