#pragma once

#include <functional>
#include <string>

#include "ui/base/Desktop.h"

class QAction;

namespace varnelok {

class TRemoteFolders;
class TSavedScans;

// What may act on this machine's disk for the tree shown: nothing for a folder of another
// machine (which Update scans there again), and nothing that needs the root for a saved
// scan whose root is not known here.
class TDiskCommands {
 public:
  // action: the window's item of that name, or null.
  TDiskCommands(const TSavedScans& scans, const TRemoteFolders& remote, std::function<QAction*(const char*)> action);

  // Why nothing may act on this machine's disk for the tree shown, or nothing.
  std::string Refusal() const;
  // Update and the desktop's commands, disabled with the reason as their tooltip where
  // Refusal applies to them; Update, Save Scan and History also while no folder is shown.
  void Show() const;

  // Whether the window shows no folder (nothing scanned or opened yet); null: it always
  // shows one.
  std::function<bool()> NothingShown;
  // The tooltip of what needs a folder while none is shown.
  static constexpr const char* NothingShownText = QT_TRANSLATE_NOOP("varnelok::TDiskCommands", "No folder is open");

 private:
  const TSavedScans& Scans;
  const TRemoteFolders& Remote;
  std::function<QAction*(const char*)> Action;
};

// Hands the desktop nothing while the tree shown lies nowhere known on this computer.
class TGuardedLauncher : public TShellLauncher {
 public:
  // refusal: why nothing may be handed over now, or nothing.
  TGuardedLauncher(TShellLauncher& launcher, std::function<std::string()> refusal)
      : Launcher(launcher), Refusal(std::move(refusal)) {}
  void Run(const std::string& verb, const std::string& path) override;

 private:
  TShellLauncher& Launcher;
  std::function<std::string()> Refusal;
};

}  // namespace varnelok
