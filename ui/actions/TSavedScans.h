#pragma once

#include <memory>
#include <string>

#include "core/FreedPass.h"
#include "core/snapshot/Snapshot.h"
#include "ui/actions/TWindowAction.h"

namespace varnelok {

class TScanFileChooser;

// Saved scans in the window: saving the tree shown, showing a saved scan in its place, and
// the growth view, which shows what grew since a saved scan. Each reads or writes on
// another thread through the scan runner while the window paints, and ends in the error
// box when it fails, leaving the tree shown as it was.
class TSavedScans : public TWindowAction {
  Q_OBJECT
 public:
  // files: asks the user which file (non-owning). directory: the directory shown.
  TSavedScans(TActionHost host, TScanFileChooser& files, std::function<std::string()> directory, QObject* parent);
  ~TSavedScans() override;

  // rescan walks the directory shown again, as Update does; false when that did not end
  // with a tree (stopped, or the window closing). Compare runs it first.
  void SetRescan(std::function<bool()> rescan) { Rescan = std::move(rescan); }

  // The menu commands: ask for a file, then do as below.
  void OpenClick();
  void SaveClick();
  void CompareClick();

  // Shows the saved scan at path in place of the tree shown.
  void Open(const std::string& path);
  // Shows a tree read from elsewhere (a saved scan, a folder of another machine), which
  // then counts as a saved scan: show puts it in place of the tree shown with the output
  // given; directory is what the window names it by. takenNow: a scan made just now (of
  // another machine), whose caption does not say when it was saved.
  void ShowRead(const TSnapshotInfo& info, const std::string& directory, const std::function<void(TScanOutput&)>& show,
                bool takenNow = false);
  // Writes the tree shown to path, in full or not at all.
  void Save(const std::string& path);
  // Shows what grew since the saved scan at path: in the directory as it is now, walked
  // again first, or in the saved scan shown.
  void Compare(const std::string& path);
  // Ends the growth view, labelling every folder with its total again.
  void LeaveGrowthView();
  // A saved scan shown in another measure: the totals made anew from its files.
  void Remeasure(int32_t showType);
  // A scan of the disk begins: the tree shown will be the directory as it is now.
  void ScanStarting();

  // The tree shown came from a saved scan.
  bool ShowsSavedScan() const { return OpenedScan; }
  // What deleting its folders frees, when the saved scan shown carries that; else null.
  std::shared_ptr<const TFreedFigures> SavedFreed() const;
  // ... that names its folder by a relative path: where it lies on this computer is not
  // known, so nothing that touches the disk may be done for it.
  bool RootUnknown() const;
  // Why, for the commands that are disabled then.
  static constexpr const char* RootUnknownText = QT_TRANSLATE_NOOP(
      "varnelok::TSavedScans", "This saved scan names its folder by a relative path, so where it lies on this computer is not known");
  // What the caption of a tree from a saved scan ends with: " - saved" and when it was
  // taken (SavedSuffix); empty for a tree scanned here.
  std::string SavedCaptionSuffix() const;
  bool ShowsGrowth() const;
  // In the growth view, the saved scan compared with; null otherwise.
  const TFolderTree* Compared() const;

 signals:
  // A saved scan is shown; directory is its root's name.
  void Opened(const std::string& directory);
  // The growth view is shown, after a comparison: its files pane lists what changed.
  void GrowthShown();

 private:
  TScanFileChooser& Files;
  std::function<std::string()> Directory;
  std::function<bool()> Rescan;
  bool OpenedScan = false;
  bool TakenNow = false;   // ...but made just now, elsewhere
  std::unique_ptr<TFolderTree> SavedScan;   // in the growth view: the saved scan compared with
  int64_t SavedTime = 0;                   // ...and when it was taken
  TSnapshotInfo ShownInfo;                 // when the tree shown was taken, for saving it

  bool HasTree() const;
  // The options of a scan here, as saved scans record them.
  std::string ShownOptions() const;
  void ShowCaption(const std::string& suffix = {});
};

}  // namespace varnelok
