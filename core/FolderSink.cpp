/*
 * Sorts one folder's listing into a packed file table with running totals and a list of subfolder
 * names. Wanted leaves its verdict in LastExcluded for the Entry call of the same file, which uses
 * it up. Reset empties the results but keeps settings such as Path and Exclude.
 */
#include "core/FolderSink.h"

#include <algorithm>

namespace varnelok {

void TFolderSink::Reset() {
  Total = Entries = Newest = 0;
  MeasureError = 0;
  Dots = 0;
  Files.Clear();
  Names.clear();
  Ends.clear();
  Links.clear();
  ExcludedFolders.clear();
}

bool TFolderSink::IsExcluded(std::string_view name) {
  if (Exclude == nullptr) return false;
  if (!Exclude->NeedsPath()) return Exclude->Excluded(name, {});
  const size_t base = Path.size();
  Path += name;
  const bool excluded = Exclude->Excluded(name, Path);
  // Cuts Path back to the listed folder, since the next name is appended to it.
  Path.resize(base);
  return excluded;
}

bool TFolderSink::Wanted(std::string_view name) {
  LastExcluded = IsExcluded(name);
  return !LastExcluded;
}

void TFolderSink::Entry(std::string_view name, const TEntryStat& stat) {
  ++Entries;
  if (stat.Kind == TEntryKind::Folder) {
    if (name == "." || name == "..") {
      ++Dots;
      return;
    }
    Names.insert(Names.end(), name.begin(), name.end());
    // After "src" and "lib" Ends holds 3 and 6, so Name(1) is bytes 3 to 6.
    Ends.push_back(static_cast<uint32_t>(Names.size()));
    if (Exclude != nullptr) ExcludedFolders.push_back(IsExcluded(name) ? 1 : 0);
    return;
  }
  TFileEntry entry;
  entry.Name = name;
  entry.Kind = stat.Kind == TEntryKind::File ? TFileKind::Regular
                                             : (stat.Kind == TEntryKind::Symlink ? TFileKind::Symlink : TFileKind::Other);
  entry.Size = stat.Size;
  entry.Allocated = stat.Allocated;
  entry.Mtime = stat.Mtime;
  entry.MtimeNs = stat.Mtime >= NanosSince ? stat.MtimeNs : UnkeptNanos;
  entry.Links = stat.Links;
  entry.Dev = stat.Dev;
  entry.Ino = stat.Ino;
  entry.Uid = stat.Uid;
  entry.Gid = stat.Gid;
  entry.Mode = stat.Mode;
  // Exclusion comes first, so an excluded file's error never reaches MeasureError.
  if (Exclude != nullptr && LastExcluded) {
    entry.Marks |= FileExcluded;
  } else if (stat.Error != 0) {
    entry.Marks |= FileUnmeasured;
    if (MeasureError == 0) MeasureError = stat.Error;
  }
  LastExcluded = false;
  const size_t offset = Files.Append(entry);
  if (KeepLinks && entry.Links > 1 && !(entry.Marks & FileExcluded)) Links.push_back({nullptr, offset, entry.Dev, entry.Ino});
  // Needs the marks set above: an excluded file adds 0 here, yet still counts in Entries and
  // Newest.
  Total = AddSizes(Total, MeasuredSize(entry, ShowType));
  Newest = std::max(Newest, entry.Mtime);
}

}  // namespace varnelok
