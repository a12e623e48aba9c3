/*
 * Turns a path into one shell word in two steps. A first pass sorts the text into one of three
 * forms, unquoted, single-quoted or $'...', and the form chosen is then written out. The check and
 * the $'...' form both step by PrintableSequence, so they split the bytes alike.
 */
#include "core/PathQuote.h"

#include <cstdint>

#include "core/Utf8.h"

namespace varnelok {

namespace {

bool Plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("/._-+,:@%=^").find(static_cast<char>(c)) != std::string_view::npos;
}

// The length of the valid UTF-8 sequence at text[i] that is no control character, or 0.
size_t PrintableSequence(std::string_view text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return c >= 0x20 && c != 0x7F ? 1 : 0;
  uint32_t code = 0;
  const size_t length = Utf8Sequence(text, i, code);
  return length != 0 && !(code >= 0x80 && code <= 0x9F) ? length : 0;
}

}  // namespace

std::string TerminalQuoted(std::string_view text) {
  // Empty text is not plain but still counts as printable, so it comes out as '' and remains a
  // word.
  bool plain = !text.empty(), printable = true;
  for (size_t i = 0; i < text.size();) {
    const size_t length = PrintableSequence(text, i);
    if (length == 0) printable = false;
    if (length != 1 || !Plain(static_cast<unsigned char>(text[i]))) plain = false;
    i += length == 0 ? 1 : length;
  }
  if (plain) return std::string(text);
  std::string out;
  if (printable) {
    out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds \' and opens
    // it again: it's becomes 'it'\''s'.
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  }
  static const char Hex[] = "0123456789abcdef";
  out = "$'";
  for (size_t i = 0; i < text.size();) {
    const size_t length = PrintableSequence(text, i);
    if (length == 0) {
      const auto c = static_cast<unsigned char>(text[i]);
      out += {'\\', 'x', Hex[c >> 4], Hex[c & 15]};
      ++i;
    } else if (text[i] == '\\' || text[i] == '\'') {
      out += {'\\', text[i]};
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out + "'";
}

}  // namespace varnelok
