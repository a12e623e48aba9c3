#pragma once

#include <QString>
#include <string>

namespace varnelok {

class TFileSystem;
class TFolderTree;

// The error box's text when directory, the root of tree, could not be read, or could be
// listed but its entries not measured; empty when it was read.
QString UnreadableRootText(const TFolderTree& tree, const std::string& directory, TFileSystem& fs);
// The error box's text when a scan of directory ran out of memory.
QString OutOfMemoryText(const std::string& directory);

}  // namespace varnelok
