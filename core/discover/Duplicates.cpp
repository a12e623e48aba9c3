#include "core/discover/Duplicates.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>

#include "core/LargestFiles.h"
#include "core/Threads.h"

// The hash is compiled in: the core links nothing but the standard library.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace varnelok {

namespace {

// Files up to this size are read whole at once; of larger ones the first look reads a block
// at each end.
constexpr int64_t SmallFile = 64 * 1024;
constexpr int64_t EndBlock = 4096;
// What a whole file is read in.
constexpr size_t ReadBytes = 128 * 1024;
// Candidates a reader takes at a time, so that neighbours in one folder go together.
constexpr size_t JobChunk = 16;

enum TCandidateState : uint8_t {
  Pending,      // not read yet
  Partial,      // Hash is of its end blocks
  Full,         // Hash is of its whole content
  Changed,      // not as the scan found it, or changed while read
  Unreadable,   // Hash[0] holds the errno
  Dropped,      // a further name of a file counted at another one, or nothing to compare with
};

// One file whose size another one shares: 48 bytes.
struct TCandidate {
  const TNode* Folder = nullptr;
  uint32_t Offset = 0;
  uint8_t State = Pending;
  int64_t Size = 0;
  int64_t Mtime = 0;
  uint64_t Hash[2] = {0, 0};
};

std::string_view NameAt(const TNode& folder, uint32_t offset) {
  return {reinterpret_cast<const char*>(folder.Files + offset + 2), folder.Files[offset + 1]};
}

bool IsCandidate(const TFileEntry& entry, int64_t minSize) {
  return entry.Kind == TFileKind::Regular && (entry.Marks & (FileExcluded | FileUnmeasured)) == 0 &&
         entry.Size >= minSize;
}

// Calls visit(folder, entry, offset) for every non-folder entry of top and below, folders in
// depth-first order.
template <typename TVisit>
void VisitFiles(const TNode& top, TVisit visit) {
  std::vector<const TNode*> stack{&top};
  TFileEntry entry;
  size_t offset = 0;
  while (!stack.empty()) {
    const TNode* folder = stack.back();
    stack.pop_back();
    for (uint32_t i = folder->ChildCount; i-- > 0;) stack.push_back(folder->Children[i]);
    TFileTableReader table = folder->FileTable();
    while (table.Next(entry, &offset)) visit(*folder, entry, offset);
  }
}

// The candidates below top: regular files of at least minSize bytes whose size another
// one has. Only the sizes of all files are held at once, never more.
std::vector<TCandidate> CollectCandidates(const TNode& top, int64_t minSize,
                                          std::vector<std::tuple<uint64_t, uint64_t, size_t>>& links) {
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
  std::vector<TCandidate> candidates;
  candidates.reserve(count);
  VisitFiles(top, [&](const TNode& folder, const TFileEntry& entry, size_t offset) {
    if (!IsCandidate(entry, minSize) || !std::binary_search(sizes.begin(), sizes.end(), entry.Size)) return;
    if (entry.Links > 1) links.emplace_back(entry.Dev, entry.Ino, candidates.size());
    TCandidate c;
    c.Folder = &folder;
    c.Offset = static_cast<uint32_t>(offset);
    c.Size = entry.Size;
    c.Mtime = entry.Mtime;
    candidates.push_back(c);
  });
  return candidates;
}

std::string PathBelow(const TNode& top, const TNode& folder, std::string_view name) {
  std::string path = RelativeFolderPath(top, folder);
  if (!path.empty()) path += '/';
  path += name;
  return path;
}

std::string PathOf(const TNode& top, const TCandidate& c) { return PathBelow(top, *c.Folder, NameAt(*c.Folder, c.Offset)); }

// Keeps one name of each file with several names, the first in byte order of paths.
void DropFurtherNames(const TNode& top, std::vector<TCandidate>& candidates,
                      std::vector<std::tuple<uint64_t, uint64_t, size_t>>& links) {
  std::sort(links.begin(), links.end());
  for (size_t from = 0; from < links.size();) {
    size_t to = from + 1;
    while (to < links.size() && std::get<0>(links[to]) == std::get<0>(links[from]) &&
           std::get<1>(links[to]) == std::get<1>(links[from])) {
      ++to;
    }
    if (to - from > 1) {
      size_t first = std::get<2>(links[from]);
      std::string firstPath = PathOf(top, candidates[first]);
      for (size_t i = from + 1; i < to; ++i) {
        const size_t at = std::get<2>(links[i]);
        std::string path = PathOf(top, candidates[at]);
        if (path < firstPath) {
          candidates[first].State = Dropped;
          first = at;
          firstPath = std::move(path);
        } else {
          candidates[at].State = Dropped;
        }
      }
    }
    from = to;
  }
}

// Calls each(begin, end) for every run of order whose candidates agree by same.
template <typename TSame, typename TEach>
void ForEachRun(const std::vector<uint32_t>& order, TSame same, TEach each) {
  for (size_t from = 0; from < order.size();) {
    size_t to = from + 1;
    while (to < order.size() && same(order[from], order[to])) ++to;
    each(from, to);
    from = to;
  }
}

// The indexes of live candidates in states, ordered by size and hash.
std::vector<uint32_t> SortedLive(const std::vector<TCandidate>& candidates, std::initializer_list<uint8_t> states) {
  std::vector<uint32_t> order;
  for (uint32_t i = 0; i < candidates.size(); ++i) {
    if (std::find(states.begin(), states.end(), candidates[i].State) != states.end()) order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const TCandidate &x = candidates[a], &y = candidates[b];
    return std::tie(x.Size, x.Hash[0], x.Hash[1], a) < std::tie(y.Size, y.Hash[0], y.Hash[1], b);
  });
  return order;
}

