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


// The character classes of a set, as the C locale has them: only ASCII is in any.
enum : uint16_t {
  ClassAlpha = 1, ClassDigit = 2, ClassUpper = 4, ClassLower = 8, ClassSpace = 16, ClassBlank = 32,
  ClassPunct = 64, ClassCntrl = 128, ClassXdigit = 256, ClassPrint = 512, ClassGraph = 1024,
};

constexpr std::pair<std::u32string_view, uint16_t> ClassNames[] = {
    {U"alpha", ClassAlpha},   {U"digit", ClassDigit},   {U"alnum", ClassAlpha | ClassDigit},
    {U"upper", ClassUpper},   {U"lower", ClassLower},   {U"space", ClassSpace},
    {U"blank", ClassBlank},   {U"punct", ClassPunct},   {U"cntrl", ClassCntrl},
    {U"xdigit", ClassXdigit}, {U"print", ClassPrint},   {U"graph", ClassGraph},
};

uint16_t ClassesOf(char32_t c) {
  if (c >= 0x80) return 0;
  const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z', digit = c >= '0' && c <= '9';
  const bool graph = c > 0x20 && c < 0x7f;
  uint16_t classes = 0;
  if (upper || lower) classes |= ClassAlpha;
  if (upper) classes |= ClassUpper;
  if (lower) classes |= ClassLower;
  if (digit) classes |= ClassDigit;
  if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) classes |= ClassXdigit;
  if (c == ' ' || (c >= '\t' && c <= '\r')) classes |= ClassSpace;
  if (c == ' ' || c == '\t') classes |= ClassBlank;
  if (graph) classes |= ClassGraph;
  if (graph || c == ' ') classes |= ClassPrint;
  if (graph && !upper && !lower && !digit) classes |= ClassPunct;
  if (c < 0x20 || c == 0x7f) classes |= ClassCntrl;
  return classes;
}

// The class of a name, or 0 when there is none of that name.
uint16_t ClassNamed(std::u32string_view name) {
  for (const auto& [text, classes] : ClassNames) {
    if (text == name) return classes;
  }
  return 0;
}

bool InClasses(uint16_t classes, char32_t c) { return classes != 0 && (ClassesOf(c) & classes) != 0; }

// The character at k, or the one after it when k is a backslash; k moves past both.
char32_t EscapedAt(const std::u32string& chars, size_t& k) {
  if (chars[k] == '\\' && k + 1 < chars.size()) ++k;
  return chars[k++];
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
      if (!Tokens.empty() && Tokens.back().Kind == TKind::Star) continue;
    } else if (c == '?') {
      token.Kind = TKind::Any;
    } else if (c == '\\') {
      // A backslash at the end escapes nothing: the pattern is not valid, as for fnmatch.
      if (i + 1 == chars.size()) Never = true;
      else token.Char = FoldCase(chars[++i]);
    } else if (c == '[') {
      // Without a closing ']', '[' is itself.
      const size_t end = ReadSet(chars, i + 1, token);
      if (end == std::u32string::npos) token = TToken{TKind::Char, false, '['};
      else i = end;
    } else {
      token.Char = FoldCase(c);
    }
    Tokens.push_back(token);
  }
}

size_t TNamePattern::ReadSet(const std::u32string& chars, size_t at, TToken& token) {
  token.Kind = TKind::Set;
  token.First = Ranges.size();
  token.Negated = at < chars.size() && (chars[at] == '!' || chars[at] == '^');
  if (token.Negated) ++at;
  bool valid = true;
  // A ']' right after the '[' (or its '!') is one of the set.
  for (size_t k = at; k < chars.size();) {
    if (chars[k] == ']' && k > at) {
      token.Last = Ranges.size();
      Never = Never || !valid;
      return k;
    }
    if (const size_t after = ReadBracketTerm(chars, k, token, valid); after != k) {
      k = after;
      continue;
    }
    const char32_t low = EscapedAt(chars, k);
    char32_t high = low;
    if (k + 1 < chars.size() && chars[k] == '-' && chars[k + 1] != ']') high = EscapedAt(chars, ++k);
    Ranges.emplace_back(FoldCase(low), FoldCase(high));
  }
  Ranges.resize(token.First);
  return std::u32string::npos;
}

size_t TNamePattern::ReadBracketTerm(const std::u32string& chars, size_t k, TToken& token, bool& valid) {
  // "[:name:]", "[=c=]" or "[.c.]"; any other '[' is one of the set.
  if (chars[k] != '[' || k + 1 >= chars.size()) return k;
  const char32_t mark = chars[k + 1];
  if (mark != ':' && mark != '=' && mark != '.') return k;
  size_t close = k + 2;
  while (close + 1 < chars.size() && !(chars[close] == mark && chars[close + 1] == ']')) ++close;
  if (close + 1 >= chars.size()) return k;
  const std::u32string inner = chars.substr(k + 2, close - k - 2);
  if (mark == ':') {
    const uint16_t classes = ClassNamed(inner);
    valid = valid && classes != 0;
    token.Classes |= classes;
  } else if (inner.size() == 1) {
    // Without a locale, a character is its only collating element and its only equal.
    Ranges.emplace_back(FoldCase(inner[0]), FoldCase(inner[0]));
  } else {
    valid = false;
  }
  return close + 2;
}

bool TNamePattern::InSet(const TToken& token, char32_t c, char32_t original) const {
  bool in = InClasses(token.Classes, original);
  for (size_t k = token.First; k < token.Last && !in; ++k) {
    const auto [low, high] = Ranges[k];
    // A range whose end comes before its start holds nothing.
    in = c >= low && c <= high;
  }
  return in != token.Negated;
}

bool TNamePattern::MatchWild(const std::u32string& name, const std::u32string& original) const {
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
      const bool fits = t.Kind == TKind::Any || (t.Kind == TKind::Char ? t.Char == name[at] : InSet(t, name[at], original[at]));
      if (fits) {
        ++token, ++at;
        continue;
      }
    }
    if (starToken == SIZE_MAX) return false;
    token = starToken + 1;
    at = ++starAt;
  }
  while (token < Tokens.size() && Tokens[token].Kind == TKind::Star) ++token;
  return token == Tokens.size();
}

bool TNamePattern::Matches(std::string_view name) const {
  if (!Wild) {
    FoldToUtf8(name, FoldedText);
    return FoldedText.find(Needle) != std::string::npos;
  }
  if (Never) return false;
  OriginalChars.clear();
  DecodeName(name, OriginalChars);
  FoldedChars = OriginalChars;
  for (char32_t& c : FoldedChars) c = FoldCase(c);
  return MatchWild(FoldedChars, OriginalChars);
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
