#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "ui/tree/TTreeReaders.h"

namespace varnelok {

class TAsideWork;

// A count over the tree made off the window's thread, for a pane that shows one at a time.
// A newer count makes the ones before stale: they end at their next folder and are joined
// once they have ended, so that a new one never waits for them. What a count brings is
// handed back on the window's thread only while it is still the one wanted. The counts
// read the tree: Stop them before it changes, Resume after; registered with the tree's
// readers, every change of the tree does that, and a count asked for during a change
// starts once it has ended.
class TAsideCount : public QObject, private TTreeReader {
  Q_OBJECT
 public:
  // count(stale) runs off the window's thread, asking stale between folders; what it
  // returns runs on the window's thread once it is done, unless it went stale meanwhile.
  using TCount = std::function<std::function<void()>(const std::function<bool()>& stale)>;

  explicit TAsideCount(QObject* parent = nullptr);
  ~TAsideCount() override;

  // Starts count, the one wanted from now on.
  void Start(TCount count);
  // Makes the counts stale and waits for them, keeping the one wanted; Resume starts it
  // again after a short rest (a run of reorders resumes once).
  void Stop();
  void Resume();
  // Stop, with nothing wanted any more.
  void End();
  // From now on every change of the tree in readers stops the counts and resumes them.
  void Register(TTreeReaders& readers);

  // Whether a count is wanted whose result has not come yet.
  bool Wanted() const { return static_cast<bool>(Count); }
  // Whether a count still reads the tree, also one that is no longer wanted.
  bool Running() const;

 private:
  TCount Count;
  std::atomic<uint64_t> Generation{0};             // a count whose ticket is not this stops
  std::vector<std::unique_ptr<TAsideWork>> Jobs;   // running, or done and not yet joined
  QTimer ResumeTimer;
  TTreeReaders::TEntry Registered;

  void StopReading() override { Stop(); }
  void TreeChanged(TTreeChange) override { Resume(); }
  void Run();
  void JoinEnded();
};

}  // namespace varnelok