bool SameKey(const TCandidate& a, const TCandidate& b) {
  return a.Size == b.Size && a.Hash[0] == b.Hash[0] && a.Hash[1] == b.Hash[1];
}

int64_t FloorSeconds(int64_t ns) { return ns >= 0 ? ns / 1000000000 : -((-ns + 999999999) / 1000000000); }

// One reader: its buffer, and the folder of the file it read last.
class TReader {
 public:
  TReader(TFileSystem& fs, int root, const TNode& top, TDuplicateProgress* progress)
      : Fs(fs), Root(root), Top(top), Progress(progress) {}
  TReader(const TReader&) = delete;
  TReader& operator=(const TReader&) = delete;
  ~TReader() {
    if (Folder >= 0 && Folder != Root) Fs.Close(Folder);
  }

  // Reads c and sets its hash and state: the whole of it, or its end blocks only.
  void Read(TCandidate& c, bool whole) {
    if (Progress != nullptr && Progress->Abort.load(std::memory_order_relaxed)) return;
    int err = FolderError;
    if (c.Folder != LastFolder) OpenFolder(*c.Folder, err);
    TFileState before;
    const bool all = whole || c.Size <= SmallFile;
    const std::string_view name = NameAt(*c.Folder, c.Offset);
    const TReadPattern pattern = c.Size <= SmallFile ? TReadPattern::Once : whole ? TReadPattern::Whole : TReadPattern::Blocks;
    const int file = Folder < 0 ? -1 : Fs.OpenFile(Folder, name, pattern, before, err);
    if (file < 0) {
      c.State = Unreadable;
      c.Hash[0] = static_cast<uint64_t>(err);
      return;
    }
    if (!before.Regular || before.Size != c.Size || FloorSeconds(before.MtimeNs) != c.Mtime) {
      c.State = Changed;
    } else {
      XXH3_128bits_reset(&State);
      const bool read = all ? Span(file, 0, c.Size, err)
                            : Span(file, 0, EndBlock, err) && Span(file, c.Size - EndBlock, EndBlock, err);
      TFileState after;
      if (!read && err != 0) {
        c.State = Unreadable;
        c.Hash[0] = static_cast<uint64_t>(err);
      } else if (!read || !Fs.StateOf(file, after, err) || after.Size != before.Size || after.MtimeNs != before.MtimeNs) {
        c.State = Changed;
      } else if (!Progress || !Progress->Abort.load(std::memory_order_relaxed)) {
        const XXH128_hash_t hash = XXH3_128bits_digest(&State);
        c.Hash[0] = hash.high64;
        c.Hash[1] = hash.low64;
        c.State = all ? Full : Partial;
      }
    }
    Fs.Close(file);
  }

 private:
  TFileSystem& Fs;
  const int Root;
  const TNode& Top;
  TDuplicateProgress* const Progress;
  std::unique_ptr<char[]> Buffer = std::make_unique<char[]>(ReadBytes);
  XXH3_state_t State;
  const TNode* LastFolder = nullptr;
  int Folder = -1;   // the handle of LastFolder's folder, or -1 when it could not be opened
  int FolderError = 0;

