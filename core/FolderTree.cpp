#include "core/FolderTree.h"

#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "core/TreeVisit.h"

namespace varnelok {

namespace {
constexpr size_t PageBytes = 4096;
constexpr size_t FirstBlockBytes = 64 * 1024;
constexpr size_t LastBlockBytes = 2 * 1024 * 1024;
// A piece larger than this gets a block of its own, so that no block is left mostly unused.
constexpr size_t LargePieceBytes = 64 * 1024;
// Pages are written ahead of the cursor this many at a time, in one call rather than in a
// fault each (which cost more the more threads fault at once). More would save little, and
// be memory that a small tree never uses, in every worker's arena.
constexpr size_t AheadBytes = 32 * 1024;
// From this size of an arena on. The call takes the memory-map lock, which faults do not,
// so that in a walk of many threads with small arenas, still mapping their blocks, it
// cost a little more time than it saved.
constexpr size_t PopulateFromBytes = 8 * 1024 * 1024;

size_t RoundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

// Each mapping takes the process's memory-map lock and stalls the page faults of every
// other thread meanwhile: a walk's workers, mapping blocks while they fill theirs, waited
// on each other's. Where address space is not limited, and the system does not charge a
// mapping's memory when it is made (strict overcommit), an arena maps its largest blocks
// from the first: the pages it never writes then cost nothing.
size_t FirstBlock() {
  static const size_t bytes = [] {
    struct rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY) return FirstBlockBytes;
    char mode = '0';
    if (FILE* policy = std::fopen("/proc/sys/vm/overcommit_memory", "r")) {
      if (std::fread(&mode, 1, 1, policy) != 1) mode = '0';
      std::fclose(policy);
    }
    return mode == '2' ? FirstBlockBytes : LastBlockBytes;
  }();
  return bytes;
}
}  // namespace

namespace {
std::atomic<bool> BlocksLeftToExit{false};
}  // namespace

void TArena::LeaveBlocksToExit() { BlocksLeftToExit = true; }

void TArena::TUnmap::operator()(std::byte* start) const {
  if (!BlocksLeftToExit.load(std::memory_order_relaxed)) munmap(start, Bytes);
}

TArena::TBlock TArena::Map(size_t bytes) {
  void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) throw std::bad_alloc();
  return TBlock(static_cast<std::byte*>(start), TUnmap{bytes});
}

void TArena::MakeRoom() {
  // Room first, so that a mapping is never made that the list then fails to hold.
  if (Blocks.size() == Blocks.capacity()) Blocks.reserve(Blocks.size() * 2 + 8);
}

void* TArena::Allocate(size_t bytes, size_t align) {
  if (bytes > LargePieceBytes) {
    // A large piece gets a block of its own, and the current block stays in use.
    const size_t size = RoundUp(bytes, PageBytes);
    MakeRoom();
    Blocks.push_back(Map(size));
    Reserved += size;
    if (Reserved >= PopulateFromBytes) PopulateRange(Blocks.back().get(), size);   // written whole at once
    return Blocks.back().get();   // page-aligned, which is aligned enough for anything here
  }
  size_t pad = (align - reinterpret_cast<uintptr_t>(Cursor) % align) % align;
  if (Cursor == nullptr || pad + bytes > Left) {
    const size_t size = NextBlock == 0 ? FirstBlock() : NextBlock;
    MakeRoom();
    Blocks.push_back(Map(size));
    Unused += Left;   // the end of the block before, never written
    NextBlock = std::min(size * 2, LastBlockBytes);
    Cursor = Populated = Blocks.back().get();
    Left = size;
    Reserved += size;
    pad = 0;
  }
  void* result = Cursor + pad;
  Cursor += pad + bytes;
  Left -= pad + bytes;
  if (Cursor > Populated && Reserved >= PopulateFromBytes) Populate();
  return result;
}

bool TArena::PopulateRange(std::byte* start, size_t bytes) {
  // A system without it (before Linux 5.14) takes the pages in faults as they come.
  return madvise(start, bytes, MADV_POPULATE_WRITE) == 0;
}

void TArena::Populate() {
  std::byte* const end = Cursor + Left;
  while (Populated < Cursor) {
    const size_t bytes = std::min(AheadBytes, static_cast<size_t>(end - Populated));
    if (!PopulateRange(Populated, bytes)) {
      Populated = end;
      return;
    }
    Populated += bytes;
  }
}

TNode* TArena::NewNode() { return new (Allocate(sizeof(TNode), alignof(TNode))) TNode(); }

TNode** TArena::NewChildArray(size_t count) {
  return static_cast<TNode**>(Allocate(count * sizeof(TNode*), alignof(TNode*)));
}

const char* TArena::CopyName(std::string_view name) {
  if (name.empty()) return "";
  char* copy = static_cast<char*>(Allocate(name.size(), 1));
  std::memcpy(copy, name.data(), name.size());
  return copy;
}

uint8_t* TArena::CopyBytes(std::basic_string_view<uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  auto* copy = static_cast<uint8_t*>(Allocate(bytes.size(), 1));
  std::memcpy(copy, bytes.data(), bytes.size());
  return copy;
}

