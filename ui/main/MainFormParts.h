#pragma once

namespace varnelok {

class TCleanups;
class TDuplicateFinder;
class TFileActions;
class TFindAction;
class TFolderMenu;
class TMainToolBar;
class THistoryActions;
class TNavigation;
class TRemoteFolders;
class TSavedScans;
class TScanRunner;
class TStartPlaces;
class TWindowPanes;

// The parts of the main window that hold state of their own and act on the tree or with
// it. The window makes them, as its children, and wires them to each other.
struct TMainFormParts {
  TScanRunner* Runner = nullptr;          // runs long work with the window painting
  TSavedScans* SavedScans = nullptr;      // saved scans and the growth view
  TFileActions* FileActions = nullptr;    // refresh and trash
  TCleanups* Cleanups = nullptr;
  TRemoteFolders* RemoteFolders = nullptr;
  TDuplicateFinder* Duplicates = nullptr;
  THistoryActions* History = nullptr;
  TWindowPanes* Panes = nullptr;          // the panes beside the tree
  TFindAction* Find = nullptr;            // the find bar's search
  TStartPlaces* StartPlaces = nullptr;    // the start screen, drops and Recent Folders
  TFolderMenu* FolderMenu = nullptr;      // the tree's context menu
  TNavigation* Navigation = nullptr;      // the Go menu and the path bar
  TMainToolBar* ToolBar = nullptr;        // off in the first layout
};

}  // namespace varnelok
