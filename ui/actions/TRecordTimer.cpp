/*
 * Turns a folder's daily record on and off by running systemd's command line tools and reading
 * their exit codes and output. The folder path first becomes a unit instance name through
 * systemd-escape, and that name goes into the systemctl call. Nothing is cached, so each question
 * starts the programs again and blocks the caller until they end. CrontabLine runs nothing and
 * only builds text.
 */
#include "ui/actions/TRecordTimer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace varnelok {

namespace {

constexpr int WaitMs = 15000;

struct TRun {
  bool Ok = false;
  QString Out, Err;
};

// A missing program, a timeout and a failing exit code all come back as Ok false, the first two
// with words of their own in Err.
TRun Run(const QString& program, const QStringList& args) {
  TRun run;
  if (QStandardPaths::findExecutable(program).isEmpty()) {
    run.Err = QCoreApplication::translate("varnelok::TSystemdTimer", "%1 is not installed").arg(program);
    return run;
  }
  QProcess process;
  process.start(program, args);
  // False on a timeout and also when the process could not start. The second wait lets the killed
  // process end before QProcess is destroyed.
  if (!process.waitForFinished(WaitMs)) {
    process.kill();
    process.waitForFinished();
    run.Err = QCoreApplication::translate("varnelok::TSystemdTimer", "%1 did not answer").arg(program);
    return run;
  }
  run.Ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  run.Out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  run.Err = QString::fromUtf8(process.readAllStandardError()).trimmed();
  return run;
}

// The unit's instance name; empty when systemd-escape fails.
QString Instance(const std::string& directory) {
  const TRun escaped = Run("systemd-escape", {"--path", QString::fromLocal8Bit(directory.data(), qsizetype(directory.size()))});
  return escaped.Ok ? escaped.Out : QString();
}

}  // namespace

bool TSystemdTimer::Available() { return Run("systemctl", {"--user", "show-environment"}).Ok; }

bool TSystemdTimer::Enabled(const std::string& directory) {
  const QString instance = Instance(directory);
  if (instance.isEmpty()) return false;
  const TRun run = Run("systemctl", {"--user", "is-enabled", "varnelok-record@" + instance + ".timer"});
  // is-enabled can exit with success for other states too, such as "static", so the printed word
  // is compared as well.
  return run.Ok && run.Out == "enabled";
}

std::string TSystemdTimer::Set(const std::string& directory, bool on) {
  const QString instance = Instance(directory);
  if (instance.isEmpty()) {
    return QCoreApplication::translate("varnelok::TSystemdTimer", "systemd-escape cannot name the timer of %1")
        .arg(QString::fromUtf8(directory.data(), static_cast<qsizetype>(directory.size())))
        .toStdString();
  }
  const QString unit = "varnelok-record@" + instance;
  // --now also starts the timer on enable and stops it on disable.
  TRun run = Run("systemctl", {"--user", on ? "enable" : "disable", "--now", unit + ".timer"});
  // The first record now, in the background, rather than at the next midnight.
  if (run.Ok && on) run = Run("systemctl", {"--user", "start", "--no-block", unit + ".service"});
  if (run.Ok) return {};
  return (run.Err.isEmpty() ? QCoreApplication::translate("varnelok::TSystemdTimer", "systemctl failed") : run.Err).toStdString();
}

// The path sits in single quotes, so a quote in it closes them, adds an escaped quote and opens
// them again: /it's 5% becomes '/it'\''s 5\%'.
std::string CrontabLine(const std::string& directory) {
  std::string quoted = "'";
  for (const char c : directory) {
    if (c == '\'') quoted += "'\\''";
    else if (c == '%') quoted += "\\%";
    else quoted += c;
  }
  return "30 3 * * * varnelok --record -- " + quoted + "'";
}

}  // namespace varnelok