  // Opens folder below the root, in place of the one open before; err set when it fails.
  void OpenFolder(const TNode& folder, int& err) {
    if (Folder >= 0 && Folder != Root) Fs.Close(Folder);
    LastFolder = &folder;
    FolderError = 0;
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
      if (Progress != nullptr && Progress->Abort.load(std::memory_order_relaxed)) return false;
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

// Reads the candidates of jobs, in that order, with up to threads readers.
void ReadAll(TFileSystem& fs, int root, const TNode& top, std::vector<TCandidate>& candidates,
             const std::vector<uint32_t>& jobs, bool whole, int threads, TDuplicateProgress* progress) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    TReader reader(fs, root, top, progress);
    for (size_t from; (from = next.fetch_add(JobChunk)) < jobs.size();) {
      const size_t to = std::min(from + JobChunk, jobs.size());
      for (size_t i = from; i < to; ++i) reader.Read(candidates[jobs[i]], whole);
    }
  };
  const size_t wanted = std::min<size_t>(static_cast<size_t>(std::max(threads, 1)), (jobs.size() + JobChunk - 1) / JobChunk);
  TThreads workers;
  for (size_t i = 1; i < wanted && workers.Start(work); ++i) {}
  work();
  workers.JoinAll();
}

const TNode& TreeRoot(const TNode& node) {
  const TNode* n = &node;
  while (n->Parent != nullptr) n = n->Parent;
  return *n;
}

TDuplicateFile FileOf(const TCandidate& c) { return {c.Folder, c.Offset, c.Mtime}; }

int64_t Saturated(int64_t size, size_t copies) {
  const auto n = static_cast<int64_t>(copies);
  return n > 0 && size > INT64_MAX / n ? INT64_MAX : size * n;
}

}  // namespace

std::string_view TDuplicateFile::Name() const { return NameAt(*Folder, Offset); }

int64_t TDuplicateGroup::Reclaimable() const { return Files.empty() ? 0 : Saturated(Size, Files.size() - 1); }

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
  std::vector<std::tuple<uint64_t, uint64_t, size_t>> links;
  std::vector<TCandidate> candidates = CollectCandidates(top, std::max<int64_t>(options.MinSize, 1), links);
  DropFurtherNames(root, candidates, links);

  // Files alone with their size, once further names are gone, need no reading. Without
  // further names every candidate shares its size, and the store's order stands.
  std::vector<uint32_t> jobs;
  int64_t toRead = 0;
  auto plan = [&](uint32_t index) {
    jobs.push_back(index);
    toRead += candidates[index].Size <= SmallFile ? candidates[index].Size : 2 * EndBlock;
  };
  std::vector<uint32_t> order;
  if (links.empty()) {
    for (uint32_t i = 0; i < candidates.size(); ++i) plan(i);
  } else {
    order = SortedLive(candidates, {Pending});
    ForEachRun(order, [&](uint32_t a, uint32_t b) { return candidates[a].Size == candidates[b].Size; },
               [&](size_t from, size_t to) {
                 for (size_t i = from; i < to; ++i) {
                   if (to - from < 2) candidates[order[i]].State = Dropped;
                   else plan(order[i]);
                 }
               });
  }
  links = {};
  // In the order of the store, so that the files of a folder are read together.
  std::sort(jobs.begin(), jobs.end());
  TDuplicateProgress* progress = options.Progress;
  if (progress != nullptr) progress->BytesToRead.fetch_add(toRead);

  TDirInfo info;
  int err = 0;
  const int rootHandle = jobs.empty() ? -1 : fs.OpenRoot(std::string(root.NameView()), info, err);
  if (!jobs.empty() && rootHandle < 0) {
    result.RootError = err;
    return result;
  }
  ReadAll(fs, rootHandle, root, candidates, jobs, false, options.Threads, progress);

  // Where the end blocks agree, the whole files; largest first, so readers finish together.
  order = SortedLive(candidates, {Partial, Full});
  jobs.clear();
  toRead = 0;
  ForEachRun(order, [&](uint32_t a, uint32_t b) { return SameKey(candidates[a], candidates[b]); },
             [&](size_t from, size_t to) {
               for (size_t i = from; i < to; ++i) {
                 TCandidate& c = candidates[order[i]];
                 if (to - from < 2) {
                   c.State = Dropped;
                 } else if (c.State == Partial) {
                   jobs.push_back(order[i]);
                   toRead += c.Size;
                 }
               }
             });
  std::stable_sort(jobs.begin(), jobs.end(), [&](uint32_t a, uint32_t b) { return candidates[a].Size > candidates[b].Size; });
  if (progress != nullptr) progress->BytesToRead.fetch_add(toRead);
  ReadAll(fs, rootHandle, root, candidates, jobs, true, options.Threads, progress);
  jobs = {};
  if (rootHandle >= 0) fs.Close(rootHandle);
  result.Aborted = progress != nullptr && progress->Abort.load();
  if (result.Aborted) return result;

  order = SortedLive(candidates, {Full});
  auto sameKey = [&](uint32_t a, uint32_t b) { return SameKey(candidates[a], candidates[b]); };
  size_t groups = 0;
  ForEachRun(order, sameKey, [&](size_t from, size_t to) { groups += to - from >= 2; });
  result.Groups.reserve(groups);
  ForEachRun(order, sameKey,
             [&](size_t from, size_t to) {
               if (to - from < 2) return;
               TDuplicateGroup group;
               group.Size = candidates[order[from]].Size;
               group.Files.reserve(to - from);
               for (size_t i = from; i < to; ++i) group.Files.push_back(FileOf(candidates[order[i]]));
               result.Groups.push_back(std::move(group));
             });
  for (const TCandidate& c : candidates) {
    if (c.State == Changed) result.Skipped.push_back({FileOf(c), 0});
    if (c.State == Unreadable) result.Skipped.push_back({FileOf(c), static_cast<int>(c.Hash[0])});
  }

  candidates = {};
  order = {};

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

