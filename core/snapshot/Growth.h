#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/FolderTree.h"
#include "core/snapshot/Snapshot.h"

namespace varnelok {

// Turns tree into the growth view since saved, a saved scan of the same folders: folders
// are matched by their path below the root (the roots always match), every label prefix
// shows the change of the folder's total in the tree's measure, folders that are new get
// Growth New, and folders of saved that are gone are added where they were, with their
// negative change, Growth Gone, a total of 0 and no files. saved is measured afresh in
// tree's measure; tree does not refer to it afterwards.
void ShowGrowth(TFolderTree& tree, TFolderTree& saved);

// Whether tree shows the growth view.
bool InGrowth(const TFolderTree& tree);

// Ends the growth view: takes the gone folders out and labels every folder with its total
// in the tree's measure (percentages in the percent view) again.
void LeaveGrowth(TFolderTree& tree);

// The caption's suffix in the growth view: " - Growth since " and the saved scan's time,
// in local time, as YYYY-MM-DD HH:MM.
std::string GrowthSuffix(int64_t savedTime);
// The caption's suffix of a tree opened from a saved scan: " - saved " and its time, as
// GrowthSuffix writes it.
std::string SavedSuffix(int64_t savedTime);

// The caption's suffix, after GrowthSuffix, when the saved scan and the scan compared with
// it differ in what they left out or counted once: that difference shows as growth too.
constexpr const char* FiltersDifferSuffix = " - filters differ";

// The scan options of a scan as one text, for saved scans to record and compare: one line
// each for counting hard links once, staying on one file system, and every pattern left
// out, in order. Empty for a scan of everything.
std::string ScanOptionsText(bool hardLinksOnce, bool oneFileSystem, const std::vector<std::string>& excludes);

// Whether the saved scan that info describes and a scan with the options now (a
// ScanOptionsText), which had a filter on (filtered) and counted hard links once or not,
// differ so. Only the saved scan's own keys tell: its options where it has them, else
// whether it was filtered; a file without them counts as unfiltered.
bool FiltersDiffer(const TSnapshotInfo& info, const std::string& now, bool filtered, bool hardLinksOnce);

// The folder of saved at the path of node below its tree's root; null when saved has none.
const TNode* SavedFolder(const TFolderTree& saved, const TNode& node);

// A file of a folder in the growth view that is new, gone or changed.
struct TFileChange {
  std::string Name;
  int64_t Change = 0;   // of the file's size in the measure, positive for growth
  int64_t Size = 0;     // now, in the measure; 0 for a gone file
  int64_t Mtime = 0;    // now, or when it was last seen for a gone file
  uint8_t Growth = GrowthSame;   // GrowthNew, GrowthGone, or GrowthSame for a changed file
};

// The files of folder (null for a gone folder) that differ from those of savedFolder (null
// for a new folder) in the measure of showType or in their time, largest growth first and
// equal changes by name. Files that are the same are left out.
std::vector<TFileChange> FileChanges(const TNode* folder, const TNode* savedFolder, int32_t showType);

}  // namespace varnelok
