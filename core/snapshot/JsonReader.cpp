// A reader of the JSON dialect of saved scans, written for it rather than taken from a JSON
// library: names are raw bytes that need not be UTF-8, errors must name a line and a byte,
// and nesting must not reach the call stack.
#include "core/snapshot/JsonReader.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "core/Utf8.h"

namespace varnelok {

namespace {

// Far above any name a file system allows, even fully escaped; it only stops a damaged
// file from making one string of the rest of itself.
constexpr size_t MaxStringBytes = 1 << 16;

// Bytes that end a plain run in ReadString: control characters below 0x20, the quote and the
// backslash. Bytes from 0x80 up do not stop it, so names that are not UTF-8 pass through
// unchanged.
constexpr std::array<bool, 256> StringStops = [] {
  std::array<bool, 256> stops{};
  for (int c = 0; c < 0x20; ++c) stops[static_cast<size_t>(c)] = true;
  stops['"'] = stops['\\'] = true;
  return stops;
}();


}  // namespace

TJsonReader::TJsonReader(TByteSource& source, TReadProgress* progress)
    : Source(source), Chunks(progress), Buffer(std::make_unique_for_overwrite<char[]>(ChunkBytes)) {
  // An empty window (Pos == End) makes the first Peek or SkipSpace call Fill; nothing is read from
  // the source before that.
  Pos = End = Buffer.get();
}

// Call it only when Pos has reached End, as whatever is left in the buffer is overwritten.
// Pointers into the buffer point at other text afterwards.
bool TJsonReader::Fill() {
  if (AtEnd) return false;
  const char* begin = Buffer.get();
  // The line breaks of the old chunk are counted before it is lost, since Locate can only rescan
  // the current one. With Consumed 0 and a break at index 3, LineStart becomes 4.
  for (const char* p = begin;
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(End - p)))) != nullptr; ++p) {
    ++Lines;
    LineStart = Consumed + (p - begin) + 1;
  }
  Consumed += End - begin;
  // Emptied before the read, so that on an error or at the end Locate reports the end of the text
  // read so far.
  Pos = End = begin;
  const ptrdiff_t got = Source.Read(Buffer.get(), ChunkBytes);
  if (got < 0) Fail(Source.ErrorText());
  if (got == 0) {
    AtEnd = true;
    return false;
  }
  End = begin + got;
  // Per chunk and not only per entry: a text of blanks, or of one endless value, holds no
  // entries to count.
  if (Chunks != nullptr) {
    Chunks->Bytes.store(Consumed + got, std::memory_order_relaxed);
    if (Chunks->Abort.load(std::memory_order_relaxed)) Fail("cancelled");
  }
  return true;
}

// On a mismatch Pos stays on the wrong byte, which is the place the error then names. The -1 of
// Peek at the end matches no character.
void TJsonReader::Expect(char c, const char* text) {
  SkipSpace();
  if (Peek() != static_cast<unsigned char>(c)) Fail(text);
  ++Pos;
}

// The caller must have seen the opening quote, which is passed over unchecked.
void TJsonReader::ReadString(std::string& out, bool keep) {
  out.clear();
  ++Pos;
  for (;;) {
    if (Pos == End && !Fill()) Fail("unexpected end of the file in a string");
    const char* run = Pos;
    while (Pos < End && !StringStops[static_cast<unsigned char>(*Pos)]) ++Pos;
    if (keep && out.size() + static_cast<size_t>(Pos - run) > MaxStringBytes) {
      Pos = run + (MaxStringBytes - out.size());
      Fail("string too long");
    }
    // The run is copied before the loop goes back to Fill, which would overwrite it; a string may
    // span several chunks.
    if (keep) out.append(run, Pos);
    if (Pos == End) continue;
    if (*Pos == '"') {
      ++Pos;
      return;
    }
    if (*Pos != '\\') Fail("control character in a string");
    ++Pos;
    ReadEscape(out);
    // Escapes are decoded even in a skipped string, so invalid ones still fail there; clearing
    // keeps out from growing.
    if (!keep) out.clear();
  }
}

