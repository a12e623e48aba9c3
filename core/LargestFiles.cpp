/*
 * Lists a folder's files with their measured sizes, builds paths by climbing Parent links, and
 * picks the largest by giving BestBelow a filter and a rank.
 */
#include "core/LargestFiles.h"

#include "core/BestFiles.h"
#include "core/TreeVisit.h"

namespace varnelok {

std::vector<TFileRef> FilesOf(const TNode& folder, int32_t showType) {
  std::vector<TFileRef> files;
  files.reserve(folder.FileCount);
  EachFile(folder, [&](const TFileEntry& entry, size_t offset) {
    files.push_back({&folder, offset, entry, MeasuredSize(entry, showType)});
  });
  return files;
}

std::string RelativeFolderPath(const TNode& top, const TNode& folder) {
  std::vector<const TNode*> chain;
  // Climbing gives the steps innermost first, so they are read back in reverse: for c in b in top,
  // the chain {c, b} becomes "b/c".
  for (const TNode* n = &folder; n != nullptr && n != &top; n = n->Parent) chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->NameView();
  }
  return path;
}

std::string RelativePath(const TNode& top, const TFileRef& ref) {
  std::string path = RelativeFolderPath(top, *ref.Folder);
  if (!path.empty()) path += '/';
  path += ref.Entry.Name;
  return path;
}

std::vector<TFileRef> LargestBelow(const TNode& top, size_t count, int32_t showType,
                                   const std::function<bool()>& cancelled) {
  // The pair's second half is 0 for every file, so Measured alone ranks them.
  return BestBelow(
      top, count, showType, [](const TFileEntry& entry) { return (entry.Marks & FileExcluded) == 0; },
      [](const TFileRef& ref) { return std::pair<int64_t, int>(ref.Measured, 0); }, cancelled);
}

}  // namespace varnelok
