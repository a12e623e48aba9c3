// Saved scans in the window: File > Save Scan, Open Scan, Compare with Saved Scan, and the
// growth view the last one shows.
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "ui/main/TExpandAll.h"
#include "ui/main/TMainForm.h"
#include "core/CommandLine.h"
#include "core/snapshot/Growth.h"
#include "core/snapshot/SnapshotReader.h"
#include "core/snapshot/SnapshotWriter.h"
#include "platform/SnapshotFile.h"
#include "platform/System.h"
#include "ui/BytesText.h"
#include "ui/panes/TFilesPane.h"

namespace varnelok {

namespace {

// The name offered for a new saved scan: the folder's own name.
std::string SuggestedName(const TFolderTree& tree) {
  std::string name(tree.First()->NameView());
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  // "/home/data/" loses its trailing slash and then all up to the last one, which gives
  // "data.json"; "/" alone is kept by the loop, is emptied here and becomes "root.json".
  const size_t slash = name.rfind('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  return (name.empty() ? std::string("root") : name) + ".json";
}

}  // namespace

bool TMainForm::ShowsGrowth() const { return SavedScan != nullptr && InGrowth(Folders); }

// Runs work on a worker thread while a local event loop keeps the window alive, and returns only
// once work has ended, so callers may let it capture their locals by reference. Scanning is true
// meanwhile, which turns away the commands here that test it. After a normal return the caller
// still has to call EndWalk; when work throws, EndWalk is called here before the exception goes
// on.
void TMainForm::RunAside(const QString& status, TReadProgress& progress, const std::function<void()>& work) {
  ExpandJob->Cancel();
  Scanning = true;
  AutoPopup = false;
  // Points into the caller's progress object, so it is cleared again before this method returns.
  AsideAbort = &progress.Abort;
  qApp->installEventFilter(this);
  const QString before[2] = {Panels[0]->text(), Panels[1]->text()};
  Panels[0]->setText(status);
  std::atomic<bool> done{false};
  std::exception_ptr failure;
  auto run = [&] {
    try {
      work();
    } catch (...) {
      // An exception that left the thread's function would end the program, so it is kept and
      // rethrown on the window's thread after the join.
      failure = std::current_exception();
    }
    // Set after a failure too, or the loop below would never quit.
    done = true;
  };
  std::thread worker;
  try {
    worker = std::thread(run);
  } catch (const std::system_error&) {
    run();   // no thread to be had: the window waits
  }
  QEventLoop loop;
  QTimer timer;
  connect(&timer, &QTimer::timeout, &loop, [&] {
    // Widgets belong to the window's thread, so the timer polls the count instead of the worker
    // writing the label. At zero the panel keeps its old text.
    if (const int64_t entries = progress.Entries.load(); entries > 0) Panels[1]->setText(QString::number(entries) + " Objects");
    if (done) loop.quit();
  });
  timer.start(25);
  // When work ran in place, done is already true and no loop is needed. If the worker ends just
  // after this test, the next 25 ms tick quits the loop.
  if (!done) loop.exec();
  if (worker.joinable()) worker.join();
  Panels[0]->setText(before[0]);
  Panels[1]->setText(before[1]);
  qApp->removeEventFilter(this);
  AsideAbort = nullptr;
  Scanning = false;
  if (failure) {
    EndWalk();
    std::rethrow_exception(failure);
  }
}

// Wraps a change to the tree's contents: views let go of their nodes first, and the model is told
// before and after. TreeChanged comes last because listeners such as FillFilesPane do nothing
// while the model is scanning.
void TMainForm::ResetView(const std::function<void()>& change) {
  emit TreeClearing();
  FolderModel->ScanStarting();
  change();
  FolderModel->ScanEnded();
  if (!Folders.Empty()) TreeView->expand(FolderModel->index(0, 0));
  emit TreeChanged();
}

void TMainForm::OpenScanClick(QAction&) {
  if (Scanning) return;
  if (const std::optional<std::string> chosen = Services.ScanFiles->ChooseScanFile(this, false, {})) OpenScan(*chosen);
}

// Reads into a separate tree, so a failed read leaves the one shown as it was. With CloseAfterScan
// set, neither the result nor an error is shown, but EndWalk is still reached.
void TMainForm::OpenScan(const std::string& path) {
  if (Scanning) return;
  TFolderTree loaded;
  TSnapshotInfo info;
  std::string message;
  bool read = false;
  TReadProgress progress;
  RunAside("Reading Saved Scan ... ", progress, [&] { read = ReadSnapshotFile(path, loaded, info, message, &progress); });
  if (read && !CloseAfterScan) {
    SavedScan.reset();
    SelectedNode = nullptr;
    std::unique_ptr<TScanOutput> output = WindowOutput();
    ShowSnapshot(Folders, *output, ProgramState, loaded, info, ScanSettings.HardLinksOnce);
    DirectoryPath = std::string(Folders.First()->NameView());
    OpenedScan = true;
    ShownInfo = info;
    emit TreeChanged();
  }
  if (!read && !CloseAfterScan) ShowError(this, FromBytes(message));
  EndWalk();
}

void TMainForm::SaveScanClick(QAction&) {
  if (Scanning) return;
  if (Folders.Empty() || FolderModel->Scanning()) throw std::runtime_error("There is no scan to save");
  if (const std::optional<std::string> chosen = Services.ScanFiles->ChooseScanFile(this, true, SuggestedName(Folders))) {
    SaveScan(*chosen);
  }
}

void TMainForm::SaveScan(const std::string& path) {
  if (Scanning || Folders.Empty() || FolderModel->Scanning()) return;
  TSnapshotInfo info = ShownInfo;
  info.ProgName = "varnelok";
  // Takes what follows the last space. Without a space, npos + 1 wraps to 0 and the whole text is
  // used.
  info.ProgVer = std::string(VersionText).substr(std::string_view(VersionText).rfind(' ') + 1);
  // Saving an opened scan again claims disk figures only if its own file had them.
  info.HasDisk = ProgramState.Disk.ClusterSize > 0 && (!OpenedScan || ShownInfo.HasDisk);
  info.HardLinksOnce = ScanSettings.HardLinksOnce || (OpenedScan && ShownInfo.HardLinksOnce);
  info.Filtered = ProgramState.Filtered;
  info.Disk = ProgramState.Disk;
  info.ObjectCount = ProgramState.ObjectCount;
  // Named by its absolute path, so that the file still says where it was taken.
  info.RootName = DesktopPath(std::string(Folders.First()->NameView()));
  TAtomicFileSink sink;
  bool written = false;
  TReadProgress progress;
  const int threads = std::min(AvailableCpus(), 8);
  // The tree is only read meanwhile, and input waits, so nothing changes it.
  RunAside("Saving Scan ... ", progress,
           [&] { written = sink.Open(path) && WriteSnapshot(Folders, info, sink, threads) && sink.Commit(); });
  // The && chain stops at the first step that fails, so Commit is reached only after a complete
  // write.
  if (!written) ShowError(this, FromBytes("Cannot write '" + path + "': " + sink.ErrorText()));
  EndWalk();
}

void TMainForm::CompareScanClick(QAction&) {
  if (Scanning) return;
  if (Folders.Empty() || FolderModel->Scanning()) throw std::runtime_error("Scan a directory or open a scan first");
  if (const std::optional<std::string> chosen = Services.ScanFiles->ChooseScanFile(this, false, {})) CompareWithScan(*chosen);
}

void TMainForm::CompareWithScan(const std::string& path) {
  if (Scanning || Folders.Empty() || FolderModel->Scanning()) return;
  auto saved = std::make_unique<TFolderTree>();
  TSnapshotInfo info;
  std::string message;
  bool read = false;
  TReadProgress progress;
  // Both values are fixed before the worker starts, and the totals are computed there too, so the
  // window stays responsive.
  const int32_t measure = Folders.Measure();
  const bool linksOnce = ScanSettings.HardLinksOnce;
  RunAside("Reading Saved Scan ... ", progress, [&] {
    read = ReadSnapshotFile(path, *saved, info, message, &progress);
    if (!read) return;
    // Counted as the tree shown counts.
    ComputeTotals(*saved->First(), measure);
    if (linksOnce) CountHardLinksOnce(*saved, measure);
  });
  if (read && !CloseAfterScan) {
    ResetView([&] { ShowGrowth(Folders, *saved); });
    SavedScan = std::move(saved);
    SavedTime = info.Timestamp;
    setWindowTitle(FromBytes(TreeCaption(DirectoryPath, ProgramState) + GrowthSuffix(SavedTime)));
  }
  if (!read && !CloseAfterScan) ShowError(this, FromBytes(message));
  EndWalk();
}

// The saved tree is freed only after the reset, so it still exists while the tree shown leaves the
// growth view.
void TMainForm::LeaveGrowthView() {
  if (!ShowsGrowth()) return;
  ResetView([&] { LeaveGrowth(Folders); });
  SavedScan.reset();
  setWindowTitle(FromBytes(TreeCaption(DirectoryPath, ProgramState)));
}

// Measure and totals change inside one reset, so views are not told of the change until both
// agree.
void TMainForm::Remeasure(int32_t showType) {
  if (Folders.Empty() || FolderModel->Scanning()) return;
  ResetView([&] {
    Folders.SetMeasure(showType);
    ComputeTotals(*Folders.First(), showType);
  });
  setWindowTitle(FromBytes(TreeCaption(DirectoryPath, ProgramState)));
}

}  // namespace varnelok
