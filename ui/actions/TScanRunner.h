#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/Scan.h"
#include "core/snapshot/Snapshot.h"
#include "platform/GlobExcluder.h"
#include "ui/base/ScanSettings.h"

class QEvent;
class QLabel;
class QPushButton;
class QStatusBar;

namespace varnelok {
class TTreeReaders;
}

namespace varnelok {

// What the runner works on. Non-owning: the window owns all of it and outlives the runner.
struct TScanRunnerHost {
  TFolderTree* Tree = nullptr;
  TFileSystem* Fs = nullptr;
  TProgramState* State = nullptr;
  QLabel* Panels[2] = {nullptr, nullptr};   // the status bar: what runs, and the count
  QStatusBar* Bar = nullptr;                // where a Stop button shows during stoppable work
  // A new output for what a walk writes besides the tree: the caption, the status panels.
  std::function<std::unique_ptr<TScanOutput>()> Output;
  int Threads = 0;   // 0: as many as the CPUs the process may use and the file system ask
  int64_t TimeoutMs = 30000;   // see TScanOptions::TimeoutMs
  // Where work aside registers as a reader of the tree; null: it is not registered.
  TTreeReaders* Readers = nullptr;
};

// What work aside may ask for besides the work itself.
struct TAsideHooks {
  // Esc and a Stop button in the status bar stop the work (through the progress's Abort).
  bool Stoppable = false;
  // Called on the window's thread every few milliseconds while the work runs, and once after.
  std::function<void()> Tick;
  // Tick changes the tree: status panel 1 keeps the count the changes write. The work
  // itself then must not read the tree; otherwise it is a reader of the tree for as long
  // as it runs, and a change of the tree meanwhile waits for it.
  bool ChangesTree = false;
};

// Runs the window's long work, one at a time: walks of the disk, and work aside such as
// reading or writing a saved scan. The window keeps painting, shows the running count in
// status panel 1, and the user's input waits until the work has returned; then End
// delivers it in order. Also holds the scan options the walks use.
// The first of texts that fits panel's width, or the last of them.
QString FittingText(const QLabel& panel, const QStringList& texts);

class TScanRunner : public QObject {
  Q_OBJECT
 public:
  TScanRunner(TScanRunnerHost host, QObject* parent);
  ~TScanRunner() override;

  bool Running() const { return Busy; }

  // Runs walk on this thread with the count shown from shownBase on. A stoppable walk
  // stops on Esc or an item of the menu bar that calls Stop: the menu bar and its menus
  // take input meanwhile, so the caller disables what else they hold. A stoppable walk is
  // one of a whole tree: when it runs long, the tree shows its folders as they finish.
  void RunWalk(int64_t shownBase, const std::function<void(TScanEnv&, TScanOptions&)>& walk,
               bool stoppable = false);
  // Runs work on another thread, with status panel 0 showing status and panel 1 the
  // entries of progress done so far; the panels get their texts back at the end. An error
  // work throws is raised here again, after End.
  void RunAside(const QString& status, TReadProgress& progress, const std::function<void()>& work,
                const TAsideHooks& hooks = {});
  // Changes the text of status panel 0 while work runs; it gets its text back at the end.
  void SetStatus(const QString& text);
  // As SetStatus with the first of texts that fits the panel, or the last of them.
  void SetStatus(const QStringList& texts);
  // Shows text over the status panels for a while: what work that has ended did.
  void ShowNote(const QString& text);
  // After the work and what it showed: delivers the input held meanwhile, or, when the
  // window asked to close, drops it and signals CloseWanted.
  void End();
  // Stops the work running soon; it returns with what it has.
  void Stop();
  // The window is asked to close. With work running, stops it and returns true: the
  // window stays until the work has ended and CloseWanted comes.
  bool HoldClose();
  // The window asked to close during the work that runs or just ran.
  bool Closing() const { return CloseAfterScan; }

  const TScanSettings& Settings() const { return ScanSettings; }
  // How long a call, or a remote scan's stream, that does not answer is waited for; 0: for ever.
  int64_t TimeoutMs() const { return Host.TimeoutMs; }
  void SetSettings(const TScanSettings& settings);
  // What the walks leave out or count once, from the settings.
  TScanFilter Filter() const;

 signals:
  // Work begins: views stop what would change the tree meanwhile.
  void Starting();
  // A walk returned, also by an error: the tree may be new.
  void WalkEnded();
  // The window asked to close while work ran; the work has ended.
  void CloseWanted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TScanRunnerHost Host;
  TScanSettings ScanSettings;
  std::unique_ptr<TGlobExcluder> Excluder;
  bool Busy = false;
  bool CloseAfterScan = false;
  bool Stoppable = false;
  bool MenusOpen = false;   // the menu bar takes input during the work
  QPushButton* StopButton = nullptr;
  std::atomic<bool>* AbortFlag = nullptr;   // stops the work running
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> HeldInput;

  void Begin(std::atomic<bool>& abort);
  void Finish();
  void ShowCount(int64_t count);
};

}  // namespace varnelok
