#pragma once

#include <QLocale>
#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <string_view>

#include "core/HumanSize.h"

namespace varnelok {

// Text for the screen from bytes that are UTF-8 as a rule: what is not valid UTF-8 shows
// as replacement characters. Actions never take their bytes from this text.
inline QString FromBytes(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A size as a person reads it at a glance, the same everywhere: "1.2 GiB" (HumanSize).
inline QString SizeText(int64_t bytes) { return QString::fromStdString(HumanSize(bytes)); }

// The exact size, for a tooltip: "1,307,510,484 bytes", digits grouped as the locale groups them.
inline QString ExactBytesText(int64_t bytes) {
  const QString digits = QLocale().toString(static_cast<qlonglong>(bytes));
  return bytes == 1 || bytes == -1 ? QCoreApplication::translate("varnelok::BytesText", "%1 byte").arg(digits)
                                   : QCoreApplication::translate("varnelok::BytesText", "%1 bytes").arg(digits);
}

}  // namespace varnelok
