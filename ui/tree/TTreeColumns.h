#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/FolderColumns.h"
#include "core/FreedPass.h"
#include "core/SortOrder.h"
#include "ui/tree/TTreeReaders.h"

class QTreeView;

namespace varnelok {

class TAsideWork;
class TFolderModel;

// The tree's detail columns beyond the folders' own records: works out the files, folders,
// other measure and owner of every folder once per change of the tree, off the window's
// thread, and orders the folders by the column whose header is clicked (largest or newest
// first, the other way round on a second click; the label's header goes back to the Sort
// by order, which is what the settings keep). The work is one of the tree's readers: it
// reads no child order, so only changes of the tree's contents stop it.
class TTreeColumns : public QObject {
  Q_OBJECT
 public:
  // sortType gives the Sort by order of the moment; collator must outlive this.
  TTreeColumns(QTreeView& view, TFolderModel& model, TFolderTree& tree, std::function<int32_t()> sortType,
               const TCollator& collator, QObject* parent = nullptr);
  ~TTreeColumns() override;

  // The tree is about to change: the work on it stops and the columns empty.
  void TreeClearing();
  // The tree changed: the work starts again on it as it is now.
  void TreeChanged();
  // The Sort by order is chosen again: the header's order ends, without sorting anything.
  void UseSortBy();
  // As a click on column's header does.
  void ClickHeader(int column);
  // True while the columns of the tree as it is are still being worked out.
  bool Working() const { return Work != nullptr; }
  // Whether other work reads the tree now, so that figures arriving meanwhile must not
  // reorder its folders yet.
  void SetBusy(std::function<bool()> busy) { Busy = std::move(busy); }
  // Whether the freed column (and a label in that measure) is asked for on the tree shown;
  // only then does the extent pass run, after the other columns' work has started.
  void SetFreedWanted(std::function<bool()> wanted) { FreedWanted = std::move(wanted); }
  // Starts the extent pass on the tree as it is, if it is wanted and has not run on it.
  void StartFreed();
  // The figures the tree shown carries, as a saved scan may: given to the freed column
  // (and a tree in that measure) in place of an extent pass. Null when it has none.
  void SetSavedFreed(std::function<std::shared_ptr<const TFreedFigures>()> saved) { SavedFreed = std::move(saved); }

 signals:
  // The columns of the tree as it is are shown.
  void FactsShown();
  // The freed column of the tree as it is is shown, and a tree in that measure relabelled.
  void FreedShown();

 private:
  QTreeView& View;
  TFolderModel& Model;
  TFolderTree& Tree;
  std::function<int32_t()> SortType;
  std::function<bool()> Busy;
  const TCollator& Collator;
  std::unique_ptr<TAsideWork> Work;
  std::atomic<bool> Stop{false};
  uint64_t Generation = 0;
  std::shared_ptr<TFolderFactsTable> Done;   // written by the work, read once it has ended
  bool Pending = false;   // TreeChanged came during a change of the tree: it runs at its end
  TReaderCalls Reader;
  TTreeReaders::TEntry Registered;
  std::function<bool()> FreedWanted;
  std::unique_ptr<TAsideWork> FreedWork;
  std::shared_ptr<TFreedFigures> FreedDone;   // likewise, for the extent pass
  uint64_t FreedGeneration = UINT64_MAX;      // of the tree the pass last started on
  std::function<std::shared_ptr<const TFreedFigures>()> SavedFreed;

  void Cancel();
  void Arrived(uint64_t generation);
  void FreedArrived(uint64_t generation);
  // The saved figures of the folders still in the tree, shown as a pass's would be.
  void SavedArrived(uint64_t generation);
  void ShowFreedFigures(std::shared_ptr<const TFreedFigures> freed);
  void ShowOrder();
  // Sorts the children of the root and of every expanded folder in the order of the moment.
  void SortShown();
};

}  // namespace varnelok
