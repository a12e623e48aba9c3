/*
 * Connects the folder shown with its recorded scans: it switches the daily record through the
 * timer and opens the dialog that lists the scans. Both commands take the folder from
 * AbsoluteDirectory, which throws when there is none to use, so failures reach the caller as
 * exceptions. A comparison picked in the dialog comes back as a signal and goes on to the saved
 * scans.
 */
#include "ui/actions/THistoryActions.h"

#include <QMessageBox>
#include <stdexcept>

#include "platform/HistoryStore.h"
#include "platform/RemoteCommand.h"
#include "ui/base/BytesText.h"
#include "ui/actions/TRecordTimer.h"
#include "ui/actions/TRemoteFolders.h"
#include "ui/actions/TSavedScans.h"
#include "ui/actions/TScanRunner.h"

namespace varnelok {

THistoryActions::THistoryActions(TActionHost host, TSavedScans& scans, TRecordTimer& timer,
                                 std::function<std::string()> directory, std::function<TNode*()> current,
                                 QObject* parent)
    : TWindowAction(std::move(host), parent), Scans(scans), Timer(timer), Directory(std::move(directory)),
      Current(std::move(current)) {}

// The dialog is a child of the window, not of this object, so it has to be deleted here. If it was
// closed before, the pointer is null and the delete does nothing.
THistoryActions::~THistoryActions() { delete Shown.data(); }

THistoryDialog* THistoryActions::Dialog() const { return Shown.data(); }

std::string THistoryActions::AbsoluteDirectory() const {
  const std::string directory = Directory();
  if (directory.empty()) throw std::runtime_error(tr("Select a directory first").toStdString());
  // Histories are kept of this machine's folders; the item is off for another's, and says why.
  if (IsRemoteAddress(directory)) throw std::runtime_error(RemoteTip(directory).toStdString());
  return HistoryDirectory(Host.DesktopPath(directory));
}

// Answers false where AbsoluteDirectory would throw for an empty folder, as a check mark has
// nowhere to report an error.
bool THistoryActions::Recorded() {
  const std::string directory = Directory();
  return !directory.empty() && Timer.Available() && Timer.Enabled(HistoryDirectory(Host.DesktopPath(directory)));
}

void THistoryActions::RecordClick(bool on) {
  const std::string directory = AbsoluteDirectory();
  if (!Timer.Available()) {
    // No user manager to run a timer: cron does it, with the line the user adds.
    QMessageBox::information(Host.Window, "Varnelok",
                             tr("To record the history of %1 every night, add this line with \"crontab -e\":")
                                     .arg(FromBytes(directory)) +
                                 "\n\n" + FromBytes(CrontabLine(directory)));
    return;
  }
  // Set answers with an empty text on success and with the reason otherwise.
  const std::string problem = Timer.Set(directory, on);
  if (problem.empty()) return;
  const QString text = on ? tr("Cannot start the daily record of %1: %2") : tr("Cannot stop the daily record of %1: %2");
  throw std::runtime_error(text.arg(FromBytes(directory), FromBytes(problem)).toStdString());
}

void THistoryActions::HistoryClick() {
  if (Host.Runner->Running()) return;
  const std::string directory = AbsoluteDirectory();
  const THistoryStore store(HistoryRoot(), directory);
  const THistoryRead read = store.Read();
  // Problems stop the command only when no entry could be read; otherwise they are joined below
  // and shown in the dialog beside the scans.
  if (read.Index.Entries.empty()) {
    if (!read.Problems.empty()) throw std::runtime_error(read.Problems.front());
    throw std::runtime_error(tr("No scan of %1 is recorded; File > Record History of This Folder records one every day")
                                 .arg(FromBytes(directory))
                                 .toStdString());
  }
  // Built in the order of the entries, because the dialog uses one index for both.
  std::vector<std::string> paths;
  for (const THistoryEntry& e : read.Index.Entries) paths.push_back(store.ScanPath(e));
  QString problems;
  for (const std::string& p : read.Problems) problems += (problems.isEmpty() ? "" : "\n") + FromBytes(p);
  // The folder selected below the root, by its names from the root down.
  std::vector<std::string> folder;
  // Stops before the root, whose Parent is null: for b in a below the root it gives {"a", "b"},
  // and for the root itself an empty list, which plots no folder.
  for (const TNode* n = Current ? Current() : nullptr; n != nullptr && n->Parent != nullptr; n = n->Parent) {
    folder.insert(folder.begin(), std::string(n->NameView()));
  }
  // One dialog at a time; deleting the old one also waits for its reader thread.
  delete Shown.data();
  Shown = new THistoryDialog(read.Index, std::move(paths), problems, std::move(folder), Host.Window);
  Shown->setAttribute(Qt::WA_DeleteOnClose);
  connect(Shown.data(), &THistoryDialog::CompareWanted, this, [this](const std::string& path) {
    // The dialog is not modal, so a scan may have started since it opened.
    if (Host.Runner->Running()) return;
    Scans.LeaveGrowthView();
    Scans.Compare(path);
  });
  Shown->show();
}

}  // namespace varnelok
