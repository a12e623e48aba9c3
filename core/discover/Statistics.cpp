/*
 * Tallies the files below a folder by category and extension, size, year, recent month, user and
 * group, and finds the files behind a chosen row of those tables. ComputeStatistics fills maps and
 * fixed tables during a single tree walk, then turns the maps into sorted rows and takes
 * percentiles from the collected sizes. FilesOfStatRow hands LargestBelowWhere a predicate that
 * repeats the same filing rules. Both lean on ExtensionKey, SizeBucket and TLocalCalendar; a
 * change to how a file is filed must hold in both, or a row's list stops agreeing with its count.
 */
#include "core/discover/Statistics.h"

#include <algorithm>
#include <bit>
#include <ctime>
#include <string_view>
#include <unordered_map>

#include "core/TreeVisit.h"
#include "core/discover/Discover.h"

namespace varnelok {

namespace {

constexpr const char* BinaryUnits[] = {"B", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};

// The UTC year of a time, by the civil calendar, within 1 to 9999.
int UtcYear(int64_t time) {
  // Rounds down for times before 1970 too: -1 gives day -1, where plain division would give day 0.
  const int64_t days = time >= 0 ? time / 86400 : (time - 86399) / 86400;
  // From days since 1970-01-01 to the year, after H. Hinnant's civil_from_days.
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  // The counted year starts in March, so January and February (mp 10 and 11) belong to the next
  // civil year. Time 0 gives era 4, yoe 369 and mp 10: 369 + 1600 + 1 = 1970.
  const int64_t year = yoe + era * 400 + (mp >= 10 ? 1 : 0);
  return static_cast<int>(std::clamp<int64_t>(year, 1, 9999));
}

// Local years and months of times, from the local start of each year, found once.
class TLocalCalendar {
 public:
  int64_t Start(int year, int month = 1) {
    // Months run from 1 to 12, so a factor of 13 keeps the keys of different months apart.
    const int key = year * 13 + month;
    auto [at, made] = Starts.try_emplace(key, 0);
    if (made) {
      std::tm tm{};
      tm.tm_year = year - 1900;
      tm.tm_mon = month - 1;
      tm.tm_mday = 1;
      // Lets mktime work out whether daylight saving time applies on that day.
      tm.tm_isdst = -1;
      at->second = static_cast<int64_t>(std::mktime(&tm));
    }
    return at->second;
  }
  // Starts from the UTC year and steps to the local one, which differs only around New Year. At
  // UTC+2, 23:00 UTC on 31 December 2023 is already past Start(2024), so the year moves from 2023
  // to 2024. The range found is kept for the next call; it starts out empty, so the first call has
  // to compute.
  int Year(int64_t time) {
    if (time >= LastStart && time < LastEnd) return LastYear;
    int year = UtcYear(time);
    while (year > 1 && time < Start(year)) --year;
    while (year < 9999 && time >= Start(year + 1)) ++year;
    LastYear = year;
    LastStart = year > 1 ? Start(year) : INT64_MIN;
    LastEnd = year < 9999 ? Start(year + 1) : INT64_MAX;
    return year;
  }

 private:
  std::unordered_map<int, int64_t> Starts;
  int LastYear = 0;
  int64_t LastStart = 0, LastEnd = 0;   // of LastYear: files of a folder are mostly of one year
};

// The nearest-rank percentile of sorted-to-be sizes: the value at rank ceil(p/100 × n).
int64_t Percentile(std::vector<int64_t>& sizes, int percent) {
  if (sizes.empty()) return 0;
  // Integer form of the rounding up: 10 sizes at 90 percent give (900 + 99) / 100 = rank 9, index
  // 8.
  const size_t rank = (sizes.size() * static_cast<size_t>(percent) + 99) / 100;
  const auto at = sizes.begin() + static_cast<ptrdiff_t>(std::max<size_t>(rank, 1) - 1);
  // Only partly orders sizes, in place. The values stay the same, so further percentiles can be
  // taken from the same vector.
  std::nth_element(sizes.begin(), at, sizes.end());
  return *at;
}

// The rows come out of hash maps in no fixed order; key breaks ties in bytes so that the result is
// the same each time.
template <typename T>
void SortLargestFirst(std::vector<T>& rows, auto key) {
  std::sort(rows.begin(), rows.end(), [&](const T& a, const T& b) {
    return a.Count.Bytes != b.Count.Bytes ? a.Count.Bytes > b.Count.Bytes : key(a) < key(b);
  });
}

std::vector<TOwnerStat> OwnerRows(const std::unordered_map<uint32_t, TStatCount>& counts) {
  std::vector<TOwnerStat> rows;
  for (const auto& [id, count] : counts) rows.push_back({id, count});
  SortLargestFirst(rows, [](const TOwnerStat& row) { return row.Id; });
  return rows;
}

// What files are filed under besides their category: their extension, or what they are.
std::string ExtensionKey(const TFileEntry& entry) {
  if (entry.Kind == TFileKind::Symlink) return "(symbolic link)";
  if (entry.Kind == TFileKind::Other) return "(special)";
  return ExtensionOf(entry.Name);
}

// A symbolic link named photo.jpg counts as other, not as an image; ComputeStatistics decides the
// same way inline.
TFileCategory CategoryOf(const TFileEntry& entry) {
  return entry.Kind == TFileKind::Regular ? CategoryOfName(entry.Name) : CategoryOther;
}

// Counts by a key, with the count of the key before at hand: files next to each other
// mostly share their owner, group and extension.
template <typename K, typename Map>
class TCounter {
 public:
  TStatCount& operator[](const K& key) {
    if (Last == nullptr || key != LastKey) {
      Last = &Counts[key];
      LastKey = key;
    }
    return *Last;
  }
  Map Counts;

