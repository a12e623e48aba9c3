#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileTable.h"
#include "core/SizeLabel.h"

namespace varnelok {

// Index of a node's image in the program's small icon table.
enum : uint8_t { IconFolder = 0, IconFolderOpen = 1 };

// What stands in front of a node's name in its label: nothing, its total, its share of its
// parent, or its change since a saved scan (Growth).
enum class TPrefixKind : uint8_t { None, Size, Percent, Change };

// Why a folder was not walked, or what went wrong in it (TNode::Flags).
enum : uint8_t {
  NodeExcluded = 1,     // left out by an exclude pattern
  NodeOtherFs = 2,      // the root of another file system, left out on request
  NodeKernelFs = 4,     // the root of a kernel file system (proc, sysfs...), never walked
  NodeLoop = 8,         // a bind mount of one of its own ancestors
  NodeUnmeasured = 16,  // listed, but some entries' sizes could not be read (Error says why)
  NodeMountPoint = 32,  // the root of a mounted file system
  NodeIncomplete = 64,  // the walk of the folder did not finish (stopped, or out of memory)
  NodeTouched = 128,    // scratch mark of routines that change totals
  NodeNotWalked = NodeExcluded | NodeOtherFs | NodeKernelFs | NodeLoop,
};

// A folder's place in the growth view (TNode::Growth).
enum : uint8_t { GrowthSame = 0, GrowthNew = 1, GrowthGone = 2 };

// One folder. Nodes live in the tree's arenas and are never moved; the tree owns them all.
// The label is not stored: it is the prefix (made from the size or the stored percentage)
// followed by the name, which keeps a node small.
struct TNode {
  TNode* Parent = nullptr;       // non-owning; null for the root
  TNode** Children = nullptr;    // ChildCount pointers, in the current order
  const char* Name = nullptr;    // NameLen bytes, not terminated
  uint8_t* Files = nullptr;      // FileBytes bytes: the folder's non-folder entries (FileTable.h)
  int64_t Size = 0;              // TDirData.Size once HasData
  int64_t Entries = 0;           // files and folders below it, all levels
  int64_t Newest = 0;            // newest modification time of the folder and all below it
  int64_t Mtime = 0;             // the folder's own modification time
  int64_t OwnSize = 0;           // the folder's own st_size and allocated bytes, not counted
  int64_t OwnAllocated = 0;      //   in any total
  int64_t Change = 0;            // growth view: the change of Size since the saved scan
  uint64_t Ino = 0;              // identity on disk, for loop checks at mount points
  uint32_t Dev = 0;
  uint32_t NameLen = 0;
  uint32_t ChildCount = 0;
  uint32_t Row = 0;              // index in Parent->Children
  uint32_t Pending = 0;          // scan only: children whose walk has not finished
  uint32_t FileCount = 0;
  uint32_t FileBytes = 0;
  uint32_t Uid = UnknownId;      // the folder's own owner, group and st_mode (0: not known)
  uint32_t Gid = UnknownId;
  uint16_t Mode = 0;             //   (st_mode fits in 16 bits)
  int16_t NamePos = 1;           // TDirData.NamePos once HasData (a prefix is a few characters)
  TPrefixKind Prefix = TPrefixKind::None;
  uint8_t Percent = 0;
  // Every folder shows the same two icons, so they take no room in the node.
  static constexpr uint8_t Image = IconFolder;
  static constexpr uint8_t SelectedImage = IconFolderOpen;
  uint8_t Error = 0;             // errno of a failed listing or measurement, 0 when all was read
  uint8_t Flags = 0;             // Node* flags
  uint8_t Dots = 0;              // "." and ".." entries that its listing returned
  uint8_t Growth = GrowthSame;
  bool HasData = false;

  std::string_view NameView() const { return {Name, NameLen}; }
  TDirData Data() const { return {Size, NamePos}; }
  TFileTableReader FileTable() const { return {Files, FileBytes}; }
  // Entries its listing returned, as the object count counts them.
  int64_t Listed() const { return static_cast<int64_t>(FileCount) + ChildCount + Dots; }
};

// A bump allocator for nodes, child arrays and names. One per scanning thread, so the hot
// path takes no lock; every arena of a scan is handed to the tree when the scan ends.
// Blocks are mapped from the system page by page, and only the pages written to take memory;
// they are of 2 MiB, or, under a limit of address space or strict overcommit, grow from
// 64 KiB to 2 MiB, so that a small tree takes little of either and a large one few mappings. (Huge pages would save page
// faults, but each thread's block would then take 2 MiB of memory at once, which a walk of
// many threads on a small tree cannot afford.)
class TArena {
 public:
  TArena() = default;
  TArena(const TArena&) = delete;
  TArena& operator=(const TArena&) = delete;
  TArena(TArena&&) = default;
  TArena& operator=(TArena&&) = default;

  void* Allocate(size_t bytes, size_t align);
  TNode* NewNode();
  TNode** NewChildArray(size_t count);
  const char* CopyName(std::string_view name);
  uint8_t* CopyBytes(std::basic_string_view<uint8_t> bytes);
  // The bytes handed out, with their padding: about the memory the arena takes, as the
  // pages of its blocks past what was handed out are written only a little ahead of it.
  size_t BytesInUse() const { return Reserved - Left - Unused; }

