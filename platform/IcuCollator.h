#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "core/SortOrder.h"

struct UCollator;

namespace varnelok {

// Folder names in the user's collation order. The C and POSIX locales, which have no
// alphabet of their own, use the common root order rather than plain character codes.
// The collation is opened with the first comparison; where ICU cannot be opened at all,
// names compare by their bytes.
class TIcuCollator : public TCollator {
 public:
  // locale as in LANG (for example "de_DE.UTF-8"); empty takes LC_ALL, LC_COLLATE, LANG.
  explicit TIcuCollator(const std::string& locale = {});
  ~TIcuCollator() override;
  int Compare(std::string_view a, std::string_view b) const override;
  std::string SortKey(std::string_view text) const override;
  void AppendSortKey(std::string_view text, std::string& out) const override;
  std::unique_ptr<TCollator> Clone() const override;

  // The ICU locale name that a POSIX locale name stands for ("" for the root order).
  static std::string IcuLocale(const std::string& posixLocale);

 private:
  explicit TIcuCollator(UCollator* collator);
  UCollator* Get() const;

  std::string Locale;   // ICU's name
  mutable std::once_flag Opened;
  mutable UCollator* Collator = nullptr;
};

}  // namespace varnelok