void TFolderTree::Clear() {
  // Nodes are trivially destructible; dropping the blocks frees them all.
  Arenas.clear();
  Arenas.emplace_back();
  Root = nullptr;
  Nodes = 0;
  MeasureShowType = ShowBytes;
}

TNode* TFolderTree::AddRoot(std::string_view name) {
  Root = MainArena().NewNode();
  Root->Name = MainArena().CopyName(name);
  Root->NameLen = static_cast<uint32_t>(name.size());
  Nodes += 1;
  return Root;
}

void TFolderTree::SetChildren(TNode* parent, TNode** children, uint32_t count) {
  parent->Children = children;
  parent->ChildCount = count;
  for (uint32_t i = 0; i < count; ++i) {
    children[i]->Parent = parent;
    children[i]->Row = i;
  }
}

void TFolderTree::Adopt(TArena&& arena, size_t nodes) {
  Arenas.push_back(std::move(arena));
  Nodes += nodes;
}

void TFolderTree::Swap(TFolderTree& other) noexcept {
  std::swap(Arenas, other.Arenas);
  std::swap(Root, other.Root);
  std::swap(Nodes, other.Nodes);
  std::swap(MeasureShowType, other.MeasureShowType);
}

TNode* TFolderTree::AdoptTree(TFolderTree& other) {
  TNode* root = other.Root;
  for (TArena& arena : other.Arenas) Arenas.push_back(std::move(arena));
  Nodes += other.Nodes;
  other.Arenas = std::vector<TArena>(1);
  other.Root = nullptr;
  other.Nodes = 0;
  return root;
}

void TFolderTree::Reorder(TNode* parent, const std::vector<TNode*>& order) {
  std::copy(order.begin(), order.end(), parent->Children);
  for (uint32_t i = 0; i < parent->ChildCount; ++i) parent->Children[i]->Row = i;
}

std::string TFolderTree::Label(const TNode& node) {
  std::string label;
  switch (node.Prefix) {
    case TPrefixKind::None: break;
    case TPrefixKind::Size: label = SizeLabel(node.Size, ShowBytes).Prefix; break;
    case TPrefixKind::Percent: label = PercentLabel(node.Percent).Prefix; break;
    case TPrefixKind::Change: label = ChangeLabel(node.Change, ShowBytes).Prefix; break;
  }
  label.append(node.Name, node.NameLen);
  if (node.Growth == GrowthNew) label += " (new)";
  if (node.Growth == GrowthGone) label += " (gone)";
  return label;
}

std::string_view TFolderTree::Name(const TNode& node, int64_t maxChars) {
  // The label is prefix + name and NamePos is always the prefix length + 1, so the
  // piece from NamePos on is the stored name; cutting that saves building the label.
  return NodeNamePiece(node.NameView(), 1, maxChars);
}

size_t TFolderTree::BytesInUse() const {
  size_t total = 0;
  for (const TArena& arena : Arenas) total += arena.BytesInUse();
  return total;
}

int64_t RoundUpSize(int64_t size, int64_t unit) {
  if (size <= 0 || unit <= 0) return size > 0 ? size : 0;
  const int64_t units = size / unit + (size % unit != 0 ? 1 : 0);
  return units > INT64_MAX / unit ? INT64_MAX : units * unit;
}

int64_t MeasuredSize(const TFileEntry& entry, int32_t showType) {
  if (entry.Marks & (FileUncounted | FileExcluded)) return 0;
  constexpr int64_t CdRomCluster = 32768;
  switch (showType) {
    case ShowBytes:
    case ShowPercent: return entry.Size;
    case ShowAllocated:
    case ShowFreed: return entry.Allocated;   // until the extent pass has the figures
    case ShowCdRom: return RoundUpSize(entry.Size, CdRomCluster);
    default: return 0;
  }
}

void ComputeTotals(TNode& top, int32_t showType) {
  // Children before parents.
  VisitTreeAfter(top, [showType](TNode& node) {
    int64_t total = 0;
    int64_t newest = node.Mtime;
    EachFile(node, [&](const TFileEntry& entry, size_t) {
      total = AddSizes(total, MeasuredSize(entry, showType));
      newest = std::max(newest, entry.Mtime);
    });
    int64_t entries = static_cast<int64_t>(node.FileCount) + node.ChildCount;
    for (uint32_t c = 0; c < node.ChildCount; ++c) {
      const TNode& child = *node.Children[c];
      total = AddSizes(total, child.Size);
      entries = AddSizes(entries, child.Entries);
      newest = std::max(newest, child.Newest);
    }
    node.Entries = entries;
    node.Newest = newest;
    SetSizeData(node, total, showType);
  });
}

void SetSizeData(TNode& node, int64_t size, int32_t showType) {
  const TSizeLabel label = SizeLabel(size, showType);
  node.Size = size;
  node.NamePos = static_cast<int16_t>(label.NamePos);
  node.Prefix = showType == ShowPercent ? TPrefixKind::None : TPrefixKind::Size;
  node.HasData = true;
}

std::string NodePath(const TNode& node) {
  std::vector<const TNode*> chain;
  for (const TNode* n = &node; n != nullptr; n = n->Parent) chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += (*it)->NameView();
  }
  return path;
}

}  // namespace varnelok
