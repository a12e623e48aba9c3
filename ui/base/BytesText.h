#pragma once

#include <QString>
#include <string_view>

namespace varnelok {

// Text for the screen from bytes that are UTF-8 as a rule: what is not valid UTF-8 shows
// as replacement characters. Actions never take their bytes from this text.
inline QString FromBytes(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace varnelok
