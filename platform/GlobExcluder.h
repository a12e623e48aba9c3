#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Scan.h"

namespace varnelok {

// Leaves out entries that match shell glob patterns (fnmatch): a pattern without "/" is
// matched against the entry's name, one with "/" against its path relative to the scanned
// folder (a leading "/" anchors it there). "*" also matches "/" in paths.
class TGlobExcluder : public TExcluder {
 public:
  // Adds a pattern. Returns why its syntax is bad, or nothing when it is good.
  std::optional<std::string> Add(const std::string& pattern);
  // Adds the patterns of a file, one per line; blank lines are skipped. Returns why the
  // file or a pattern in it is bad, or nothing.
  std::optional<std::string> AddFile(const std::string& path);
  bool Empty() const { return NamePatterns.empty() && PathPatterns.empty(); }
  // Every pattern added, as it was given, in order.
  const std::vector<std::string>& Patterns() const { return Given; }

  bool Excluded(std::string_view name, std::string_view path) const override;
  bool NeedsPath() const override { return !PathPatterns.empty(); }

 private:
  std::vector<std::string> NamePatterns;
  std::vector<std::string> PathPatterns;
  std::vector<std::string> Given;
};

// Why pattern is not a well-formed glob (an empty pattern, an unclosed "[", a character
// class that does not exist, a "\" with nothing after it), or nothing when it is.
std::optional<std::string> GlobSyntaxProblem(const std::string& pattern);

}  // namespace varnelok
