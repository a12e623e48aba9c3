/*
 * Finds files and folders by name below a top folder, ignoring case. A pattern is compiled once,
 * either to a folded needle for a byte search or to tokens for a whole-name match; both sides pass
 * through the same decoding and folding, so they stay comparable. The search then walks the tree
 * in steps bounded by a budget, keeping folders still to read on a stack between calls, so those
 * folders must stay alive until it is done.
 */
#include "core/discover/FindNames.h"

#include <algorithm>

#include "core/TreeVisit.h"
#include "core/Utf8.h"

namespace varnelok {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Capitals whose small letter follows them, in pairs from an even or an odd code point.
struct TPairRange {
  char32_t First, Last;
};
// Each range has to begin on a capital, since FoldCase takes parity from First: 0x0139 is at
// distance 0 and becomes 0x013A, which is at distance 1 and stays.
constexpr TPairRange PairRanges[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177}, {0x0179, 0x017E},
    {0x01CD, 0x01DC}, {0x01DE, 0x01EF}, {0x01F8, 0x021F}, {0x0222, 0x0233}, {0x0460, 0x0481},
    {0x048A, 0x04BF}, {0x04C1, 0x04CE}, {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

// Capitals whose small letters lie a fixed distance away.
struct TShiftRange {
  char32_t First, Last;
  char32_t Shift;
};
// 0x00D7, the multiplication sign, is left out between the first two ranges because it has no
// case.
constexpr TShiftRange ShiftRanges[] = {
    {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20}, {0x0388, 0x038A, 0x25}, {0x038E, 0x038F, 0x3F},
    {0x0391, 0x03A1, 0x20}, {0x03A3, 0x03AB, 0x20}, {0x0400, 0x040F, 0x50}, {0x0410, 0x042F, 0x20},
};

// Single capitals and other letters with a fold of their own.
constexpr std::pair<char32_t, char32_t> Singles[] = {
    {0x0130, 'i'},    {0x0178, 0x00FF}, {0x017F, 's'},    {0x0386, 0x03AC},
    {0x038C, 0x03CC}, {0x03C2, 0x03C3}, {0x04C0, 0x04CF}, {0x1E9E, 0x00DF},
};

// Folds text as DecodeName reads it, back to UTF-8, so that a folded needle is found in it
// by a plain search of bytes. Names in plain ASCII, most of them, take the short way.
void FoldToUtf8(std::string_view text, std::string& out) {
  out.clear();
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    out.resize(text.size());
    std::transform(text.begin(), text.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; });
    return;
  }
  std::u32string chars;
  DecodeName(text, chars);
  // Both needle and name come out as well-formed UTF-8, so a byte match cannot begin in the middle
  // of a character.
  for (char32_t c : chars) AppendUtf8(out, FoldCase(c));
}

// A backslash alone does not count: a\b is searched for as plain text, while in a\*b the star
// makes the pattern wild and the backslash then escapes it.
bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?[") != std::string_view::npos;
}

}  // namespace

// One code point gives exactly one, so folding keeps the character count that '?' and sets rely
// on. The first table that holds c decides, so a letter in Singles must lie outside the ranges.
char32_t FoldCase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
  for (const TShiftRange& range : ShiftRanges) {
    if (c >= range.First && c <= range.Last) return c + range.Shift;
  }
  for (const TPairRange& range : PairRanges) {
    if (c >= range.First && c <= range.Last) return ((c - range.First) % 2 == 0) ? c + 1 : c;
  }
  for (const auto& [from, to] : Singles) {
    if (c == from) return to;
  }
  return c;
}

// Appends to out without clearing it. Each byte that starts no valid sequence becomes one U+FFFD,
// so '?' matches it as one character and different bad bytes compare equal.
void DecodeName(std::string_view bytes, std::u32string& out) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out += lead;
      ++i;
      continue;
    }
    uint32_t c = 0;
    const size_t length = Utf8Sequence(bytes, i, c);
    out += length == 0 ? Replacement : static_cast<char32_t>(c);
    i += length == 0 ? 1 : length;
  }
}

TNamePattern::TNamePattern(std::string_view text) : Wild(HasWildcard(text)) {
  if (!Wild) {
    FoldToUtf8(text, Needle);
    return;
  }
  std::u32string chars;
  DecodeName(text, chars);
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    TToken token;
    if (c == '*') {
      token.Kind = TKind::Star;
      // A run of stars matches what one does, so "a**b" gives three tokens.
      if (!Tokens.empty() && Tokens.back().Kind == TKind::Star) continue;
    } else if (c == '?') {
      token.Kind = TKind::Any;
    } else if (c == '\\' && i + 1 < chars.size()) {
      // The escaped character is taken literally; a backslash at the very end falls through and
      // stands for itself.
      token.Char = FoldCase(chars[++i]);
    } else if (c == '[') {
      // A set runs to the next ']' that is not its first character; without one, '[' is
      // itself.
      size_t at = i + 1;
      const bool negated = at < chars.size() && (chars[at] == '!' || chars[at] == '^');
      if (negated) ++at;
      // Starting the scan one past the first member lets "[]a]" hold ']' and 'a'.
      size_t end = at + 1;
      while (end < chars.size() && chars[end] != ']') ++end;
      if (at >= chars.size() || end >= chars.size()) {
        token.Char = '[';
      } else {
        token.Kind = TKind::Set;
        token.Negated = negated;
        token.First = Ranges.size();
        for (size_t k = at; k < end; ++k) {
          // A '-' needs a member on both sides: "[a-c]" gives one range, "[a-]" gives 'a' and '-'
          // separately.
          const bool range = k + 2 < end && chars[k + 1] == '-';
          Ranges.emplace_back(FoldCase(chars[k]), FoldCase(chars[range ? k + 2 : k]));
          if (range) k += 2;
        }
        token.Last = Ranges.size();
        i = end;
      }
    } else {
      token.Char = FoldCase(c);
    }
    Tokens.push_back(token);
  }
}

