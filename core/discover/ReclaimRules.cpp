/*
 * Turns the text of a rules file into reclaim rules, and a rule's command into the arguments for
 * one path. ParseReclaimRules hands numbered lines to a TRuleReader, which gathers KEY = VALUE
 * lines into the open section. The next title or the end of the text closes that section, and its
 * rule is kept if no line of it was bad and nothing it needs is absent. Problems go to the
 * caller's list without ending the parse, so one bad section leaves the others usable.
 */
#include <algorithm>
#include <set>

#include "core/Cleanup.h"
#include "core/discover/Reclaimable.h"

namespace varnelok {

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  // With nothing but blanks, first is npos, and substr would throw on it.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A file name a marker may be: one name, no path.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// Leaves field as it was when value is neither word.
bool SetYesNo(const std::string& value, bool& field) {
  if (value != "yes" && value != "no") return false;
  field = value == "yes";
  return true;
}

// Takes one KEY = VALUE into rule; the problem, or empty when it is taken.
std::string ApplyKey(TReclaimRule& rule, const std::string& key, const std::string& value) {
  std::string* text = key == "category"    ? &rule.Category
                      : key == "note"      ? &rule.Note
                      : key == "path"      ? &rule.Path
                      : key == "files"     ? &rule.Files
                      : key == "inside"    ? &rule.Inside
                      : key == "signature" ? &rule.Signature
                      : key == "beside"    ? &rule.Beside
                      : key == "unless"    ? &rule.Unless
                                           : nullptr;
  if (text != nullptr) {
    // RuleProblem takes an empty string to mean that the key was not given, so an empty value is
    // refused here.
    if (value.empty()) return key + " has no value";
    if ((key == "inside" || key == "beside") && !IsPlainName(value)) return key + " must name one file in the folder";
    // Compile cuts two characters off a path with "~/" and one off any other, which is right only
    // for these two starts.
    if (key == "path" && value.rfind("~/", 0) != 0 && value.front() != '/') return "path must start with ~/ or /";
    *text = value;
    return {};
  }
  if (key == "command") {
    std::string problem;
    std::optional<std::vector<std::string>> words = SplitWords(value, &problem);
    if (!words) return "command does not split into words: " + problem;
    if (words->empty()) return "command has no words";
    rule.Command = std::move(*words);
    return {};
  }
  bool* flag = key == "root" ? &rule.Root : key == "trash" ? &rule.Trash : key == "project" ? &rule.Project : nullptr;
  if (flag != nullptr) return SetYesNo(value, *flag) ? std::string() : key + " must be yes or no";
  return "unknown key " + key;
}

// What a whole section lacks, or empty.
std::string RuleProblem(const TReclaimRule& rule) {
  if (rule.Path.empty()) return "rule [" + rule.Name + "] has no path";
  if (rule.Category.empty()) return "rule [" + rule.Name + "] has no category";
  if (rule.Note.empty()) return "rule [" + rule.Name + "] has no note";
  // The signature is compared with the first bytes of the inside file, so it needs one.
  if (!rule.Signature.empty() && rule.Inside.empty()) return "rule [" + rule.Name + "] has a signature but no inside";
  if (rule.Root && rule.Command.empty()) return "rule [" + rule.Name + "] needs root but has no command";
  return {};
}

// Current, Keys and Bad belong to the open section and are reset together in Close. Lines must
// come in order, and Finish once after the last, as it moves the rules out.
class TRuleReader {
 public:
  TRuleReader(const std::string& source, std::vector<TRuleProblem>& problems) : Source(source), Problems(problems) {}

  void Take(std::string_view line, int number) {
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') return;
    if (line.front() == '[') return Open(line, number);
    // Only the first '=' divides the line: "command = env A=1 x" gives the key "command" and the
    // value "env A=1 x".
    const size_t equals = line.find('=');
    if (!Current) return Problem(number, "a line outside any [section]");
    if (equals == std::string_view::npos) return Fail(number, "not KEY = VALUE");
    const std::string key(Trimmed(line.substr(0, equals)));
    // The key is noted before its value is checked, so repeating a key counts as a duplicate even
    // if its first value was refused.
    if (!Keys.insert(key).second) return Fail(number, key + " is given twice");
    const std::string problem = ApplyKey(*Current, key, std::string(Trimmed(line.substr(equals + 1))));
    if (!problem.empty()) Fail(number, problem);
  }

  std::vector<TReclaimRule> Finish() {
    // No title follows the last section, so it is closed here.
    Close();
    return std::move(Rules);
  }

 private:
  void Open(std::string_view line, int number) {
    Close();
    // A lone "[" fails the first test; "[]" and "[ ]" fail the second, having no name.
    if (line.back() != ']' || Trimmed(line.substr(1, line.size() - 2)).empty()) {
      Bad = true;
      return Problem(number, "a section title must be [NAME]");
    }
    Current.emplace();
    Current->Name = std::string(Trimmed(line.substr(1, line.size() - 2)));
    Current->Source = Source;
    Current->Line = number;
  }

  void Close() {
    // A section with a bad line is not also checked for what it lacks: the absent key may be the
    // one just refused.
    if (Current && !Bad) {
      const std::string problem = RuleProblem(*Current);
      if (problem.empty()) {
        Rules.push_back(std::move(*Current));
      } else {
        Problem(Current->Line, problem);
      }
    }
    Current.reset();
    Keys.clear();
    Bad = false;
  }

  void Problem(int number, const std::string& text) { Problems.push_back({Source, number, text}); }
  // A bad line of the open section: named, and its whole rule left out.
  void Fail(int number, const std::string& text) {
    Problem(number, text + (Current ? " (rule [" + Current->Name + "] skipped)" : std::string()));
    Bad = true;
  }

  // Both references must outlive the reader.
  const std::string& Source;
  std::vector<TRuleProblem>& Problems;
  std::vector<TReclaimRule> Rules;
  std::optional<TReclaimRule> Current;
  std::set<std::string> Keys;
  bool Bad = false;
};

}  // namespace

std::vector<TReclaimRule> ParseReclaimRules(std::string_view text, const std::string& source,
                                            std::vector<TRuleProblem>& problems) {
  TRuleReader reader(source, problems);
  int number = 0;
  for (size_t at = 0; at < text.size();) {
    // A last line without '\n' ends at text.size(). For "a\nb" the lines start at 0 and 2, then at
    // becomes 4 and the loop ends.
    const size_t end = std::min(text.find('\n', at), text.size());
    reader.Take(text.substr(at, end - at), ++number);
    at = end + 1;
  }
  return reader.Finish();
}

std::optional<std::vector<std::string>> ReclaimArguments(const TReclaimRule& rule, const std::string& path) {
  if (rule.Command.empty()) return std::nullopt;
  const TCleanupItem item{path, true};
  std::vector<std::string> args;
  // Each word gives exactly one argument, so a path with spaces is not split.
  for (const std::string& word : rule.Command) args.push_back(ExpandWord(word, item));
  return args;
}

}  // namespace varnelok
