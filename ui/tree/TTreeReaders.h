#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace varnelok {

// What a change of the tree touches.
enum class TTreeChange {
  Order,      // children reordered or labels rewritten: no node, file or figure comes, goes or changes
  Contents,   // nodes, files or figures come, go or change (a scan, a refresh, a trash), or the tree is new
};

// Work that reads the tree off the window's thread. Its methods are called on the window's
// thread, by the registry it is added to.
class TTreeReader {
 public:
  virtual ~TTreeReader() = default;
  // The tree is about to change: once this returns, no thread of this reader reads the
  // tree, and none starts until TreeChanged. Cancel and join, or wait for the read to end.
  virtual void StopReading() = 0;
  // The change has ended: the reader may read the tree again (what it read before may be
  // out of date).
  virtual void TreeChanged(TTreeChange) {}
};

// A reader made of functions, for a class that holds one rather than being one.
class TReaderCalls : public TTreeReader {
 public:
  explicit TReaderCalls(std::function<void()> stop, std::function<void(TTreeChange)> changed = {})
      : Stop(std::move(stop)), Changed(std::move(changed)) {}
  void StopReading() override { Stop(); }
  void TreeChanged(TTreeChange change) override {
    if (Changed) Changed(change);
  }

 private:
  std::function<void()> Stop;
  std::function<void(TTreeChange)> Changed;
};

// The one registry of the tree's readers, beside the folder model. Every change of the tree
// runs between Begin and End (or in Change): before it, each reader that the change
// concerns is stopped; after it, each one stopped is told. While a change runs, a reader
// starts no read (Changing), and one added meanwhile counts as stopped. Changes nest; the
// outermost End ends them. Used on the window's thread only.
class TTreeReaders {
  struct TSlot;

 public:
  // The registration of one reader: it ends when the entry goes, or with the registry.
  class TEntry {
   public:
    TEntry() = default;
    TEntry(TEntry&&) noexcept = default;
    TEntry& operator=(TEntry&&) noexcept;
    ~TEntry();
    // Whether a change of the registry's tree runs now; false once the registry is gone.
    bool Changing() const;

   private:
    friend class TTreeReaders;
    std::weak_ptr<TSlot> Slot;
  };

  TTreeReaders();
  ~TTreeReaders();
  TTreeReaders(const TTreeReaders&) = delete;
  TTreeReaders& operator=(const TTreeReaders&) = delete;

  // Registers reader (not owned: it must outlive the entry). readsOrder false: the reader
  // reads no child order nor labels, so changes of TTreeChange::Order leave it reading.
  [[nodiscard]] TEntry Add(TTreeReader& reader, bool readsOrder = true);

  void Begin(TTreeChange change);
  void End();
  // change run between Begin and End, also when it throws.
  void Change(TTreeChange change, const std::function<void()>& run);
  // Whether a change runs now, and whether one of TTreeChange::Contents does.
  bool Changing() const { return Depth > 0; }
  bool ChangingContents() const { return Depth > 0 && Kind == TTreeChange::Contents; }
  // The registered readers, for tests and checks.
  size_t Count() const;

 private:
  struct TSlot {
    const TTreeReaders* Owner = nullptr;   // the registry holds the only lasting reference
    TTreeReader* Reader = nullptr;
    bool ReadsOrder = true;
    bool Stopped = false;
  };
  std::vector<std::shared_ptr<TSlot>> Slots;
  int Depth = 0;
  TTreeChange Kind = TTreeChange::Order;   // the widest of the changes running

  void StopFor(TTreeChange change);
  std::vector<std::shared_ptr<TSlot>> Live();
};

}  // namespace varnelok
