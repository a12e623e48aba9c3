#include "FolderTree.h"

#include <algorithm>
#include <cstring>

namespace varnelok {

namespace {
constexpr size_t BlockBytes = 256 * 1024;
}

void* TArena::Allocate(size_t bytes, size_t align) {
  size_t pad = (align - reinterpret_cast<uintptr_t>(Cursor) % align) % align;
  if (Cursor == nullptr || pad + bytes > Left) {
    const size_t size = std::max(BlockBytes, bytes + align);
    Blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
    Cursor = Blocks.back().get();
    Left = size;
    Reserved += size;
    pad = (align - reinterpret_cast<uintptr_t>(Cursor) % align) % align;
  }
  void* result = Cursor + pad;
  Cursor += pad + bytes;
  Left -= pad + bytes;
  return result;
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

void TFolderTree::Clear() {
  // Nodes are trivially destructible; dropping the blocks frees them all.
  Arenas.clear();
  Arenas.emplace_back();
  Root = nullptr;
  Nodes = 0;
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
  }
  label.append(node.Name, node.NameLen);
  return label;
}

std::string_view TFolderTree::Name(const TNode& node, int64_t maxChars) {
  // The label is prefix + name and NamePos is always the prefix length + 1, so the
  // piece from NamePos on is the stored name; cutting that saves building the label.
  return NodeNamePiece(node.NameView(), 1, maxChars);
}

size_t TFolderTree::BytesReserved() const {
  size_t total = 0;
  for (const TArena& arena : Arenas) total += arena.BytesReserved();
  return total;
}

void SetSizeData(TNode& node, int64_t size, int32_t showType) {
  const TSizeLabel label = SizeLabel(size, showType);
  node.Size = size;
  node.NamePos = label.NamePos;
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
