#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/discover/Duplicates.h"
#include "ui/actions/TWindowAction.h"

namespace varnelok {

class TFileActions;

// The window's duplicate search: reads the files below a folder of the tree off the
// window's thread, with a progress box whose Cancel stops it, and moves copies the user
// picked to the trash, each only after a byte-for-byte comparison with the one that stays.
class TDuplicateFinder : public TWindowAction {
  Q_OBJECT
 public:
  // files: whether the tree shows the disk (non-owning).
  TDuplicateFinder(TActionHost host, const TFileActions& files, int threads, QObject* parent);

  // Searches below top; Found tells what it found, nothing when the user cancelled.
  void Search(TNode* top);
  // Asks once, then moves each of copies to the trash that is still the same as the one it
  // leaves; says which it did not move and why. shown: the groups the copies come from,
  // found below top; Found tells them without the files moved.
  void TrashCopies(const std::vector<TCopyToRemove>& copies, const std::shared_ptr<const TDuplicateResult>& shown,
                   const TNode* top);

 signals:
  void Found(std::shared_ptr<const TDuplicateResult> result, const TNode* top);
  // Work that reads the tree begins: what would reorder it meanwhile stops.
  void Starting();

 private:
  const TFileActions& Files;
  int Threads;

  // Runs work on another thread with a progress box of bytes done out of progress's total;
  // Cancel sets progress.Abort. An error work throws is raised here again.
  void RunWithProgress(const QString& text, TDuplicateProgress& progress, const std::function<void()>& work);
  bool ConfirmTrash(const std::vector<TCopyToRemove>& copies);
};

}  // namespace varnelok
