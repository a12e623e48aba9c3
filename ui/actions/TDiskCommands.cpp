#include "ui/actions/TDiskCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "ui/actions/TRemoteFolders.h"
#include "ui/actions/TSavedScans.h"

namespace varnelok {

TDiskCommands::TDiskCommands(const TSavedScans& scans, const TRemoteFolders& remote,
                             std::function<QAction*(const char*)> action)
    : Scans(scans), Remote(remote), Action(std::move(action)) {}

namespace {

QString RootUnknownTip() { return QCoreApplication::translate("varnelok::TSavedScans", TSavedScans::RootUnknownText); }

}  // namespace

std::string TDiskCommands::Refusal() const {
  if (Remote.Shows()) return RemoteTip(Remote.Address()).toStdString();
  return Scans.RootUnknown() ? RootUnknownTip().toStdString() : "";
}

void TDiskCommands::Show() const {
  const bool unknown = Scans.RootUnknown();
  // A folder of another machine updates there; the rest would act on this machine's disk.
  const bool remote = Remote.Shows();
  // Which is off for a root not known here, and which for a folder of another machine.
  static const struct {
    const char* Name;
    bool OffUnknown, OffRemote;
  } commands[] = {{"Update1", true, false},           {"open", true, true},
                  {"explore1", true, true},           {"DuplicateFilesItem", false, true},
                  {"RecordHistoryItem", false, true}, {"HistoryItem", false, true}};
  // What has nothing to act on before a folder is shown.
  const bool none = NothingShown && NothingShown();
  static const char* const needTree[] = {"Update1", "SaveScanItem", "HistoryItem"};
  const auto needsTree = [](const char* name) {
    return std::find_if(std::begin(needTree), std::end(needTree), [name](const char* n) { return std::strcmp(n, name) == 0; }) !=
           std::end(needTree);
  };
  for (const char* name : needTree) {
    if (QAction* action = Action(name)) {
      action->setEnabled(!none);
      action->setToolTip(none ? QCoreApplication::translate("varnelok::TDiskCommands", NothingShownText) : QString());
    }
  }
  for (const auto& command : commands) {
    QAction* action = Action(command.Name);
    if (action == nullptr) continue;
    if (none && needsTree(command.Name)) continue;
    const bool off = remote ? command.OffRemote : unknown && command.OffUnknown;
    action->setEnabled(!off);
    action->setToolTip(!off ? QString() : remote ? RemoteTip(Remote.Address()) : RootUnknownTip());
    for (QObject* user : action->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(user)) menu->setToolTipsVisible(true);
    }
  }
}

void TGuardedLauncher::Run(const std::string& verb, const std::string& path) {
  if (const std::string why = Refusal(); !why.empty()) throw std::runtime_error(why);
  Launcher.Run(verb, path);
}

}  // namespace varnelok
