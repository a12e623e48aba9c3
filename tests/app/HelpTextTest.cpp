// --help in the language of the locale, from the table made of the .ts files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/HelpText.h"
#include "core/CommandLine.h"

namespace varnelok::testing {
namespace {

TEST(HelpText, LanguageFollowsTheMessagesLocaleAndLanguageList) {
  const struct {
    const char *LcAll, *LcMessages, *Lang, *Language;
    const char* Expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "C", "de", ""},               // LANGUAGE counts only beside a real locale
      {nullptr, nullptr, "C.UTF-8", nullptr, ""},
      {nullptr, nullptr, "POSIX", nullptr, ""},
      {nullptr, nullptr, "en_US.UTF-8", nullptr, ""},
      {nullptr, nullptr, "de_DE.UTF-8", nullptr, "de"},
      {nullptr, nullptr, "fr_CA.UTF-8@euro", "", "fr"},
      {"C", nullptr, "de_DE.UTF-8", nullptr, ""},      // LC_ALL before LANG
      {"", "es_ES.UTF-8", "de_DE.UTF-8", nullptr, "es"},
      {nullptr, nullptr, "de_DE.UTF-8", "es:fr", "es"},
      {nullptr, nullptr, "de_DE.UTF-8", "it:pt:fr_FR", "fr"},
      {nullptr, nullptr, "de_DE.UTF-8", "en:fr", ""},  // English first
      {nullptr, nullptr, "pt_BR.UTF-8", "", ""},       // no translation
      {nullptr, nullptr, "de_DE.UTF-8", "::", "de"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Lang ? c.Lang : "-") + " " + (c.LcAll ? c.LcAll : "-") + " " + (c.Language ? c.Language : "-"));
    EXPECT_EQ(HelpLanguage(c.LcAll, c.LcMessages, c.Lang, c.Language), c.Expected);
  }
}

// The English parts of --help, in order.
std::vector<std::string> EnglishParts() {
  std::vector<std::string> parts;
  UsageText([&parts](const char* part) -> std::string_view {
    parts.emplace_back(part);
    return part;
  });
  return parts;
}

// The option words a part of --help begins with and the column its text starts at
// ("  -x, --one-file-system  do" gives "-x, --one-file-system @25"), or "" for a paragraph.
std::string OptionColumn(const std::string& part) {
  if (part.rfind("  -", 0) != 0) return {};
  size_t at = 2;
  std::string words;
  while (at < part.size() && part[at] == '-') {
    const size_t end = part.find(' ', at);
    if (!words.empty()) words += ' ';
    words.append(part, at, end - at);
    at = part.find_first_not_of(' ', end);
  }
  words += " @";
  words += std::to_string(at);
  return words;
}

size_t Columns(const std::string& line) {
  size_t columns = 0;
  for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

TEST(HelpText, EveryLanguageTranslatesEveryPartAndKeepsItsOptions) {
  const std::vector<std::string> english = EnglishParts();
  ASSERT_GT(english.size(), 20u);
  EXPECT_EQ(LocalUsageText(""), UsageText());
  EXPECT_EQ(LocalUsageText("pt"), UsageText());
  std::set<std::string> languages;
  for (const THelpTranslation* t = HelpTranslations; t->Language != nullptr; ++t) languages.insert(t->Language);
  EXPECT_EQ(languages, (std::set<std::string>{"de", "es", "fr"}));
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    const std::string text = LocalUsageText(language);
    // The synopsis stays as it is: the command's forms are the same in every language.
    const std::string synopsis = UsageText().substr(0, UsageText().find("\n\n"));
    EXPECT_EQ(text.substr(0, synopsis.size() + 2), synopsis + "\n\n");
    for (const std::string& part : english) {
      SCOPED_TRACE(part.substr(0, 40));
      const THelpTranslation* found = nullptr;
      for (const THelpTranslation* t = HelpTranslations; t->Language != nullptr; ++t) {
        if (language == t->Language && part == t->Source) found = t;
      }
      ASSERT_NE(found, nullptr);
      const std::string translated = found->Text;
      EXPECT_NE(text.find(translated), std::string::npos);
      EXPECT_EQ(OptionColumn(translated), OptionColumn(part));
      // Whole lines, none wider than a terminal's usual width leaves room for.
      EXPECT_EQ(translated.back(), '\n');
      for (size_t at = 0, end; (end = translated.find('\n', at)) != std::string::npos; at = end + 1) {
        EXPECT_LE(Columns(translated.substr(at, end - at)), 90u) << translated.substr(at, end - at);
      }
    }
  }
}

}  // namespace
}  // namespace varnelok::testing
