#include "core/FreedPass.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <tuple>

#include "core/LargestFiles.h"
#include "core/Threads.h"

namespace varnelok {

namespace {

constexpr uint32_t Outside = TFreedFolders::Outside;
constexpr uint32_t SeenMany = 1u << 31;         // marks a merged reference: seen more than once
constexpr uint32_t FolderBits = SeenMany - 1;
constexpr uint64_t Sector = 512;

// One use of a shared extent, or, merged, all uses seen so far: 16 bytes.
struct TSharedRef {
  uint64_t Physical = 0;
  uint32_t Sectors = 0;   // its bytes on disk, in 512-byte units
  uint32_t Folder = 0;    // the least folder holding all its uses (Outside), and SeenMany
};
static_assert(sizeof(TSharedRef) == 16);

// One use of an extent whose uses the file system counts, or, merged, all uses seen so far:
// 16 bytes. It frees its bytes where the scan saw every use.
struct TCountedRef {
  static constexpr uint64_t UsesBits = 4095;   // below its place, which is a multiple of 4 KiB
  static constexpr uint64_t Block = 4096;
  uint64_t Key = 0;      // its place, and the uses the file system counts
  uint16_t Blocks = 0;   // its bytes on disk, in 4 KiB units
  uint16_t Seen = 0;     // the uses the scan saw
  uint32_t Folder = 0;   // the least folder holding all those (Outside)
};
static_assert(sizeof(TCountedRef) == 16);

// A file with several names, as one of its names saw it.
struct THardName {
  uint64_t Dev = 0, Ino = 0;
  uint32_t Links = 0;
  uint32_t Folder = 0;
  int64_t Own = 0;          // its unshared bytes
  size_t FirstRef = 0, RefCount = 0;   // its shared extents in its thread's HardRefs
  size_t FirstCounted = 0, CountedCount = 0;   // and in its HardCounted
  size_t Slot = 0;
};

uint64_t PlaceOf(const TSharedRef& ref) { return ref.Physical; }
uint64_t PlaceOf(const TCountedRef& ref) { return ref.Key; }

void MergeInto(TSharedRef& merged, const TSharedRef& ref, const TFreedFolders& folders) {
  merged.Sectors = std::max(merged.Sectors, ref.Sectors);
  merged.Folder = folders.Common(merged.Folder & FolderBits, ref.Folder & FolderBits) | SeenMany;
}

void MergeInto(TCountedRef& merged, const TCountedRef& ref, const TFreedFolders& folders) {
  merged.Blocks = std::max(merged.Blocks, ref.Blocks);
  merged.Seen = static_cast<uint16_t>(std::min<uint32_t>(uint32_t{merged.Seen} + ref.Seen, UINT16_MAX));
  merged.Folder = folders.Common(merged.Folder, ref.Folder);
}

// Merges references to the same extent (sorted by place) into one, in place.
template <class TRef>
void MergeRefs(std::vector<TRef>& refs, const TFreedFolders& folders) {
  std::sort(refs.begin(), refs.end(), [](const TRef& a, const TRef& b) { return PlaceOf(a) < PlaceOf(b); });
  size_t out = 0;
  for (size_t i = 0; i < refs.size(); ++out) {
    TRef merged = refs[i++];
    for (; i < refs.size() && PlaceOf(refs[i]) == PlaceOf(merged); ++i) MergeInto(merged, refs[i], folders);
    refs[out] = merged;
  }
  refs.resize(out);
}

// What one worker gathers.
struct alignas(64) TSlot {
  std::vector<TSharedRef> Refs;
  std::vector<TSharedRef> HardRefs;
  std::vector<TCountedRef> Counted;
  std::vector<TCountedRef> HardCounted;
  std::vector<THardName> Hard;
  std::vector<uint64_t> Inodes;
  TFileExtents Scratch;
  TFreedReport Report;
  size_t PeakBytes = 0;
};

class TPass {
 public:
  TPass(const TFreedFolders& folders, TFileSystem& fs, TExtentSource& source, const TFreedOptions& options)
      : Root(*folders.Nodes.front()), Fs(fs), Source(source), Options(options), Folders(folders) {}
  TFreedFigures Run();

