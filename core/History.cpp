/*
 * Turns a scan history's index into text and back, names its folders and scan files, decides which
 * old scans to keep, and finds the scan nearest before a wanted time. FormatHistoryIndex and
 * ParseHistoryIndex are a pair, as are HistoryScanName and HistoryNameTime: a change to one needs
 * the same change in the other. After a new record, ThinAfterRecord sets aside scans whose names
 * contradict their times and passes the rest to ThinHistory. Nothing here opens a file; the
 * functions work on their arguments and, for local times, the process's time zone.
 */
#include "core/History.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>
#include <map>

namespace varnelok {

namespace {

// A longer name is cut to at most NameHead bytes, then '~' and 64 hex digits: at most 165 bytes,
// so still within this limit.
constexpr size_t NameMax = 180;    // well below a file name's 255 bytes
constexpr size_t NameHead = 100;   // of a long name, kept before the hash
constexpr int64_t Day = 86400;
constexpr const char* IndexHead = "varnelok-history";

// Digests use the lower-case digits, escapes the upper-case ones; HexValue reads both.
constexpr char Hex[] = "0123456789abcdef";
constexpr char UpperHex[] = "0123456789ABCDEF";

// The byte is unsigned so that the shift gives an index of 0 to 15 even for bytes above 127.
void AppendEscaped(std::string& out, unsigned char byte) {
  out += '%';
  out += UpperHex[byte >> 4];
  out += UpperHex[byte & 15];
}

// '-' is left out because HistoryFolderName writes it for '/'; IsHistoryScanName admits it
// separately. Plain ranges keep the answer independent of the locale.
bool IsPlainNameByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

// --- SHA-256, FIPS 180-4 ---

constexpr std::array<uint32_t, 64> ShaK = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must be 1 to 31: a shift by 32 would be undefined.
constexpr uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Folds one block of exactly 64 bytes into h, which carries the state from block to block, so
// blocks must come in order.
void ShaBlock(std::array<uint32_t, 8>& h, const unsigned char* block) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i) {
    // Words are big-endian whatever the machine; each byte is widened first, as a shift by 24
    // could overflow the int it would otherwise become.
    w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
           uint32_t(block[4 * i + 3]);
  }
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  // The eighth working variable is k, since h already names the state.
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t t1 = k + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + ShaK[size_t(i)] + w[i];
    const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    // The order matters: each variable takes its neighbour's old value before that neighbour is
    // overwritten, and e needs d before d becomes c.
    k = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
  }
  h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
}

// --- index text ---

