/*
 * Decides which entries a scan leaves out by matching them against shell globs. Add checks a
 * pattern's syntax and files it as a name or a path pattern, and AddFile feeds it line by line.
 * Excluded then tries the name patterns first and needs the path only when path patterns exist.
 */
#include "platform/GlobExcluder.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace varnelok {

namespace {

bool KnownClass(const std::string& name) {
  static const char* const Classes[] = {"alnum", "alpha", "blank", "cntrl", "digit", "graph",
                                        "lower", "print", "punct", "space", "upper", "xdigit"};
  for (const char* known : Classes) {
    if (name == known) return true;
  }
  return false;
}

// The end of the bracket expression that opens at pattern[open], or npos when it is not
// closed; problem is set for a bad character class inside it.
size_t BracketEnd(const std::string& pattern, size_t open, std::string& problem) {
  size_t at = open + 1;
  if (at < pattern.size() && (pattern[at] == '!' || pattern[at] == '^')) ++at;
  // In "[!]a]" the first "]" is a member, so the end is the one at index 4.
  if (at < pattern.size() && pattern[at] == ']') ++at;   // a "]" first is a member
  for (; at < pattern.size(); ++at) {
    if (pattern[at] == ']') return at;
    if (pattern[at] == '[' && at + 1 < pattern.size() && pattern[at + 1] == ':') {
      const size_t close = pattern.find(":]", at + 2);
      if (close == std::string::npos) return std::string::npos;
      const std::string name = pattern.substr(at + 2, close - at - 2);
      if (!KnownClass(name)) problem = "unknown character class [:" + name + ":]";
      // Moves onto the "]" of ":]", so that it is not taken for the end: in "[[:digit:]]" at
      // becomes 9 and the expression ends at 10.
      at = close + 1;
    }
  }
  return std::string::npos;
}

}  // namespace

std::optional<std::string> GlobSyntaxProblem(const std::string& pattern) {
  if (pattern.empty()) return "empty pattern";
  for (size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] == '\\') {
      if (at + 1 == pattern.size()) return "\"\\\" at the end of the pattern";
      // Skips the escaped character, so "\[" does not open a bracket expression.
      ++at;
    } else if (pattern[at] == '[') {
      std::string problem;
      const size_t end = BracketEnd(pattern, at, problem);
      // Checked before the end, since a bad class name can be found in a bracket that is also
      // unclosed.
      if (!problem.empty()) return problem;
      if (end == std::string::npos) return "unclosed \"[\"";
      at = end;
    }
  }
  return std::nullopt;
}

std::optional<std::string> TGlobExcluder::Add(const std::string& pattern) {
  if (std::optional<std::string> problem = GlobSyntaxProblem(pattern)) return "bad pattern '" + pattern + "': " + *problem;
  if (pattern.find('/') == std::string::npos) {
    NamePatterns.push_back(pattern);
  } else {
    const size_t lead = pattern.find_first_not_of('/');
    if (lead == std::string::npos) return "bad pattern '" + pattern + "': it matches no entry";
    // Paths have no leading "/", so it is dropped: "/build" is kept as "build" but still matched
    // against the whole path, not the name.
    PathPatterns.push_back(pattern.substr(lead));
  }
  Given.push_back(pattern);
  return std::nullopt;
}

std::optional<std::string> TGlobExcluder::AddFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read '" + path + "': " + std::strerror(errno);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Stops at the first bad line; patterns from earlier lines stay added. Blank lines count
    // towards the number.
    if (std::optional<std::string> problem = Add(line)) return path + ":" + std::to_string(number) + ": " + *problem;
  }
  if (in.bad()) return "cannot read '" + path + "': " + std::strerror(errno);
  return std::nullopt;
}

bool TGlobExcluder::Excluded(std::string_view name, std::string_view path) const {
  // fnmatch wants terminated strings. Names are at most 255 bytes.
  char text[256];
  // Longer names are cut to 255 bytes to leave room for the terminator.
  const size_t length = std::min<size_t>(name.size(), sizeof text - 1);
  std::memcpy(text, name.data(), length);
  text[length] = '\0';
  for (const std::string& pattern : NamePatterns) {
    // With no flags, "*" also matches a leading dot.
    if (fnmatch(pattern.c_str(), text, 0) == 0) return true;
  }
  if (PathPatterns.empty()) return false;
  // A string_view need not be terminated, so the path is copied, but only once a path pattern
  // needs it.
  const std::string whole(path);
  for (const std::string& pattern : PathPatterns) {
    if (fnmatch(pattern.c_str(), whole.c_str(), 0) == 0) return true;
  }
  return false;
}

}  // namespace varnelok
