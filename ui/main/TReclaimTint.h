#pragma once

#include <QObject>
#include <cstdint>
#include <memory>

#include "ui/tree/TTreeReaders.h"

namespace varnelok {

class TAsideWork;
class TMainForm;
class TSettingsStore;
struct TTintSearch;

// View > Tint Reclaimable Space: the treemap washes the tiles of what the reclaimable rules
// match (the matches the Reclaimable pane lists) in the palette's highlight, and their
// tooltips give the rule's category and note. While it is on and the map is shown, the
// rules are matched against the tree shown off the window's thread, as one of the tree's
// readers, after every change of the tree. On a tree whose files are elsewhere (a saved
// scan, another machine) rules that read a marker file's contents match nothing, and the
// status bar and every washed tile say that this machine's rules were used. Off at first;
// [Reclaimable] Tint in the settings keeps it once it was turned on.
class TReclaimTint : public QObject {
  Q_OBJECT
 public:
  explicit TReclaimTint(TMainForm& form);
  ~TReclaimTint() override;

  void SetOn(bool on);
  bool On() const { return Enabled; }
  // Whether the matches of the tree as it is are still to come.
  bool Working() const { return Work != nullptr || Scheduled; }

  // Takes the setting, checking the View item to match.
  void Load(const TSettingsStore& store);
  void Store(TSettingsStore& store) const;

  // What the status bar says when the tree's files are elsewhere.
  static const char* const ElsewhereText;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TMainForm& Form;
  bool Enabled = false;
  bool KeyStored = false;   // the settings had the key
  bool Fresh = false;       // the map's tint is of the tree as it is
  bool Pending = false;     // a change of the tree stopped the search: it starts again at its end
  bool Scheduled = false;
  uint64_t Generation = 0;
  std::unique_ptr<TAsideWork> Work;
  std::shared_ptr<TTintSearch> Search;   // written by the work, read once it has ended
  TReaderCalls Reader;
  TTreeReaders::TEntry Registered;

  // Starts the search soon, once for any number of calls before it.
  void Schedule();
  void Start();
  void Cancel();
  void Arrived(uint64_t generation);
};

// The tint of form, made at the first call.
TReclaimTint& ReclaimTint(TMainForm& form);

}  // namespace varnelok
