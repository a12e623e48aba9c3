#pragma once

#include <string>

namespace varnelok {

// One translated part of --help, from the window's .ts files (a table made at build time).
struct THelpTranslation {
  const char* Language;   // "de"; null ends the table
  const char* Source;     // the English part, as UsageText has it
  const char* Text;
};

extern const THelpTranslation HelpTranslations[];

// The language --help speaks, chosen as the window chooses its translation: none ("") when
// the messages' locale (LC_ALL, else LC_MESSAGES, else LANG) is unset, C or POSIX; else the
// first of LANGUAGE's list, then that locale, that has a translation, and none where English
// comes first. Each argument may be null.
std::string HelpLanguage(const char* lcAll, const char* lcMessages, const char* lang, const char* language);

// --help's text in language ("de"): UsageText with every part that language translates
// replaced; for "" or a language without a translation, UsageText itself.
std::string LocalUsageText(const std::string& language);

}  // namespace varnelok
