#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnelok {

// The name of the folder that keeps the history of the directory at the absolute path.
// Different paths give different names, whatever bytes they hold: the path with '/' as
// '-' and every byte but letters, digits, '_' and '.' as %XX. A name that would be longer
// than a file name may be keeps a readable head and ends in '~' and the SHA-256 of the
// path; the index names its directory in full, so the rare clash is seen, never mixed up.
std::string HistoryFolderName(std::string_view path);

// The SHA-256 of data, in lower-case hexadecimal.
std::string Sha256Hex(std::string_view data);

// One recorded scan as the index keeps it.
struct THistoryEntry {
  int64_t Time = 0;        // when it was recorded, seconds since the epoch
  int64_t Size = 0;        // the root's total in bytes
  int64_t Objects = 0;     // files and folders the scan counted
  std::string File;        // the saved scan's name in the history folder
  std::vector<std::string> Options;   // the scan options as command-line words
};

// The index of one directory's history: the directory and its scans, oldest first.
struct THistoryIndex {
  std::string Directory;
  std::vector<THistoryEntry> Entries;
};

// The format version of the index that this program writes and reads.
constexpr int64_t HistoryIndexVersion = 1;

// The index as text: a head line with the version, the directory, one line per scan.
// Names and options are written with '%', blanks, control bytes and bytes above 127 as %XX.
std::string FormatHistoryIndex(const THistoryIndex& index);

// How reading an index went.
enum class TIndexState {
  Sound,          // every line read
  Damaged,        // some lines could not be read; the others are in the index
  OtherVersion,   // written in another version of the format; nothing read
  NotAnIndex,     // no index head; nothing read
};

// A line of an index that could not be read.
struct TIndexProblem {
  int64_t Line = 0;   // 1-based
  std::string Text;
};

// Reads an index written by FormatHistoryIndex. Scans are sorted by time. A scan's file
// must be a plain name of a saved scan in the folder (never a path), or the line is damaged;
// so is a last line without its end, what a cut file leaves. version receives the head's version when there is one.
TIndexState ParseHistoryIndex(std::string_view text, THistoryIndex& index, std::vector<TIndexProblem>& problems,
                              int64_t& version);

// Whether name is one a recorded scan can have: letters, digits, '-', '_' and '.', ending
// in ".json.gz", at most 64 bytes.
bool IsHistoryScanName(std::string_view name);

// The name of a scan recorded at time (UTC, YYYYMMDD-HHMMSS), with "-N" for N above 0.
std::string HistoryScanName(int64_t time, int n = 0);

// How many scans of which age are kept: up to Age seconds old, one in each Every seconds
// (0: every one). Tiers are in increasing Age; scans older than the last tier go.
struct TKeepTier {
  int64_t Age = 0;
  int64_t Every = 0;
};
// No tier at all keeps everything.
using TKeepPolicy = std::vector<TKeepTier>;

// All from the last 7 days, one a day for a month, one a week for three months, one a month
// for two years.
TKeepPolicy DefaultKeepPolicy();

// The policy of a [History] Keep= text: "all", or tiers "AGE:EVERY" separated by commas,
// each a number and d (day), w (week), m (30 days) or y (365 days), EVERY also "all", in
// increasing AGE: the default is "7d:all,1m:1d,3m:1w,2y:1m". Nothing when the text is bad.
std::optional<TKeepPolicy> ParseKeepPolicy(std::string_view text);

// Which scans of times (oldest first) policy keeps at now. Days, weeks and months are
// counted from the epoch moved by utcOffset seconds, so a day is a local day. In each span
// the oldest scan stays, so a scan kept once stays until its tier ends. The newest scan is
// always kept, and so are scans from the future.
std::vector<bool> ThinHistory(const std::vector<int64_t>& times, int64_t now, const TKeepPolicy& policy,
                              int64_t utcOffset);

// The time, seconds since the epoch, that a name written by HistoryScanName gives; nothing
// for any other name.
std::optional<int64_t> HistoryNameTime(std::string_view name);

// A word on one scan of a history, for the user.
struct THistoryNote {
  std::string File;   // the scan's name in the history folder
  std::string Text;
};

// What thinning after a record keeps.
struct THistoryThinning {
  std::vector<bool> Keep;            // one for each entry
  std::vector<THistoryNote> Notes;   // why fewer scans were thinned than the policy says
};

// Thinning of entries after the record of entries[added]. Ages are measured from the
// newest time of the other scans, never from a later one, so that a record made with the
// clock ahead cannot age the others; a record older than the newest of the others thins
// nothing, and a note names that newest scan. A scan whose time disagrees with the time its
// name gives is kept, plays no part in thinning the others, and is named in a note.
THistoryThinning ThinAfterRecord(const std::vector<THistoryEntry>& entries, size_t added, const TKeepPolicy& policy,
                                 int64_t utcOffset);

// The time that a comparison "history:WHEN" looks back to: WHEN is N followed by d, w, m or
// y (days, weeks, calendar months or years before now, in local time), or a date
// YYYY-MM-DD (the end of that local day). Nothing when WHEN is none of these.
std::optional<int64_t> HistoryTargetTime(std::string_view ago, int64_t now);

// The newest scan of index at or before time; null when there is none.
const THistoryEntry* ScanAtOrBefore(const THistoryIndex& index, int64_t time);

// The listing of --history: one line per scan, oldest first: local time as YYYY-MM-DD
// HH:MM, the total in bytes, and the change since the scan before ("+N", "-N", "0"; "-"
// for the first).
std::string HistoryListing(const THistoryIndex& index);

// A time as YYYY-MM-DD HH:MM in local time.
std::string LocalMinute(int64_t time);

}  // namespace varnelok