// c has already been taken by Next, so the default case steps back to make the error name it. At
// the end (-1) nothing was taken.
void TJsonReader::AppendEscape(std::string& out, int c) {
  switch (c) {
    case '"': case '\\': case '/': out += static_cast<char>(c); return;
    case 'b': out += '\b'; return;
    case 'f': out += '\f'; return;
    case 'n': out += '\n'; return;
    case 'r': out += '\r'; return;
    case 't': out += '\t'; return;
    case -1: Fail("unexpected end of the file in a string");
    default: --Pos; Fail("invalid escape in a string");
  }
}

uint32_t TJsonReader::ReadHex4() {
  uint32_t code = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = Peek();
    int digit;
    if (IsDigit(c)) digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else Fail("invalid \\u escape in a string");
    ++Pos;
    code = code << 4 | static_cast<uint32_t>(digit);
  }
  return code;
}

void TJsonReader::ReadEscape(std::string& out) {
  const int c = Next();
  if (c != 'u') return AppendEscape(out, c);
  uint32_t code = ReadHex4();
  while (code >= 0xD800 && code <= 0xDBFF && Peek() == '\\') {
    ++Pos;
    const int e = Next();
    if (e != 'u') {
      AppendUtf8(out, code);
      return AppendEscape(out, e);
    }
    const uint32_t low = ReadHex4();
    if (low >= 0xDC00 && low <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      break;
    }
    AppendUtf8(out, code);
    code = low;
  }
  AppendUtf8(out, code);
}

TNumber TJsonReader::ReadNumber() {
  TNumber number;
  std::string& text = NumberText;
  text.clear();
  bool negative = false, overflow = false;
  uint64_t magnitude = 0;
  if (Peek() == '-') {
    negative = true;
    text += '-';
    ++Pos;
  }
  if (!IsDigit(Peek())) Fail("expected a number");
  for (int c; IsDigit(c = Peek()); ++Pos) {
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tests before multiplying, as the product would wrap: after 1844674407370955161 a digit 5
    // still fits, giving UINT64_MAX, and a 6 does not.
    if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
    else magnitude = magnitude * 10 + digit;
    if (text.size() < 64) text += static_cast<char>(c);
  }
  const bool fraction = Peek() == '.';
  if (fraction) AppendDigits(text);
  const bool exponent = Peek() == 'e' || Peek() == 'E';
  if (exponent) AppendDigits(text);
  if (fraction || exponent) {
    // No writer of this format makes them, but they are numbers all the same.
    const double value = std::strtod(text.c_str(), nullptr);
    // Converting a double outside the integer's range is undefined, so values near the limits are
    // clamped first. 2.7 gives 2 in both fields; -2.5 gives Signed -2 and Unsigned 0.
    number.Signed = value >= 9.2e18 ? INT64_MAX : (value <= -9.2e18 ? INT64_MIN : static_cast<int64_t>(value));
    number.Unsigned = value <= 0 ? 0 : (value >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(value));
    number.Beyond = !(value < 18446744073709551616.0 && value >= -9223372036854775808.0);   // NaN too
    return number;
  }
  number.Beyond = overflow || (negative && magnitude > static_cast<uint64_t>(INT64_MAX) + 1);
  if (overflow) magnitude = UINT64_MAX;
  number.Unsigned = negative ? 0 : magnitude;
  // A magnitude of 2^63 is INT64_MIN itself and not Beyond, but it can't be made by negation,
  // because its positive value does not fit in int64_t.
  if (negative) number.Signed = magnitude > static_cast<uint64_t>(INT64_MAX) ? INT64_MIN : -static_cast<int64_t>(magnitude);
  else number.Signed = magnitude > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(magnitude);
  return number;
}

// ReadNumber calls it once for each part: for 1.5e-3 it adds ".5", then "e-3".
void TJsonReader::AppendDigits(std::string& text) {
  text += static_cast<char>(Next());
  if ((text.back() == 'e' || text.back() == 'E') && (Peek() == '+' || Peek() == '-')) text += static_cast<char>(Next());
  if (!IsDigit(Peek())) Fail("expected a digit");
  for (int c; IsDigit(c = Peek()); ++Pos) {
    if (text.size() < 64) text += static_cast<char>(c);
  }
}

