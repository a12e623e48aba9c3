/*
 * Builds the text in front of folder names and cuts names back out of labels. The size, change and
 * percent builders each return a prefix with a matching NamePos, one past the prefix's last byte,
 * and NodeNamePiece takes such a 1-based byte position to find the name again. Its length limit
 * counts UTF-8 characters instead, through Utf8PrefixBytes and CharBytes. The functions share no
 * state.
 */
#include "core/SizeLabel.h"

namespace varnelok {

std::string Spaces(int64_t n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

TSizeLabel SizeLabel(int64_t size, int32_t showType) {
  if (showType == ShowPercent) return {};
  const int64_t k = size / 1024;
  std::string number;
  const char* unit;
  // The switch to megabytes is at 99999 KiB, one below 100000, as the labels have always done.
  if (k < 99999) {
    number = std::to_string(k);
    unit = " kb  ";
  } else {
    number = std::to_string(k / 1024);
    unit = " MB  ";
  }
  const int64_t len = static_cast<int64_t>(number.size());
  TSizeLabel label;
  // Two blanks stand in for each digit short of five: 1536 bytes gives eight blanks and "1 kb  ",
  // 14 bytes, so NamePos is 15. Longer numbers get no blanks and widen the prefix.
  label.Prefix = Spaces(2 * (5 - len)) + number + unit;
  label.NamePos = static_cast<int32_t>(label.Prefix.size()) + 1;
  return label;
}

TSizeLabel ChangeLabel(int64_t change, int32_t showType) {
  // Negating INT64_MIN would overflow, so it becomes INT64_MAX.
  const int64_t magnitude = change < 0 ? (change == INT64_MIN ? INT64_MAX : -change) : change;
  TSizeLabel label = SizeLabel(magnitude, showType == ShowPercent ? ShowBytes : showType);
  if (change != 0) {
    // The search always finds a digit, since percent mode, whose prefix is empty, was swapped for
    // bytes above. A change under 1 KiB still gets its sign, as "+0 kb  ".
    label.Prefix.insert(label.Prefix.find_first_not_of(' '), 1, change > 0 ? '+' : '-');
    label.NamePos += 1;
  }
  return label;
}

TSizeLabel PercentLabel(int64_t percent) {
  const std::string number = std::to_string(percent);
  TSizeLabel label;
  label.Prefix = Spaces(2 * (2 - static_cast<int64_t>(number.size()))) + number + "%  ";
  label.NamePos = static_cast<int32_t>(label.Prefix.size()) + 1;
  return label;
}

namespace {

// Bytes in the UTF-8 character that starts at text[i]; 1 for a byte that starts no valid one.
size_t CharBytes(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t n;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
  else return 1;
  // Must precede the loop, which reads up to text[i + n - 1].
  if (i + n > text.size()) return 1;
  for (size_t j = 1; j < n; ++j) {
    if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80) return 1;
  }
  const auto second = static_cast<unsigned char>(text[i + 1]);
  // Reject overlong forms, surrogates and code points above U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
    return 1;
  return n;
}

}  // namespace

size_t Utf8PrefixBytes(std::string_view text, int64_t n) {
  size_t i = 0;
  // CharBytes returns at least 1 and never passes the end, so the loop terminates with i within
  // text.
  for (int64_t c = 0; c < n && i < text.size(); ++c) i += CharBytes(text, i);
  return i;
}

std::string_view NodeNamePiece(std::string_view label, int64_t pos, int64_t maxChars) {
  if (pos < 1) pos = 1;
  // Also keeps substr from throwing on a start beyond the end. The result is a view into label's
  // storage, valid only as long as that is.
  if (maxChars <= 0 || static_cast<uint64_t>(pos - 1) >= label.size()) return {};
  std::string_view rest = label.substr(static_cast<size_t>(pos - 1));
  return rest.substr(0, Utf8PrefixBytes(rest, maxChars));
}

std::string_view ShowSuffix(int32_t showType) {
  switch (showType) {
    case ShowAllocated: return " - Bytes Allocated";
    case ShowPercent: return " - Percent";
    case ShowCdRom: return " - CD-ROM Cluster Size";
    case ShowFreed: return " - Freed If Deleted";
    default: return "";
  }
}

std::string ScanCaption(std::string_view directory, int32_t showType) {
  std::string caption = "Varnelok - ";
  caption += directory;
  caption += ShowSuffix(showType);
  return caption;
}

}  // namespace varnelok
