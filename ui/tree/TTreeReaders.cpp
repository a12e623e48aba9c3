/*
 * Stops the readers of the tree before a change and tells them when it has ended. Begin and End
 * count the nesting in Depth, StopFor marks the slots it stops, and the outermost End calls back
 * just the marked ones. The registry owns the slots and an entry holds a weak reference, so either
 * may go first.
 */
#include "ui/tree/TTreeReaders.h"

#include <algorithm>

namespace varnelok {

TTreeReaders::TEntry& TTreeReaders::TEntry::operator=(TEntry&& other) noexcept {
  if (this != &other) {
    // The entry's former reader is released first; otherwise its slot would stay registered with
    // no entry left to end it.
    if (const std::shared_ptr<TSlot> slot = Slot.lock()) slot->Reader = nullptr;
    Slot = std::move(other.Slot);
  }
  return *this;
}

TTreeReaders::TEntry::~TEntry() {
  // The registry drops slots without a reader the next time it looks at them.
  if (const std::shared_ptr<TSlot> slot = Slot.lock()) slot->Reader = nullptr;
}

bool TTreeReaders::TEntry::Changing() const {
  const std::shared_ptr<TSlot> slot = Slot.lock();
  // Owner is followed only when the lock succeeds, which it no longer does once the registry and
  // its slots are gone.
  return slot != nullptr && slot->Owner->Changing();
}

TTreeReaders::TTreeReaders() = default;

TTreeReaders::~TTreeReaders() = default;

TTreeReaders::TEntry TTreeReaders::Add(TTreeReader& reader, bool readsOrder) {
  auto slot = std::make_shared<TSlot>();
  slot->Owner = this;
  slot->Reader = &reader;
  slot->ReadsOrder = readsOrder;
  // Added while a change runs: it reads nothing until the change ends.
  slot->Stopped = Changing() && (readsOrder || Kind == TTreeChange::Contents);
  Slots.push_back(slot);
  TEntry entry;
  entry.Slot = slot;
  return entry;
}

std::vector<std::shared_ptr<TTreeReaders::TSlot>> TTreeReaders::Live() {
  std::erase_if(Slots, [](const std::shared_ptr<TSlot>& slot) { return slot->Reader == nullptr; });
  return Slots;   // a copy: readers may come and go while they are called
}

size_t TTreeReaders::Count() const {
  return static_cast<size_t>(std::count_if(Slots.begin(), Slots.end(),
                                           [](const std::shared_ptr<TSlot>& slot) { return slot->Reader != nullptr; }));
}

void TTreeReaders::StopFor(TTreeChange change) {
  for (const std::shared_ptr<TSlot>& slot : Live()) {
    // Checked again although Live dropped empty slots: a reader called earlier in this loop may
    // have ended another's registration. A slot stopped by an outer change is not stopped twice.
    if (slot->Stopped || slot->Reader == nullptr) continue;
    if (change == TTreeChange::Order && !slot->ReadsOrder) continue;
    slot->Stopped = true;
    slot->Reader->StopReading();
  }
}

void TTreeReaders::Begin(TTreeChange change) {
  // An Order change inside a Contents change leaves Kind at Contents, and a Contents change inside
  // an Order change widens it until the outermost End.
  if (Depth == 0 || change == TTreeChange::Contents) Kind = change;
  ++Depth;
  StopFor(change);
}

void TTreeReaders::End() {
  if (Depth == 0 || --Depth > 0) return;
  // Copied because a reader called below may begin a change of its own and overwrite Kind.
  const TTreeChange change = Kind;
  for (const std::shared_ptr<TSlot>& slot : Live()) {
    if (!slot->Stopped) continue;
    // Cleared before the call, so that a change begun from within TreeChanged can stop this reader
    // again.
    slot->Stopped = false;
    if (slot->Reader != nullptr) slot->Reader->TreeChanged(change);
  }
}

void TTreeReaders::Change(TTreeChange change, const std::function<void()>& run) {
  struct TEnd {
    TTreeReaders& Readers;
    ~TEnd() { Readers.End(); }
  };
  Begin(change);
  const TEnd end{*this};
  run();
}

}  // namespace varnelok
