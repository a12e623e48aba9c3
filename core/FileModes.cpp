/*
 * Turns st_mode bits into the ten-character ls text or a word for the type, both by matching the
 * masked type field against one table.
 */
#include "core/FileModes.h"

namespace varnelok {

namespace {

// The type is a number, not separate flags: 0120000 contains the bit of 0100000, so only comparing
// the whole field tells a link from a regular file.
constexpr uint32_t TypeMask = 0170000;

struct TType {
  uint32_t Bits;
  char Letter;
  const char* Kind;
};

constexpr TType Types[] = {{0100000, '-', "regular file"}, {0040000, 'd', "folder"},       {0120000, 'l', "symbolic link"},
                           {0020000, 'c', "character device"}, {0060000, 'b', "block device"}, {0010000, 'p', "named pipe"},
                           {0140000, 's', "socket"}};

}  // namespace

std::string ModeText(uint32_t mode) {
  std::string text = "?---------";
  if (mode == 0) return text;
  for (const TType& type : Types) {
    if ((mode & TypeMask) == type.Bits) text[0] = type.Letter;
  }
  static constexpr char Letters[] = "rwxrwxrwx";
  for (int i = 0; i < 9; ++i) {
    if (mode & (0400u >> i)) text[static_cast<size_t>(1 + i)] = Letters[i];
  }
  // setuid, setgid and sticky take the place of the execute letters.
  const struct {
    uint32_t Bit;
    size_t At;
    char On, Off;
  } specials[] = {{04000, 3, 's', 'S'}, {02000, 6, 's', 'S'}, {01000, 9, 't', 'T'}};
  for (const auto& special : specials) {
    // Needs the permission letters already in place: 04755 turns the owner's x into s, 04644 turns
    // its dash into S.
    if (mode & special.Bit) text[special.At] = text[special.At] == 'x' ? special.On : special.Off;
  }
  return text;
}

const char* ModeKind(uint32_t mode) {
  for (const TType& type : Types) {
    if ((mode & TypeMask) == type.Bits) return type.Kind;
  }
  return "unknown";
}

}  // namespace varnelok
