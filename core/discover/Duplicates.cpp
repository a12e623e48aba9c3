#include "core/discover/Duplicates.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <tuple>

#include "core/LargestFiles.h"
#include "core/Threads.h"
#include "core/TreeVisit.h"
#include "core/WalkHandles.h"
#include "core/discover/DuplicateParts.h"

// The hash is compiled in: the core links nothing but the standard library.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace varnelok {

namespace {

// Files up to this size are read whole at once; of larger ones the first look reads a block
// at each end, the second the bytes between them.
constexpr int64_t SmallFile = 64 * 1024;
constexpr int64_t EndBlock = 4096;
// Candidates a reader takes at a time, so that neighbours in one folder go together.
constexpr size_t JobChunk = 16;

// What the search knows of a candidate: the low bits of its state byte.
enum : uint8_t {
  Pending,      // not read yet
  Ends,         // its hash is of its end blocks
  Middle,       // as Ends, and another file has those: the bytes between are to be read
  Whole,        // its hash is of its whole content
  Changed,      // not as the scan found it, or changed while read or between its reads
  Unreadable,   // its errno is among the search's TUnreadable
  Dropped,      // a further name of a file counted at another one, or nothing to compare with
};
constexpr uint8_t StateBits = 7;
// Marks the first candidate of a run of the order: of one size before the end blocks are
// read, of one size and end blocks after, of one group at the end.
constexpr uint8_t RunStart = 8;

// One file whose size another one shares: 16 bytes. Its size is in the store.
struct TCandidate {
  uint32_t Folder = 0;   // index in TSearch::Folders
  uint32_t Offset = 0;   // of its entry in the folder's table
  // Whole seconds, as the scan found it; once its first read found it so, the exact time
  // of that read, in nanoseconds, so that a later read sees any change since.
  int64_t Mtime = 0;
};

// A 128-bit hash of a candidate's end blocks or of its whole content.
struct THash {
  uint64_t High = 0;
  uint64_t Low = 0;
};

// A candidate with its size, while the candidates are put in runs of one size.
struct TSized {
  int64_t Size = 0;
  uint32_t Candidate = 0;
  auto operator<=>(const TSized&) const = default;
};

// A candidate with several names: its file, device and inode.
struct TLinkedName {
  uint64_t Dev = 0;
  uint64_t Ino = 0;
  uint32_t Candidate = 0;
  auto operator<=>(const TLinkedName&) const = default;
  bool SameFile(const TLinkedName& other) const { return Dev == other.Dev && Ino == other.Ino; }
};

// A candidate that could not be read, and why.
struct TUnreadable {
  uint32_t Candidate = 0;
  int Error = 0;   // errno
};

std::string_view NameAt(const TNode& folder, uint32_t offset) {
  return {reinterpret_cast<const char*>(folder.Files + offset + 2), folder.Files[offset + 1]};
}

// The size of the entry at offset (a table read from an entry's offset gets its size right).
int64_t SizeAt(const TNode& folder, uint32_t offset) {
  TFileTableReader table(folder.Files + offset, folder.FileBytes - offset);
  TFileEntry entry;
  return table.Next(entry) ? entry.Size : 0;
}

bool IsCandidate(const TFileEntry& entry, int64_t minSize) {
  return entry.Kind == TFileKind::Regular && (entry.Marks & (FileExcluded | FileUnmeasured)) == 0 &&
         entry.Size >= minSize;
}

std::string PathBelow(const TNode& top, const TNode& folder, std::string_view name) {
  std::string path = RelativeFolderPath(top, folder);
  if (!path.empty()) path += '/';
  path += name;
  return path;
}

// The arrays of one search, each candidate at one index in all of them. Each array lives
// only while a step needs it, so that the search holds little more than 37 bytes a
// candidate while it reads (the order and the hashes) and 45 while it makes the groups.
struct TSearch {
  std::vector<const TNode*> Folders;     // that hold candidates, in the store's order
  std::vector<TCandidate> Candidates;    // in the store's order
  std::vector<uint8_t> States;
  std::vector<THash> Hashes;
  std::vector<uint32_t> Order;           // live candidates in runs, by size
  std::vector<TUnreadable> Unreadable;   // in no order

