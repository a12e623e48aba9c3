/*
 * Runs a list of commands one after another and shows their output in a window that does not block
 * the program. StartNext starts a run, a detached thread waits for its exit, and socket notifiers
 * bring its output in on the window's thread. A timer watches for the exit, lets the pipes drain
 * and calls RunEnded, which goes back to StartNext until the list is done or stopped. Process and
 * Reap are set and dropped together, so a set Process means that Reap may be read.
 */
#include "ui/actions/TCleanupOutput.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "core/TextReport.h"
#include "platform/Trash.h"
#include "ui/base/BytesText.h"
#include "ui/base/CoreTexts.h"

namespace varnelok {

// What the thread that waits for a run's process found.
struct TCleanupOutput::TReap {
  // Done is set after Status, so whoever sees Done as true also reads the final status.
  std::atomic<bool> Done{false};
  std::atomic<int> Status{-1};
};

namespace {

constexpr int GraceMs = 1000;   // from SIGTERM to SIGKILL
// At one look every 20 ms, this gives open pipes about ten more ticks.
constexpr int DrainMs = 200;    // reading the pipes after the process ended
constexpr int TickMs = 20;

}  // namespace

TCleanupOutput::TCleanupOutput(const QString& title, QWidget* parent) : QDialog(parent) {
  setObjectName("CleanupOutput");
  setWindowTitle(title);
  setModal(false);
  resize(560, 340);
  Output = new QPlainTextEdit(this);
  Output->setObjectName("CleanupText");
  Output->setReadOnly(true);
  Output->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* buttons = new QDialogButtonBox(this);
  StopButton = buttons->addButton(tr("&Stop"), QDialogButtonBox::ActionRole);
  StopButton->setObjectName("CleanupStop");
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  connect(StopButton, &QPushButton::clicked, this, &TCleanupOutput::Stop);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Output);
  layout->addWidget(buttons);
  ReapWatch = new QTimer(this);
  ReapWatch->setInterval(TickMs);
  connect(ReapWatch, &QTimer::timeout, this, &TCleanupOutput::Watch);
  KillTimer = new QTimer(this);
  KillTimer->setSingleShot(true);
  connect(KillTimer, &QTimer::timeout, this, [this] {
    // The process may have ended, or been dropped, since the timer was started.
    if (Process && !Reap->Done) Process->KillGroup(true);
  });
}

TCleanupOutput::~TCleanupOutput() {
  // The notifiers go first, so none is left watching a descriptor of the process; the output still
  // unread is dropped.
  CloseReaders(false);
  if (!Process || Reap->Done) return;
  // The window goes now; a thread of its own ends the process, however it takes SIGTERM.
  Process->KillGroup();
  // The thread captures the shared pointers and not this, so both objects live on after the window
  // is gone.
  std::thread([process = Process, reap = Reap] {
    // At most 50 waits of 20 ms make up the grace time; the loop ends early once the process has
    // been waited for.
    for (int waited = 0; waited < GraceMs && !reap->Done; waited += TickMs) {
      std::this_thread::sleep_for(std::chrono::milliseconds(TickMs));
    }
    if (!reap->Done) process->KillGroup(true);
  }).detach();
}

void TCleanupOutput::Start(std::vector<TCleanupRun> runs) {
  Runs = std::move(runs);
  Next = 0;
  StartNext();
}

void TCleanupOutput::Append(const QString& text) {
  // Text goes in at the cursor, which a click may have moved, so it is set to the end first. The
  // second move keeps the newest output in view. Appending by paragraph would break a line
  // wherever a read happened to end.
  Output->moveCursor(QTextCursor::End);
  Output->insertPlainText(text);
  Output->moveCursor(QTextCursor::End);
}

bool TCleanupOutput::StillSeen(const TCleanupRun& run) {
  // A run without a record of what was seen is not checked.
  if (!run.Seen) return true;
  const std::optional<std::string> replaced = ReplacedSince(run.Path, *run.Seen);
  if (!replaced) return true;
  Append(tr("Not run: %1 is not what the scan saw (%2 is there now)")
             .arg(FromBytes(PrintableText(run.Path)), CoreWordText(*replaced)) +
         "\n");
  return false;
}