std::unordered_map<const TNode*, int64_t> CopiesBelow(const TNode& top, const std::vector<TDuplicateGroup>& groups) {
  std::unordered_map<const TNode*, int64_t> copies;
  for (const TDuplicateGroup& group : groups) {
    for (size_t i = 1; i < group.Files.size(); ++i) {
      for (const TNode* n = group.Files[i].Folder; n != nullptr; n = n->Parent) {
        int64_t& bytes = copies[n];
        bytes = AddSizes(bytes, group.Size);
        if (n == &top) break;
      }
    }
  }
  return copies;
}

std::vector<TCopyToRemove> PlanRemoval(const std::vector<TDuplicateGroup>& groups,
                                       const std::vector<std::vector<bool>>& checked,
                                       std::vector<TDuplicateFile>& refused) {
  std::vector<TCopyToRemove> plan;
  for (size_t g = 0; g < groups.size() && g < checked.size(); ++g) {
    const std::vector<TDuplicateFile>& files = groups[g].Files;
    const std::vector<bool>& marks = checked[g];
    size_t kept = 0;
    while (kept < files.size() && kept < marks.size() && marks[kept]) ++kept;
    const bool any = std::find(marks.begin(), marks.end(), true) != marks.end();
    if (kept >= files.size()) {
      refused.insert(refused.end(), files.begin(), files.end());
      continue;
    }
    if (!any) continue;
    for (size_t f = 0; f < files.size() && f < marks.size(); ++f) {
      if (marks[f]) plan.push_back({files[kept], files[f], groups[g].Size});
    }
  }
  return plan;
}

size_t NewestFile(const TDuplicateGroup& group) {
  size_t best = 0;
  for (size_t i = 1; i < group.Files.size(); ++i) {
    if (group.Files[i].Mtime > group.Files[best].Mtime) best = i;
  }
  return best;
}

size_t OldestFile(const TDuplicateGroup& group) {
  size_t best = 0;
  for (size_t i = 1; i < group.Files.size(); ++i) {
    if (group.Files[i].Mtime < group.Files[best].Mtime) best = i;
  }
  return best;
}

void RemoveFromGroups(std::vector<TDuplicateGroup>& groups, const std::vector<TDuplicateFile>& removed,
                      const std::function<void()>& remove) {
  auto same = [](const TDuplicateFile& a, const TDuplicateFile& b) { return a.Folder == b.Folder && a.Offset == b.Offset; };
  // Names survive the change; offsets do not.
  std::vector<std::vector<std::string>> names(groups.size());
  for (size_t g = 0; g < groups.size(); ++g) {
    std::vector<TDuplicateFile>& files = groups[g].Files;
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const TDuplicateFile& f) {
                                 return std::any_of(removed.begin(), removed.end(), [&](const TDuplicateFile& r) { return same(f, r); });
                               }),
                files.end());
    for (const TDuplicateFile& f : files) names[g].emplace_back(f.Name());
  }
  remove();
  for (size_t g = 0; g < groups.size(); ++g) {
    std::vector<TDuplicateFile>& files = groups[g].Files;
    for (size_t i = 0; i < files.size(); ++i) {
      TFileTableReader table = files[i].Folder->FileTable();
      TFileEntry entry;
      size_t offset = 0;
      bool found = false;
      while (!found && table.Next(entry, &offset)) found = entry.Name == names[g][i];
      files[i].Offset = found ? static_cast<uint32_t>(offset) : UINT32_MAX;
    }
    files.erase(std::remove_if(files.begin(), files.end(), [](const TDuplicateFile& f) { return f.Offset == UINT32_MAX; }),
                files.end());
  }
  groups.erase(std::remove_if(groups.begin(), groups.end(), [](const TDuplicateGroup& g) { return g.Files.size() < 2; }),
               groups.end());
}

