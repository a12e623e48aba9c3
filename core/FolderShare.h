#pragma once

#include <cstddef>
#include <functional>

#include "core/FolderTree.h"

namespace varnelok {

// The threads worth starting to read the files below top: one for every EntriesPerThread
// entries, at most the CPUs the process may use, at least 1.
size_t ThreadsFor(const TNode& top, int64_t entriesPerThread);

// Calls visit(slot, folder) for top and every folder below it that holds files, on up to
// threads threads at once (this one among them); slot is the thread's, below threads, so
// that each may gather into state of its own. Folders come in no particular order. Returns
// once every folder has been visited, or as soon as cancelled (when given) says so.
void ShareFolders(const TNode& top, size_t threads, const std::function<void(size_t slot, const TNode& folder)>& visit,
                  const std::function<bool()>& cancelled = {});

}  // namespace varnelok
