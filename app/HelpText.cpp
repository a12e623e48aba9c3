/*
 * Chooses the language of the help text from the locale variables and puts the usage text together
 * in it. HelpLanguage yields a bare language code or an empty string, and LocalUsageText takes
 * that result and swaps in the parts found in the HelpTranslations table.
 */
#include "app/HelpText.h"

#include <cstring>
#include <string_view>

#include "core/CommandLine.h"

namespace varnelok {

namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

// "de" of "de_DE.UTF-8@euro".
std::string_view LanguageOf(std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@")); }

bool Translated(std::string_view language) {
  for (const THelpTranslation* t = HelpTranslations; t->Language != nullptr; ++t) {
    if (language == t->Language) return true;
  }
  return false;
}

}  // namespace

std::string HelpLanguage(const char* lcAll, const char* lcMessages, const char* lang, const char* language) {
  const char* messages = Set(lcAll) ? lcAll : Set(lcMessages) ? lcMessages : lang;
  // "C.UTF-8" is cut at the dot and counts as C. LANGUAGE is not looked at in these cases.
  if (!Set(messages) || LanguageOf(messages) == "C" || LanguageOf(messages) == "POSIX") return {};
  std::string_view list = Set(language) ? language : "";
  while (true) {
    const size_t colon = list.find(':');
    const std::string_view candidate = list.substr(0, colon);
    if (!candidate.empty()) {
      // English ends the search although it has no table entry of its own to find: "fr:en:de" with
      // only German translated gives "", not "de".
      if (LanguageOf(candidate) == "en") return {};
      if (Translated(LanguageOf(candidate))) return std::string(LanguageOf(candidate));
    }
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  // No candidate in the list fitted, so the locale itself decides: "de_DE.UTF-8" gives "de" if the
  // table has it.
  return Translated(LanguageOf(messages)) ? std::string(LanguageOf(messages)) : std::string();
}

std::string LocalUsageText(const std::string& language) {
  if (language.empty()) return UsageText();
  return UsageText([&language](const char* part) -> std::string_view {
    for (const THelpTranslation* t = HelpTranslations; t->Language != nullptr; ++t) {
      // Parts are matched by their whole English text, so a Source that differs in one character
      // leaves that part in English.
      if (language == t->Language && std::strcmp(part, t->Source) == 0) return t->Text;
    }
    return part;
  });
}

}  // namespace varnelok
