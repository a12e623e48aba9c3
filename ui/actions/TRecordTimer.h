#pragma once

#include <string>

namespace varnelok {

// The daily record of a folder's history by systemd's user manager: the timer
// varnelok-record@PATH.timer, PATH escaped as systemd-escape --path escapes it.
class TRecordTimer {
 public:
  virtual ~TRecordTimer() = default;
  // Whether a systemd user manager is there to run timers.
  virtual bool Available() = 0;
  // Whether the timer of directory (an absolute path) is enabled.
  virtual bool Enabled(const std::string& directory) = 0;
  // Enables and starts the timer, and records once at once; or stops and disables it.
  // Empty, or why it failed.
  virtual std::string Set(const std::string& directory, bool on) = 0;
};

// The timer through systemctl --user, run with an argument vector.
class TSystemdTimer : public TRecordTimer {
 public:
  bool Available() override;
  bool Enabled(const std::string& directory) override;
  std::string Set(const std::string& directory, bool on) override;
};

// The line of a crontab that records directory every night, quoted for the shell that
// cron runs it with ('%' is cron's own and escaped too).
std::string CrontabLine(const std::string& directory);

}  // namespace varnelok
