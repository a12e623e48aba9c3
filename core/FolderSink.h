#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileSystem.h"
#include "core/FileTable.h"
#include "core/Scan.h"

namespace varnelok {

// Collects one listing of the walk: the packed table of its non-folder entries with their
// sum in the display mode, and the names of its subfolders. One per worker, reused.
class TFolderSink : public TListSink {
 public:
  // A file's time can tell a change after the walk from what the walk saw by its seconds
  // alone, unless the file was written in the second the walk saw it (or dates from later
  // than the walk). Only then are its nanoseconds kept, so that they cost nothing for the
  // many files written long before: for files from a day before the walk (clocks of other
  // machines, for files of a network, may be that far behind) or later.
  static constexpr int64_t NanosKeptFor = 24 * 3600;
  int64_t NanosSince = INT64_MIN;      // seconds since the epoch
  int32_t ShowType = ShowBytes;
  const TExcluder* Exclude = nullptr;
  std::string Path;                    // of the folder listed, relative to the root, with "/"
  bool KeepLinks = false;
  std::vector<THardLink> Links;        // entries with several names, Folder not yet set
  std::vector<uint8_t> ExcludedFolders;   // per subfolder, whether it is left out
  int64_t Total = 0;
  int64_t Entries = 0;
  int64_t Newest = 0;
  int MeasureError = 0;
  uint8_t Dots = 0;
  TFileTableWriter Files;

  void Reset();
  // The subfolders listed, in order.
  size_t FolderCount() const { return Ends.size(); }
  std::string_view Name(size_t i) const {
    const uint32_t begin = i == 0 ? 0 : Ends[i - 1];
    return {Names.data() + begin, Ends[i] - begin};
  }

  bool Wanted(std::string_view name) override;
  void Entry(std::string_view name, const TEntryStat& stat) override;

 private:
  std::vector<char> Names;
  std::vector<uint32_t> Ends;
  bool LastExcluded = false;

  bool IsExcluded(std::string_view name);
};

}  // namespace varnelok