bool TNamePattern::InSet(const TToken& token, char32_t c) const {
  bool in = false;
  for (size_t k = token.First; k < token.Last && !in; ++k) {
    // Folding the ends can turn a range round: "[Z-a]" is stored as z to a, so either order is
    // accepted.
    const auto [low, high] = Ranges[k];
    in = low <= high ? c >= low && c <= high : c >= high && c <= low;
  }
  return in != token.Negated;
}

bool TNamePattern::MatchWild(const std::u32string& name) const {
  // The usual matcher of one star at a time: on a mismatch, the last star takes one more
  // character. Linear in the name for each star, with no recursion.
  size_t at = 0, token = 0;
  size_t starToken = SIZE_MAX, starAt = 0;
  while (at < name.size()) {
    if (token < Tokens.size()) {
      const TToken& t = Tokens[token];
      if (t.Kind == TKind::Star) {
        starToken = token++;
        starAt = at;
        continue;
      }
      const bool fits = t.Kind == TKind::Any || (t.Kind == TKind::Char ? t.Char == name[at] : InSet(t, name[at]));
      if (fits) {
        ++token, ++at;
        continue;
      }
    }
    // Also reached when the tokens run out before the name. "*ab" on "aab" fails at the second
    // 'a', restarts after the star one character on, and then matches.
    if (starToken == SIZE_MAX) return false;
    token = starToken + 1;
    at = ++starAt;
  }
  while (token < Tokens.size() && Tokens[token].Kind == TKind::Star) ++token;
  return token == Tokens.size();
}

// Plain text may occur anywhere in the name, but a wild pattern must cover all of it: "b" finds
// "abc", "b*" does not.
bool TNamePattern::Matches(std::string_view name) const {
  if (!Wild) {
    FoldToUtf8(name, FoldedText);
    return FoldedText.find(Needle) != std::string::npos;
  }
  FoldedChars.clear();
  DecodeName(name, FoldedChars);
  for (char32_t& c : FoldedChars) c = FoldCase(c);
  return MatchWild(FoldedChars);
}

// A folder's row points to its parent as Folder and to itself as Node. Its size stands for
// allocated and measured size alike, whatever measure the search uses.
TFileRef FolderRow(TNode& folder) {
  TFileRef row;
  row.Folder = folder.Parent;
  row.Node = &folder;
  row.Entry.Name = folder.NameView();
  row.Entry.Size = folder.Size;
  row.Entry.Allocated = folder.Size;
  row.Entry.Mtime = folder.Mtime;
  row.Entry.Uid = folder.Uid;
  row.Entry.Gid = folder.Gid;
  row.Entry.Mode = folder.Mode;
  row.Entry.Kind = TFileKind::Other;
  row.Measured = folder.Size;
  return row;
}

// An empty pattern marks the top as read, so Step finds nothing pending and ends without matches.
// Pattern must be initialized before TopRead, which asks it.
TNameSearch::TNameSearch(const TNode& top, std::string_view text, size_t limit, int32_t measure)
    : Start(&top), Pattern(text), Limit(limit), Measure(measure), TopRead(Pattern.Empty()) {}

// Total goes on counting past Limit, so it can exceed the number of rows kept.
void TNameSearch::Keep(TFileRef ref) {
  ++Total;
  if (Found.size() < Limit) Found.push_back(ref);
}

size_t TNameSearch::ReadFolder(const TNode& folder) {
  EachFile(folder, [&](const TFileEntry& entry, size_t offset) {
    if (Pattern.Matches(entry.Name)) Keep({&folder, offset, entry, MeasuredSize(entry, Measure), nullptr});
  });
  // The children are taken now: a later reorder of them changes nothing here.
  for (uint32_t i = folder.ChildCount; i > 0; --i) Pending.push_back(folder.Children[i - 1]);
  return 1 + folder.FileCount;
}

// The budget is checked between folders, never inside one, so a call may overrun it by a large
// folder. The top is read even with a budget of 0, and is never itself a match.
bool TNameSearch::Step(size_t budget) {
  size_t read = 0;
  if (!TopRead) {
    TopRead = true;
    read += ReadFolder(*Start);
  }
  while (!Pending.empty() && read < budget) {
    TNode* folder = Pending.back();
    Pending.pop_back();
    if (Pattern.Matches(folder->NameView())) Keep(FolderRow(*folder));
    read += ReadFolder(*folder);
  }
  Visited += read;
  return Done();
}

std::vector<TFileRef> FindNames(const TNode& top, std::string_view text, size_t limit, int32_t measure, size_t* count) {
  TNameSearch search(top, text, limit, measure);
  while (!search.Step(SIZE_MAX)) {
  }
  if (count != nullptr) *count = search.Count();
  return search.TakeMatches();
}

}  // namespace varnelok
