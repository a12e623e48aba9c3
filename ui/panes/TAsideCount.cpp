/*
 * Runs a count on a worker and posts what it returns to this object's thread, with a ticket to
 * drop results that were overtaken. Run takes a new ticket from Generation, which makes older jobs
 * stale; Stop raises it too and joins them, yet leaves Count set so that Resume can run it again.
 */
#include "ui/panes/TAsideCount.h"

#include <algorithm>

#include "ui/base/TAsideWork.h"

namespace varnelok {

namespace {
// How long a run of reorders of the tree must rest before the count starts again.
constexpr int ResumePauseMs = 100;
}  // namespace

TAsideCount::TAsideCount(QObject* parent) : QObject(parent) {
  ResumeTimer.setSingleShot(true);
  ResumeTimer.setInterval(ResumePauseMs);
  connect(&ResumeTimer, &QTimer::timeout, this, [this] { Run(); });
}

TAsideCount::~TAsideCount() { Stop(); }

void TAsideCount::Start(TCount count) {
  Count = std::move(count);
  Run();
}

void TAsideCount::Stop() {
  ++Generation;
  ResumeTimer.stop();
  for (const auto& job : Jobs) job->Join();
  Jobs.clear();
}

void TAsideCount::Resume() {
  // Starting a running timer restarts it, so a further reorder puts the count off by another 100
  // ms.
  if (Wanted()) ResumeTimer.start();
}

void TAsideCount::End() {
  Stop();
  Count = nullptr;
}

void TAsideCount::Register(TTreeReaders& readers) {
  Registered = readers.Add(*this);
}

bool TAsideCount::Running() const {
  return std::any_of(Jobs.begin(), Jobs.end(), [](const std::unique_ptr<TAsideWork>& job) { return !job->Done(); });
}

void TAsideCount::JoinEnded() {
  std::erase_if(Jobs, [](const std::unique_ptr<TAsideWork>& job) { return job->Done(); });
}

void TAsideCount::Run() {
  ResumeTimer.stop();
  if (Registered.Changing()) return;   // the end of the change resumes it
  JoinEnded();
  const uint64_t ticket = ++Generation;
  Jobs.push_back(std::make_unique<TAsideWork>([this, ticket, count = Count] {
    auto stale = [this, ticket] { return Generation.load() != ticket; };
    std::function<void()> done = count(stale);
    if (stale()) return;
    QMetaObject::invokeMethod(
        this,
        [this, ticket, done = std::move(done)] {
          if (ticket != Generation.load()) return;
          // Cleared before done runs, so that done may Start another count without losing it here.
          Count = nullptr;
          JoinEnded();
          if (done) done();
        },
        Qt::QueuedConnection);
  }));
}

}  // namespace varnelok
