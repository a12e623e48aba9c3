/*
 * Words the error box's texts for scans that failed at the root or ran out of memory.
 */
#include "ui/main/ScanErrors.h"

#include <QCoreApplication>

#include "core/Scan.h"
#include "ui/base/BytesText.h"

namespace varnelok {

QString UnreadableRootText(const TFolderTree& tree, const std::string& directory, TFileSystem& fs) {
  const TNode* root = tree.First();
  if (root == nullptr || root->Error == 0) return {};
  // The flag means the listing worked and the error came from measuring the entries.
  const bool listed = (root->Flags & NodeUnmeasured) != 0;
  const char* text = listed ? QT_TRANSLATE_NOOP("varnelok::ScanErrors", "Cannot measure the entries of '%1': %2")
                            : QT_TRANSLATE_NOOP("varnelok::ScanErrors", "Cannot read '%1': %2");
  // Both values go in with one arg call, so a "%2" within the directory's name is not replaced.
  return QCoreApplication::translate("varnelok::ScanErrors", text)
      .arg(FromBytes(directory), FromBytes(fs.ErrorText(root->Error)));
}

QString OutOfMemoryText(const std::string& directory) {
  return QCoreApplication::translate("varnelok::ScanErrors", "Out of memory: the scan of %1 stopped before its end")
      .arg(FromBytes(directory));
}

}  // namespace varnelok
