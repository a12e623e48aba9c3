#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Cleanup.h"
#include "ui/actions/TWindowAction.h"

class QAction;
class QMenu;
class QMenuBar;

namespace varnelok {

class TFileActions;
class TSettingsStore;

// The user's own commands on folders and files: the Clean Up menu, the same items in the
// context menus, the dialog that edits them, and their runs, each with an output window
// (or in a terminal). A command never goes through a shell: its words are split here and
// every %p, %n, %d is one argument, byte for byte.
class TCleanups : public TWindowAction {
  Q_OBJECT
 public:
  // What a menu's cleanups act on now.
  using TTargets = std::function<std::vector<TCleanupItem>()>;

  // files: refreshes folders after a cleanup and says whether the tree is live.
  TCleanups(TActionHost host, TFileActions& files, QObject* parent);
  // Why the tree shown is not this machine's disk ("" when it is or when no reason is known):
  // the tooltip of cleanups that are off for it.
  std::function<std::string()> DiskRefusal;

  // The cleanups of store's [Cleanups], or the defaults.
  void Load(const TSettingsStore& store);
  // Writes them once they came from the file or were changed.
  void Store(TSettingsStore& store) const;
  const std::vector<TCleanup>& List() const { return Cleanups; }
  void SetList(std::vector<TCleanup> cleanups);

  // Adds the "&Clean Up" submenu at the end of parent, after a separator.
  QMenu* AddMenu(QMenu& parent, TTargets targets);
  // Adds the cleanups to the end of a context menu, each time it opens.
  void AddTo(QMenu& menu, TTargets targets);

  // Whether cleanup applies to every one of items: their kinds, and what a folder must hold.
  static bool Applies(const TCleanup& cleanup, const std::vector<TCleanupItem>& items);
  // Asks where the cleanup says so, then runs it on each item in turn.
  void Run(const TCleanup& cleanup, const std::vector<TCleanupItem>& items);
  // Opens the dialog that edits the cleanups.
  void Configure();

 private:
  TFileActions& FileWork;
  std::vector<TCleanup> Cleanups;
  bool Stored = false;    // the settings file has them, or the user changed them

  // Adds the cleanups to menu, each with an access key that neither the menu's items nor
  // taken hold.
  void Fill(QMenu& menu, const std::vector<TCleanupItem>& items, std::vector<QAction*>& made, std::string taken);
  void RefreshAfter(const std::vector<TCleanupItem>& items);
};

}  // namespace varnelok
