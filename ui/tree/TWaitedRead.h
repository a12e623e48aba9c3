#pragma once

#include "ui/base/TAsideWork.h"
#include "ui/tree/TTreeReaders.h"

namespace varnelok {

// Work aside that reads the tree (a save, a comparison, a duplicate search), registered for
// as long as this lives: a change of the tree meanwhile waits for the work to end. Made on
// the window's thread right after the work, before anything can change the tree.
class TWaitedRead : public TTreeReader {
 public:
  // readers null: nothing to register with (the work is waited for by its owner alone).
  TWaitedRead(TTreeReaders* readers, TAsideWork& work) : Work(work) {
    if (readers != nullptr) Entry = readers->Add(*this);
  }
  void StopReading() override { Work.Join(); }

 private:
  TAsideWork& Work;
  TTreeReaders::TEntry Entry;
};

}  // namespace varnelok
