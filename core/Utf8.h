#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnelok {

// The length of the valid UTF-8 sequence that starts text[at], with its code point in
// point; 0 when the bytes there are no valid sequence (an ASCII byte, a stray continuation
// byte, a truncated or overlong sequence, a surrogate or a value beyond U+10FFFF).
size_t Utf8Sequence(std::string_view text, size_t at, uint32_t& point);

// Appends code in UTF-8. A surrogate without its pair is kept as three bytes.
void AppendUtf8(std::string& out, uint32_t code);

}  // namespace varnelok
