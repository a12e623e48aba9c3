#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/FolderTree.h"
#include "core/LargestFiles.h"
#include "core/OwnerNames.h"
#include "core/FileTypes.h"

namespace varnelok {

// What an id shows as: "unknown" for UnknownId (a saved scan without owners), else names's.
std::string UserLabel(TOwnerNames& names, uint32_t uid);
std::string GroupLabel(TOwnerNames& names, uint32_t gid);

// Files and their bytes in the measure of the statistics.
struct TStatCount {
  int64_t Files = 0;
  int64_t Bytes = 0;
  void Add(int64_t bytes) { ++Files, Bytes = AddSizes(Bytes, bytes); }
};

// One file extension of a type: "jpg", or "" for names without one.
struct TExtensionStat {
  std::string Extension;
  TStatCount Count;
};

struct TTypeStat {
  TFileCategory Category = CategoryOther;
  TStatCount Count;
  std::vector<TExtensionStat> Extensions;   // most bytes first, then by extension
};

// Files by power-of-two size: bucket 0 holds the empty files, bucket k >= 1 those of at
// least 2^(k-1) and less than 2^k bytes.
constexpr int SizeBuckets = 64;

// The year of files whose time is not known (a saved scan without times).
constexpr int UnknownYear = INT32_MIN;

// The time of a file, by year and by month of the last twelve.
struct TPeriodStat {
  int Year = 0;
  int Month = 0;   // 1 to 12; 0 for a whole year
  TStatCount Count;
};

struct TOwnerStat {
  uint32_t Id = UnknownId;
  TStatCount Count;
};

// The statistics of the files below a folder: every non-folder entry (symbolic links and
// other entries too), except those left out by a pattern and further names of a file with
// several names that the scan counted once.
struct TStatistics {
  TStatCount All;
  int64_t FoldersUnread = 0;   // folders below whose listing failed: their files are unknown
  std::vector<TTypeStat> Types;   // the categories with files, most bytes first
  std::array<TStatCount, SizeBuckets> Sizes{};
  int64_t Median = 0, Percentile90 = 0, Percentile99 = 0;   // of the files' sizes in the measure
  std::vector<TPeriodStat> Years;    // the years with files, oldest first, UnknownYear before them
  std::vector<TPeriodStat> Months;   // the twelve months up to now's, oldest first
  std::vector<TOwnerStat> Users;     // most bytes first, then by id
  std::vector<TOwnerStat> Groups;
};

// Computes the statistics of top and everything below it, sizes in the measure of showType
// (bytes for percent), years and months in local time, the months up to that of now
// (seconds since the epoch). Returns early, with what it has, once cancelled() says so.
TStatistics ComputeStatistics(const TNode& top, int32_t showType, int64_t now,
                              const std::function<bool()>& cancelled = {});

// One row of the statistics, named by what decides which files it counts.
struct TStatRow {
  enum TTable : uint8_t { Types, Extensions, Sizes, Years, Months, Users, Groups };
  TTable Table = Types;
  TFileCategory Category = CategoryOther;   // Types and Extensions
  std::string Extension;                    // Extensions: as TExtensionStat names it
  int Bucket = 0;                           // Sizes
  int Year = 0, Month = 0;                  // Years (Month 0) and Months
  uint32_t Id = UnknownId;                  // Users and Groups

  bool operator==(const TStatRow&) const = default;
};

// The files below top that row of ComputeStatistics(top, showType, ...) counts, at most
// count of them, largest first (in showType's measure), equal sizes in byte order of their
// paths below top. Years and months are in local time, as ComputeStatistics takes them.
std::vector<TFileRef> FilesOfStatRow(const TNode& top, const TStatRow& row, int32_t showType, size_t count);

// The bucket of a size: 0 for 0, else the number of its significant bits.
int SizeBucket(int64_t size);

// A bucket's range as "1 KiB-2 KiB"; "0 B" for bucket 0.
std::string SizeBucketLabel(int bucket);

// The extension that statistics file a name under: the part after the last dot, in lower
// case, unless the dot begins the name; "" when there is none.
std::string ExtensionOf(std::string_view name);

}  // namespace varnelok
