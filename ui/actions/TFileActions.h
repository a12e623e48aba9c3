#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LargestFiles.h"
#include "platform/Trash.h"
#include "ui/actions/TWindowAction.h"

namespace varnelok {

class TSavedScans;

// The progress of a trash of a selection, longest first: the status panel shows the first
// that fits.
QStringList TrashProgressTexts(size_t handled, size_t total);

// What a trash of a selection did, as the status bar says at its end: how many items went and
// how much they held, how many stayed; stopped when Esc or Stop ended it.
QString TrashSummary(size_t moved, int64_t movedSize, size_t left, int64_t leftSize, bool stopped);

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
  // What the scan saw of a folder, or of a file that folder holds: to be checked with
  // ReplacedSince before anything is done to it.
  static TSeenEntry SeenFolder(const TNode& node);
  static TSeenEntry SeenFile(const TNode& folder, const TFileEntry& entry);

  // The folders selected in the tree when node is one of them, else node alone.
  std::vector<TNode*> SelectionWith(TNode* node) const;

  // Walks node's folder again and puts what it holds now in its place; a folder that is
  // gone leaves the tree, the root stays empty.
  void Refresh(TNode& node);
  // Asks, then moves the folder node to the trash and takes it out of the tree.
  void TrashFolder(TNode& node);
  // Asks, then moves a file of the store to the trash and takes it out of the tree.
  void TrashFile(const TFileRef& ref);
  // A selection: asks once, then moves the items to the trash one after the other on
  // another thread, taking each out of the tree as it goes. Esc or Stop ends the moves
  // after the current item; the items that could not be moved are listed in one box at
  // the end. The root and mount points are left out; items below another item of the
  // selection go with it.
  void TrashFolders(const std::vector<TNode*>& nodes);
  void TrashFiles(const std::vector<TFileRef>& refs);

 signals:
  // node is about to leave the tree.
  void FolderRemoving(const TNode* node);

 private:
  const TSavedScans& Scans;

  // An item of a selection to move to the trash.
  struct TTrashItem {
    TNode* Folder = nullptr;   // the folder itself, or the one that holds the file
    std::string File;          // the file's name; empty for a folder
    std::string Path;
    int64_t Size = 0;
    TSeenEntry Seen;           // what the scan saw at Path
  };

  // Whether path (of a folder or file that holder holds) names something else than the
  // scan saw there; then holder is read again and the error box says so.
  bool RefusedAsReplaced(const std::string& path, const TSeenEntry& seen, TNode& holder);

  // The question before anything goes to the trash: what it is, how much it holds.
  bool ConfirmTrash(const std::string& path, int64_t size, int64_t entries);
  // " in N entries" for a question about entries below what is moved; empty for none.
  static QString EntriesText(int64_t entries);
  bool ConfirmTrash(const std::vector<TTrashItem>& items, int64_t entries, bool leftOut);
  void TrashItems(std::vector<TTrashItem> items, int64_t entries, bool leftOut);
  // Reads again the folders that hold the items replaced since the scan.
  void RefreshReplaced(const std::vector<TTrashItem>& items, const std::vector<bool>& replaced);
  // The one box that lists what could not be moved to the trash, if anything.
  void ShowFailures(const std::vector<std::string>& failures);
  // Takes the items that went to the trash out of the tree.
  void RemoveGone(const std::vector<const TTrashItem*>& gone);
  void Remove(TNode& node);
  int32_t ShownMeasure() const;
};

}  // namespace varnelok