std::string EscapeWord(std::string_view word) {
  std::string out;
  for (const char ch : word) {
    const auto c = static_cast<unsigned char>(ch);
    // Spaces and line ends separate words and lines in the index, so they must not appear inside a
    // word; '%' is escaped so that decoding is unambiguous. "a b%" becomes "a%20b%25".
    if (c <= ' ' || c == '%' || c >= 127) AppendEscaped(out, c);
    else out += ch;
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// On false, out holds only what was decoded before the bad escape, so callers must not use it.
bool UnescapeWord(std::string_view word, std::string& out) {
  out.clear();
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
      continue;
    }
    // Both digits must exist: "%4" at the end of a word is refused, "%41" is 'A'.
    if (i + 2 >= word.size()) return false;
    const int high = HexValue(word[i + 1]), low = HexValue(word[i + 2]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

// The words are views into line and live only as long as its text. Runs of spaces, also at either
// end, give no empty words.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    // Without another space find gives npos, which min turns into the end of the line.
    const size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// Takes only a whole, non-negative decimal number: empty text, "12x", "+5", "-5" and overflow all
// fail. value may have been written even then, as with "-5".
bool ParseInt(std::string_view text, int64_t& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= 0;
}

// Reads "scan TIME SIZE OBJECTS FILE OPTION..."; the reason when it is bad.
const char* ParseScanLine(const std::vector<std::string_view>& words, THistoryEntry& entry) {
  // The caller has already matched words[0]. On an error entry may be half filled, and the caller
  // drops it.
  if (words.size() < 5) return "a scan line needs its time, total, object count and file";
  if (!ParseInt(words[1], entry.Time) || !ParseInt(words[2], entry.Size) || !ParseInt(words[3], entry.Objects)) {
    return "the time, total or object count is not a number";
  }
  // The name is checked after unescaping, so an escaped '/' or leading '.' is refused too.
  if (!UnescapeWord(words[4], entry.File) || !IsHistoryScanName(entry.File)) return "the file is not a scan's name";
  std::string option;
  for (size_t i = 5; i < words.size(); ++i) {
    if (!UnescapeWord(words[i], option)) return "an option is badly escaped";
    entry.Options.push_back(option);
  }
  return nullptr;
}

// Whole units of a keep text: "7d", "1m"; false when bad.
bool ParseSpan(std::string_view text, int64_t& seconds) {
  if (text.size() < 2) return false;
  int64_t n = 0;
  // The limit keeps the products below far inside int64_t: 100000 years are about 3.2e12 seconds.
  if (!ParseInt(text.substr(0, text.size() - 1), n) || n == 0 || n > 100000) return false;
  // Months and years have fixed lengths here, so "1m" is 2592000 seconds; HistoryTargetTime counts
  // calendar months instead.
  switch (text.back()) {
    case 'd': seconds = n * Day; return true;
    case 'w': seconds = n * 7 * Day; return true;
    case 'm': seconds = n * 30 * Day; return true;
    case 'y': seconds = n * 365 * Day; return true;
    default: return false;
  }
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t CivilDays(int64_t year, int64_t month, int64_t day) {
  // Years are counted from March, which puts the leap day at the end; January and February belong
  // to the year before.
  year -= month <= 2;
  // Rounds down for negative years too, so that yearOfEra stays within 0 to 399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 the era is 4, yearOfEra 369 and dayOfYear 306, so dayOfEra is 135080; 584388 +
  // 135080 - 719468 gives 0.
  return era * 146097 + dayOfEra - 719468;
}

// A time as YYYY-MM-DD HH:MM:SS in local time.
std::string LocalSecond(int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  char text[32] = "?";
  // When the time cannot be converted, the text stays "?".
  if (localtime_r(&t, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Plain division rounds towards zero and would put the last second before 1970 in day 0; here -1 /
// 86400 gives -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::string Sha256Hex(std::string_view data) {
  std::array<uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                               0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::string padded(data);
  // The length must be taken before padding, as the digest covers the data's own bit count.
  const uint64_t bits = uint64_t(data.size()) * 8;
  // The 0x80 byte, zeros up to 56 modulo 64 and an 8-byte big-endian length fill whole blocks: 3
  // bytes of data make one block, 56 bytes make two.
  padded += static_cast<char>(0x80);
  while (padded.size() % 64 != 56) padded += '\0';
  for (int i = 7; i >= 0; --i) padded += static_cast<char>((bits >> (8 * i)) & 0xff);
  for (size_t at = 0; at < padded.size(); at += 64) ShaBlock(h, reinterpret_cast<const unsigned char*>(padded.data() + at));
  std::string out;
  for (const uint32_t word : h) {
    for (int shift = 28; shift >= 0; shift -= 4) out += Hex[(word >> shift) & 15];
  }
  return out;
}

// "/home/a-b" becomes "home-a%2Db": a '-' in the result stands only for a '/'. A '.' at the very
// start is escaped, so no name is hidden or is "..".
std::string HistoryFolderName(std::string_view path) {
  std::string name;
  // The leading '/' of every absolute path says nothing; the root alone is "-".
  const std::string_view body = path.size() > 1 && path.front() == '/' ? path.substr(1) : path;
  std::vector<size_t> starts;   // where each byte's text begins, to cut between them
  for (const char ch : body) {
    starts.push_back(name.size());
    const auto c = static_cast<unsigned char>(ch);
    if (c == '/') name += '-';
    else if (IsPlainNameByte(c) && !(name.empty() && c == '.')) name += ch;
    else AppendEscaped(name, c);
  }
  if (name.size() <= NameMax) return name;
  // Finds the last byte whose text starts at or before NameHead, so that an escape is not split.
  // The first start is 0, so cut - 1 exists.
  const auto cut = std::upper_bound(starts.begin(), starts.end(), NameHead);
  // The hash covers the whole path, which keeps long paths with the same beginning apart. An
  // unhashed name cannot contain '~', as that byte is escaped, so the two kinds do not meet.
  return name.substr(0, *(cut - 1)) + "~" + Sha256Hex(path);
}

// Each line must end in a newline, the last one too: ParseHistoryIndex takes a line without one as
// cut off.
std::string FormatHistoryIndex(const THistoryIndex& index) {
  std::string text = IndexHead;
  text.append(" ").append(std::to_string(HistoryIndexVersion)).append("\ndirectory ");
  text.append(EscapeWord(index.Directory)).append("\n");
  for (const THistoryEntry& e : index.Entries) {
    text.append("scan ").append(std::to_string(e.Time)).append(" ").append(std::to_string(e.Size));
    text.append(" ").append(std::to_string(e.Objects)).append(" ").append(EscapeWord(e.File));
    for (const std::string& option : e.Options) text.append(" ").append(EscapeWord(option));
    text.append("\n");
  }
  return text;
}

// Bad lines are reported and skipped, so a Damaged index still holds its good entries. Problems
// are appended and their absence decides Sound, so the caller must pass an empty vector.
TIndexState ParseHistoryIndex(std::string_view text, THistoryIndex& index, std::vector<TIndexProblem>& problems,
                              int64_t& version) {
  index = {};
  version = 0;
  const size_t firstEnd = std::min(text.find('\n'), text.size());
  const std::vector<std::string_view> head = SplitWords(text.substr(0, firstEnd));
  if (head.size() != 2 || head[0] != IndexHead || !ParseInt(head[1], version)) {
    problems.push_back({1, "this is no history index"});
    return TIndexState::NotAnIndex;
  }
  // Stops before reading any entry; version tells the caller what was found.
  if (version != HistoryIndexVersion) {
    problems.push_back({1, "written in version " + std::to_string(version) + " of the history format; this program reads version " +
                               std::to_string(HistoryIndexVersion)});
    return TIndexState::OtherVersion;
  }
  int64_t lineNumber = 1;
  bool haveDirectory = false;
  // When the first line has no newline, at starts past the end and the loop does not run.
  for (size_t at = firstEnd + 1; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty()) continue;
    const char* problem = nullptr;
    // Tested before the words are looked at, because a cut line can still look whole: a number may
    // merely have lost its last digits.
    if (end == text.size()) {
      // Every line is written with its end: one without is what is left of a cut file.
      problem = "the index ends inside this line";
    } else if (words[0] == "directory" && !haveDirectory) {
      // After one good directory line a second counts as a problem; after a bad one, a later good
      // line is still taken.
      if (words.size() != 2 || !UnescapeWord(words[1], index.Directory)) problem = "the directory is badly written";
      haveDirectory = problem == nullptr;
    } else if (words[0] == "scan") {
      THistoryEntry entry;
      problem = ParseScanLine(words, entry);
      if (problem == nullptr) index.Entries.push_back(std::move(entry));
    } else {
      problem = "not a line of a history index";
    }
    if (problem != nullptr) problems.push_back({lineNumber, problem});
  }
  if (!haveDirectory) problems.push_back({lineNumber, "the index names no directory"});
  // Later steps rely on time order, and scans of equal time keep their order in the file.
  std::stable_sort(index.Entries.begin(), index.Entries.end(),
                   [](const THistoryEntry& a, const THistoryEntry& b) { return a.Time < b.Time; });
  return problems.empty() ? TIndexState::Sound : TIndexState::Damaged;
}

bool IsHistoryScanName(std::string_view name) {
  constexpr std::string_view tail = ".json.gz";
  // The length test comes first, so the subtraction cannot wrap and something is left before the
  // tail.
  if (name.size() <= tail.size() || name.size() > 64 || name.substr(name.size() - tail.size()) != tail) return false;
  if (name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return IsPlainNameByte(static_cast<unsigned char>(c)) || c == '-'; });
}

// The name is in UTC, so it does not depend on the time zone. Time 0 with n = 2 gives
// "19700101-000000-2.json.gz"; n = 0 adds no suffix.
std::string HistoryScanName(int64_t time, int n) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm utc{};
  char text[32] = "0";
  if (gmtime_r(&t, &utc) != nullptr) std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  std::string name = text;
  if (n > 0) name.append("-").append(std::to_string(n));
  return name.append(".json.gz");
}

// As text this is "7d:all,30d:1d,90d:1w,2y:1m". Scans older than the last tier go, except the
// newest.
TKeepPolicy DefaultKeepPolicy() { return {{7 * Day, 0}, {30 * Day, Day}, {90 * Day, 7 * Day}, {730 * Day, 30 * Day}}; }

std::optional<TKeepPolicy> ParseKeepPolicy(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // An empty policy makes ThinHistory keep everything.
  if (text == "all") return TKeepPolicy{};
  TKeepPolicy policy;
  // The <= lets an empty text or a trailing comma yield an empty tier, which has no colon and is
  // refused.
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find(',', at), text.size());
    const std::string_view tier = text.substr(at, end - at);
    at = end + 1;
    const size_t colon = tier.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    TKeepTier t;
    const std::string_view every = tier.substr(colon + 1);
    if (!ParseSpan(tier.substr(0, colon), t.Age) || (every != "all" && !ParseSpan(every, t.Every))) return std::nullopt;
    // Ages must rise strictly, because ThinHistory takes the first tier that fits: in
    // "30d:1d,4w:1w" the second tier could not be reached.
    if (!policy.empty() && t.Age <= policy.back().Age) return std::nullopt;
    policy.push_back(t);
  }
  return policy;
}

// The result runs parallel to times, which need not be sorted.
std::vector<bool> ThinHistory(const std::vector<int64_t>& times, int64_t now, const TKeepPolicy& policy,
                              int64_t utcOffset) {
  std::vector<bool> keep(times.size(), policy.empty());
  if (policy.empty()) return keep;
  std::map<std::pair<size_t, int64_t>, size_t> kept;   // (tier, span) -> the oldest scan in it
  for (size_t i = 0; i < times.size(); ++i) {
    const int64_t age = now - times[i];
    if (age < 0) {
      keep[i] = true;
      continue;
    }
    // An age equal to a tier's limit belongs to the next tier.
    const auto tier = std::find_if(policy.begin(), policy.end(), [&](const TKeepTier& t) { return age < t.Age; });
    if (tier == policy.end()) continue;
    if (tier->Every == 0) {
      keep[i] = true;
      continue;
    }
    // The offset makes day spans start at local midnight: with an offset of 7200, 23:00 UTC on day
    // 0 (82800) falls in day 1. The tier is part of the key, so a span cut by a tier's limit keeps
    // one scan on each side.
    const auto key = std::make_pair(size_t(tier - policy.begin()), FloorDiv(times[i] + utcOffset, tier->Every));
    const auto [it, fresh] = kept.emplace(key, i);
    // An older scan takes the place of the one kept so far; of equal times the first stays.
    if (fresh || times[i] < times[it->second]) {
      if (!fresh) keep[it->second] = false;
      it->second = i;
      keep[i] = true;
    }
  }
  // The newest scan stays whatever its age, so thinning does not empty a history.
  if (!times.empty()) keep[size_t(std::max_element(times.begin(), times.end()) - times.begin())] = true;
  return keep;
}

std::optional<int64_t> HistoryNameTime(std::string_view name) {
  // YYYYMMDD-HHMMSS, then "-N" or nothing, then the tail.
  constexpr std::string_view tail = ".json.gz";
  // The length test makes name[8] and the fixed positions below valid.
  if (!IsHistoryScanName(name) || name.size() < 15 + tail.size() || name[8] != '-') return std::nullopt;
  const std::string_view rest = name.substr(15, name.size() - 15 - tail.size());
  int64_t n = 0;
  // "-0" is refused because HistoryScanName writes no suffix for 0.
  if (!rest.empty() && (rest.front() != '-' || !ParseInt(rest.substr(1), n) || n == 0)) {
    return std::nullopt;
  }
  int64_t field[6];
  const size_t at[6] = {0, 4, 6, 9, 11, 13}, width[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    const std::string_view digits = name.substr(at[i], width[i]);
    // The digit test is needed besides ParseInt, which would read "-0" as 0.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        !ParseInt(digits, field[i])) {
      return std::nullopt;
    }
  }
  // The fields are UTC, so mktime, which works in local time, would not do. The comparison below
  // also refuses a suffix such as "-02" or one too large for an int.
  const int64_t time = CivilDays(field[0], field[1], field[2]) * Day + field[3] * 3600 + field[4] * 60 + field[5];
  // Only what HistoryScanName writes: no 25:00, no February 30.
  if (HistoryScanName(time, int(n)) != name) return std::nullopt;
  return time;
}