  // For a process that ends once its one tree is done with: blocks freed from then on are
  // left mapped, and the system takes them back at the exit, all at once, which is much
  // faster than unmapping them one by one.
  static void LeaveBlocksToExit();

 private:
  struct TUnmap {
    size_t Bytes = 0;
    void operator()(std::byte* start) const;
  };
  using TBlock = std::unique_ptr<std::byte[], TUnmap>;
  static TBlock Map(size_t bytes);
  void MakeRoom();
  // Writes the pages of the current block up to past the cursor, ahead of their use.
  void Populate();
  static bool PopulateRange(std::byte* start, size_t bytes);

  std::vector<TBlock> Blocks;
  std::byte* Cursor = nullptr;
  size_t Left = 0;
  size_t Reserved = 0;   // bytes of all blocks
  size_t Unused = 0;     // bytes at the ends of blocks given up for a new one
  size_t NextBlock = 0;   // bytes of the next block; 0 before the first
  std::byte* Populated = nullptr;   // the current block's pages are written up to here
};

// The store of folders that the window's tree view presents: the operations a tree view
// offers (remove all, add the root, add children, sort one node's children, walk).
class TFolderTree {
 public:
  TFolderTree() = default;
  TFolderTree(const TFolderTree&) = delete;
  TFolderTree& operator=(const TFolderTree&) = delete;

  // Removes every node. Frees whole arenas, so any depth is fine.
  void Clear();
  // Adds the root with an empty label; the tree must be empty.
  TNode* AddRoot(std::string_view name);
  // The first node (the root), or null when the tree is empty.
  TNode* First() const { return Root; }
  bool Empty() const { return Root == nullptr; }
  size_t NodeCount() const { return Nodes; }

  // Sets the children of parent, in order, from nodes made in any arena that is later
  // adopted. Used by the scan; sets each child's Parent and Row.
  static void SetChildren(TNode* parent, TNode** children, uint32_t count);
  // Takes ownership of a scan's arena.
  void Adopt(TArena&& arena, size_t nodes);
  // Nodes made in the main arena and added to the tree.
  void Count(size_t nodes) { Nodes += nodes; }
  // Nodes taken out of the tree: they no longer count, though their memory stays.
  void Forget(size_t nodes) { Nodes -= std::min(nodes, Nodes); }
  // Exchanges the whole contents, nodes and measure, with other. A tree built aside (an
  // import) replaces the shown one this way, only once it is complete.
  void Swap(TFolderTree& other) noexcept;
  // Takes every node and arena of other, which is left empty, and returns other's root: a
  // node of this tree now that nothing links to, as a walk's fresh folder is.
  TNode* AdoptTree(TFolderTree& other);
  TArena& MainArena() { return Arenas.front(); }

  // The display mode whose measure the totals are in: the one of the scan that made them.
  // Percent totals are in bytes.
  int32_t Measure() const { return MeasureShowType; }
  void SetMeasure(int32_t showType) { MeasureShowType = showType; }

  // Reorders parent's children into the given order (a permutation of them) and renumbers Row.
  static void Reorder(TNode* parent, const std::vector<TNode*>& order);

  // The node's full label, as the tree view shows it.
  static std::string Label(const TNode& node);
  // The node's name cut from its label at NamePos, at most maxChars characters.
  static std::string_view Name(const TNode& node, int64_t maxChars);

  // What the tree's arenas take (TArena::BytesInUse).
  size_t BytesInUse() const;

 private:
  std::vector<TArena> Arenas = std::vector<TArena>(1);
  TNode* Root = nullptr;
  size_t Nodes = 0;
  int32_t MeasureShowType = ShowBytes;
};

// Saturating sum of two non-negative sizes: never above INT64_MAX, never negative.
inline int64_t AddSizes(int64_t a, int64_t b) { return b > INT64_MAX - a ? INT64_MAX : a + b; }

// A total changed by change (of either sign), never below 0. A saturated total stays so:
// its true figure is not known.
inline int64_t ChangeSize(int64_t total, int64_t change) {
  if (total == INT64_MAX) return total;
  return change > 0 ? AddSizes(total, change) : std::max<int64_t>(total + change, 0);
}

// What one non-folder entry adds to its folder's total in a display mode: its size for
// bytes and percent, its allocated bytes for bytes allocated, its size rounded up to 32 KiB
// for the CD-ROM measure; nothing when it is excluded or counts at another name.
int64_t MeasuredSize(const TFileEntry& entry, int32_t showType);

// Rounds size up to a whole number of units, saturating at INT64_MAX; 0 stays 0.
int64_t RoundUpSize(int64_t size, int64_t unit);

// Recomputes, from the file tables up, the total, the entries below and the newest time of
// node and every folder below it, in the measure of showType, and labels them for it.
void ComputeTotals(TNode& node, int32_t showType);

// Sets a node's record and its label prefix for a total in the given display mode.
void SetSizeData(TNode& node, int64_t size, int32_t showType);

// The full path of a node: the names of its ancestors and its own, joined with "/".
// The root's name is the scanned path as given, so no separator is doubled after "/".
std::string NodePath(const TNode& node);

}  // namespace varnelok
