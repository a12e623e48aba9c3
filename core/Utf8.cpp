/*
 * Converts single characters between UTF-8 and code points: reading is strict, while writing
 * encodes a surrogate like other values, so those three bytes are refused when read back.
 */
#include "core/Utf8.h"

namespace varnelok {

size_t Utf8Sequence(std::string_view text, size_t at, uint32_t& point) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 0;
  uint32_t low = 0;
  // Leads c0 and c1 could only begin overlong forms, as c2 already gives 2 << 6 = 0x80.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, low = 0x80, point = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, low = 0x800, point = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, low = 0x10000, point = lead & 0x07u;
  } else {
    return 0;
  }
  // Needs at to lie inside text; point may already be overwritten when 0 is returned.
  if (text.size() - at < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xc0u) != 0x80u) return 0;
    point = point << 6 | (next & 0x3fu);
  }
  // The bytes e0 9f bf give 0x7ff, below 0x800, so they are refused as overlong.
  if (point < low || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return 0;
  return length;
}

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // For 0xE9 the two bytes are C3 and A9.
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace varnelok