  const TNode& FolderOf(const TCandidate& c) const { return *Folders[c.Folder]; }
  int64_t SizeOf(const TCandidate& c) const { return SizeAt(FolderOf(c), c.Offset); }
  uint8_t StateOf(uint32_t i) const { return States[i] & StateBits; }
  void SetState(uint32_t i, uint8_t state) { States[i] = static_cast<uint8_t>((States[i] & ~StateBits) | state); }
  TDuplicateFile FileOf(uint32_t i) const {
    const TCandidate& c = Candidates[i];
    const uint8_t state = StateOf(i);
    const bool exact = state == Ends || state == Middle || state == Whole;
    return {&FolderOf(c), c.Offset, exact ? FloorSeconds(c.Mtime) : c.Mtime};
  }
  std::string PathOf(const TNode& top, uint32_t i) const {
    const TCandidate& c = Candidates[i];
    return PathBelow(top, FolderOf(c), NameAt(FolderOf(c), c.Offset));
  }
};

// The candidates below top: regular files of at least minSize bytes whose size another
// one has, and the files with several names among them (device, inode, index). Only the
// sizes of all files are held at once, never more.
void CollectCandidates(const TNode& top, int64_t minSize, TSearch& search, std::vector<TLinkedName>& links) {
  std::vector<int64_t> sizes;
  VisitFiles(top, [&](const TNode&, const TFileEntry& entry, size_t) {
    if (IsCandidate(entry, minSize)) sizes.push_back(entry.Size);
  });
  std::sort(sizes.begin(), sizes.end());
  size_t shared = 0, count = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const bool again = i > 0 && sizes[i - 1] == sizes[i];
    if (again || (i + 1 < sizes.size() && sizes[i + 1] == sizes[i])) ++count;
    if (again && (shared == 0 || sizes[shared - 1] != sizes[i])) sizes[shared++] = sizes[i];
  }
  sizes.resize(shared);
  sizes.shrink_to_fit();
  // Exactly as many as there will be: a vector that grows would hold twice that for a while.
  search.Candidates.reserve(count);
  VisitFiles(top, [&](const TNode& folder, const TFileEntry& entry, size_t offset) {
    if (!IsCandidate(entry, minSize) || !std::binary_search(sizes.begin(), sizes.end(), entry.Size)) return;
    if (search.Folders.empty() || search.Folders.back() != &folder) search.Folders.push_back(&folder);
    const auto index = static_cast<uint32_t>(search.Candidates.size());
    if (entry.Links > 1) links.push_back({entry.Dev, entry.Ino, index});
    search.Candidates.push_back({static_cast<uint32_t>(search.Folders.size() - 1), static_cast<uint32_t>(offset), entry.Mtime});
  });
  search.Folders.shrink_to_fit();
  search.States.assign(search.Candidates.size(), Pending);
}

// Keeps one name of each file with several names, the first in byte order of paths.
void DropFurtherNames(const TNode& top, TSearch& search, std::vector<TLinkedName>& links) {
  std::sort(links.begin(), links.end());
  for (size_t from = 0; from < links.size();) {
    size_t to = from + 1;
    while (to < links.size() && links[to].SameFile(links[from])) ++to;
    uint32_t first = links[from].Candidate;
    std::string firstPath = to - from > 1 ? search.PathOf(top, first) : std::string();
    for (size_t i = from + 1; i < to; ++i) {
      const uint32_t at = links[i].Candidate;
      std::string path = search.PathOf(top, at);
      if (path < firstPath) {
        search.SetState(first, Dropped);
        first = at;
        firstPath = std::move(path);
      } else {
        search.SetState(at, Dropped);
      }
    }
    from = to;
  }
}

// The candidates below top, one name of each file, in the store's order.
TSearch GatherCandidates(const TNode& top, const TNode& root, int64_t minSize) {
  TSearch search;
  std::vector<TLinkedName> links;
  CollectCandidates(top, minSize, search, links);
  DropFurtherNames(root, search, links);
  return search;
}

// Puts the pending candidates in runs of one size, each in the store's order, and drops
// those alone with their size, which need no reading. Returns the bytes that the first
// look at them reads.
int64_t OrderBySize(TSearch& search) {
  std::vector<TSized> sized;
  sized.reserve(search.Candidates.size());
  for (uint32_t i = 0; i < search.Candidates.size(); ++i) {
    if (search.StateOf(i) == Pending) sized.push_back({search.SizeOf(search.Candidates[i]), i});
  }
  std::sort(sized.begin(), sized.end());
  std::vector<uint32_t>& order = search.Order;
  order.reserve(sized.size());
  int64_t toRead = 0;
  for (size_t from = 0; from < sized.size();) {
    size_t to = from + 1;
    while (to < sized.size() && sized[to].Size == sized[from].Size) ++to;
    for (size_t i = from; i < to; ++i) {
      const uint32_t c = sized[i].Candidate;
      if (to - from < 2) {
        search.SetState(c, Dropped);
        continue;
      }
      if (i == from) search.States[c] |= RunStart;
      toRead += sized[i].Size <= SmallFile ? sized[i].Size : 2 * EndBlock;
      order.push_back(c);
    }
    from = to;
  }
  return toRead;
}