// Compares byte by byte through Peek, so the word may straddle two chunks. What follows the word
// is left to the caller.
void TJsonReader::ReadLiteral(const char* word) {
  for (const char* w = word; *w != '\0'; ++w) {
    if (Peek() != static_cast<unsigned char>(*w)) Fail("expected a value");
    ++Pos;
  }
}

bool TJsonReader::ReadFlag() {
  SkipSpace();
  const int c = Peek();
  if (c == 't') return ReadLiteral("true"), true;
  if (c == 'f') return ReadLiteral("false"), false;
  SkipValue();
  return false;
}

// number keeps its old value when this returns false.
bool TJsonReader::ReadNumberValue(TNumber& number) {
  SkipSpace();
  const int c = Peek();
  if (c == '-' || IsDigit(c)) return number = ReadNumber(), true;
  SkipValue();
  return false;
}

TNumber TJsonReader::ReadEntryNumber(const char* key) {
  SkipSpace();
  const int c = Peek();
  if (c != '-' && !IsDigit(c)) Fail(std::string("expected a number (") + key + ")");
  return ReadNumber();
}

// Closers holds the closing bracket of each open container. For [{"a":1}] it grows to ']' '}', the
// 1 completes a value, and the two brackets empty it again. Scratch is overwritten on the way, but
// Key is not.
void TJsonReader::SkipValue() {
  Closers.clear();
  for (;;) {
    SkipSpace();
    const int c = Peek();
    if (c == '{' || c == '[') {
      ++Pos;
      SkipSpace();
      const char closer = c == '{' ? '}' : ']';
      // An empty container is a complete value at once; SkipKey would demand a string in {}.
      if (Peek() == static_cast<unsigned char>(closer)) {
        ++Pos;
      } else {
        Closers.push_back(closer);
        if (closer == '}') SkipKey();
        continue;
      }
    } else if (c == '"') {
      ReadString(Scratch, false);
    } else if (c == '-' || IsDigit(c)) {
      ReadNumber();
    } else if (c == 't') {
      ReadLiteral("true");
    } else if (c == 'f') {
      ReadLiteral("false");
    } else if (c == 'n') {
      ReadLiteral("null");
    } else {
      Fail(c < 0 ? "unexpected end of the file" : "expected a value");
    }
    // After a value: close what is complete, or go on after a comma.
    for (;;) {
      // Nothing after the outermost value is consumed, not even a space.
      if (Closers.empty()) return;
      SkipSpace();
      const int d = Peek();
      if (d == static_cast<unsigned char>(Closers.back())) {
        ++Pos;
        Closers.pop_back();
        continue;
      }
      if (d != ',') Fail(Closers.back() == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
      ++Pos;
      // A comma in an object must be followed by a key, so {"a":1,} fails here.
      if (Closers.back() == '}') SkipKey();
      break;
    }
  }
}

void TJsonReader::SkipKey() {
  SkipSpace();
  if (Peek() != '"') Fail("expected a string");
  ReadString(Scratch, false);
  Expect(':', "expected ':'");
}

// Appends to the buffer where Fill would replace it, and leaves Pos alone, so the caller can
// compare several bytes in one piece even if the source delivers them singly.
void TJsonReader::FillHead() {
  while (!AtEnd && End - Buffer.get() < 16) {
    const ptrdiff_t got = Source.Read(Buffer.get() + (End - Buffer.get()), ChunkBytes - static_cast<size_t>(End - Buffer.get()));
    if (got < 0) Fail(Source.ErrorText());
    AtEnd = got == 0;
    End += got;
  }
}

void TJsonReader::Locate(TReadError& error) const {
  if (Placed.has_value()) {
    error = *Placed;
    return;
  }
  // Lines and LineStart cover only earlier chunks, so the current one is rescanned up to Pos. With
  // Consumed 100, LineStart 90 and Pos at index 4 without a break, Byte is 104 - 90 + 1 = 15.
  int64_t line = Lines + 1;
  int64_t lineStart = LineStart;
  for (const char* p = Buffer.get(); p < Pos; ++p) {
    if (*p == '\n') {
      ++line;
      lineStart = Consumed + (p - Buffer.get()) + 1;
    }
  }
  error.Line = line;
  error.Byte = Consumed + (Pos - Buffer.get()) - lineStart + 1;
}

}  // namespace varnelok
