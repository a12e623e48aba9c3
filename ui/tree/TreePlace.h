#pragma once

#include <string>
#include <vector>

class QTreeView;

namespace varnelok {

class TFolderModel;

// Where the user is in the tree, by the names of folders below the root, so that it
// survives a new scan of the same directory: the folders open, the one with the cursor
// and the one at the top of the view.
struct TTreePlace {
  using TNames = std::vector<std::string>;   // the names from the root's child down
  std::vector<TNames> Expanded;              // parents before their children
  TNames Current;
  TNames Top;
  bool HasCurrent = false, HasTop = false;
};

TTreePlace SaveTreePlace(const QTreeView& view, const TFolderModel& model);

// Opens the folders of place that the tree still has, through view (whose expanding sorts
// them), then puts the cursor and the view's top back where they were, or as near as the
// tree now allows.
void RestoreTreePlace(QTreeView& view, const TFolderModel& model, const TTreePlace& place);

}  // namespace varnelok