// Calls each(from, to) for every run of search.Order, as RunStart marks them.
template <typename TEach>
void ForEachRun(const TSearch& search, TEach each) {
  const std::vector<uint32_t>& order = search.Order;
  for (size_t from = 0; from < order.size();) {
    size_t to = from + 1;
    while (to < order.size() && (search.States[order[to]] & RunStart) == 0) ++to;
    each(from, to);
    from = to;
  }
}

// Sorts each run of the order by hash, those that next gives a state first, and cuts it
// into runs of one hash: those of at least two candidates stay in the order, marked as
// runs, each candidate in the state that next gives it; the others leave the order, those
// alone with their hash dropped.
template <typename TNext>
void SplitRuns(TSearch& search, TNext next) {
  std::vector<uint32_t>& order = search.Order;
  auto key = [&](uint32_t i) {
    return std::tuple(next(search.StateOf(i)) == Pending, search.Hashes[i].High, search.Hashes[i].Low);
  };
  size_t kept = 0;
  ForEachRun(search, [&](size_t from, size_t to) {
    std::sort(order.begin() + static_cast<ptrdiff_t>(from), order.begin() + static_cast<ptrdiff_t>(to),
              [&](uint32_t a, uint32_t b) { return std::tuple(key(a), a) < std::tuple(key(b), b); });
    for (size_t i = from; i < to;) {
      size_t j = i + 1;
      while (j < to && key(order[j]) == key(order[i])) ++j;
      for (size_t k = i; k < j; ++k) {
        const uint32_t c = order[k];
        const uint8_t state = next(search.StateOf(c));
        if (state == Pending) continue;
        if (j - i < 2) {
          search.SetState(c, Dropped);
        } else {
          search.States[c] = static_cast<uint8_t>(state | (k == i ? RunStart : 0));
          order[kept++] = c;
        }
      }
      i = j;
    }
  });
  order.resize(kept);
}

bool Stopped(const TDuplicateProgress* progress) {
  return progress != nullptr && progress->Abort.load(std::memory_order_relaxed);
}

// Where the readers of one search find the files: below the tree's root, open as Root.
struct TReadPlace {
  TFileSystem& Fs;
  int Root = -1;
  const TNode& Top;   // the tree's root
};

// One reader: its buffer, and the folder of the file it read last.
class TReader {
 public:
  TReader(const TReadPlace& place, TSearch& search, TDuplicateProgress* progress)
      : Fs(place.Fs), Root(place.Root), Top(place.Top), Search(search), Progress(progress) {}
  TReader(const TReader&) = delete;
  TReader& operator=(const TReader&) = delete;

  // Reads candidate i and sets its hash and state. Pending: the whole of it when small,
  // else its end blocks. Middle: the bytes between its end blocks, into a hash of the whole
  // made from that of the end blocks and those bytes.
  void Read(uint32_t i) {
    if (Stopped()) return;
    TCandidate& c = Search.Candidates[i];
    const bool middle = Search.StateOf(i) == Middle;
    const int64_t size = Search.SizeOf(c);
    int err = FolderError;
    if (c.Folder != LastFolder) OpenFolder(c.Folder, err);
    TFileState before;
    const TReadPattern pattern = size <= SmallFile ? TReadPattern::Once : middle ? TReadPattern::Whole : TReadPattern::Blocks;
    const TFolderFd file(Fs, Folder < 0 ? -1 : Fs.OpenFile(Folder, NameAt(Search.FolderOf(c), c.Offset), pattern, before, err));
    if (!file) return Fail(i, Unreadable, err);
    const bool same = before.Regular && before.Size == size &&
                      (middle ? before.MtimeNs == c.Mtime : FloorSeconds(before.MtimeNs) == c.Mtime);
    if (!same) return Fail(i, Changed, 0);
    const bool read = HashSpans(file.Get(), size, middle, Search.Hashes[i], err);
    TFileState after;
    if (!read && err != 0) {
      Fail(i, Unreadable, err);
    } else if (!read || !Fs.StateOf(file.Get(), after, err) || after.Size != before.Size || after.MtimeNs != before.MtimeNs) {
      Fail(i, Changed, 0);
    } else if (!Stopped()) {
      const XXH128_hash_t digest = XXH3_128bits_digest(&State);
      Search.Hashes[i] = {digest.high64, digest.low64};
      c.Mtime = before.MtimeNs;
      Search.SetState(i, middle || size <= SmallFile ? Whole : Ends);
    }
  }

