#pragma once

#include <string>
#include <vector>

#include "core/snapshot/Snapshot.h"
#include "ui/actions/TWindowAction.h"

namespace varnelok {

class TSavedScans;
class TSettingsStore;

// How many addresses the remote folder dialog keeps.
constexpr size_t RecentAddressCount = 10;

// Folders of other machines in the window ("ssh://[USER@]HOST[:PORT]/PATH"): scanned there
// over ssh and read here on another thread while the window paints, with the count of
// entries read in the status bar; Esc or Stop ends ssh. A failure ends in the error box
// with ssh's own words, and the tree shown before stays. The tree shown counts as a saved
// scan (scans), so nothing acts on this machine's disk for it. The caption shows the address,
// the root's label the host before the path there.
class TRemoteFolders : public TWindowAction {
  Q_OBJECT
 public:
  TRemoteFolders(TActionHost host, TSavedScans& scans, QObject* parent);

  // Asks for an address, then opens it. The dialog offers the addresses opened last and
  // the hosts of ~/.ssh/config, and takes any other.
  void OpenClick();
  // What the dialog offers, the addresses opened last first.
  std::vector<std::string> Offered() const;
  // The addresses opened last, from the [Remote] section (Address1 to Address10), and back.
  void Load(const TSettingsStore& store);
  void Store(TSettingsStore& store) const;
  // Scans the folder at address and shows it in place of the tree shown.
  void Open(const std::string& address);
  // Scans node's folder there again and puts what it holds now in its place; the root
  // opens the whole address again.
  void Refresh(TNode& node);
  // The tree shown is a folder of another machine, whose address Address() is.
  bool Shows() const { return !Shown.empty(); }
  const std::string& Address() const { return Shown; }
  // Something else is shown from now on.
  void Leave() {
    if (!Showing) Shown.clear();
  }

 private:
  TSavedScans& Scans;
  std::string Shown;   // the address shown; empty when the tree is not remote
  bool Showing = false;   // putting a remote tree in place, which the window hears of
  std::vector<std::string> Recent;   // latest first
  bool RecentStored = false;         // the settings had them, or one was opened since

  // Reads address into loaded; false after the error box when it cannot. A whole scan after
  // which the program there failed shows the box too, and is true.
  bool Read(const std::string& address, const QString& status, TFolderTree& loaded, TSnapshotInfo& info);
};

// Why an action that works on this machine's disk is off for the folders of address.
QString RemoteTip(const std::string& address);

}  // namespace varnelok
