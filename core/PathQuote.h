#pragma once

#include <string>
#include <string_view>

namespace varnelok {

// text as a word that bash and zsh read back as exactly its bytes, for pasting into a
// terminal: as it is when it holds only letters, digits and /._-+,:@%=^; in single quotes
// when it is valid UTF-8 without control characters; otherwise in $'...', where a byte
// that is no part of valid UTF-8, a control character (C1 ones too), a backslash and a
// quote are escaped (\xHH, \\, \').
std::string TerminalQuoted(std::string_view text);

}  // namespace varnelok
