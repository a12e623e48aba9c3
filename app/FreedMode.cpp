/*
 * Runs the extent pass over a scanned tree to tell what deleting things would free, and picks the
 * files that would free the most. ShowFreedFigures computes the figures, writes them into the tree
 * and reports on err where they are only estimates. LargestFreed runs that same pass with a
 * callback that collects one light reference per file, then narrows the list before it reads any
 * file entries.
 */
#include "app/FreedMode.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <tuple>

#include "core/TextReport.h"
#include "core/Threads.h"
#include "platform/FiemapSource.h"
#include "platform/System.h"

namespace varnelok {

namespace {

// The walk's threads: as many as it starts with.
size_t FreedThreads(const TCommandLine& line) {
  // LargestFreed makes as many lists as this returns and ShowFreedFigures starts as many threads,
  // so both must take the number from here for every slot to have its list.
  return static_cast<size_t>(line.Threads > 0 ? line.Threads : DefaultThreads(AvailableCpus()));
}

}  // namespace

TFreedFigures ShowFreedFigures(TFolderTree& tree, TFileSystem& fs, TTextOutput& text, const TCommandLine& line,
                               std::ostream& err, const TFreedOptions& eachFile) {
  TFiemapSource source;
  // Copied so that the caller's EachFile is kept while the thread count is set here, whatever the
  // caller gave.
  TFreedOptions options = eachFile;
  options.Threads = FreedThreads(line);
  TFreedFigures figures = ComputeFreed(*tree.First(), fs, source, options);
  ApplyFreed(tree, figures);
  const TFreedReport& report = figures.Report;
  if (report.CompressedAtMost) {
    text.Caption += CompressedAtMostSuffix;
    err << "varnelok: freed if deleted: the sizes of compressed extents need root; their lengths count "
           "(compressed: at most)\n";
  }
  if (report.Unopened > 0)
    err << "varnelok: freed if deleted: " << report.Unopened
        << " files could not be read and count their allocated size where all their names are inside\n";
  if (report.Refused > 0)
    err << "varnelok: freed if deleted: " << report.Refused
        << " files on file systems that give no extents count their allocated size\n";
  return figures;
}

namespace {

// Gives each ref its entry, read from its folder's table once per folder.
void ReadEntries(std::vector<TFileRef>& refs) {
  // Groups the refs by folder and puts them in table order, so that one forward pass over a
  // folder's table meets them one after another.
  std::sort(refs.begin(), refs.end(), [](const TFileRef& a, const TFileRef& b) {
    return std::tie(a.Folder, a.Offset) < std::tie(b.Folder, b.Offset);
  });
  for (size_t i = 0; i < refs.size();) {
    TFileTableReader files = refs[i].Folder->FileTable();
    TFileEntry entry;
    size_t offset = 0;
    for (const TNode* folder = refs[i].Folder; i < refs.size() && refs[i].Folder == folder && files.Next(entry, &offset);) {
      // Moves on to the next ref only at a match, so each Offset must be one that Next reports.
      // With entries at 0, 40 and 90 and refs at 40 and 90, the entry at 0 is passed over.
      if (offset == refs[i].Offset) refs[i++].Entry = entry;
    }
  }
}

}  // namespace

std::vector<TFileRef> LargestFreed(TFolderTree& tree, TFileSystem& fs, TTextOutput& text, const TCommandLine& line,
                                   size_t count, std::ostream& err) {
  // One list per slot, so that callbacks with different slots never append to the same vector and
  // need no lock.
  std::vector<std::vector<TFileRef>> found(FreedThreads(line));
  TFreedOptions options;
  options.EachFile = [&](size_t slot, const TNode& folder, size_t offset, int64_t freed) {
    TFileRef ref;
    ref.Folder = &folder;
    ref.Offset = offset;
    ref.Measured = freed;
    found[slot].push_back(ref);
  };
  ShowFreedFigures(tree, fs, text, line, err, options);
  std::vector<TFileRef> all;
  for (std::vector<TFileRef>& some : found) all.insert(all.end(), some.begin(), some.end());
  // Tested after the pass, so the tree still gets its figures, and before count - 1 below, which
  // would wrap around at 0.
  if (count == 0) return {};
  // The best count by figure, and every file whose figure ties with the last of them.
  if (all.size() > count) {
    // For count 2 and figures 9, 5, 1, 5 the element at index 1 becomes 5, and 9, 5, 5 stay. Both
    // fives must survive, since only their paths can tell which one is listed.
    std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count - 1), all.end(),
                     [](const TFileRef& a, const TFileRef& b) { return a.Measured > b.Measured; });
    const int64_t least = all[count - 1].Measured;
    all.erase(std::remove_if(all.begin(), all.end(), [least](const TFileRef& ref) { return ref.Measured < least; }),
              all.end());
  }
  // Fills in the entries of the remaining refs only, and before the sort, whose tie-break asks for
  // their paths.
  ReadEntries(all);
  const TNode& root = *tree.First();
  std::sort(all.begin(), all.end(), [&](const TFileRef& a, const TFileRef& b) {
    if (a.Measured != b.Measured) return a.Measured > b.Measured;
    return RelativePath(root, a) < RelativePath(root, b);
  });
  if (all.size() > count) all.resize(count);
  return all;
}

}  // namespace varnelok
