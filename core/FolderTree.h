#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SizeLabel.h"

namespace varnelok {

// Index of a node's image in the program's small icon table.
enum : uint8_t { IconFolder = 0, IconFolderOpen = 1 };

// What stands in front of a node's name in its label.
enum class TPrefixKind : uint8_t { None, Size, Percent };

// One folder. Nodes live in the tree's arenas and are never moved; the tree owns them all.
// The label is not stored: it is the prefix (made from the size or the stored percentage)
// followed by the name, which keeps a node small.
struct TNode {
  TNode* Parent = nullptr;       // non-owning; null for the root
  TNode** Children = nullptr;    // ChildCount pointers, in the current order
  const char* Name = nullptr;    // NameLen bytes, not terminated
  int64_t Size = 0;              // TDirData.Size once HasData
  uint64_t Ino = 0;              // identity on disk, for loop checks at mount points
  uint32_t Dev = 0;
  uint32_t NameLen = 0;
  uint32_t ChildCount = 0;
  uint32_t Row = 0;              // index in Parent->Children
  uint32_t Pending = 0;          // scan only: children whose walk has not finished
  int32_t NamePos = 1;           // TDirData.NamePos once HasData
  TPrefixKind Prefix = TPrefixKind::None;
  uint8_t Percent = 0;
  uint8_t Image = IconFolder;
  uint8_t SelectedImage = IconFolderOpen;
  uint8_t Error = 0;             // errno of a failed listing, 0 when it was read
  bool HasData = false;

  std::string_view NameView() const { return {Name, NameLen}; }
  TDirData Data() const { return {Size, NamePos}; }
};

// A bump allocator for nodes, child arrays and names. One per scanning thread, so the hot
// path takes no lock; every arena of a scan is handed to the tree when the scan ends.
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
  size_t BytesReserved() const { return Reserved; }

 private:
  std::vector<std::unique_ptr<std::byte[]>> Blocks;
  std::byte* Cursor = nullptr;
  size_t Left = 0;
  size_t Reserved = 0;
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
  TArena& MainArena() { return Arenas.front(); }

  // Reorders parent's children into the given order (a permutation of them) and renumbers Row.
  static void Reorder(TNode* parent, const std::vector<TNode*>& order);

  // The node's full label, as the tree view shows it.
  static std::string Label(const TNode& node);
  // The node's name cut from its label at NamePos, at most maxChars characters.
  static std::string_view Name(const TNode& node, int64_t maxChars);

  size_t BytesReserved() const;

 private:
  std::vector<TArena> Arenas = std::vector<TArena>(1);
  TNode* Root = nullptr;
  size_t Nodes = 0;
};

// Sets a node's record and its label prefix for a total in the given display mode.
void SetSizeData(TNode& node, int64_t size, int32_t showType);

// The full path of a node: the names of its ancestors and its own, joined with "/".
// The root's name is the scanned path as given, so no separator is doubled after "/".
std::string NodePath(const TNode& node);

}  // namespace varnelok
