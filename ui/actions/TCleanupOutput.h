#pragma once

#include <QDialog>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
};

// The output window of a cleanup: runs the runs one after the other, each in a session of
// its own, and shows their standard output and error as they come and how each ended.
// Stop ends every process of the run's session; closing the window stops too.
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
  std::unique_ptr<TProcess> Process;
  QSocketNotifier* Readers[2] = {nullptr, nullptr};
  std::thread Reaper;          // waits for the process once its pipes are closed
  std::atomic<int> Status{-1};
  std::atomic<bool> Reaped{false};
  QTimer* ReapWatch = nullptr;
  std::vector<int> Ended;

  void StartNext();
  void ReadFrom(int which);
  void Append(const QString& text);
  void RunEnded(int status);
};

}  // namespace varnelok
