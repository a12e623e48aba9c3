#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

namespace varnelok {

// The window's words for the English names that core and platform hand up. Core keeps
// English, and so do the outputs for scripts; these translate only what the window shows.

// A file category's name ("Images", "Source code"): the legend's, the statistics' and the
// files pane's; a number past the last category is "Other".
QString CategoryText(uint8_t category);

// One of the fixed English words core and platform give: a file's kind ("symbolic link",
// "(special)"), "unknown", what stands at a path since the scan ("a folder", "another file"),
// what is wrong with a cleanup's command ("an unclosed '"). Any other text comes back as it is.
QString CoreWordText(std::string_view english);

}  // namespace varnelok