// added is the index of the entry just recorded. Keep runs parallel to entries and stays all true
// unless thinning is reached.
THistoryThinning ThinAfterRecord(const std::vector<THistoryEntry>& entries, size_t added, const TKeepPolicy& policy,
                                 int64_t utcOffset) {
  THistoryThinning result;
  result.Keep.assign(entries.size(), true);
  std::vector<size_t> judged;   // the scans whose times thinning may use
  const THistoryEntry* newest = nullptr;
  for (size_t i = 0; i < entries.size(); ++i) {
    const THistoryEntry& e = entries[i];
    const std::optional<int64_t> named = HistoryNameTime(e.File);
    // A scan whose name holds no readable time is judged by its recorded time alone.
    if (i != added && named && *named != e.Time) {
      result.Notes.push_back({e.File, "recorded at " + LocalSecond(e.Time) + " but named for " + LocalSecond(*named) +
                                          ": kept, and its time is not used to thin the others"});
      continue;
    }
    judged.push_back(i);
    if (i != added && (newest == nullptr || e.Time > newest->Time)) newest = &e;
  }
  // This must precede entries[added], as it also catches an index out of range.
  if (newest == nullptr || added >= entries.size()) return result;
  const int64_t now = entries[added].Time;
  if (now < newest->Time) {
    result.Notes.push_back({newest->File, "recorded at " + LocalSecond(newest->Time) + ", after this record's " +
                                              LocalSecond(now) + " (is a clock wrong?): nothing is thinned"});
    return result;
  }
  std::vector<int64_t> times;
  for (const size_t i : judged) times.push_back(entries[i].Time);
  // Ages count from the newest earlier scan, not from this record: a clock that jumped a year
  // ahead would otherwise age all the others by a year. A later record has a negative age there
  // and is kept.
  const std::vector<bool> keep = ThinHistory(times, newest->Time, policy, utcOffset);
  for (size_t k = 0; k < judged.size(); ++k) result.Keep[judged[k]] = keep[k];
  return result;
}

