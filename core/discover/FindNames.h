#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/LargestFiles.h"

namespace varnelok {

// What a search by name looks for, as the user typed it. Text without a wildcard matches
// every name that contains it; text with *, ? or [...] is a shell wildcard that the whole
// name must match as fnmatch(3) matches it (a backslash takes the next character as it is,
// also in a set; [!...] and [^...] are the characters not listed; a range whose end comes
// before its start holds nothing; [:class:] names the classes of the C locale, which hold
// only ASCII, tested on the name's character before folding). Both ignore case, for the
// letters of the Latin, Greek and Cyrillic alphabets, and read a name as the screen shows
// it: each byte that is not part of valid UTF-8 is one replacement character (U+FFFD),
// which ? matches.
class TNamePattern {
 public:
  explicit TNamePattern(std::string_view text);

  bool Empty() const { return Needle.empty() && Tokens.empty(); }
  bool Wildcard() const { return Wild; }
  // Uses scratch space of its own: one pattern serves one thread.
  bool Matches(std::string_view name) const;

 private:
  enum class TKind : uint8_t { Char, Any, Star, Set };
  struct TToken {
    TKind Kind = TKind::Char;
    bool Negated = false;     // Set: matches what is not listed
    char32_t Char = 0;        // Char: folded
    size_t First = 0;         // Set: its ranges in Ranges, [First, Last)
    size_t Last = 0;
    uint16_t Classes = 0;     // Set: the classes named in it ("[:alpha:]")
  };
  bool Wild = false;
  bool Never = false;   // not a valid pattern (a lone backslash at the end, an unknown class)
  std::string Needle;                               // substring: folded, as UTF-8
  std::vector<TToken> Tokens;                       // wildcard
  std::vector<std::pair<char32_t, char32_t>> Ranges; // of the sets, folded
  mutable std::string FoldedText;
  mutable std::u32string FoldedChars, OriginalChars;

  // Reads the set whose first character is chars[at], after its '[', into token; returns
  // the index of its closing ']', or npos when it has none.
  size_t ReadSet(const std::u32string& chars, size_t at, TToken& token);
  // Reads "[:class:]", "[=c=]" or "[.c.]" at k into token; returns the index after it, or k
  // when there is none there. valid becomes false when it names nothing known.
  size_t ReadBracketTerm(const std::u32string& chars, size_t k, TToken& token, bool& valid);
  // c folded, original as it is in the name (classes of capitals and small letters ask it).
  bool InSet(const TToken& token, char32_t c, char32_t original) const;
  bool MatchWild(const std::u32string& name, const std::u32string& original) const;
};

// The character c in one case: the lower case of a Latin, Greek or Cyrillic capital, the
// ordinary sigma for the final one; other characters are returned as they are.
char32_t FoldCase(char32_t c);

// Appends the characters of bytes, read as UTF-8, to out: each byte that is not part of a
// valid sequence as U+FFFD.
void DecodeName(std::string_view bytes, std::u32string& out);

// A search for names below a folder, done in steps so that a caller can keep other work
// going in between (a window, its event loop). It reads the tree between steps: whatever
// may free or rewrite nodes must end the search first; reordering children does not
// disturb it.
class TNameSearch {
 public:
  // Finds the folders and files strictly below top whose names match text (TNamePattern),
  // in measure's sizes, keeping the first limit matches and counting all of them.
  TNameSearch(const TNode& top, std::string_view text, size_t limit, int32_t measure);

  // Reads folders and their files until about budget entries were read or none are left.
  // Returns whether the search is done.
  bool Step(size_t budget);
  bool Done() const { return TopRead && Pending.empty(); }

  // The matches kept, in the order of a depth-first visit, parents before their children,
  // a folder's own files before its subfolders. A folder matched is a row whose Node is
  // it, its Folder its parent and its Entry its name, time, owner, mode and total; Offset
  // is 0 then.
  const std::vector<TFileRef>& Matches() const { return Found; }
  std::vector<TFileRef> TakeMatches() { return std::move(Found); }
  // Every match so far, also those beyond the limit.
  size_t Count() const { return Total; }
  // Entries read so far.
  size_t Read() const { return Visited; }
  const TNode& Top() const { return *Start; }

 private:
  const TNode* Start;
  TNamePattern Pattern;
  size_t Limit;
  int32_t Measure;
  bool TopRead = false;
  std::vector<TNode*> Pending;   // folders whose names, files and children are still to read
  std::vector<TFileRef> Found;
  size_t Total = 0;
  size_t Visited = 0;

  void Keep(TFileRef ref);
  // Reads the files of folder and takes its children, and returns how many entries it read.
  size_t ReadFolder(const TNode& folder);
};

// The row of the file list that stands for a folder, as TNameSearch makes it.
TFileRef FolderRow(TNode& folder);

// The search run to its end in one go.
std::vector<TFileRef> FindNames(const TNode& top, std::string_view text, size_t limit, int32_t measure,
                                size_t* count = nullptr);

}  // namespace varnelok
