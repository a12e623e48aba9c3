/*
 * Orders names through ICU, or by their bytes when no collator can be had. Compare and
 * AppendSortKey both ask Get, which opens the collator once, and turn their UTF-8 text into UTF-16
 * for ICU. A collator that is not null implies that the ICU calls were all found, which is why the
 * methods use IcuCalls unchecked after Get.
 */
#include "platform/IcuCollator.h"

#include <dlfcn.h>
#include <unicode/ucol.h>
#include <unicode/utf16.h>

#include <cstdlib>
#include <vector>

#include "core/Utf8.h"

namespace varnelok {

namespace {

// ICU is opened with the first collator that compares a name, not linked: most headless
// runs never compare one, and the loader's work on ICU's symbols would cost every run a
// few milliseconds at its start. The names looked up are ICU's versioned ones, those of the
// headers built against.
#define VARNELOK_NAME_OF(symbol) VARNELOK_TEXT_OF(symbol)
// Two steps are needed: the outer macro lets ICU's renaming of the symbol expand before # turns it
// into text. With # alone, the name would lack its version suffix.
#define VARNELOK_TEXT_OF(symbol) #symbol

struct TIcuCalls {
  decltype(&ucol_open) Open = nullptr;
  decltype(&ucol_close) Close = nullptr;
  decltype(&ucol_strcoll) Strcoll = nullptr;
  decltype(&ucol_getSortKey) GetSortKey = nullptr;
  decltype(&ucol_clone) Clone = nullptr;
};

template <typename T>
bool Find(void* library, const char* name, T& call) {
  call = reinterpret_cast<T>(dlsym(library, name));
  return call != nullptr;
}

// nullptr when ICU cannot be opened: names then compare by their bytes.
const TIcuCalls* IcuCalls() {
  // Initialised once, even when several threads arrive together; a failure is remembered too, so
  // the library is not tried again.
  static const TIcuCalls* const calls = []() -> const TIcuCalls* {
    void* library = dlopen("libicui18n.so." U_ICU_VERSION_SHORT, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static TIcuCalls found;
    // One missing symbol is enough to give up ICU altogether, so no caller meets a half-filled
    // table.
    const bool all = Find(library, VARNELOK_NAME_OF(ucol_open), found.Open) &&
                     Find(library, VARNELOK_NAME_OF(ucol_close), found.Close) &&
                     Find(library, VARNELOK_NAME_OF(ucol_strcoll), found.Strcoll) &&
                     Find(library, VARNELOK_NAME_OF(ucol_getSortKey), found.GetSortKey) &&
                     Find(library, VARNELOK_NAME_OF(ucol_clone), found.Clone);
    return all ? &found : nullptr;   // the library stays open for the rest of the process
  }();
  return calls;
}

std::string EnvironmentLocale() {
  // LC_ALL overrides LC_COLLATE, which overrides LANG; a variable set to nothing counts as unset.
  for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

// UTF-16 of text; each byte that is not valid UTF-8 becomes one U+FFFD.
void ToUtf16(std::string_view text, std::vector<UChar>& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    uint32_t c = byte;
    size_t length = 1;
    if (byte >= 0x80) {
      length = Utf8Sequence(text, i, c);
      if (length == 0) {
        c = 0xFFFD;
        length = 1;
      }
    }
    i += length;
    if (c <= 0xFFFF) {
      out.push_back(static_cast<UChar>(c));
    } else {
      // Characters above U+FFFF take two units: U+1F600 becomes D83D DE00.
      out.push_back(U16_LEAD(c));
      out.push_back(U16_TRAIL(c));
    }
  }
}

int CompareBytes(std::string_view a, std::string_view b) {
  const int r = a.compare(b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace

std::string TIcuCollator::IcuLocale(const std::string& posixLocale) {
  // Cuts off encoding and modifier: "de_DE.UTF-8" gives "de_DE", and "C.UTF-8" gives "C", which
  // then stands for the root order.
  std::string name = posixLocale.substr(0, posixLocale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return {};
  return name;
}

TIcuCollator::TIcuCollator(const std::string& locale)
    : Locale(IcuLocale(locale.empty() ? EnvironmentLocale() : locale)) {}

// The empty call uses up Opened, so that Get returns the collator given here instead of opening
// another over it. The destructor closes it.
TIcuCollator::TIcuCollator(UCollator* collator) : Collator(collator) { std::call_once(Opened, [] {}); }

TIcuCollator::~TIcuCollator() {
  if (Collator != nullptr) IcuCalls()->Close(Collator);
}

UCollator* TIcuCollator::Get() const {
  std::call_once(Opened, [this] {
    const TIcuCalls* icu = IcuCalls();
    if (icu == nullptr) return;
    UErrorCode status = U_ZERO_ERROR;
    Collator = icu->Open(Locale.c_str(), &status);
    // A locale that fails to open falls back to the root order. ICU's warnings, such as one about
    // using default data, are not failures here.
    if (U_FAILURE(status) || Collator == nullptr) {
      status = U_ZERO_ERROR;
      Collator = icu->Open("", &status);
    }
    if (U_FAILURE(status)) Collator = nullptr;
  });
  return Collator;
}

int TIcuCollator::Compare(std::string_view a, std::string_view b) const {
  UCollator* collator = Get();
  if (collator == nullptr) return CompareBytes(a, b);
  // Kept per thread, so repeated comparisons reuse the memory and threads do not share the
  // buffers.
  thread_local std::vector<UChar> x, y;
  ToUtf16(a, x);
  ToUtf16(b, y);
  const UCollationResult r = IcuCalls()->Strcoll(collator, x.data(), static_cast<int32_t>(x.size()), y.data(),
                                                 static_cast<int32_t>(y.size()));
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

std::string TIcuCollator::SortKey(std::string_view text) const {
  std::string key;
  AppendSortKey(text, key);
  return key;
}

void TIcuCollator::AppendSortKey(std::string_view text, std::string& out) const {
  UCollator* collator = Get();
  if (collator == nullptr) {
    out += text;
    return;
  }
  thread_local std::vector<UChar> u;
  ToUtf16(text, u);
  const size_t start = out.size();
  // 64 bytes is a first try. ICU returns the length it needs, its terminating zero included: for
  // 90, the second pass has exactly 90 bytes of room and leaves 89. What out held before start is
  // untouched.
  out.resize(start + 64);
  for (;;) {
    const int32_t room = static_cast<int32_t>(out.size() - start);
    const int32_t need = IcuCalls()->GetSortKey(collator, u.data(), static_cast<int32_t>(u.size()),
                                                reinterpret_cast<uint8_t*>(out.data() + start), room);
    if (need <= room) {
      out.resize(start + (need > 0 ? static_cast<size_t>(need - 1) : 0));   // drop the terminating zero
      return;
    }
    out.resize(start + static_cast<size_t>(need));
  }
}

std::unique_ptr<TCollator> TIcuCollator::Clone() const {
  UCollator* collator = Get();
  // Without a collator to copy, the clone gets the locale name and opens its own at first use.
  if (collator == nullptr) return std::unique_ptr<TCollator>(new TIcuCollator(Locale));
  UErrorCode status = U_ZERO_ERROR;
  UCollator* copy = IcuCalls()->Clone(collator, &status);
  if (U_FAILURE(status) || copy == nullptr) return std::unique_ptr<TCollator>(new TIcuCollator(Locale));
  // The constructor taking a collator is private, which rules out std::make_unique; the clone owns
  // the copy.
  return std::unique_ptr<TCollator>(new TIcuCollator(copy));
}

}  // namespace varnelok
