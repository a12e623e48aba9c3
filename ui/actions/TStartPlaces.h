#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "platform/Mounts.h"
#include "platform/Settings.h"

class QMainWindow;
class QMenu;
class QTreeView;
class QWidget;

namespace varnelok {

class TFolderModel;
class TFolderTree;
class TStartScreen;

// What the places get from the window. Non-owning: the window outlives them.
struct TStartPlacesHost {
  QMainWindow* Window = nullptr;   // takes the drops; its File menu gets Recent Folders
  QTreeView* View = nullptr;       // the start screen covers its viewport
  const TFolderTree* Tree = nullptr;
  const TFolderModel* Model = nullptr;
  // The file systems to offer; empty: MountedFileSystems, on a thread of its own.
  std::function<std::vector<TMount>()> Mounts;
  // A scan runs: nothing is offered, no drop taken.
  std::function<bool()> Busy;
  // Scans path, chosen on the start screen, in Recent Folders or by a drop.
  std::function<void(const std::string& path)> Scan;
};

// Where a scan starts besides File > Select Directory: the start screen of the empty tree
// (the file systems to scan, how to choose a folder), a folder dropped on the window
// (text/uri-list), and File > Recent Folders, the folders scanned last, kept in [Recent].
class TStartPlaces : public QObject {
  Q_OBJECT
 public:
  TStartPlaces(TStartPlacesHost host, QObject* parent);

  // Puts Recent Folders in the File menu, before its separator N1.
  void AddRecentMenu();
  void Load(const TSettingsStore& store);
  void Store(TSettingsStore& store) const;
  // The folder at path could be read: it goes first in Recent Folders.
  void Scanned(const std::string& path);
  const std::vector<std::string>& RecentFolders() const { return RecentList; }
  void FillRecentMenu();
  // The start screen is up while the tree is empty and nothing is scanned.
  void ShowStartScreen();
  void HideStartScreen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TStartPlacesHost Host;
  TStartScreen* Screen = nullptr;
  QWidget* Viewport = nullptr;   // the tree's, whose resizes the screen follows
  std::vector<std::string> RecentList;   // latest first
  bool RecentStored = false;              // the settings file had a [Recent] section
  QMenu* RecentMenu = nullptr;

  void OfferMounts();
};

}  // namespace varnelok
