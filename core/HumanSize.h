#pragma once

#include <cstdint>
#include <string>

namespace varnelok {

// A size as a person reads it at a glance, in binary units with one decimal: "0 B",
// "999 B", "1.0 KiB", "1.2 GiB", up to EiB. Sizes below 1 KiB are whole bytes; the decimal
// is rounded to nearest, and a value that would round to 1024 of a unit is shown in the next
// one ("1.0 MiB", not "1024.0 KiB"). Negative sizes (a shrink) get a "-" before the number.
std::string HumanSize(int64_t bytes);

}  // namespace varnelok
