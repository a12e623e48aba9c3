#include "ui/main/ScanErrors.h"

#include "core/Scan.h"
#include "ui/base/BytesText.h"

namespace varnelok {

QString UnreadableRootText(const TFolderTree& tree, const std::string& directory, TFileSystem& fs) {
  const TNode* root = tree.First();
  if (root == nullptr || root->Error == 0) return {};
  const bool listed = (root->Flags & NodeUnmeasured) != 0;
  const std::string text =
      (listed ? "Cannot measure the entries of '" : "Cannot read '") + directory + "': " + fs.ErrorText(root->Error);
  return FromBytes(text);
}

QString OutOfMemoryText(const std::string& directory) {
  return "Out of memory: the scan of " + FromBytes(directory) + " stopped before its end";
}

}  // namespace varnelok
