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

// text with its decimal point as the locale writes it: "9,5 GiB" in German, as it is where
// the locale's mark is a point (C, English).
inline QString LocalDecimals(QString text) {
  const QString point = QLocale().decimalPoint();
  return point == "." ? text : text.replace('.', point);
}

// A size as a person reads it at a glance: "1.2 GiB" (HumanSize), with the locale's decimal mark.
inline QString SizeText(int64_t bytes) { return LocalDecimals(QString::fromStdString(HumanSize(bytes))); }

// A share with one decimal: "16.5%", with the locale's decimal mark.
inline QString PercentText(double percent) { return LocalDecimals(QString::number(percent, 'f', 1)) + "%"; }

// The exact size, for a tooltip: "1,307,510,484 bytes", digits grouped as the locale groups them.
inline QString ExactBytesText(int64_t bytes) {
  const QString digits = QLocale().toString(static_cast<qlonglong>(bytes));
  return bytes == 1 || bytes == -1 ? QCoreApplication::translate("varnelok::BytesText", "%1 byte").arg(digits)
                                   : QCoreApplication::translate("varnelok::BytesText", "%1 bytes").arg(digits);
}

}  // namespace varnelok
