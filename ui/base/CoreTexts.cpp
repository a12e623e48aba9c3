#include "ui/base/CoreTexts.h"

#include <QCoreApplication>
#include <string>

#include "core/FileTypes.h"

namespace varnelok {

namespace {

constexpr const char* Context = "varnelok::CoreTexts";

// In the order of TFileCategory.
constexpr const char* Categories[CategoryCount] = {
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "Images"),      QT_TRANSLATE_NOOP("varnelok::CoreTexts", "Video"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "Audio"),       QT_TRANSLATE_NOOP("varnelok::CoreTexts", "Archives"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "Documents"),   QT_TRANSLATE_NOOP("varnelok::CoreTexts", "Source code"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "Binaries"),    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "Disk images"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "Packages"),    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "Other"),
};

// The words of core/FileModes.cpp, core/discover/Statistics.cpp, core/Cleanup.cpp and
// platform/Trash.cpp.
constexpr const char* Words[] = {
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "regular file"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "folder"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "symbolic link"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "character device"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "block device"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "named pipe"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "socket"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "special file"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "unknown"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "(symbolic link)"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "(special)"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "a folder"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "a file"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "another folder"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "another file"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "a file of another size or time"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "an unclosed '"),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "an unclosed \""),
    QT_TRANSLATE_NOOP("varnelok::CoreTexts", "the command is empty"),
};

}  // namespace

QString CategoryText(uint8_t category) {
  return QCoreApplication::translate(Context, Categories[category < CategoryCount ? category : uint8_t{CategoryOther}]);
}

QString CoreWordText(std::string_view english) {
  for (const char* word : Words) {
    if (english == word) return QCoreApplication::translate(Context, word);
  }
  return QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size()));
}

}  // namespace varnelok
