/*
 * Turns a user's command into an argument vector and gives menu captions their access keys.
 * CleanupArguments splits the command into words first and expands the % codes in each word
 * afterwards, so a blank or quote in a path can neither split a word nor open a quotation. The
 * caption functions work on "&" markers: AccessKey reads the marked key, and WithFreeAccessKey
 * keeps or moves the marker and records the key in a string that the caller owns. Nothing here
 * holds state between calls.
 */
#include "core/Cleanup.h"

namespace varnelok {

// All three keep the other defaults of TCleanup: they apply to folders, not to files, and run in
// the item's folder (%d).
std::vector<TCleanup> DefaultCleanups() {
  TCleanup terminal;
  terminal.Name = "Open &Terminal Here";
  terminal.Command = "x-terminal-emulator";
  TCleanup make;
  make.Name = "&Make Clean";
  make.Command = "make clean";
  make.Confirm = true;
  make.Refresh = true;
  make.Needs = "Makefile|makefile|GNUmakefile";
  TCleanup git;
  git.Name = "&Git Garbage Collect";
  git.Command = "git gc";
  git.Confirm = true;
  git.Refresh = true;
  git.Needs = ".git";
  return {terminal, make, git};
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string* problem) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word because an empty quotation is a word too: a '' b gives three words, the
  // middle one empty.
  bool inWord = false;
  auto fail = [&](const char* why) -> std::optional<std::vector<std::string>> {
    if (problem != nullptr) *problem = why;
    return std::nullopt;
  };
  for (size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (IsBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    // Pieces that touch build one word, quoted or not: a'b c'd gives "ab cd".
    inWord = true;
    if (c == '\\') {
      if (++at == line.size()) return fail("a backslash at the end");
      if (line[at] != '\n') word += line[at];   // backslash-newline joins lines
    } else if (c == '\'') {
      const size_t end = line.find('\'', at + 1);
      if (end == std::string_view::npos) return fail("an unclosed '");
      word.append(line.substr(at + 1, end - at - 1));
      // Stays on the closing quote; the loop's own step passes it.
      at = end;
    } else if (c == '"') {
      for (++at;; ++at) {
        if (at == line.size()) return fail("an unclosed \"");
        const char d = line[at];
        if (d == '"') break;
        // A backslash as the very last character is kept here, and the next round then reports the
        // unclosed quote.
        if (d == '\\' && at + 1 < line.size()) {
          const char next = line[at + 1];
          if (next == '$' || next == '`' || next == '"' || next == '\\' || next == '\n') {
            ++at;
            if (next != '\n') word += next;
            continue;
          }
        }
        word += d;
      }
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::string ExpandWord(std::string_view word, const TCleanupItem& item) {
  // Trailing slashes go first, since "/a/b/" would otherwise have an empty name; "/" itself stays.
  std::string path = item.Path;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string folder = path;
  // For a file, "/a/b.txt" gives "/a", "/b.txt" gives "/", and a bare "b.txt" gives ".".
  if (!item.Folder) folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  std::string out;
  for (size_t at = 0; at < word.size(); ++at) {
    if (word[at] != '%' || at + 1 == word.size()) {
      out += word[at];
      continue;
    }
    switch (word[at + 1]) {
      case 'p': out += path; break;
      case 'n': out += name; break;
      case 'd': out += folder; break;
      case '%': out += '%'; break;
      // This continue belongs to the for loop and skips the step below, so the next round copies
      // the character after the %: "%x" stays "%x".
      default: out += '%'; continue;
    }
    ++at;
  }
  return out;
}

std::optional<std::vector<std::string>> CleanupArguments(const TCleanup& cleanup, const TCleanupItem& item,
                                                         std::string* problem) {
  std::optional<std::vector<std::string>> words = SplitWords(cleanup.Command, problem);
  if (!words) return std::nullopt;
  if (words->empty()) {
    if (problem != nullptr) *problem = "the command is empty";
    return std::nullopt;
  }
  std::vector<std::string> args;
  if (cleanup.Terminal) args = {"x-terminal-emulator", "-e"};
  for (const std::string& word : *words) args.push_back(ExpandWord(word, item));
  return args;
}

std::string PlainCaption(std::string_view caption) {
  std::string plain;
  for (size_t at = 0; at < caption.size(); ++at) {
    // Steps over the marker and copies what follows unread, so "&&" gives one "&"; a lone "&" at
    // the end is kept.
    if (caption[at] == '&' && at + 1 < caption.size()) ++at;
    plain += caption[at];
  }
  return plain;
}

namespace {

// A letter or digit as an access key compares, without case; 0 for anything else.
char KeyOf(char c) {
  // Unsigned, so that the bytes of a non-ASCII character lie above both ranges and give 0.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u - 'A' + 'a');
  return (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ? c : 0;
}

// text with each & doubled, so that none marks a key.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += '&';
    out += c;
  }
  return out;
}

}  // namespace

char AccessKey(std::string_view caption) {
  for (size_t at = 0; at + 1 < caption.size(); ++at) {
    if (caption[at] != '&') continue;
    if (caption[at + 1] != '&') return KeyOf(caption[at + 1]);
    ++at;
  }
  return 0;
}

std::string WithFreeAccessKey(std::string_view caption, std::string& taken) {
  const char own = AccessKey(caption);
  if (own != 0 && taken.find(own) == std::string::npos) {
    taken += own;
    return std::string(caption);
  }
  // Another letter: the first of a word that is free, else any that is.
  const std::string plain = PlainCaption(caption);
  // With "m" taken, "&Make Clean" becomes "Make &Clean" in the first pass; with "c" taken too, the
  // second pass gives "M&ake Clean".
  for (const bool wordStarts : {true, false}) {
    for (size_t at = 0; at < plain.size(); ++at) {
      const char key = KeyOf(plain[at]);
      if (key == 0 || taken.find(key) != std::string::npos || (wordStarts && at > 0 && plain[at - 1] != ' ')) continue;
      taken += key;
      return Escaped(plain.substr(0, at)) + "&" + Escaped(plain.substr(at));
    }
  }
  return Escaped(plain);
}

}  // namespace varnelok
