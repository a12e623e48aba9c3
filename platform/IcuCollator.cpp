#include "platform/IcuCollator.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <cstdlib>
#include <vector>

namespace varnelok {

namespace {

std::string EnvironmentLocale() {
  for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

// UTF-16 of text; each byte that is not valid UTF-8 becomes one U+FFFD.
void ToUtf16(std::string_view text, std::vector<UChar>& out) {
  out.clear();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) c = 0xFFFD;
    if (c <= 0xFFFF) {
      out.push_back(static_cast<UChar>(c));
    } else {
      out.push_back(U16_LEAD(c));
      out.push_back(U16_TRAIL(c));
    }
  }
}

}  // namespace

std::string TIcuCollator::IcuLocale(const std::string& posixLocale) {
  std::string name = posixLocale.substr(0, posixLocale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return {};
  return name;
}

TIcuCollator::TIcuCollator(const std::string& locale) {
  const std::string icu = IcuLocale(locale.empty() ? EnvironmentLocale() : locale);
  UErrorCode status = U_ZERO_ERROR;
  Collator = ucol_open(icu.c_str(), &status);
  if (U_FAILURE(status) || Collator == nullptr) {
    status = U_ZERO_ERROR;
    Collator = ucol_open("", &status);
  }
}

TIcuCollator::~TIcuCollator() { ucol_close(Collator); }

int TIcuCollator::Compare(std::string_view a, std::string_view b) const {
  thread_local std::vector<UChar> x, y;
  ToUtf16(a, x);
  ToUtf16(b, y);
  const UCollationResult r = ucol_strcoll(Collator, x.data(), static_cast<int32_t>(x.size()), y.data(),
                                          static_cast<int32_t>(y.size()));
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

std::string TIcuCollator::SortKey(std::string_view text) const {
  std::string key;
  AppendSortKey(text, key);
  return key;
}

void TIcuCollator::AppendSortKey(std::string_view text, std::string& out) const {
  thread_local std::vector<UChar> u;
  ToUtf16(text, u);
  const size_t start = out.size();
  out.resize(start + 64);
  for (;;) {
    const int32_t room = static_cast<int32_t>(out.size() - start);
    const int32_t need = ucol_getSortKey(Collator, u.data(), static_cast<int32_t>(u.size()),
                                         reinterpret_cast<uint8_t*>(out.data() + start), room);
    if (need <= room) {
      out.resize(start + (need > 0 ? static_cast<size_t>(need - 1) : 0));   // drop the terminating zero
      return;
    }
    out.resize(start + static_cast<size_t>(need));
  }
}

std::unique_ptr<TCollator> TIcuCollator::Clone() const {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* copy = ucol_clone(Collator, &status);
  if (U_FAILURE(status) || copy == nullptr) {
    status = U_ZERO_ERROR;
    copy = ucol_open("", &status);
  }
  return std::unique_ptr<TCollator>(new TIcuCollator(copy));
}

}  // namespace varnelok
