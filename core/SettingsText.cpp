/*
 * Converts settings text to 32-bit integers and back. The reader turns a leading "0x" into "$" so
 * that one branch handles both hexadecimal spellings. One character that does not fit gives the
 * fallback, not a partial number.
 */
#include "core/SettingsText.h"

namespace varnelok {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int32_t SettingsTextToInt(std::string_view text, int32_t fallback) {
  text = text.substr(0, text.find('\0'));
  std::string s(text);
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.replace(0, 2, "$");
  size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return fallback;

  if (s[i] == '$') {
    const size_t digits = s.size() - i - 1;
    if (digits < 1 || digits > 8) return fallback;
    uint32_t value = 0;
    for (size_t k = i + 1; k < s.size(); ++k) {
      const int d = HexDigit(s[k]);
      if (d < 0) return fallback;
      value = value << 4 | static_cast<uint32_t>(d);
    }
    // Eight digits fill the sign bit too, so "$FFFFFFFF" gives -1, not the fallback.
    return static_cast<int32_t>(value);
  }

  const bool negative = s[i] == '-';
  if (s[i] == '+' || s[i] == '-') ++i;
  if (i >= s.size()) return fallback;
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return fallback;
    value = value * 10 + (s[i] - '0');
    // 2147483648 has to pass here because it is valid after a minus sign. Stopping above it also
    // keeps the next multiplication within 64 bits.
    if (value > int64_t{INT32_MAX} + 1) return fallback;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return fallback;
  return static_cast<int32_t>(value);
}

std::string IntToSettingsText(int32_t value) { return std::to_string(value); }

}  // namespace varnelok
