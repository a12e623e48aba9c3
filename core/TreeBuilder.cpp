/*
 * Fills folder nodes and keeps their names, file tables and child arrays in an arena. Arena points
 * either to the tree's main arena or to the builder's Own, and in the second case new nodes are
 * counted in Made until HandOver passes both to the tree.
 */
#include "core/TreeBuilder.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace varnelok {

// A builder that works aside must point to its own Own after the move; a copied pointer would
// still lead into other. Made is cleared there so that no node is counted twice.
TStoreBuilder::TStoreBuilder(TStoreBuilder&& other) noexcept
    : Tree(other.Tree), Own(std::move(other.Own)), Arena(other.Aside ? &Own : other.Arena), Made(other.Made),
      Aside(other.Aside) {
  other.Made = 0;
}

TNode* TStoreBuilder::AddRoot(std::string_view name) { return Tree.AddRoot(name); }

TNode* TStoreBuilder::NewFolder(std::string_view name) {
  TNode* node = Arena->NewNode();
  node->Name = Arena->CopyName(name);
  node->NameLen = static_cast<uint32_t>(name.size());
  if (Aside) {
    ++Made;
  } else {
    Tree.Count(1);
  }
  return node;
}

void TStoreBuilder::Describe(TNode& folder, const TFolderInfo& info) {
  folder.Dev = static_cast<uint32_t>(info.Dev);
  folder.Ino = info.Ino;
  folder.Mtime = folder.Newest = info.Mtime;
  folder.OwnSize = info.OwnSize;
  folder.OwnAllocated = info.OwnAllocated;
  folder.Flags |= info.Flags;
  if (info.Error != 0) folder.Error = info.Error;
  folder.Uid = info.Uid;
  folder.Gid = info.Gid;
  folder.Mode = static_cast<uint16_t>(info.Mode);
}

void TStoreBuilder::SetFiles(TNode& folder, const TFileTableWriter& files, uint8_t dots) {
  const std::basic_string_view<uint8_t> bytes = files.Bytes();
  // FileBytes has 32 bits, so a larger table is refused before the folder is changed.
  if (bytes.size() > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
  folder.Files = Arena->CopyBytes(bytes);
  folder.FileBytes = static_cast<uint32_t>(bytes.size());
  folder.FileCount = files.Size();
  folder.Dots = dots;
}

void TStoreBuilder::SetChildren(TNode& folder, TNode* const* children, size_t count) {
  if (count > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
  TNode** array = nullptr;
  if (count > 0) {
    // The array is copied, so the caller may reuse its own afterwards.
    array = Arena->NewChildArray(count);
    std::copy(children, children + count, array);
  }
  TFolderTree::SetChildren(&folder, array, static_cast<uint32_t>(count));
}

void TStoreBuilder::HandOver() {
  if (!Aside) return;
  Tree.Adopt(std::move(Own), Made);
  // Own is refilled in place, so Arena stays valid, and a later HandOver passes on only what was
  // built since.
  Own = TArena();
  Made = 0;
}

}  // namespace varnelok
