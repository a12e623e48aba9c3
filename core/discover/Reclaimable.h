#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileSystem.h"
#include "core/FolderTree.h"

namespace varnelok {

// One kind of space that can be given back: how a folder (or the files in it) is
// recognised, what it is, why removing it is safe and how it is freed. Rules files hold
// them as sections (see ParseReclaimRules).
struct TReclaimRule {
  std::string Name;       // the section's title
  std::string Category;   // "Package caches", "Build output", ...
  std::string Note;       // one line on why it is safe
  std::string Path;       // pattern: "~/..." below home, "/..." below the root; "*", "?",
                          // "[...]" within a name, "**" for any folders, {uid}, {kernel}
  std::string Files;      // when set: the rule matches the files of the matched folders whose
                          // names match one of these patterns, separated by '|'
  std::string Inside;     // name of a regular file the folder must hold
  std::string Signature;  // what Inside must begin with
  std::string Beside;     // name of a regular file the folder's parent must hold
  std::string Unless;     // a folder name the rule never matches ({kernel} allowed)
  std::vector<std::string> Command;   // argument vector; %p, %n, %d expanded
  bool Root = false;      // the command needs root
  bool Trash = true;      // without a command: the folder may be moved to the trash
  bool Project = false;   // build output of a project (its parent): in use when changed lately
  std::string Source;     // the rules file
  int Line = 0;           //   and the line of the section's title
};

// A line of a rules file that could not be taken, with the rule it belongs to skipped.
struct TRuleProblem {
  std::string Source;
  int Line = 0;
  std::string Text;
};

// Reads rules from the text of a rules file called source: sections "[NAME]" of lines
// "KEY = VALUE" (path, files, category, note, inside, signature, beside, unless, command,
// root, trash, project), blank lines and lines starting with '#' ignored. A section needs
// path, category and note. A bad line or section is named in problems, and its rule left
// out.
std::vector<TReclaimRule> ParseReclaimRules(std::string_view text, const std::string& source,
                                            std::vector<TRuleProblem>& problems);

// Where the patterns of rules point, and the words they may hold.
struct TReclaimPlace {
  std::string Home;        // what "~" stands for
  std::string Root = "/";  // what "/" stands for: another folder in tests
  std::string Uid;         // {uid}
  std::string Kernel;      // {kernel}: the running kernel's release
};

// A folder, or some files of one, that a rule matched.
struct TReclaimMatch {
  const TReclaimRule* Rule = nullptr;   // non-owning: the rules that were matched own it
  const TNode* Folder = nullptr;        // the matched folder, or the folder of the files
  std::vector<std::string> FileNames;   // for a rule with Files: the matched files, in byte order
  int64_t Size = 0;                     // in the tree's measure
  int64_t Changed = 0;                  // for project rules: the project's newest change
  bool InUse = false;                   // ...within RecentProjectSeconds of now
};

// How recent a project's change must be for its build output to be in use.
constexpr int64_t RecentProjectSeconds = 30 * 24 * 3600;

// Matches rules against top and everything below it in one visit of the tree. topPath is
// top's absolute path. Marker files are looked up in the folders' file tables and must be
// regular files; a signature is read through fs, relative to top, and with no fs (a saved
// scan) a rule that needs one never matches. The first rule in order that matches a folder
// wins, and nothing below a matched folder is matched again; folders that were not walked
// and matches of no size are left out. now is in seconds since the epoch. Folders are
// shared among up to threads threads; the matches come in no particular order (see
// SortReclaimMatches).
std::vector<TReclaimMatch> MatchReclaimable(const TNode& top, const std::string& topPath,
                                            const std::vector<TReclaimRule>& rules, const TReclaimPlace& place,
                                            TFileSystem* fs, int64_t now, int32_t showType, size_t threads = 1);

// Matches grouped by category, the category with the most bytes first, each group's
// matches largest first, equal sizes by path.
void SortReclaimMatches(std::vector<TReclaimMatch>& matches);

// The path of a match below top, whose path is topPath: its folder's path.
std::string ReclaimPath(const TReclaimMatch& match, const TNode& top, const std::string& topPath);

// The argument vector of a match's rule on path, each %p, %n and %d expanded within its
// word; nothing when the rule has no command.
std::optional<std::vector<std::string>> ReclaimArguments(const TReclaimRule& rule, const std::string& path);

// Whether name matches pattern: "*" any bytes, "?" one byte, "[...]" one of a set of bytes
// ("!" or "^" first for none of them, ranges as a-z).
bool MatchName(std::string_view pattern, std::string_view name);

}  // namespace varnelok
