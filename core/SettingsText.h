#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnelok {

// The number a stored settings text stands for, or fallback when it stands for none.
// The text is read up to its first NUL. "0x" or "0X" at the very start (in a text of
// more than two characters) means hexadecimal, as does "$"; then, after leading blanks,
// either "$" and one to eight hexadecimal digits (a 32-bit pattern), or an optional sign
// and decimal digits in the signed 32-bit range, to the end of the text.
int32_t SettingsTextToInt(std::string_view text, int32_t fallback);

// The decimal text of a number, as the settings store keeps it.
std::string IntToSettingsText(int32_t value);

}  // namespace varnelok