 private:
  K LastKey{};
  // Points into Counts. It stays valid while the map grows, because unordered_map does not move
  // its elements on rehashing.
  TStatCount* Last = nullptr;
};

template <typename K>
using THashCounter = TCounter<K, std::unordered_map<K, TStatCount>>;

// The part of a name that CategoryOfName looks at, as it is written, and whether it also
// looks for a library's version.
std::string_view RawExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot);
}

}  // namespace

std::string UserLabel(TOwnerNames& names, uint32_t uid) { return uid == UnknownId ? "unknown" : names.UserName(uid); }
std::string GroupLabel(TOwnerNames& names, uint32_t gid) { return gid == UnknownId ? "unknown" : names.GroupName(gid); }

int SizeBucket(int64_t size) {
  if (size <= 0) return 0;
  // 1024 has 11 significant bits and lands in bucket 11, which SizeBucketLabel shows as "1 KiB-2
  // KiB".
  return std::min(static_cast<int>(std::bit_width(static_cast<uint64_t>(size))), SizeBuckets - 1);
}

std::string SizeBucketLabel(int bucket) {
  if (bucket <= 0) return "0 B";
  auto power = [](int exponent) {
    return std::to_string(int64_t{1} << (exponent % 10)) + " " + BinaryUnits[exponent / 10];
  };
  return power(bucket - 1) + "-" + power(bucket);
}

std::string ExtensionOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string extension(name.substr(dot + 1));
  // Lowers ASCII letters only, whatever the locale; other bytes stay as they are. "photo.JPG"
  // gives "jpg", "a.tar.gz" gives "gz", ".bashrc" gives "".
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

