/*
 * Scans folders on other machines over ssh and puts the result in the window's tree, either whole
 * or in place of one folder. Open and Refresh both go through Read, which parses the address, runs
 * the scan aside through the runner and reports failures. They then touch the shown tree only if
 * the read gave a scan and the window is not closing. Shown holds the address of the tree on
 * display, and Refresh builds the addresses of its folders from it. Recent changes only in Load
 * and after a successful Open.
 */
#include "ui/actions/TRemoteFolders.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "core/TreeEdit.h"
#include "platform/RemoteScan.h"
#include "platform/Settings.h"
#include "platform/SshHosts.h"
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
  // A variable that is set but empty counts as no display.
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

TRemoteScanOptions OptionsOf(const TScanSettings& settings) {
  TRemoteScanOptions options;
  options.HardLinksOnce = settings.HardLinksOnce;
  options.OneFileSystem = settings.OneFileSystem;
  options.Excludes = settings.Excludes;
  return options;
}

constexpr const char* RemoteSection = "Remote";

// An address the settings file can hold on one line.
bool Storable(const std::string& address) {
  // Control characters, line breaks among them, are refused. The cast matters where char is
  // signed: a UTF-8 byte such as 0xC3 would otherwise be negative, count as below 0x20 and be
  // refused.
  return !address.empty() && std::none_of(address.begin(), address.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

// The dialog's answer: an address, or nothing when cancelled.
std::optional<QString> AskAddress(QWidget* window, const std::vector<std::string>& offered, const QString& first) {
  QDialog dialog(window);
  dialog.setWindowTitle(QCoreApplication::translate("varnelok::TRemoteFolders", "Select Remote Folder"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(QCoreApplication::translate("varnelok::TRemoteFolders", "&Address: ssh://[USER@]HOST[:PORT]/PATH"), &dialog);
  auto* addresses = new QComboBox(&dialog);
  addresses->setObjectName("RemoteAddress");
  addresses->setEditable(true);
  // Enter in the edit field adds nothing to the list; what is offered comes from the caller alone.
  addresses->setInsertPolicy(QComboBox::NoInsert);
  addresses->setMinimumContentsLength(40);
  for (const std::string& address : offered) addresses->addItem(FromBytes(address));
  // Set after the items are added, because the first item added to an empty combo box becomes its
  // current text.
  addresses->setEditText(first);
  label->setBuddy(addresses);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(label);
  layout->addWidget(addresses);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return addresses->currentText();
}

}  // namespace

QString RemoteTip(const std::string& address) {
  return QCoreApplication::translate("varnelok::TRemoteFolders", "The folders of %1 are on another machine").arg(FromBytes(address));
}

TRemoteFolders::TRemoteFolders(TActionHost host, TSavedScans& scans, QObject* parent)
    : TWindowAction(std::move(host), parent), Scans(scans) {}

void TRemoteFolders::OpenClick() {
  if (Host.Runner->Running()) return;
  // The field starts with the address shown, else the one opened last, else the bare scheme to
  // type after.
  const QString first = Shows() ? FromBytes(Shown) : Recent.empty() ? QString("ssh://") : FromBytes(Recent.front());
  const std::optional<QString> address = AskAddress(Host.Window, Offered(), first);
  if (address && !address->trimmed().isEmpty()) Open(address->trimmed().toLocal8Bit().toStdString());
}

std::vector<std::string> TRemoteFolders::Offered() const {
  std::vector<std::string> offered = Recent;
  for (const std::string& host : ReadSshConfigHosts()) {
    const std::string address = "ssh://" + host + "/";
    // A host whose root was opened lately is already in Recent under the same text and is not
    // offered twice.
    if (std::find(offered.begin(), offered.end(), address) == offered.end()) offered.push_back(address);
  }
  return offered;
}

// Missing, unstorable and repeated entries are skipped and the later ones move up, so Recent has
// no gaps or duplicates even if the settings were edited by hand.
void TRemoteFolders::Load(const TSettingsStore& store) {
  Recent.clear();
  RecentStored = store.HasSection(RemoteSection);
  for (size_t i = 1; i <= RecentAddressCount; ++i) {
    const std::optional<std::string> address = store.ReadText(RemoteSection, "Address" + std::to_string(i));
    if (address && Storable(*address) && std::find(Recent.begin(), Recent.end(), *address) == Recent.end()) {
      Recent.push_back(*address);
    }
  }
}

void TRemoteFolders::Store(TSettingsStore& store) const {
  if (!RecentStored) return;
  // Every slot is written, the ones past the end of Recent as empty text. With three addresses,
  // Address4 to Address10 are blanked, so older ones do not come back; Load skips blanks because
  // Storable refuses them.
  for (size_t i = 0; i < RecentAddressCount; ++i) {
    store.WriteText(RemoteSection, "Address" + std::to_string(i + 1), i < Recent.size() ? Recent[i] : std::string());
  }
}

bool TRemoteFolders::Read(const std::string& address, const QString& status, TFolderTree& loaded, TSnapshotInfo& info) {
  TRemoteAddress parsed;
  if (std::optional<std::string> problem = ParseRemoteAddress(address, parsed)) {
    Host.ShowError(FromBytes(*problem));
    return false;
  }
  TReadProgress progress;
  TRemoteRun run;
  // Without a display ssh has nowhere to ask, so the run is marked as batch.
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
    // The result can be ignored: Read returned true, so this same text has already parsed.
    ParseRemoteAddress(address, parsed);
    const TRemoteScanOptions options = OptionsOf(Host.Runner->Settings());
    if (Storable(address)) {
      // Erasing before inserting moves a known address to the front instead of repeating it: A, B,
      // C becomes C, A, B when C is opened. The oldest falls off past RecentAddressCount.
      std::erase(Recent, address);
      Recent.insert(Recent.begin(), address);
      if (Recent.size() > RecentAddressCount) Recent.resize(RecentAddressCount);
      RecentStored = true;
    }
    // Remote from the first signal on, so that what the window does on it knows.
    Shown = address;
    // Leave does nothing while this is set, so a handler of ShowRead's signals that calls it
    // cannot clear the address just stored.
    Showing = true;
    Scans.ShowRead(info, address, [&](TScanOutput& output) {
      ShowRemoteScan(*Host.Tree, output, *Host.State, loaded, info, parsed, options);
    }, true);
    Showing = false;
    // The root is named by its path there; its label names the machine too.
    const QString host = FromBytes(parsed.Host);
    // A host with colons, as an IPv6 address has, is bracketed to set it apart from the colon that
    // follows: ::1 gives [::1]: as the label.
    Host.Model->SetRootPlace((host.contains(':') ? "[" + host + "]" : host) + ":");
  }
  Host.Runner->End();
}

void TRemoteFolders::Refresh(TNode& node) {
  if (!Shows() || Host.Runner->Running() || Host.Tree->Empty() || Host.Model->Scanning()) return;
  // The root has no parent to be replaced under, so the whole address is opened again, which also
  // moves it to the front of Recent.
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
    // Totals are worked out in the measure of the tree shown, before the nodes join it, so that
    // their sizes compare with their neighbours'.
    ComputeTotals(*loaded.First(), Host.Tree->Measure());
    const std::unique_ptr<TScanOutput> output = Host.Output();
    TScanEnv env{*Host.Tree, *Host.Fs, *output, *Host.State};
    Host.Model->ReplaceSubtree(node, [&] {
      TFreshFolder fresh;
      fresh.Node = Host.Tree->AdoptTree(loaded);
      // It keeps its own name, not the path it was scanned by.
      fresh.Node->Name = node.Name;
      // Name and length belong together and are copied as a pair.
      fresh.Node->NameLen = node.NameLen;
      PutInPlace(env, node, fresh, Host.Runner->Filter());
    }, Host.State->SortType, *Host.Collator);
    Host.Model->LabelsChanged();
    emit TreeChanged();
  }
  Host.Runner->End();
}

}  // namespace varnelok
