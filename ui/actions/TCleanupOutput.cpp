#include "ui/actions/TCleanupOutput.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>
#include <unistd.h>

#include "ui/base/BytesText.h"

namespace varnelok {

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
  StopButton = buttons->addButton("&Stop", QDialogButtonBox::ActionRole);
  StopButton->setObjectName("CleanupStop");
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  connect(StopButton, &QPushButton::clicked, this, &TCleanupOutput::Stop);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Output);
  layout->addWidget(buttons);
  ReapWatch = new QTimer(this);
  ReapWatch->setInterval(20);
  connect(ReapWatch, &QTimer::timeout, this, [this] {
    if (!Reaped) return;
    ReapWatch->stop();
    if (Reaper.joinable()) Reaper.join();
    RunEnded(Status);
  });
}

TCleanupOutput::~TCleanupOutput() {
  if (Process) Process->KillGroup();
  if (Reaper.joinable()) Reaper.join();
  // TProcess ends and reaps a child that still runs.
}

void TCleanupOutput::Start(std::vector<TCleanupRun> runs) {
  Runs = std::move(runs);
  Next = 0;
  StartNext();
}

void TCleanupOutput::Append(const QString& text) {
  Output->moveCursor(QTextCursor::End);
  Output->insertPlainText(text);
  Output->moveCursor(QTextCursor::End);
}

void TCleanupOutput::StartNext() {
  while (Next < Runs.size() && !Stopped) {
    const TCleanupRun& run = Runs[Next++];
    Append((Output->document()->isEmpty() ? "" : "\n") + run.Label + "\n");
    auto process = std::make_unique<TProcess>();
    if (!process->Start(run.Args, true, run.WorkDir)) {
      Append(FromBytes(process->ErrorText()) + "\n");
      Ended.push_back(-1);
      emit StartFailed();
      continue;
    }
    Process = std::move(process);
    Reaped = false;
    const int fds[2] = {Process->OutputFd(), Process->ErrorFd()};
    for (int which = 0; which < 2; ++which) {
      Readers[which] = new QSocketNotifier(fds[which], QSocketNotifier::Read, this);
      connect(Readers[which], &QSocketNotifier::activated, this, [this, which] { ReadFrom(which); });
    }
    StopButton->setEnabled(true);
    return;
  }
  StopButton->setEnabled(false);
  emit Finished();
}

void TCleanupOutput::ReadFrom(int which) {
  QSocketNotifier*& reader = Readers[which];
  char buffer[8192];
  const ssize_t got = read(static_cast<int>(reader->socket()), buffer, sizeof buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got > 0) return Append(FromBytes(std::string_view(buffer, static_cast<size_t>(got))));
  reader->setEnabled(false);
  reader->deleteLater();
  reader = nullptr;
  if (Readers[0] != nullptr || Readers[1] != nullptr) return;
  // Both pipes are closed: the process has ended or soon will.
  TProcess* process = Process.get();
  Reaper = std::thread([this, process] {
    Status = process->Wait();
    Reaped = true;
  });
  ReapWatch->start();
}

void TCleanupOutput::RunEnded(int status) {
  Process.reset();
  Ended.push_back(status);
  Append(status > 128 ? QString("Ended by signal %1\n").arg(status - 128) : QString("Exit status %1\n").arg(status));
  StartNext();
}

void TCleanupOutput::Stop() {
  Stopped = true;
  if (Process) Process->KillGroup();
}

QString TCleanupOutput::Text() const { return Output->toPlainText(); }

void TCleanupOutput::closeEvent(QCloseEvent* event) {
  Stop();
  QDialog::closeEvent(event);
}

}  // namespace varnelok
