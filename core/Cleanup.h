#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SeenEntry.h"

namespace varnelok {

// A command of the user's own, run on a folder or a file of the tree.
struct TCleanup {
  std::string Name;            // the menu caption, with & before its access key
  std::string Command;         // words as a shell splits them; %p, %n, %d expanded
  bool Folders = true;         // applies to folders
  bool Files = false;          // applies to files
  bool Confirm = false;        // asks before it runs
  bool Refresh = false;        // the folder is walked again afterwards
  bool Terminal = false;       // runs in a terminal instead of with the output window
  std::string WorkDir = "%d";  // where it runs, expanded as a word of the command
  // For folders: names of which the folder must hold one for the cleanup to apply,
  // separated by '|'; empty for none.
  std::string Needs;

  bool operator==(const TCleanup&) const = default;
};

// What a cleanup runs on.
struct TCleanupItem {
  std::string Path;   // absolute
  bool Folder = true;
  // What the scan saw at Path; a run on it refuses when Path names something else by then.
  std::optional<TSeenEntry> Seen = std::nullopt;
};

// The cleanups of a first run: a terminal in the folder, make clean, git gc.
std::vector<TCleanup> DefaultCleanups();

// Splits line into words as a POSIX shell does, and nothing more: words are separated by
// blanks; '...' keeps everything between the quotes; "..." keeps everything but a
// backslash before $ ` " \ or a newline; a backslash outside quotes keeps the next
// character. No variable, glob or command is expanded, since no shell ever runs the
// result. Nothing, with problem set, for an unclosed quote or a backslash at the end.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string* problem = nullptr);

// A word with %p (the item's path), %n (its name), %d (the folder it is in; for a folder,
// the folder itself) and %% (a %) replaced. Each stays one word whatever bytes the path
// holds. Any other % is kept as it is.
std::string ExpandWord(std::string_view word, const TCleanupItem& item);

// The argument vector for cleanup on item: its words expanded, and for a cleanup in a
// terminal "x-terminal-emulator -e" before them. Nothing when the command has no words or
// does not split.
std::optional<std::vector<std::string>> CleanupArguments(const TCleanup& cleanup, const TCleanupItem& item,
                                                         std::string* problem = nullptr);

// The caption without its & markers ("&&" stays one "&").
std::string PlainCaption(std::string_view caption);

// The access key that caption marks with &, as a lowercase ASCII letter or a digit; 0 for
// none or another character.
char AccessKey(std::string_view caption);

// caption with an access key that taken (keys as AccessKey gives them) does not hold, which
// is added to taken: its own where it is free, else the first free letter or digit that
// starts a word, else any free one, else none.
std::string WithFreeAccessKey(std::string_view caption, std::string& taken);

}  // namespace varnelok
