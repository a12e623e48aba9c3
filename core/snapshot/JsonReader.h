#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/snapshot/Snapshot.h"

namespace varnelok {

// Thrown inside the readers of saved scans only; ReadSnapshot turns it into a TReadError.
struct TFailure {
  std::string Text;
};

struct TNumber {
  int64_t Signed = 0;     // clamped to the range of int64_t
  uint64_t Unsigned = 0;  // 0 for negative numbers
  bool Beyond = false;    // beyond 64 bits: above UINT64_MAX, or below INT64_MIN
};

inline bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
inline bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The JSON of saved scans as a stream of bytes, read through a buffer of one chunk, so a
// file of any size costs only what its reader keeps: strings as raw bytes that need not be
// UTF-8, numbers clamped to 64 bits, values of any depth skipped without recursion, and
// where it stands by line and byte for an error message. Errors throw TFailure.
class TJsonReader {
 public:
  static constexpr size_t ChunkBytes = 256 * 1024;

  // With progress, every chunk read publishes the bytes read so far, and the reading
  // fails with "cancelled" once progress->Abort is set.
  explicit TJsonReader(TByteSource& source, TReadProgress* progress = nullptr);

  // Reads the next chunk into the buffer; false at the end of the text.
  bool Fill();
  void Expect(char c, const char* text);

  // Reads a string at '"' into out; with keep false its bytes are dropped as they go.
  void ReadString(std::string& out, bool keep = true);

  void AppendEscape(std::string& out, int c);

  uint32_t ReadHex4();

  // After a backslash: one escape, or a surrogate pair written as two.
  void ReadEscape(std::string& out);

  TNumber ReadNumber();

  // Takes the '.' or 'e' at Pos, an exponent's sign, and the digits after them.
  void AppendDigits(std::string& text);

  void ReadLiteral(const char* word);

  // Reads true or false; any other value is skipped and counts as false.
  bool ReadFlag();

  // Reads a number; any other value is skipped. False when there was none.
  bool ReadNumberValue(TNumber& number);

  // Reads the number of an entry's field named key: any other kind of value is damage.
  TNumber ReadEntryNumber(const char* key);

  // Skips one value of any kind and depth.
  void SkipValue();

  void SkipKey();

  // Reads until the buffer holds the first few bytes of the text, or all of a shorter one,
  // to look for magic numbers.
  void FillHead();

  // Where the reader stands, for an error message.
  void Locate(TReadError& error) const;

 protected:
  TByteSource& Source;
  TReadProgress* Chunks;            // null, or where Fill publishes
  std::unique_ptr<char[]> Buffer;   // ChunkBytes
  const char* Pos;
  const char* End;
  int64_t Consumed = 0;    // bytes before the buffer's start
  int64_t Lines = 0;       // line breaks before the buffer's start
  int64_t LineStart = 0;   // offset of the first byte after the last of them
  bool AtEnd = false;
  std::vector<char> Closers;   // for SkipValue
  std::string Key, Scratch, NumberText;
  std::optional<TReadError> Placed;   // set when an error belongs to an earlier place

  [[noreturn]] static void Fail(std::string text) { throw TFailure{std::move(text)}; }


  int Peek() {
    if (Pos < End || Fill()) return static_cast<unsigned char>(*Pos);
    return -1;
  }
  int Next() {
    const int c = Peek();
    if (c >= 0) ++Pos;
    return c;
  }
  void SkipSpace() {
    for (;;) {
      while (Pos < End && IsSpace(*Pos)) ++Pos;
      if (Pos < End || !Fill()) return;
    }
  }

  // Calls field(key) for every member of the object at '{', with the reader at the value.
  template <typename F>
  void ReadObject(F&& field) {
    ++Pos;
    SkipSpace();
    if (Peek() == '}') {
      ++Pos;
      return;
    }
    for (;;) {
      SkipSpace();
      if (Peek() != '"') Fail("expected a string");
      ReadString(Key);
      Expect(':', "expected ':'");
      field(Key);
      SkipSpace();
      const int c = Next();
      if (c == '}') return;
      if (c != ',') {
        if (c >= 0) --Pos;
        Fail(c < 0 ? "unexpected end of the file" : "expected ',' or '}'");
      }
    }
  }
};

}  // namespace varnelok
