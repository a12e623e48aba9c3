// Feeds arbitrary stored texts to the settings conversion. The meaning of a text must not
// depend on the default it is read with, and every number it yields must survive being
// written and read back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/SettingsText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varnelok;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int32_t a = SettingsTextToInt(text, 7);
  const int32_t b = SettingsTextToInt(text, -9);
  if (a != b && !(a == 7 && b == -9)) std::abort();
  if (a == b && SettingsTextToInt(IntToSettingsText(a), 12345) != a) std::abort();
  return 0;
}