namespace {

// One side of a byte comparison: the file open, and how it was when opened.
struct TCheckSide {
  int Handle = -1;
  TFileState State;
};

// Opens file for the comparison; Same when it is as the store has it.
TSameBytes OpenSide(TFileSystem& fs, int root, const TNode& rootNode, const TDuplicateFile& file, int64_t size,
                    TCheckSide& side, int& err) {
  side.Handle = fs.OpenFile(root, DuplicatePath(rootNode, file), TReadPattern::Whole, side.State, err);
  if (side.Handle < 0) return TSameBytes::Unreadable;
  const bool same = side.State.Regular && side.State.Size == size && FloorSeconds(side.State.MtimeNs) == file.Mtime;
  return same ? TSameBytes::Same : TSameBytes::Changed;
}

// Whether side is still as it was when opened.
bool Unchanged(TFileSystem& fs, const TCheckSide& side) {
  TFileState now;
  int err = 0;
  return fs.StateOf(side.Handle, now, err) && now.Size == side.State.Size && now.MtimeNs == side.State.MtimeNs;
}

TSameBytes CompareOpen(TFileSystem& fs, const TCheckSide& a, const TCheckSide& b, int64_t size,
                       const TDuplicateProgress* cancel, int& err) {
  if (a.State.Dev == b.State.Dev && a.State.Ino == b.State.Ino) return TSameBytes::SameFile;
  const size_t half = ReadBytes / 2;
  auto buffer = std::make_unique<char[]>(2 * half);
  for (int64_t at = 0; at < size;) {
    if (cancel != nullptr && cancel->Abort.load(std::memory_order_relaxed)) return TSameBytes::Changed;
    const size_t want = static_cast<size_t>(std::min<int64_t>(size - at, static_cast<int64_t>(half)));
    size_t got[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
      char* into = buffer.get() + static_cast<size_t>(side) * half;
      const int handle = side == 0 ? a.Handle : b.Handle;
      while (got[side] < want) {
        const int64_t n = fs.ReadFile(handle, at + static_cast<int64_t>(got[side]), into + got[side], want - got[side], err);
        if (n < 0) return TSameBytes::Unreadable;
        if (n == 0) return TSameBytes::Changed;   // shorter than it was
        got[side] += static_cast<size_t>(n);
      }
    }
    if (std::memcmp(buffer.get(), buffer.get() + half, want) != 0) return TSameBytes::Different;
    at += static_cast<int64_t>(want);
  }
  return Unchanged(fs, a) && Unchanged(fs, b) ? TSameBytes::Same : TSameBytes::Changed;
}

}  // namespace

TByteCheck CheckSameBytes(TFileSystem& fs, const TDuplicateFile& kept, const TDuplicateFile& copy, int64_t size,
                          const TDuplicateProgress* cancel) {
  TByteCheck check;
  const TNode& rootNode = TreeRoot(*kept.Folder);
  TDirInfo info;
  const int root = fs.OpenRoot(std::string(rootNode.NameView()), info, check.Error);
  if (root < 0) return check;
  TCheckSide sides[2];
  check.Verdict = OpenSide(fs, root, rootNode, kept, size, sides[0], check.Error);
  if (check.Verdict == TSameBytes::Same) check.Verdict = OpenSide(fs, root, rootNode, copy, size, sides[1], check.Error);
  if (check.Verdict == TSameBytes::Same) check.Verdict = CompareOpen(fs, sides[0], sides[1], size, cancel, check.Error);
  for (const TCheckSide& side : sides) {
    if (side.Handle >= 0) fs.Close(side.Handle);
  }
  fs.Close(root);
  if (check.Verdict != TSameBytes::Unreadable) check.Error = 0;
  return check;
}

}  // namespace varnelok
