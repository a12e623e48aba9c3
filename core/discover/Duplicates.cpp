#include "core/discover/Duplicates.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>

#include "core/LargestFiles.h"
#include "core/Threads.h"
#include "core/TreeVisit.h"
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
  Unreadable,   // the high half of its hash holds the errno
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

// A 128-bit hash; before any read, High holds the candidate's size.
struct THash {
  uint64_t High = 0;
  uint64_t Low = 0;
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
void CollectCandidates(const TNode& top, int64_t minSize, TSearch& search,
                       std::vector<std::tuple<uint64_t, uint64_t, uint32_t>>& links) {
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
    if (entry.Links > 1) links.emplace_back(entry.Dev, entry.Ino, index);
    search.Candidates.push_back({static_cast<uint32_t>(search.Folders.size() - 1), static_cast<uint32_t>(offset), entry.Mtime});
  });
  search.Folders.shrink_to_fit();
  search.States.assign(search.Candidates.size(), Pending);
}

// Keeps one name of each file with several names, the first in byte order of paths.
void DropFurtherNames(const TNode& top, TSearch& search, std::vector<std::tuple<uint64_t, uint64_t, uint32_t>>& links) {
  std::sort(links.begin(), links.end());
  for (size_t from = 0; from < links.size();) {
    size_t to = from + 1;
    while (to < links.size() && std::get<0>(links[to]) == std::get<0>(links[from]) &&
           std::get<1>(links[to]) == std::get<1>(links[from])) {
      ++to;
    }
    if (to - from > 1) {
      uint32_t first = std::get<2>(links[from]);
      std::string firstPath = search.PathOf(top, first);
      for (size_t i = from + 1; i < to; ++i) {
        const uint32_t at = std::get<2>(links[i]);
        std::string path = search.PathOf(top, at);
        if (path < firstPath) {
          search.SetState(first, Dropped);
          first = at;
          firstPath = std::move(path);
        } else {
          search.SetState(at, Dropped);
        }
      }
    }
    from = to;
  }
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

// One reader: its buffer, and the folder of the file it read last.
class TReader {
 public:
  TReader(TFileSystem& fs, int root, const TNode& top, TSearch& search, TDuplicateProgress* progress)
      : Fs(fs), Root(root), Top(top), Search(search), Progress(progress) {}
  TReader(const TReader&) = delete;
  TReader& operator=(const TReader&) = delete;
  ~TReader() {
    if (Folder >= 0 && Folder != Root) Fs.Close(Folder);
  }

  // Reads candidate i and sets its hash and state. Pending: the whole of it when small,
  // else its end blocks. Middle: the bytes between its end blocks, into a hash of the whole
  // made from that of the end blocks and those bytes.
  void Read(uint32_t i) {
    if (Stopped()) return;
    TCandidate& c = Search.Candidates[i];
    THash& hash = Search.Hashes[i];
    const bool middle = Search.StateOf(i) == Middle;
    // Before the first read the size is where the hash goes.
    const auto size = middle ? Search.SizeOf(c) : static_cast<int64_t>(hash.High);
    int err = FolderError;
    if (c.Folder != LastFolder) OpenFolder(c.Folder, err);
    TFileState before;
    const TReadPattern pattern = size <= SmallFile ? TReadPattern::Once : middle ? TReadPattern::Whole : TReadPattern::Blocks;
    const int file = Folder < 0 ? -1 : Fs.OpenFile(Folder, NameAt(Search.FolderOf(c), c.Offset), pattern, before, err);
    if (file < 0) return Fail(i, Unreadable, err);
    const bool same = before.Regular && before.Size == size &&
                      (middle ? before.MtimeNs == c.Mtime : FloorSeconds(before.MtimeNs) == c.Mtime);
    if (!same) {
      Fs.Close(file);
      return Fail(i, Changed, 0);
    }
    XXH3_128bits_reset(&State);
    bool read = false;
    if (middle) {
      const THash ends = hash;
      XXH3_128bits_update(&State, &ends, sizeof ends);
      read = Span(file, EndBlock, size - 2 * EndBlock, err);
    } else if (size <= SmallFile) {
      read = Span(file, 0, size, err);
    } else {
      read = Span(file, 0, EndBlock, err) && Span(file, size - EndBlock, EndBlock, err);
    }
    TFileState after;
    if (!read && err != 0) {
      Fail(i, Unreadable, err);
    } else if (!read || !Fs.StateOf(file, after, err) || after.Size != before.Size || after.MtimeNs != before.MtimeNs) {
      Fail(i, Changed, 0);
    } else if (!Stopped()) {
      const XXH128_hash_t digest = XXH3_128bits_digest(&State);
      hash = {digest.high64, digest.low64};
      c.Mtime = before.MtimeNs;
      Search.SetState(i, middle || size <= SmallFile ? Whole : Ends);
    }
    Fs.Close(file);
  }

 private:
  TFileSystem& Fs;
  const int Root;
  const TNode& Top;
  TSearch& Search;
  TDuplicateProgress* const Progress;
  std::unique_ptr<char[]> Buffer = std::make_unique_for_overwrite<char[]>(ReadBytes);
  XXH3_state_t State;
  uint32_t LastFolder = UINT32_MAX;
  int Folder = -1;   // the handle of LastFolder's folder, or -1 when it could not be opened
  int FolderError = 0;

  bool Stopped() const { return Progress != nullptr && Progress->Abort.load(std::memory_order_relaxed); }

  // Leaves candidate i out: changed, or unreadable for err. Its time goes back to the scan's.
  void Fail(uint32_t i, uint8_t state, int err) {
    const uint8_t was = Search.StateOf(i);
    TCandidate& c = Search.Candidates[i];
    if (was != Pending) c.Mtime = FloorSeconds(c.Mtime);
    if (state == Unreadable) Search.Hashes[i].High = static_cast<uint64_t>(err);
    Search.SetState(i, state);
  }

  // Opens a folder below the root, in place of the one open before; err set when it fails.
  void OpenFolder(uint32_t index, int& err) {
    if (Folder >= 0 && Folder != Root) Fs.Close(Folder);
    LastFolder = index;
    FolderError = 0;
    const TNode& folder = *Search.Folders[index];
    if (&folder == &Top) {
      Folder = Root;
      return;
    }
    TDirInfo info;
    Folder = Fs.OpenBelow(Root, RelativeFolderPath(Top, folder), info, FolderError);
    err = FolderError;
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
void ReadAll(TFileSystem& fs, int root, const TNode& top, TSearch& search, size_t count, TJob job, int threads,
             TDuplicateProgress* progress) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    TReader reader(fs, root, top, search, progress);
    for (size_t from; (from = next.fetch_add(JobChunk)) < count;) {
      const size_t to = std::min(from + JobChunk, count);
      for (size_t n = from; n < to; ++n) {
        const uint32_t i = job(n);
        if (i != UINT32_MAX) reader.Read(i);
      }
    }
  };
  const size_t wanted = std::min<size_t>(static_cast<size_t>(std::max(threads, 1)), (count + JobChunk - 1) / JobChunk);
  RunOnThreads(wanted, [&](size_t) { work(); });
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
  TSearch search;
  {
    std::vector<std::tuple<uint64_t, uint64_t, uint32_t>> links;
    CollectCandidates(top, std::max<int64_t>(options.MinSize, 1), search, links);
    DropFurtherNames(root, search, links);
  }
  const auto count = static_cast<uint32_t>(search.Candidates.size());

  // Runs of one size, each in the store's order; until a candidate is read, its hash holds
  // its size. Files alone with their size once further names are gone need no reading.
  std::vector<uint32_t>& order = search.Order;
  search.Hashes.resize(count);
  order.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    if (search.StateOf(i) != Pending) continue;
    search.Hashes[i].High = static_cast<uint64_t>(search.SizeOf(search.Candidates[i]));
    order.push_back(i);
  }
  auto sizeOf = [&](uint32_t i) { return search.Hashes[i].High; };
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return std::pair(sizeOf(a), a) < std::pair(sizeOf(b), b); });
  int64_t toRead = 0;
  size_t kept = 0;
  for (size_t from = 0; from < order.size();) {
    size_t to = from + 1;
    while (to < order.size() && sizeOf(order[to]) == sizeOf(order[from])) ++to;
    for (size_t i = from; i < to; ++i) {
      const uint32_t c = order[i];
      if (to - from < 2) {
        search.SetState(c, Dropped);
        continue;
      }
      if (i == from) search.States[c] |= RunStart;
      const auto size = static_cast<int64_t>(sizeOf(c));
      toRead += size <= SmallFile ? size : 2 * EndBlock;
      order[kept++] = c;
    }
    from = to;
  }
  order.resize(kept);
  TDuplicateProgress* progress = options.Progress;
  if (progress != nullptr) progress->BytesToRead.fetch_add(toRead);
  auto stopped = [progress] { return progress != nullptr && progress->Abort.load(); };

  TDirInfo info;
  int err = 0;
  const int rootHandle = order.empty() ? -1 : fs.OpenRoot(std::string(root.NameView()), info, err);
  if (!order.empty() && rootHandle < 0) {
    result.RootError = err;
    return result;
  }
  // The end blocks, or all of the small files, in the order of the store, so that the
  // files of a folder are read together.
  ReadAll(fs, rootHandle, root, search, count,
          [&](size_t n) { return search.StateOf(static_cast<uint32_t>(n)) == Pending ? static_cast<uint32_t>(n) : UINT32_MAX; },
          options.Threads, progress);
  SplitRuns(search, [](uint8_t state) -> uint8_t { return state == Ends ? Middle : state == Whole ? Whole : Pending; });

  // Where the end blocks agree, the bytes between; largest first, so readers finish together.
  toRead = 0;
  for (const uint32_t c : order) {
    if (search.StateOf(c) == Middle) toRead += search.SizeOf(search.Candidates[c]) - 2 * EndBlock;
  }
  if (progress != nullptr) progress->BytesToRead.fetch_add(toRead);
  if (!stopped()) {
    ReadAll(fs, rootHandle, root, search, order.size(),
            [&](size_t n) {
              const uint32_t c = order[order.size() - 1 - n];
              return search.StateOf(c) == Middle ? c : UINT32_MAX;
            },
            options.Threads, progress);
  }
  if (rootHandle >= 0) fs.Close(rootHandle);
  result.Aborted = stopped();
  if (result.Aborted) return result;
  SplitRuns(search, [](uint8_t state) -> uint8_t { return state == Whole ? Whole : Pending; });

  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t state = search.StateOf(i);
    if (state == Changed) result.Skipped.push_back({search.FileOf(i), 0});
    if (state == Unreadable) result.Skipped.push_back({search.FileOf(i), static_cast<int>(search.Hashes[i].High)});
  }
  search.Hashes = std::vector<THash>();
  // The runs are the groups now: their files into one block.
  size_t groups = 0;
  ForEachRun(search, [&](size_t, size_t) { ++groups; });
  result.Groups.reserve(groups);
  result.Files.reserve(order.size());
  ForEachRun(search, [&](size_t from, size_t to) {
    TDuplicateFile* first = result.Files.data() + result.Files.size();
    for (size_t i = from; i < to; ++i) result.Files.push_back(search.FileOf(order[i]));
    result.Groups.push_back({search.SizeOf(search.Candidates[order[from]]), std::span(first, to - from)});
  });
  search = {};

  // Paths in byte order within groups, then groups by what they give back.
  TDuplicatePaths paths(top);
  auto before = [&paths](const TDuplicateFile& x, const TDuplicateFile& y) { return paths.Before(x, y); };
  for (TDuplicateGroup& group : result.Groups) std::sort(group.Files.begin(), group.Files.end(), before);
  std::sort(result.Groups.begin(), result.Groups.end(), [&](const TDuplicateGroup& x, const TDuplicateGroup& y) {
    const int64_t a = x.Reclaimable(), b = y.Reclaimable();
    return a != b ? a > b : before(x.Files.front(), y.Files.front());
  });
  std::sort(result.Skipped.begin(), result.Skipped.end(),
            [&](const TSkippedFile& x, const TSkippedFile& y) { return before(x.File, y.File); });
  return result;
}

}  // namespace varnelok