  // The candidates this reader could not read, for the search to keep.
  std::vector<TUnreadable> TakeUnreadable() { return std::move(Failures); }

 private:
  TFileSystem& Fs;
  const int Root;
  const TNode& Top;
  TSearch& Search;
  TDuplicateProgress* const Progress;
  std::unique_ptr<char[]> Buffer = std::make_unique_for_overwrite<char[]>(ReadBytes);
  XXH3_state_t State;
  std::vector<TUnreadable> Failures;   // the candidates it could not read
  uint32_t LastFolder = UINT32_MAX;
  TFolderFd Opened{Fs, -1};   // LastFolder's folder when it is below the root
  int Folder = -1;            // the handle of LastFolder's folder, or -1 when it could not be opened
  int FolderError = 0;

  bool Stopped() const { return Progress != nullptr && Progress->Abort.load(std::memory_order_relaxed); }

  // Leaves candidate i out: changed, or unreadable for err. Its time goes back to the scan's.
  void Fail(uint32_t i, uint8_t state, int err) {
    const uint8_t was = Search.StateOf(i);
    TCandidate& c = Search.Candidates[i];
    if (was != Pending) c.Mtime = FloorSeconds(c.Mtime);
    if (state == Unreadable) Failures.push_back({i, err});
    Search.SetState(i, state);
  }

  // Opens a folder below the root, in place of the one open before; err set when it fails.
  void OpenFolder(uint32_t index, int& err) {
    Opened = TFolderFd(Fs, -1);
    LastFolder = index;
    FolderError = 0;
    const TNode& folder = *Search.Folders[index];
    if (&folder == &Top) {
      Folder = Root;
      return;
    }
    TDirInfo info;
    Opened = TFolderFd(Fs, Fs.OpenBelow(Root, RelativeFolderPath(Top, folder), info, FolderError));
    Folder = Opened.Get();
    err = FolderError;
  }

  // Starts the hash and reads into it what this look at a file of size bytes takes: the
  // bytes between the end blocks after the hash of those (middle), all of a small file, or
  // the end blocks of a larger one. False as Span.
  bool HashSpans(int file, int64_t size, bool middle, const THash& ends, int& err) {
    XXH3_128bits_reset(&State);
    if (middle) {
      XXH3_128bits_update(&State, &ends, sizeof ends);
      return Span(file, EndBlock, size - 2 * EndBlock, err);
    }
    if (size <= SmallFile) return Span(file, 0, size, err);
    return Span(file, 0, EndBlock, err) && Span(file, size - EndBlock, EndBlock, err);
  }

  // Hashes bytes at offset; false when the file ended early (err 0), a read failed (err
  // set) or the search was stopped.
  bool Span(int file, int64_t offset, int64_t bytes, int& err) {
    while (bytes > 0) {
      if (Stopped()) return false;
      const size_t want = static_cast<size_t>(std::min<int64_t>(bytes, static_cast<int64_t>(ReadBytes)));
      const int64_t got = Fs.ReadFile(file, offset, Buffer.get(), want, err);
      if (got <= 0) return false;
      XXH3_128bits_update(&State, Buffer.get(), static_cast<size_t>(got));
      if (Progress != nullptr) Progress->BytesRead.fetch_add(got, std::memory_order_relaxed);
      offset += got;
      bytes -= got;
    }
    return true;
  }
};

