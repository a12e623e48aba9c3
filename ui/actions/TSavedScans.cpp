/*
 * Opens, saves and compares saved scans, and keeps track of where the tree on display came from.
 * OpenedScan, TakenNow and ShownInfo describe that origin: ScanStarting sets them up for a scan of
 * this disk, ShowRead for a tree that was read, and captions, saving and comparing depend on them.
 * File work runs aside through the runner, and the results go into the window's tree after it
 * returns. SavedScan owns the other side of a comparison and is held while growth is shown.
 */
#include "ui/actions/TSavedScans.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "core/CommandLine.h"
#include "core/snapshot/Growth.h"
#include "core/snapshot/SnapshotReader.h"
#include "core/snapshot/SnapshotWriter.h"
#include "platform/GzipSink.h"
#include "platform/SnapshotFile.h"
#include "platform/System.h"
#include "ui/base/BytesText.h"
#include "ui/actions/TScanRunner.h"
#include "ui/base/Desktop.h"
#include "ui/tree/TFolderModel.h"

namespace varnelok {

namespace {

// The name offered for a new saved scan: the folder's own name.
std::string SuggestedName(const TFolderTree& tree) {
  // Trailing slashes and the leading path are cut: /srv/data/ gives data.json. For / nothing is
  // left after the cut, so the name is root.json.
  std::string name(tree.First()->NameView());
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  const size_t slash = name.rfind('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  return (name.empty() ? std::string("root") : name) + ".json";
}

}  // namespace

TSavedScans::TSavedScans(TActionHost host, TScanFileChooser& files, std::function<std::string()> directory,
                         QObject* parent)
    : TWindowAction(std::move(host), parent), Files(files), Directory(std::move(directory)) {}

TSavedScans::~TSavedScans() = default;

// Both are needed: the scan compared with is held here, and the tree itself is in its growth
// state.
bool TSavedScans::ShowsGrowth() const { return SavedScan != nullptr && InGrowth(*Host.Tree); }

const TFolderTree* TSavedScans::Compared() const { return ShowsGrowth() ? SavedScan.get() : nullptr; }

std::string TSavedScans::ShownOptions() const {
  const TScanSettings& settings = Host.Runner->Settings();
  return ScanOptionsText(settings.HardLinksOnce, settings.OneFileSystem, settings.Excludes);
}

// True for an opened scan whose root name is not an absolute path, so its place on the disk cannot
// be told. Save then keeps the name as it is.
bool TSavedScans::RootUnknown() const {
  return OpenedScan && !Host.Tree->Empty() && Host.Tree->First()->NameView().substr(0, 1) != "/";
}

bool TSavedScans::HasTree() const { return !Host.Tree->Empty() && !Host.Model->Scanning(); }

void TSavedScans::ShowCaption(const std::string& suffix) {
  emit CaptionChanged(FromBytes(TreeCaption(Directory(), *Host.State) + SavedCaptionSuffix() + suffix));
}

std::string TSavedScans::SavedCaptionSuffix() const {
  return OpenedScan && !TakenNow && ShownInfo.Timestamp != 0 ? SavedSuffix(ShownInfo.Timestamp) : std::string();
}

// Must run before a scan of this disk fills the tree, or the new tree would still pass for a saved
// scan. The time is that of the start. TakenNow can stay as it was, since it is read only together
// with OpenedScan.
void TSavedScans::ScanStarting() {
  OpenedScan = false;
  SavedScan.reset();
  ShownInfo = TSnapshotInfo();
  ShownInfo.Timestamp = std::time(nullptr);
  ShownInfo.HasTimestamp = true;
}

void TSavedScans::OpenClick() {
  if (Host.Runner->Running()) return;
  if (const std::optional<std::string> chosen = Files.ChooseScanFile(Host.Window, false, {})) Open(*chosen);
}

void TSavedScans::Open(const std::string& path) {
  if (Host.Runner->Running()) return;
  TFolderTree loaded;
  TSnapshotInfo info;
  TSnapshotFigures figures;
  std::string message;
  bool read = false;
  TReadProgress progress;
  // Both settings are copied before the work goes aside, so the work uses fixed values and not the
  // window's state.
  const int32_t showType = Host.State->ShowType;
  const bool once = Host.Runner->Settings().HardLinksOnce;
  // The totals of a large file take seconds too: they are worked out with the reading.
  Host.Runner->RunAside(tr("Reading Saved Scan ... "), progress, [&] {
    read = ReadSnapshotFile(path, loaded, info, message, &progress);
    if (read) figures = WorkOutSnapshot(loaded, info, showType, once);
  });
  const bool closing = Host.Runner->Closing();
  if (read && !closing) {
    ShowRead(info, {}, [&](TScanOutput& output) {
      // The figures hold only for the measure they were worked out in. If the window's measure
      // changed during the reading, they are left unused and ShowSnapshot takes the tree without
      // them.
      if (Host.State->ShowType == figures.ShowType) {
        ShowWorkedOutSnapshot(*Host.Tree, output, *Host.State, loaded, info, figures);
      } else {
        ShowSnapshot(*Host.Tree, output, *Host.State, loaded, info, once);
      }
    });
  }
  if (!read && !closing) Host.ShowError(FromBytes(message));
  Host.Runner->End();
}

void TSavedScans::ShowRead(const TSnapshotInfo& info, const std::string& directory,
                           const std::function<void(TScanOutput&)>& show, bool takenNow) {
  // The comparison belonged to the tree about to be replaced, so it goes first. The fields below
  // are set before the signals, so that a slot asking about the tree gets answers for the new one.
  SavedScan.reset();
  const std::unique_ptr<TScanOutput> output = Host.Output();
  show(*output);
  OpenedScan = true;
  TakenNow = takenNow;
  ShownInfo = info;
  // A file without the disk's figures cannot tell the free space.
  if (!info.HasDisk) output->SetStatusText(0, "Free Space: unknown");
  // A remote scan passes its address as directory; a file passes none and is announced by its
  // root's name.
  emit Opened(directory.empty() ? std::string(Host.Tree->First()->NameView()) : directory);
  ShowCaption();
  emit TreeChanged();
}

void TSavedScans::SaveClick() {
  if (Host.Runner->Running()) return;
  // The click reports a missing tree by exception, so its caller must catch it; Save itself just
  // returns.
  if (!HasTree()) throw std::runtime_error(tr("There is no scan to save").toStdString());
  if (const std::optional<std::string> chosen = Files.ChooseScanFile(Host.Window, true, SuggestedName(*Host.Tree))) {
    Save(*chosen);
  }
}

void TSavedScans::Save(const std::string& path) {
  if (Host.Runner->Running() || !HasTree()) return;
  const TProgramState& state = *Host.State;
  // Starts from what is known of the tree shown, so whatever is not set below, such as the time of
  // the scan, is carried into the new file.
  TSnapshotInfo info = ShownInfo;
  info.ProgName = "varnelok";
  // The version is what follows the last space of VersionText. With no space, rfind gives npos,
  // npos + 1 wraps to 0 and the whole text is taken.
  info.ProgVer = std::string(VersionText).substr(std::string_view(VersionText).rfind(' ') + 1);
  // For an opened scan the disk's figures count only if that scan had them; otherwise the file
  // would claim figures nobody measured.
  info.HasDisk = state.Disk.ClusterSize > 0 && (!OpenedScan || ShownInfo.HasDisk);
  info.HardLinksOnce = Host.Runner->Settings().HardLinksOnce || (OpenedScan && ShownInfo.HardLinksOnce);
  info.Filtered = state.Filtered;
  // A saved scan shown keeps the options it was made with; a scan here has the window's.
  if (!OpenedScan) {
    info.HasScanOptions = true;
    info.ScanOptions = ShownOptions();
  }
  info.Disk = state.Disk;
  info.ObjectCount = state.ObjectCount;
  // Named by its absolute path, so that the file still says where it was taken.
  // (One whose place is not known keeps the name it had.)
  const std::string root(Host.Tree->First()->NameView());
  info.RootName = RootUnknown() ? root : Host.DesktopPath(root);
  TAtomicFileSink sink;
  bool written = false;
  TReadProgress progress;
  const int threads = std::min(AvailableCpus(), 8);
  // The tree is only read meanwhile, and input waits, so nothing changes it.
  Host.Runner->RunAside(tr("Saving Scan ... "), progress, [&] {
    // Each step runs only if the one before it worked, so Commit is not reached after a failed or
    // partial write.
    written = sink.Open(path) && WriteSnapshotNamed(path, *Host.Tree, info, sink, threads) && sink.Commit();
  });
  if (!written) Host.ShowError(tr("Cannot write '%1': %2").arg(FromBytes(path), FromBytes(sink.ErrorText())));
  Host.Runner->End();
}

void TSavedScans::CompareClick() {
  if (Host.Runner->Running()) return;
  if (!HasTree()) throw std::runtime_error(tr("Scan a directory or open a scan first").toStdString());
  if (const std::optional<std::string> chosen = Files.ChooseScanFile(Host.Window, false, {})) Compare(*chosen);
}

// Reads the file first, so that one that cannot be read costs no new walk of the disk. A failed
// read skips both the walk and the growth view and ends in the error box, and the tree stays as it
// was.
void TSavedScans::Compare(const std::string& path) {
  if (Host.Runner->Running() || !HasTree()) return;
  auto saved = std::make_unique<TFolderTree>();
  TSnapshotInfo info;
  std::string message;
  bool read = false;
  TReadProgress progress;
  Host.Runner->RunAside(tr("Reading Saved Scan ... "), progress,
                        [&] { read = ReadSnapshotFile(path, *saved, info, message, &progress); });
  // A tree of this disk is walked again first, so that the growth is the disk's as it is
  // now, as --compare shows it; a tree from a saved scan is compared as it is.
  const bool walked = read && !Host.Runner->Closing() && !OpenedScan && Rescan;
  Host.Runner->End();
  // When the new walk fails or leaves no tree, there is nothing to compare and the saved scan just
  // read is dropped.
  if (walked && (!Rescan() || !HasTree())) return;
  if (Host.Runner->Closing()) return;
  // Taken after the walk, so the saved tree is counted in the measure the tree has now.
  const int32_t measure = Host.Tree->Measure();
  const bool linksOnce = Host.Runner->Settings().HardLinksOnce;
  if (read) {
    // Counted as the tree shown counts.
    ComputeTotals(*saved->First(), measure);
    if (linksOnce) CountHardLinksOnce(*saved, measure);
  }
  if (read) {
    ResetView([&] { ShowGrowth(*Host.Tree, *saved); });
    // Only the pointer moves; the saved tree stays at the same address. From here on ShowsGrowth
    // and Compared can answer for it.
    SavedScan = std::move(saved);
    SavedTime = info.Timestamp;
    // Left out or counted once by one scan and not the other: that shows as growth too.
    const bool differ = OpenedScan && !ShownInfo.HasScanOptions
                            ? info.Filtered != Host.State->Filtered || info.HardLinksOnce != ShownInfo.HardLinksOnce
                            : FiltersDiffer(info, OpenedScan ? ShownInfo.ScanOptions : ShownOptions(), Host.State->Filtered,
                                            linksOnce || (OpenedScan && ShownInfo.HardLinksOnce));
    ShowCaption(GrowthSuffix(SavedTime) + (differ ? FiltersDifferSuffix : ""));
    emit GrowthShown();
  }
  if (!read) Host.ShowError(FromBytes(message));
}

void TSavedScans::LeaveGrowthView() {
  if (!ShowsGrowth()) return;
  // The tree leaves its growth state while the saved scan still exists; only then is that scan
  // freed.
  ResetView([&] { LeaveGrowth(*Host.Tree); });
  SavedScan.reset();
  ShowCaption();
}

// Null for a scan of this disk and for a file without such figures. The result is a copy, so it
// outlives a change of ShownInfo.
std::shared_ptr<const TFreedFigures> TSavedScans::SavedFreed() const {
  if (!OpenedScan || !ShownInfo.HasFreed) return nullptr;
  auto freed = std::make_shared<TFreedFigures>();
  freed->Figures = ShownInfo.FreedFigures;
  freed->Report.CompressedAtMost = ShownInfo.FreedAtMost;
  return freed;
}

void TSavedScans::Remeasure(int32_t showType) {
  if (!HasTree()) return;
  // The measure and the totals change together inside the reset, so the view does not meet totals
  // of the old measure under the new one.
  ResetView([&] {
    Host.Tree->SetMeasure(showType);
    ComputeTotals(*Host.Tree->First(), showType);
  });
  ShowCaption();
}

}  // namespace varnelok