TStatistics ComputeStatistics(const TNode& top, int32_t showType, int64_t now, const std::function<bool()>& cancelled) {
  const int32_t measure = showType == ShowPercent ? ShowBytes : showType;
  TStatistics stats;
  TLocalCalendar calendar;
  // The twelve months up to now's, and the start of the next one.
  std::tm today{};
  const std::time_t nowTime = static_cast<std::time_t>(now);
  localtime_r(&nowTime, &today);
  std::vector<int64_t> monthStarts;
  // Counting in months since year 0 carries across years: in March 2024, back 11 gives 24279,
  // April 2023. back -1 adds a thirteenth start that only closes the last month, so it gets no
  // row.
  for (int back = 11; back >= -1; --back) {
    const int index = (today.tm_year + 1900) * 12 + today.tm_mon - back;
    monthStarts.push_back(calendar.Start(index / 12, index % 12 + 1));
    if (back >= 0) stats.Months.push_back({index / 12, index % 12 + 1, {}});
  }
  std::array<std::unordered_map<std::string, TStatCount>, CategoryCount> extensions;
  std::array<TStatCount, CategoryCount> categories{};
  THashCounter<int> years;
  THashCounter<uint32_t> users, groups;
  std::vector<int64_t> sizes;
  // The entry count is just a hint: the clamp bounds the memory taken up front, and the vector
  // still grows past it.
  sizes.reserve(static_cast<size_t>(std::clamp<int64_t>(top.Entries, 0, 1 << 24)));
  // The last regular file's written extension, its category and its count.
  std::string lastRaw;
  TFileCategory lastCategory = CategoryOther;
  TStatCount* lastExtension = nullptr;

  VisitTree(top, [&](const TNode& node) {
    if (cancelled && cancelled()) return TVisit::Stop;
    if (node.Error != 0 && !(node.Flags & NodeUnmeasured)) ++stats.FoldersUnread;
    EachFile(node, [&](const TFileEntry& entry, size_t) {
      if (entry.Marks & (FileUncounted | FileExcluded)) return;
      const int64_t bytes = MeasuredSize(entry, measure);
      stats.All.Add(bytes);
      const std::string_view raw = RawExtension(entry.Name);
      const bool same = entry.Kind == TFileKind::Regular && lastExtension != nullptr && raw == lastRaw &&
                        entry.Name.find(".so.") == std::string_view::npos;
      const TFileCategory category = same ? lastCategory
                                          : (entry.Kind == TFileKind::Regular ? CategoryOfName(entry.Name) : CategoryOther);
      categories[category].Add(bytes);
      // Extensions are kept per category, so one extension found in two categories gets a row in
      // each.
      TStatCount& extension = same ? *lastExtension : extensions[category][ExtensionKey(entry)];
      extension.Add(bytes);
      if (entry.Kind == TFileKind::Regular && !same) {
        lastRaw.assign(raw);
        lastCategory = category;
        lastExtension = &extension;
      }
      stats.Sizes[static_cast<size_t>(SizeBucket(bytes))].Add(bytes);
      sizes.push_back(bytes);
      years[entry.Mtime == UnknownTime ? UnknownYear : calendar.Year(entry.Mtime)].Add(bytes);
      // Finds the first start after the file's time, so the month before it holds the file. The
      // first position means older than the window, the end means next month or later; neither is
      // counted here, though the year still is.
      const auto month = std::upper_bound(monthStarts.begin(), monthStarts.end(), entry.Mtime);
      if (month != monthStarts.begin() && month != monthStarts.end()) {
        stats.Months[static_cast<size_t>(month - monthStarts.begin() - 1)].Count.Add(bytes);
      }
      users[entry.Uid].Add(bytes);
      groups[entry.Gid].Add(bytes);
    });
    return TVisit::Descend;
  });
  // A cancelled run returns before any rows are built: the totals, size buckets and months hold
  // what was visited, while types, years, owners and percentiles stay empty or zero.
  if (cancelled && cancelled()) return stats;

  for (int c = 0; c < CategoryCount; ++c) {
    if (categories[static_cast<size_t>(c)].Files == 0) continue;
    TTypeStat type{static_cast<TFileCategory>(c), categories[static_cast<size_t>(c)], {}};
    for (auto& [extension, count] : extensions[static_cast<size_t>(c)]) type.Extensions.push_back({extension, count});
    SortLargestFirst(type.Extensions, [](const TExtensionStat& row) { return row.Extension; });
    stats.Types.push_back(std::move(type));
  }
  SortLargestFirst(stats.Types, [](const TTypeStat& row) { return row.Category; });
  for (const auto& [year, count] : years.Counts) stats.Years.push_back({year, 0, count});
  // UnknownYear is the smallest int, which puts it first.
  std::sort(stats.Years.begin(), stats.Years.end(), [](const TPeriodStat& a, const TPeriodStat& b) { return a.Year < b.Year; });
  stats.Users = OwnerRows(users.Counts);
  stats.Groups = OwnerRows(groups.Counts);
  stats.Median = Percentile(sizes, 50);
  stats.Percentile90 = Percentile(sizes, 90);
  stats.Percentile99 = Percentile(sizes, 99);
  return stats;
}

std::vector<TFileRef> FilesOfStatRow(const TNode& top, const TStatRow& row, int32_t showType, size_t count) {
  const int32_t measure = showType == ShowPercent ? ShowBytes : showType;
  // A year or month is the span from its local start to the next one's, the years before
  // 2 and after 9998 open-ended, as TLocalCalendar::Year files times.
  TLocalCalendar calendar;
  // The span is half-open, so a file stamped exactly at a start belongs to the period that begins
  // there.
  int64_t from = INT64_MIN, to = INT64_MAX;
  if (row.Table == TStatRow::Years && row.Year != UnknownYear) {
    if (row.Year > 1) from = calendar.Start(row.Year);
    if (row.Year < 9999) to = calendar.Start(row.Year + 1);
  } else if (row.Table == TStatRow::Months) {
    from = calendar.Start(row.Year, row.Month);
    to = row.Month >= 12 ? calendar.Start(row.Year + 1, 1) : calendar.Start(row.Year, row.Month + 1);
  }
  auto takes = [&](const TFileEntry& entry) {
    if (entry.Marks & (FileUncounted | FileExcluded)) return false;
    switch (row.Table) {
      case TStatRow::Types: return CategoryOf(entry) == row.Category;
      case TStatRow::Extensions: return CategoryOf(entry) == row.Category && ExtensionKey(entry) == row.Extension;
      case TStatRow::Sizes: return SizeBucket(MeasuredSize(entry, measure)) == row.Bucket;
      case TStatRow::Years:
      case TStatRow::Months:
        // Unknown times are settled before the range test, since an open-ended span could take
        // them in.
        if (entry.Mtime == UnknownTime) return row.Table == TStatRow::Years && row.Year == UnknownYear;
        // For the UnknownYear row the span was left unbounded, so without the year test it would
        // take every file with a known time.
        return row.Year != UnknownYear && entry.Mtime >= from && entry.Mtime < to;
      case TStatRow::Users: return entry.Uid == row.Id;
      case TStatRow::Groups: return entry.Gid == row.Id;
    }
    return false;
  };
  return LargestBelowWhere(top, count, measure, takes);
}

}  // namespace varnelok