// Reads, with up to threads readers, the count candidates that job(n) gives for n from 0,
// skipping those for which it gives UINT32_MAX.
template <typename TJob>
void ReadAll(const TReadPlace& place, TSearch& search, size_t count, TJob job, int threads, TDuplicateProgress* progress) {
  std::atomic<size_t> next{0};
  std::mutex unreadableLock;
  auto work = [&] {
    TReader reader(place, search, progress);
    for (size_t from; (from = next.fetch_add(JobChunk)) < count;) {
      const size_t to = std::min(from + JobChunk, count);
      for (size_t n = from; n < to; ++n) {
        const uint32_t i = job(n);
        if (i != UINT32_MAX) reader.Read(i);
      }
    }
    const std::vector<TUnreadable> unreadable = reader.TakeUnreadable();
    const std::lock_guard<std::mutex> guard(unreadableLock);
    search.Unreadable.insert(search.Unreadable.end(), unreadable.begin(), unreadable.end());
  };
  const size_t wanted = std::min<size_t>(static_cast<size_t>(std::max(threads, 1)), (count + JobChunk - 1) / JobChunk);
  RunOnThreads(wanted, [&](size_t) { work(); });
}

// The first look: the end blocks, or all of the small files, in the order of the store, so
// that the files of a folder are read together. Then the runs of one size are cut where
// their hashes differ.
void ReadEnds(const TReadPlace& place, TSearch& search, int threads, TDuplicateProgress* progress) {
  ReadAll(place, search, search.Candidates.size(),
          [&](size_t n) { return search.StateOf(static_cast<uint32_t>(n)) == Pending ? static_cast<uint32_t>(n) : UINT32_MAX; },
          threads, progress);
  SplitRuns(search, [](uint8_t state) -> uint8_t { return state == Ends ? Middle : state == Whole ? Whole : Pending; });
}

// The second look: where the end blocks agree, the bytes between; largest first, so that
// readers finish together.
void ReadMiddles(const TReadPlace& place, TSearch& search, int threads, TDuplicateProgress* progress) {
  const std::vector<uint32_t>& order = search.Order;
  int64_t toRead = 0;
  for (const uint32_t c : order) {
    if (search.StateOf(c) == Middle) toRead += search.SizeOf(search.Candidates[c]) - 2 * EndBlock;
  }
  if (progress != nullptr) progress->BytesToRead.fetch_add(toRead);
  if (Stopped(progress)) return;
  ReadAll(place, search, order.size(),
          [&](size_t n) {
            const uint32_t c = order[order.size() - 1 - n];
            return search.StateOf(c) == Middle ? c : UINT32_MAX;
          },
          threads, progress);
}

// Opens the tree's root and takes both looks at the candidates of the order; false, with
// err set, when the root could not be opened and nothing was read.
bool ReadCandidates(TFileSystem& fs, const TNode& root, TSearch& search, const TDuplicateOptions& options, int& err) {
  TDirInfo info;
  const TFolderFd rootFd(fs, fs.OpenRoot(std::string(root.NameView()), info, err));
  if (!rootFd) return false;
  search.Hashes.resize(search.Candidates.size());
  const TReadPlace place{fs, rootFd.Get(), root};
  ReadEnds(place, search, options.Threads, options.Progress);
  ReadMiddles(place, search, options.Threads, options.Progress);
  return true;
}

// The candidates left out, each with its errno when it could not be read.
std::vector<TSkippedFile> SkippedFiles(const TSearch& search) {
  std::vector<TSkippedFile> skipped;
  for (uint32_t i = 0; i < search.Candidates.size(); ++i) {
    if (search.StateOf(i) == Changed) skipped.push_back({search.FileOf(i), 0});
  }
  for (const TUnreadable& u : search.Unreadable) skipped.push_back({search.FileOf(u.Candidate), u.Error});
  return skipped;
}

// The runs of the order, which are the groups now, with their files in one block.
void MakeGroups(const TSearch& search, TDuplicateResult& result) {
  size_t groups = 0;
  ForEachRun(search, [&](size_t, size_t) { ++groups; });
  result.Groups.reserve(groups);
  result.Files.reserve(search.Order.size());
  ForEachRun(search, [&](size_t from, size_t to) {
    TDuplicateFile* first = result.Files.data() + result.Files.size();
    for (size_t i = from; i < to; ++i) result.Files.push_back(search.FileOf(search.Order[i]));
    result.Groups.push_back({search.SizeOf(search.Candidates[search.Order[from]]), std::span(first, to - from)});
  });
}

