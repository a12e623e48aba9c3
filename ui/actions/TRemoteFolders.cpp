#include "ui/actions/TRemoteFolders.h"

#include <QInputDialog>
#include <algorithm>
#include <cstdlib>

#include "core/TreeEdit.h"
#include "platform/RemoteScan.h"
#include "ui/base/BytesText.h"
#include "ui/actions/TSavedScans.h"
#include "ui/actions/TScanRunner.h"
#include "ui/tree/TFolderModel.h"

namespace varnelok {

namespace {

// ssh may ask for a password or a host key through SSH_ASKPASS only where a display is.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

TRemoteScanOptions OptionsOf(const TScanSettings& settings) {
  TRemoteScanOptions options;
  options.HardLinksOnce = settings.HardLinksOnce;
  options.OneFileSystem = settings.OneFileSystem;
  options.Excludes = settings.Excludes;
  return options;
}

}  // namespace

QString RemoteTip(const std::string& address) {
  return "The folders of " + FromBytes(address) + " are on another machine";
}

TRemoteFolders::TRemoteFolders(TActionHost host, TSavedScans& scans, QObject* parent)
    : TWindowAction(std::move(host), parent), Scans(scans) {}

void TRemoteFolders::OpenClick() {
  if (Host.Runner->Running()) return;
  bool ok = false;
  const QString address = QInputDialog::getText(Host.Window, "Select Remote Folder", "ssh://[USER@]HOST[:PORT]/PATH",
                                                QLineEdit::Normal, Shows() ? FromBytes(Shown) : "ssh://", &ok);
  if (ok && !address.trimmed().isEmpty()) Open(address.trimmed().toLocal8Bit().toStdString());
}

bool TRemoteFolders::Read(const std::string& address, const QString& status, TFolderTree& loaded, TSnapshotInfo& info) {
  TRemoteAddress parsed;
  if (std::optional<std::string> problem = ParseRemoteAddress(address, parsed)) {
    Host.ShowError(FromBytes(*problem));
    return false;
  }
  TReadProgress progress;
  TRemoteRun run;
  run.Batch = !HasDisplay();
  run.NewSession = true;   // no terminal: ssh asks through SSH_ASKPASS on the display
  run.Progress = &progress;
  run.TimeoutMs = Host.Runner->TimeoutMs();
  // The program there scans before it sends anything; Stop is at hand meanwhile.
  if (run.TimeoutMs > 0) run.FirstByteTimeoutMs = std::max<int64_t>(run.TimeoutMs, FirstByteSeconds * 1000);
  TRemoteScan scan;
  TRemoteFailure failure;
  bool read = false;
  TAsideHooks hooks;
  hooks.Stoppable = true;
  Host.Runner->RunAside(status, progress, [&] { read = scan.Read(parsed, OptionsOf(Host.Runner->Settings()), run, loaded, info, failure); },
                        hooks);
  // A whole scan is shown also when the program there failed after it; the box says so.
  if (Host.Runner->Closing() || failure.Message == "cancelled" || (read && !failure.FailedAfterScan)) return read;
  std::string text = failure.Message;
  if (!failure.SshWords.empty()) text += (text.empty() ? "" : "\n") + failure.SshWords;
  Host.ShowError(FromBytes(text));
  return read;
}

void TRemoteFolders::Open(const std::string& address) {
  if (Host.Runner->Running()) return;
  TFolderTree loaded;
  TSnapshotInfo info;
  const bool read = Read(address, "Scanning " + FromBytes(address) + " ... ", loaded, info);
  if (read && !Host.Runner->Closing()) {
    TRemoteAddress parsed;
    ParseRemoteAddress(address, parsed);
    const TRemoteScanOptions options = OptionsOf(Host.Runner->Settings());
    // Remote from the first signal on, so that what the window does on it knows.
    Shown = address;
    Showing = true;
    Scans.ShowRead(info, address, [&](TScanOutput& output) {
      ShowRemoteScan(*Host.Tree, output, *Host.State, loaded, info, parsed, options);
    }, true);
    Showing = false;
  }
  Host.Runner->End();
}

void TRemoteFolders::Refresh(TNode& node) {
  if (!Shows() || Host.Runner->Running() || Host.Tree->Empty() || Host.Model->Scanning()) return;
  if (&node == Host.Tree->First()) return Open(Shown);
  TRemoteAddress parsed;
  ParseRemoteAddress(Shown, parsed);
  // The root is named by the path there, so a folder's path is its path there too.
  const std::string path = NodePath(node);
  const std::string address = Shown.substr(0, Shown.size() - parsed.Path.size()) + path;
  TFolderTree loaded;
  TSnapshotInfo info;
  const bool read = Read(address, "Scanning " + FromBytes(address) + " ... ", loaded, info);
  if (read && !Host.Runner->Closing()) {
    ComputeTotals(*loaded.First(), Host.Tree->Measure());
    const std::unique_ptr<TScanOutput> output = Host.Output();
    TScanEnv env{*Host.Tree, *Host.Fs, *output, *Host.State};
    Host.Model->ReplaceSubtree(node, [&] {
      TFreshFolder fresh;
      fresh.Node = Host.Tree->AdoptTree(loaded);
      // It keeps its own name, not the path it was scanned by.
      fresh.Node->Name = node.Name;
      fresh.Node->NameLen = node.NameLen;
      PutInPlace(env, node, fresh, Host.Runner->Filter());
    }, Host.State->SortType, *Host.Collator);
    Host.Model->LabelsChanged();
    emit TreeChanged();
  }
  Host.Runner->End();
}

}  // namespace varnelok
