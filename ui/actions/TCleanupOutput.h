#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SeenEntry.h"
#include "platform/Process.h"

class QPlainTextEdit;
class QPushButton;
class QSocketNotifier;
class QTimer;

namespace varnelok {

// One run of a cleanup: its argument vector, where it runs, and what the window calls it.
struct TCleanupRun {
  std::vector<std::string> Args;
  std::string WorkDir;
  QString Label;
  std::string Path;                 // what it runs on
  std::optional<TSeenEntry> Seen;   // what the scan saw there: the run refuses when it differs
};

// The output window of a cleanup: runs the runs one after the other, each in a session of
// its own, and shows their standard output and error as they come and how each ended. A
// run ends when its process does: what its pipes still hold is read for a moment, and
// children left behind that keep them open are not waited for. Stop ends every process
// of the run's session, with SIGKILL after a short grace; closing the window stops too,
// and never waits for the process.
class TCleanupOutput : public QDialog {
  Q_OBJECT
 public:
  TCleanupOutput(const QString& title, QWidget* parent);
  ~TCleanupOutput() override;

  // Starts the first run; the others follow as each ends.
  void Start(std::vector<TCleanupRun> runs);
  bool Running() const { return Process != nullptr; }
  void Stop();
  QString Text() const;
  // How each run ended: its exit status, 128 + a signal, or -1 when it could not start.
  const std::vector<int>& Statuses() const { return Ended; }

 signals:
  // A run could not start: the window shows why.
  void StartFailed();
  // Every run has ended, or the rest were stopped.
  void Finished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPlainTextEdit* Output = nullptr;
  QPushButton* StopButton = nullptr;
  std::vector<TCleanupRun> Runs;
  size_t Next = 0;
  bool Stopped = false;
  struct TReap;
  // Shared with the thread that waits for the process, which may outlive the window.
  std::shared_ptr<TProcess> Process;
  std::shared_ptr<TReap> Reap;
  QSocketNotifier* Readers[2] = {nullptr, nullptr};
  QTimer* ReapWatch = nullptr;   // looks for the process's end
  QTimer* KillTimer = nullptr;   // the grace between SIGTERM and SIGKILL
  QElapsedTimer Draining;        // since the process ended, while its pipes are read
  std::vector<int> Ended;

  void StartNext();
  // Whether run may start; otherwise says why in the window.
  bool StillSeen(const TCleanupRun& run);
  void ReadFrom(int which);
  // Reads what the pipes hold now, then stops reading them.
  void CloseReaders(bool drain);
  void Watch();
  void Append(const QString& text);
  void RunEnded(int status);
};

}  // namespace varnelok