void TCleanupOutput::StartNext() {
  // The loop goes round only for runs that do not start; the first that does returns, and RunEnded
  // comes back here for the next.
  while (Next < Runs.size() && !Stopped) {
    const TCleanupRun& run = Runs[Next++];
    Append((Output->document()->isEmpty() ? "" : "\n") + run.Label + "\n");
    auto process = std::make_shared<TProcess>();
    // The path is checked just before its own start and not once for the whole list, since an
    // earlier run may have changed it.
    if (!StillSeen(run) || !process->Start(run.Args, true, run.WorkDir)) {
      if (!process->ErrorText().empty()) Append(FromBytes(process->ErrorText()) + "\n");
      // A run that never started is entered as -1, so Ended has an entry for each run tried, in
      // their order.
      Ended.push_back(-1);
      emit StartFailed();
      continue;
    }
    Process = std::move(process);
    Reap = std::make_shared<TReap>();
    // The run ends on the process's exit, not on its pipes': a child it leaves behind may
    // keep them open for ever.
    std::thread([process = Process, reap = Reap] {
      reap->Status = process->Wait();
      reap->Done = true;
    }).detach();
    // The drain clock still holds the time of the run before and must be made invalid, or Watch
    // would count from there.
    Draining.invalidate();
    const int fds[2] = {Process->OutputFd(), Process->ErrorFd()};
    for (int which = 0; which < 2; ++which) {
      Readers[which] = new QSocketNotifier(fds[which], QSocketNotifier::Read, this);
      connect(Readers[which], &QSocketNotifier::activated, this, [this, which] { ReadFrom(which); });
    }
    ReapWatch->start();
    StopButton->setEnabled(true);
    return;
  }
  StopButton->setEnabled(false);
  // This comes both when the list is done and when a stop kept the rest from starting.
  emit Finished();
}

void TCleanupOutput::ReadFrom(int which) {
  QSocketNotifier*& reader = Readers[which];
  char buffer[8192];
  const ssize_t got = read(static_cast<int>(reader->socket()), buffer, sizeof buffer);
  // An interrupted read or one with nothing ready is no end of the pipe; the notifier stays and
  // fires again.
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got > 0) return Append(FromBytes(std::string_view(buffer, static_cast<size_t>(got))));
  reader->setEnabled(false);
  // This runs inside the notifier's own signal, so the object may only be deleted after the signal
  // has returned.
  reader->deleteLater();
  reader = nullptr;
}

void TCleanupOutput::CloseReaders(bool drain) {
  constexpr int MostReads = 64;   // a child left behind may write without end
  for (QSocketNotifier*& reader : Readers) {
    if (reader == nullptr) continue;
    pollfd ready{static_cast<int>(reader->socket()), POLLIN, 0};
    char buffer[8192];
    // The poll does not wait, so a pipe that is open but silent cannot hold up the window. At most
    // 64 reads of 8192 bytes, 512 KiB, are taken from each pipe.
    for (int i = 0; drain && i < MostReads && poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN); ++i) {
      const ssize_t got = read(ready.fd, buffer, sizeof buffer);
      if (got <= 0) break;
      Append(FromBytes(std::string_view(buffer, static_cast<size_t>(got))));
    }
    reader->setEnabled(false);
    delete reader;
    reader = nullptr;
  }
}

void TCleanupOutput::Watch() {
  if (!Reap || !Reap->Done) return;
  // The clock starts at the first tick that sees the exit, not at the exit itself.
  if (!Draining.isValid()) Draining.start();
  const bool open = Readers[0] != nullptr || Readers[1] != nullptr;
  // Once both readers have met the end of their pipes there is nothing to wait for, and the run
  // ends at this tick.
  if (open && Draining.elapsed() < DrainMs) return;
  ReapWatch->stop();
  CloseReaders(true);
  RunEnded(Reap->Status);
}

void TCleanupOutput::RunEnded(int status) {
  // A kill still pending from Stop must not reach the next run.
  KillTimer->stop();
  Process.reset();
  Reap.reset();
  Ended.push_back(status);
  // A status of 137 is shown as signal 9, and 1 as exit status 1.
  Append((status > 128 ? tr("Ended by signal %1").arg(status - 128) : tr("Exit status %1").arg(status)) + "\n");
  StartNext();
}

void TCleanupOutput::Stop() {
  // The flag is set even when no process is running, because StartNext reads it before each run.
  Stopped = true;
  if (!Process || Reap->Done) return;
  Process->KillGroup();
  // A second press sends the first signal again but does not put off the kill.
  if (!KillTimer->isActive()) KillTimer->start(GraceMs);
}

QString TCleanupOutput::Text() const { return Output->toPlainText(); }

void TCleanupOutput::closeEvent(QCloseEvent* event) {
  // Closing the window stops the running command and the ones still waiting.
  Stop();
  QDialog::closeEvent(event);
}

}  // namespace varnelok
