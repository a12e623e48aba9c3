#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "core/SortOrder.h"

class QTreeView;

namespace varnelok {

class TFolderModel;

// No folder deeper than this below the root is opened, by hand or by expanding all: the
// tree view lays out open folders recursively, so far deeper trees would overflow the
// stack, and long before that every layout would take seconds.
constexpr int64_t MaxOpenDepth = 1000;
// Expanding everything below a folder shows at most this many folders below it.
constexpr int64_t MaxExpandAllRows = 200000;

// How deep node lies: 0 for the root.
int64_t DepthOf(const TNode& node);

// The folders that expanding everything below top opens, breadth first: top itself, then
// every folder with subfolders, level by level, down to MaxOpenDepth, as long as the
// folders shown stay within maxRows. levels limits how many levels below top are shown:
// 1 opens top alone, 2 top and its subfolders, and so on.
std::vector<TNode*> FoldersToOpen(TNode& top, int64_t maxRows = MaxExpandAllRows, int64_t levels = MaxOpenDepth);

// Expands a folder and the folders below it in steps, so the window keeps painting. The
// steps sort the children of each folder to open, as expanding it sorts them, a slice of
// folders at a time; the last step opens them all at once, deepest first, and the view
// lays them out in one pass. Cancelled by a new scan, rows added or removed, a collapse,
// or Cancel.
class TExpandAll : public QObject {
  Q_OBJECT
 public:
  TExpandAll(QTreeView& view, TFolderModel& model, QObject* parent = nullptr);

  // Starts with top, sorting by sortType; collator must outlive the expansion. An
  // expansion that is still running is cancelled first. levels: as for FoldersToOpen.
  void Start(TNode& top, int32_t sortType, const TCollator& collator, int64_t levels = MaxOpenDepth);
  void Cancel();
  bool Running() const { return !Folders.empty(); }
  // True while the last step opens folders; their children are sorted already.
  bool Opening() const { return InOpen; }

 signals:
  void Finished();

 private:
  QTreeView& View;
  TFolderModel& Model;
  std::vector<TNode*> Folders;
  size_t Sorted = 0;
  int32_t SortType = 0;
  const TCollator* Collator = nullptr;
  bool InOpen = false;
  QTimer Stepper;

  void Step();
  void OpenAll();
};

}  // namespace varnelok