// Takes a date, meaning the last second of that local day, or a count with d, w, m or y, counted
// back from now on the local calendar; "0d" is now itself.
std::optional<int64_t> HistoryTargetTime(std::string_view ago, int64_t now) {
  const std::time_t t = static_cast<std::time_t>(now);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return std::nullopt;
  int year = 0, month = 0, day = 0;
  if (ago.size() == 10 && ago[4] == '-' && ago[7] == '-') {
    const auto number = [&](size_t from, size_t n, int& out) {
      const char* b = ago.data() + from;
      auto [ptr, ec] = std::from_chars(b, b + n, out);
      return ec == std::errc() && ptr == b + n;
    };
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || month < 1 || month > 12 || day < 1 ||
        day > 31) {
      return std::nullopt;
    }
    std::tm that{};
    that.tm_year = year - 1900, that.tm_mon = month - 1, that.tm_mday = day, that.tm_isdst = -1;
    // mktime turns an impossible date into a later real one, so a changed day of the month reveals
    // it.
    if (std::mktime(&that) == -1 || that.tm_mday != day) return std::nullopt;   // such as 02-31
    std::tm next{};
    // The day ends one second before the next midnight; adding 86400 would miss on days of 23 or
    // 25 hours. mktime carries a day past the month's end into the next month.
    next.tm_year = year - 1900, next.tm_mon = month - 1, next.tm_mday = day + 1, next.tm_isdst = -1;
    const std::time_t start = std::mktime(&next);
    if (start == -1) return std::nullopt;
    return static_cast<int64_t>(start) - 1;
  }
  if (ago.size() < 2) return std::nullopt;
  int64_t n = 0;
  // The limit keeps the products with 7 and 12 below within an int.
  if (!ParseInt(ago.substr(0, ago.size() - 1), n) || n > 100000) return std::nullopt;
  const int count = static_cast<int>(n);
  switch (ago.back()) {
    case 'd': local.tm_mday -= count; break;
    case 'w': local.tm_mday -= 7 * count; break;
    case 'm': local.tm_mon -= count; break;
    case 'y': local.tm_mon -= 12 * count; break;
    default: return std::nullopt;
  }
  if (ago.back() == 'm' || ago.back() == 'y') {
    // A month before March 31 is the last day of February, not a day in March.
    std::tm first{};
    // Day 0 of the following month is the last day of the target month: from March 31, "1m" gives
    // February with day 31, which is cut to 28 or 29.
    first.tm_year = local.tm_year, first.tm_mon = local.tm_mon + 1, first.tm_mday = 0, first.tm_isdst = -1;
    if (std::mktime(&first) != -1) local.tm_mday = std::min(local.tm_mday, first.tm_mday);
  }
  // localtime_r filled in the daylight saving flag of now; kept, it could shift the hour when the
  // target lies in the other half of the year.
  local.tm_isdst = -1;
  const std::time_t back = std::mktime(&local);
  if (back == -1) return std::nullopt;
  return static_cast<int64_t>(back);
}

// Returns null when every scan is later. The pointer leads into index.Entries and holds only while
// those stay unchanged. Of equal times the last one wins.
const THistoryEntry* ScanAtOrBefore(const THistoryIndex& index, int64_t time) {
  const THistoryEntry* best = nullptr;
  for (const THistoryEntry& e : index.Entries) {
    if (e.Time <= time && (best == nullptr || e.Time >= best->Time)) best = &e;
  }
  return best;
}

std::string LocalMinute(int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  char text[32] = "?";
  if (localtime_r(&t, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// Each change is against the line before, so the entries must be in time order, as
// ParseHistoryIndex leaves them. Sizes 100, 150, 150, 120 show "-", "+50", "0", "-30".
std::string HistoryListing(const THistoryIndex& index) {
  std::string out;
  const THistoryEntry* previous = nullptr;
  for (const THistoryEntry& e : index.Entries) {
    out += LocalMinute(e.Time) + " " + std::to_string(e.Size) + " ";
    if (previous == nullptr) {
      out += "-";
    } else {
      const int64_t change = e.Size - previous->Size;
      if (change > 0) out += '+';
      out += std::to_string(change);
    }
    out += "\n";
    previous = &e;
  }
  return out;
}

}  // namespace varnelok