 private:
  void Work(size_t slot);
  void ReadFolder(TSlot& slot, size_t slotIndex, uint32_t folder);
  void ReadFile(TSlot& slot, size_t slotIndex, uint32_t folder, int handle, bool sharing, const std::string& path,
                const TFileEntry& entry, size_t offset);
  template <class TRef>
  void Keep(TSlot& slot, std::vector<TRef>& refs, TRef ref);
  void ExpectFiles(TSlot& slot, int handle, const TNode& node);
  // Whether the file system of device dev shares extents: 1, 0, or -1 when not known yet.
  int KnownSharing(uint32_t dev) {
    std::lock_guard<std::mutex> hold(SharingLock);
    for (const auto& [known, shares] : Sharing) {
      if (known == dev) return shares ? 1 : 0;
    }
    return -1;
  }
  std::vector<int64_t> Credits();
  void CreditHardLinks(std::vector<int64_t>& credit, std::vector<TSharedRef>& refs, std::vector<TCountedRef>& counted);

  TNode& Root;
  TFileSystem& Fs;
  TExtentSource& Source;
  const TFreedOptions& Options;
  const TFreedFolders& Folders;
  std::vector<TSlot> Slots;
  std::vector<int64_t> Own;   // by folder: unshared bytes of its single-name files; one worker writes each
  TFreedReport Report;
  std::atomic<size_t> Next{0};
  std::mutex SharingLock;
  std::vector<std::pair<uint32_t, bool>> Sharing;   // by device, as folders found it
  int RootHandle = -1;
};

bool Stopped(const TFreedOptions& options) {
  return options.Abort != nullptr && options.Abort->load(std::memory_order_relaxed);
}

void TPass::Work(size_t slot) {
  for (size_t i; !Stopped(Options) && (i = Next.fetch_add(1)) < Folders.Nodes.size();)
    ReadFolder(Slots[slot], slot, static_cast<uint32_t>(i));
}

void TPass::ReadFolder(TSlot& slot, size_t slotIndex, uint32_t folder) {
  const TNode& node = *Folders.Nodes[folder];
  if (node.FileCount == 0 || (node.Flags & NodeNotWalked)) return;
  const std::string path = RelativeFolderPath(Root, node);
  // A folder on a file system known to share no extents need not even be opened.
  const int known = KnownSharing(node.Dev);
  TDirInfo info;
  int err = 0;
  const int handle = known == 0 ? -1 : path.empty() ? RootHandle : Fs.OpenBelow(RootHandle, path, info, err);
  bool sharing = known != 0;
  if (handle >= 0 && known < 0) {
    sharing = Source.SharesExtents(handle);
    std::lock_guard<std::mutex> hold(SharingLock);
    Sharing.emplace_back(node.Dev, sharing);
  }
  if (handle >= 0 && sharing) ExpectFiles(slot, handle, node);
  TFileTableReader files = node.FileTable();
  TFileEntry entry;
  size_t offset = 0;
  while (files.Next(entry, &offset)) {
    if (entry.Kind != TFileKind::Regular || (entry.Marks & FileExcluded)) continue;
    ReadFile(slot, slotIndex, folder, handle, sharing, path, entry, offset);
    if (Stopped(Options)) break;
  }
  if (handle >= 0 && handle != RootHandle) Fs.Close(handle);
}

// Tells the source which files of the folder the pass will ask for.
void TPass::ExpectFiles(TSlot& slot, int handle, const TNode& node) {
  slot.Inodes.clear();
  TFileTableReader files = node.FileTable();
  TFileEntry entry;
  while (files.Next(entry)) {
    if (entry.Kind == TFileKind::Regular && !(entry.Marks & FileExcluded) && entry.Allocated > 0 && entry.Ino != 0)
      slot.Inodes.push_back(entry.Ino);
  }
  std::sort(slot.Inodes.begin(), slot.Inodes.end());
  slot.Inodes.erase(std::unique(slot.Inodes.begin(), slot.Inodes.end()), slot.Inodes.end());
  Source.ExpectFolder(handle, slot.Inodes);
}

// Keeps a reference; a full vector is first merged in itself, so it holds each extent once.
template <class TRef>
void TPass::Keep(TSlot& slot, std::vector<TRef>& refs, TRef ref) {
  if (refs.size() == refs.capacity() && refs.size() >= 1024) {
    MergeRefs(refs, Folders);
    if (refs.size() * 2 > refs.capacity()) refs.reserve(refs.capacity() * 2);
  }
  refs.push_back(ref);
  slot.PeakBytes = std::max(slot.PeakBytes, (slot.Refs.capacity() + slot.HardRefs.capacity()) * sizeof(TSharedRef) +
                                                (slot.Counted.capacity() + slot.HardCounted.capacity()) * sizeof(TCountedRef));
}

// The bytes an extent frees, and whether that is only a bound.
uint64_t ExtentBytes(const TExtent& extent, bool& atMost) {
  if (!(extent.Flags & ExtentEncoded)) return extent.Length;
  if (extent.OnDisk > 0) return extent.OnDisk;
  atMost = true;
  return (extent.Length + 4095) / 4096 * 4096;
}

}  // namespace

namespace {

void TPass::ReadFile(TSlot& slot, size_t slotIndex, uint32_t folder, int handle, bool sharing,
                     const std::string& path, const TFileEntry& entry, size_t offset) {
  TFileExtents& file = slot.Scratch;
  file.Extents.clear();
  file.Ino = entry.Ino;
  file.Links = entry.Links;
  file.Allocated = entry.Allocated;
  int err = 0;
  // A file without blocks has nothing to free, and one on a file system without shared
  // extents frees what it takes.
  TExtentStatus status = (entry.Allocated == 0 || !sharing) ? TExtentStatus::Allocated
                         : handle < 0                        ? TExtentStatus::Failed
                                                             : Source.Extents(handle, path, entry.Name, file, err);
  if (status == TExtentStatus::Gone) return;
  if (status == TExtentStatus::Failed) {
    ++slot.Report.Unopened;
    file.Links = entry.Links;
    file.Allocated = entry.Allocated;
  }
  if (status == TExtentStatus::Refused) ++slot.Report.Refused;
  const bool single = file.Links <= 1;
  const size_t firstRef = slot.HardRefs.size(), firstCounted = slot.HardCounted.size();
  int64_t own = status == TExtentStatus::Read ? 0 : file.Allocated;
  std::sort(file.Extents.begin(), file.Extents.end(),
            [](const TExtent& a, const TExtent& b) { return a.Physical < b.Physical; });
  uint64_t lastPlace = UINT64_MAX;
  for (const TExtent& extent : file.Extents) {
    const uint64_t bytes = ExtentBytes(extent, slot.Report.CompressedAtMost);
    // Data without a place of its own cannot be told apart from others' by its place.
    if (extent.Flags & ExtentNoPlace) {
      if (!(extent.Flags & ExtentShared)) own = AddSizes(own, static_cast<int64_t>(bytes));
      continue;
    }
    if (extent.Uses > 1) {
      // An extent too large or too used to be told in 16 bytes counts as used outside.
      if (extent.Physical % TCountedRef::Block != 0 || extent.Uses >= TCountedRef::UsesBits ||
          bytes > uint64_t{UINT16_MAX} * TCountedRef::Block)
        continue;
      const TCountedRef ref{extent.Physical | extent.Uses,
                            static_cast<uint16_t>((bytes + TCountedRef::Block - 1) / TCountedRef::Block), 1, folder};
      if (single) Keep(slot, slot.Counted, ref);
      else slot.HardCounted.push_back(ref);
      continue;
    }
    if ((extent.Flags & ExtentShared) && extent.Uses == 0) {
      const TSharedRef ref{extent.Physical, static_cast<uint32_t>((bytes + Sector - 1) / Sector), folder};
      if (single) Keep(slot, slot.Refs, ref);
      else slot.HardRefs.push_back(ref);
      continue;
    }
    // Several pieces of the file may lie in one encoded extent: it is freed once.
    if (extent.Physical == lastPlace) continue;
    lastPlace = extent.Physical;
    own = AddSizes(own, static_cast<int64_t>(bytes));
  }
  if (single) {
    Own[folder] = AddSizes(Own[folder], own);
  } else {
    slot.Hard.push_back({entry.Links > 1 ? entry.Dev : 0, entry.Links > 1 ? entry.Ino : 0, file.Links, folder, own,
                         firstRef, slot.HardRefs.size() - firstRef, firstCounted, slot.HardCounted.size() - firstCounted,
                         slotIndex});
  }
  if (Options.EachFile) Options.EachFile(slotIndex, *Folders.Nodes[folder], offset, single ? own : 0);
}

// Each file with several names frees its bytes in the least folder that holds all its names,
// and nowhere when some of them lie outside the tree. Its shared extents join refs from there.
void TPass::CreditHardLinks(std::vector<int64_t>& credit, std::vector<TSharedRef>& refs,
                            std::vector<TCountedRef>& counted) {
  std::vector<THardName> names;
  for (TSlot& slot : Slots) names.insert(names.end(), slot.Hard.begin(), slot.Hard.end());
  std::sort(names.begin(), names.end(), [](const THardName& a, const THardName& b) {
    return std::tie(a.Dev, a.Ino, a.Slot, a.FirstRef) < std::tie(b.Dev, b.Ino, b.Slot, b.FirstRef);
  });
  for (size_t i = 0; i < names.size();) {
    const THardName& first = names[i];
    uint32_t target = first.Folder;
    size_t seen = 1;
    // A file whose identity the walk did not keep (it had one name then) counts alone.
    for (++i; first.Ino != 0 && i < names.size() && names[i].Dev == first.Dev && names[i].Ino == first.Ino; ++i, ++seen)
      target = Folders.Common(target, names[i].Folder);
    if (seen < first.Links) target = Outside;
    if (target != Outside) credit[target] = AddSizes(credit[target], first.Own);
    const std::vector<TSharedRef>& own = Slots[first.Slot].HardRefs;
    for (size_t r = first.FirstRef; r < first.FirstRef + first.RefCount; ++r) {
      refs.push_back(own[r]);
      refs.back().Folder = target;
    }
    const std::vector<TCountedRef>& ownCounted = Slots[first.Slot].HardCounted;
    for (size_t r = first.FirstCounted; r < first.FirstCounted + first.CountedCount; ++r) {
      counted.push_back(ownCounted[r]);
      counted.back().Folder = target;
    }
  }
}

std::vector<int64_t> TPass::Credits() {
  std::vector<int64_t> credit = std::move(Own);
  std::vector<TSharedRef> refs;
  std::vector<TCountedRef> counted;
  size_t tracked = 0;
  for (TSlot& slot : Slots) {
    tracked += slot.PeakBytes;
    if (!slot.Refs.empty()) MergeRefs(slot.Refs, Folders);
    if (!slot.Counted.empty()) MergeRefs(slot.Counted, Folders);
    refs.insert(refs.end(), slot.Refs.begin(), slot.Refs.end());
    counted.insert(counted.end(), slot.Counted.begin(), slot.Counted.end());
    std::vector<TSharedRef>().swap(slot.Refs);
    std::vector<TCountedRef>().swap(slot.Counted);
  }
  CreditHardLinks(credit, refs, counted);
  MergeRefs(refs, Folders);
  MergeRefs(counted, Folders);
  for (const TSharedRef& ref : refs) {
    const uint32_t folder = ref.Folder & FolderBits;
    // Seen once: what else uses it lies outside the tree.
    if (!(ref.Folder & SeenMany) || folder == Outside) continue;
    credit[folder] = AddSizes(credit[folder], static_cast<int64_t>(ref.Sectors * Sector));
  }
  for (const TCountedRef& ref : counted) {
    if (ref.Seen != (ref.Key & TCountedRef::UsesBits) || ref.Folder == Outside) continue;
    credit[ref.Folder] = AddSizes(credit[ref.Folder], static_cast<int64_t>(ref.Blocks * TCountedRef::Block));
  }
  Report.SharedExtents = static_cast<int64_t>(refs.size() + counted.size());
  Report.TrackedBytes = std::max(tracked, refs.capacity() * sizeof(TSharedRef) + counted.capacity() * sizeof(TCountedRef));
  return credit;
}

TFreedFigures TPass::Run() {
  TDirInfo info;
  int err = 0;
  RootHandle = Fs.OpenRoot(NodePath(Root), info, err);
  Own.assign(Folders.Nodes.size(), 0);
  Slots = std::vector<TSlot>(std::max<size_t>(Options.Threads, 1));
  RunOnThreads(Slots.size(), [this](size_t slot) { Work(slot); });
  if (RootHandle >= 0) Fs.Close(RootHandle);
  for (const TSlot& slot : Slots) {
    Report.Unopened += slot.Report.Unopened;
    Report.Refused += slot.Report.Refused;
    Report.CompressedAtMost = Report.CompressedAtMost || slot.Report.CompressedAtMost;
  }
  Report.Aborted = Stopped(Options);
  std::vector<int64_t> credit = Credits();
  for (size_t i = credit.size(); i-- > 1;) credit[Folders.Parent[i]] = AddSizes(credit[Folders.Parent[i]], credit[i]);
  TFreedFigures figures;
  figures.Figures.reserve(credit.size());
  for (size_t i = 0; i < credit.size(); ++i) figures.Figures.emplace_back(Folders.Nodes[i], credit[i]);
  std::sort(figures.Figures.begin(), figures.Figures.end());
  figures.Report = Report;
  return figures;
}

}  // namespace

int64_t TFreedFigures::Of(const TNode* folder) const {
  auto at = std::lower_bound(Figures.begin(), Figures.end(), folder,
                             [](const std::pair<TNode*, int64_t>& figure, const TNode* node) { return figure.first < node; });
  return at != Figures.end() && at->first == folder ? at->second : -1;
}

TFreedFolders::TFreedFolders(TNode& root) {
  std::vector<std::pair<TNode*, uint32_t>> stack{{&root, Outside}};
  while (!stack.empty()) {
    auto [node, parent] = stack.back();
    stack.pop_back();
    const auto index = static_cast<uint32_t>(Nodes.size());
    Nodes.push_back(node);
    Parent.push_back(parent);
    Depth.push_back(parent == Outside ? 0 : Depth[parent] + 1);
    for (uint32_t c = node->ChildCount; c-- > 0;) stack.emplace_back(node->Children[c], index);
  }
}

uint32_t TFreedFolders::Common(uint32_t a, uint32_t b) const {
  if (a == Outside || b == Outside) return Outside;
  while (Depth[a] > Depth[b]) a = Parent[a];
  while (Depth[b] > Depth[a]) b = Parent[b];
  while (a != b) a = Parent[a], b = Parent[b];
  return a;
}

TFreedFigures ComputeFreed(const TFreedFolders& folders, TFileSystem& fs, TExtentSource& source,
                           const TFreedOptions& options) {
  return TPass(folders, fs, source, options).Run();
}

TFreedFigures ComputeFreed(TNode& root, TFileSystem& fs, TExtentSource& source, const TFreedOptions& options) {
  return ComputeFreed(TFreedFolders(root), fs, source, options);
}

void ApplyFreed(TFolderTree& tree, const TFreedFigures& figures) {
  for (const auto& [node, figure] : figures.Figures) SetSizeData(*node, figure, ShowFreed);
  tree.SetMeasure(ShowFreed);
}

}  // namespace varnelok
