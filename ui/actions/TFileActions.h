#pragma once

#include <cstdint>
#include <string>

#include "core/LargestFiles.h"
#include "ui/actions/TWindowAction.h"

namespace varnelok {

class TSavedScans;

// What the window does to the folders and files of the tree on disk: walks a folder again,
// and moves a folder or a file to the trash after asking. A saved scan and the growth view
// show folders as they were: there is nothing to refresh or trash in them.
class TFileActions : public TWindowAction {
  Q_OBJECT
 public:
  // scans: what the tree shown is (non-owning).
  TFileActions(TActionHost host, const TSavedScans& scans, QObject* parent);

  // Whether node may go to the trash: not the root, not a mount point.
  static bool CanTrash(const TNode& node);
  // The tree shows the disk as it is: folders may be refreshed or trashed.
  bool Live() const;

  // Walks node's folder again and puts what it holds now in its place; a folder that is
  // gone leaves the tree, the root stays empty.
  void Refresh(TNode& node);
  // Asks, then moves the folder node to the trash and takes it out of the tree.
  void TrashFolder(TNode& node);
  // Asks, then moves a file of the store to the trash and takes it out of the tree.
  void TrashFile(const TFileRef& ref);

 signals:
  // node is about to leave the tree.
  void FolderRemoving(const TNode* node);

 private:
  const TSavedScans& Scans;

  // The question before anything goes to the trash: what it is, how much it holds.
  bool ConfirmTrash(const std::string& path, int64_t size, int64_t entries);
  void Remove(TNode& node);
};

}  // namespace varnelok
