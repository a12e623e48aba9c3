#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Scan.h"

namespace varnelok {

// A folder walked anew, not yet in the tree.
struct TFreshFolder {
  TNode* Node = nullptr;   // in the tree's arenas, but not linked to it
  bool Gone = false;       // the folder no longer exists
  bool Aborted = false;
};

// Walks folder alone again, in the tree's measure, into a new subtree. The tree is not
// changed, so views may go on showing it while this runs.
TFreshFolder ScanFolderAgain(TScanEnv& env, const TNode& folder, const TScanOptions& options);

// Puts fresh in folder's place: folder keeps its place, name and identity as a node and
// takes the new children, files and figures; the totals of every folder above it and the
// object count change by the difference, and the status text follows. The old subtree's
// memory stays with the tree until it is cleared.
void PutInPlace(TScanEnv& env, TNode& folder, const TFreshFolder& fresh, const TScanFilter& filter);

// Takes folder (not the root) out of the tree, with everything below it, and its totals off
// every folder above it and the object count.
void RemoveFolder(TScanEnv& env, TNode& folder, const TScanFilter& filter);

// Takes the non-folder entry at offset of folder's table out of the store, and its size off
// the totals. Returns false when there is no entry there.
bool RemoveFile(TScanEnv& env, TNode& folder, size_t offset, const TScanFilter& filter);
// Takes the non-folder entries at offsets (in any order) of folder's table out at once, as
// RemoveFile does one. Returns how many there were.
size_t RemoveFiles(TScanEnv& env, TNode& folder, std::vector<size_t> offsets, const TScanFilter& filter);

// Entries that listings of node and every folder below it returned, as the object count
// counts them.
int64_t ListedBelow(const TNode& node);

}  // namespace varnelok
