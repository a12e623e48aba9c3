#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "ui/actions/THistoryDialog.h"
#include "ui/actions/TWindowAction.h"

namespace varnelok {

class TRecordTimer;
class TSavedScans;

// The history of the folder shown: File > "Record History of This Folder" turns its daily
// record on and off (systemd's user timer, or, without systemd, the crontab line that does
// it), and File > "History..." shows its recorded scans, whose growth it shows through the
// saved scans' growth view.
class THistoryActions : public TWindowAction {
  Q_OBJECT
 public:
  // scans, timer: non-owning. directory: the folder shown. current: the folder selected in
  // the tree, or null.
  THistoryActions(TActionHost host, TSavedScans& scans, TRecordTimer& timer, std::function<std::string()> directory,
                  std::function<TNode*()> current, QObject* parent);
  ~THistoryActions() override;

  // Turns the daily record of the folder shown on (on) or off.
  void RecordClick(bool on);
  // Whether the folder shown is recorded every day, for the item's check mark.
  bool Recorded();
  void HistoryClick();
  // The history window, while it is open; null otherwise.
  THistoryDialog* Dialog() const;

 private:
  TSavedScans& Scans;
  TRecordTimer& Timer;
  std::function<std::string()> Directory;
  std::function<TNode*()> Current;
  QPointer<THistoryDialog> Shown;

  std::string AbsoluteDirectory() const;
};

}  // namespace varnelok