// Paths in byte order within groups, then groups by what they give back; the skipped
// files by path.
void SortResult(const TNode& top, TDuplicateResult& result) {
  TDuplicatePaths paths(top);
  auto before = [&paths](const TDuplicateFile& x, const TDuplicateFile& y) { return paths.Before(x, y); };
  for (TDuplicateGroup& group : result.Groups) std::sort(group.Files.begin(), group.Files.end(), before);
  std::sort(result.Groups.begin(), result.Groups.end(), [&](const TDuplicateGroup& x, const TDuplicateGroup& y) {
    const int64_t a = x.Reclaimable(), b = y.Reclaimable();
    return a != b ? a > b : before(x.Files.front(), y.Files.front());
  });
  std::sort(result.Skipped.begin(), result.Skipped.end(),
            [&](const TSkippedFile& x, const TSkippedFile& y) { return before(x.File, y.File); });
}

int64_t Saturated(int64_t size, size_t copies) {
  const auto n = static_cast<int64_t>(copies);
  return n > 0 && size > INT64_MAX / n ? INT64_MAX : size * n;
}

}  // namespace

std::string_view TDuplicateFile::Name() const { return NameAt(*Folder, Offset); }

int64_t TDuplicateGroup::Reclaimable() const { return Files.empty() ? 0 : Saturated(Size, Files.size() - 1); }

TDuplicateResult::TDuplicateResult(const TDuplicateResult& other)
    : Groups(other.Groups), Skipped(other.Skipped), Aborted(other.Aborted), RootError(other.RootError), Files(other.Files) {
  for (TDuplicateGroup& group : Groups) {
    if (!group.Files.empty()) group.Files = {Files.data() + (group.Files.data() - other.Files.data()), group.Files.size()};
  }
}

TDuplicateResult& TDuplicateResult::operator=(const TDuplicateResult& other) {
  if (this != &other) *this = TDuplicateResult(other);
  return *this;
}

std::string DuplicatePath(const TNode& top, const TDuplicateFile& file) {
  return PathBelow(top, *file.Folder, file.Name());
}

const std::string& TDuplicatePaths::Of(const TDuplicateFile& file) {
  return Path.assign(FolderOf(*file.Folder)).append(file.Name());
}

bool TDuplicatePaths::Before(const TDuplicateFile& a, const TDuplicateFile& b) {
  if (a.Folder == b.Folder) return a.Name() < b.Name();
  // The two paths compared piece by piece, with no path made.
  const std::string& x = FolderOf(*a.Folder);
  const std::string& y = FolderOf(*b.Folder);
  const std::string_view xs[] = {x, a.Name()}, ys[] = {y, b.Name()};
  size_t i = 0, j = 0, at = 0, bt = 0;
  for (;;) {
    while (i < 2 && at == xs[i].size()) ++i, at = 0;
    while (j < 2 && bt == ys[j].size()) ++j, bt = 0;
    if (i == 2 || j == 2) return i == 2 && j < 2;
    const auto p = static_cast<unsigned char>(xs[i][at]), q = static_cast<unsigned char>(ys[j][bt]);
    if (p != q) return p < q;
    ++at, ++bt;
  }
}

const std::string& TDuplicatePaths::FolderOf(const TNode& folder) {
  auto found = Folders.find(&folder);
  if (found == Folders.end()) {
    // The folders up to one whose path is known, then their paths downwards.
    std::vector<const TNode*> chain;
    const TNode* n = &folder;
    for (; n != &Top && n != nullptr && !Folders.count(n); n = n->Parent) chain.push_back(n);
    std::string path = n == &Top || n == nullptr ? std::string() : Folders[n];
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      path.append((*it)->NameView()).append("/");
      Folders.emplace(*it, path);
    }
    found = Folders.emplace(&folder, std::move(path)).first;
  }
  return found->second;
}

TDuplicateResult FindDuplicates(TFileSystem& fs, const TNode& top, const TDuplicateOptions& options) {
  TDuplicateResult result;
  const TNode& root = TreeRoot(top);
  TSearch search = GatherCandidates(top, root, std::max<int64_t>(options.MinSize, 1));
  const int64_t toRead = OrderBySize(search);
  if (!search.Order.empty()) {
    if (options.Progress != nullptr) options.Progress->BytesToRead.fetch_add(toRead);
    if (!ReadCandidates(fs, root, search, options, result.RootError)) return result;
  }
  result.Aborted = Stopped(options.Progress);
  if (result.Aborted) return result;
  SplitRuns(search, [](uint8_t state) -> uint8_t { return state == Whole ? Whole : Pending; });

  result.Skipped = SkippedFiles(search);
  search.Hashes = std::vector<THash>();
  MakeGroups(search, result);
  search = {};
  SortResult(top, result);
  return result;
}

}  // namespace varnelok
