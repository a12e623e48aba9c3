#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/FileTable.h"
#include "core/FolderTree.h"

namespace varnelok {

// What a source knows of a folder itself, apart from what it holds.
struct TFolderInfo {
  uint64_t Dev = 0;
  uint64_t Ino = 0;
  int64_t Mtime = 0;
  int64_t OwnSize = 0;        // the folder's own st_size and allocated bytes
  int64_t OwnAllocated = 0;
  uint8_t Flags = 0;          // Node* flags, added to those the folder has
  uint8_t Error = 0;          // errno of a failed listing; 0 keeps the folder's
  uint32_t Uid = UnknownId;
  uint32_t Gid = UnknownId;
  uint32_t Mode = 0;          // st_mode; 0 when not known
};

// Where every source of a tree puts the folders it finds: the walk of a disk, a saved
// scan, a stream from another machine, the growth view's copies of gone folders. A folder
// is made with its name, described, and given its files and its subfolders, each in one
// piece once known; a folder made by NewFolder joins the tree when it is among the
// children given to its parent. Totals and labels are not the builder's: the walk or
// ComputeTotals sets them.
class TTreeBuilder {
 public:
  virtual ~TTreeBuilder() = default;
  // The root, named name; the tree must be empty.
  virtual TNode* AddRoot(std::string_view name) = 0;
  // A folder named name, not yet linked to any other.
  virtual TNode* NewFolder(std::string_view name) = 0;
  virtual void Describe(TNode& folder, const TFolderInfo& info) = 0;
  // The folder's non-folder entries, replacing any it had, and the "." and ".." entries
  // that its listing returned.
  virtual void SetFiles(TNode& folder, const TFileTableWriter& files, uint8_t dots) = 0;
  // The folder's subfolders, in order, replacing any it had: count nodes made by this
  // builder (or already in the tree).
  virtual void SetChildren(TNode& folder, TNode* const* children, size_t count) = 0;
};

// The builder of the store: nodes, names, file tables and child arrays in arenas that the
// tree owns. A builder is used by one thread at a time; the walk gives each of its threads
// one that builds aside.
class TStoreBuilder final : public TTreeBuilder {
 public:
  // Builds straight into tree.
  explicit TStoreBuilder(TFolderTree& tree) : Tree(tree), Arena(&tree.MainArena()), Aside(false) {}
  // Builds into an arena of its own, which HandOver gives to tree; until then tree is not
  // touched, so several builders may build beside it on several threads at once.
  struct TAside {};
  TStoreBuilder(TFolderTree& tree, TAside) : Tree(tree), Arena(&Own), Aside(true) {}
  TStoreBuilder(TStoreBuilder&& other) noexcept;
  TStoreBuilder(const TStoreBuilder&) = delete;
  TStoreBuilder& operator=(const TStoreBuilder&) = delete;

  TNode* AddRoot(std::string_view name) override;
  TNode* NewFolder(std::string_view name) override;
  void Describe(TNode& folder, const TFolderInfo& info) override;
  void SetFiles(TNode& folder, const TFileTableWriter& files, uint8_t dots) override;
  void SetChildren(TNode& folder, TNode* const* children, size_t count) override;

  // Gives what was built aside to the tree; the builder may go on building aside.
  void HandOver();

 private:
  TFolderTree& Tree;
  TArena Own;
  TArena* Arena;
  size_t Made = 0;   // nodes built aside and not yet handed over
  bool Aside;
};

}  // namespace varnelok
