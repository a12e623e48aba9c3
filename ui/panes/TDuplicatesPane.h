#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/panes/TDuplicatesModel.h"

class QLabel;
class QPushButton;
class QTreeView;

namespace varnelok {

// What the duplicates pane needs from the window it sits in.
struct TDuplicatesPaneHost {
  std::function<void(const std::function<void()>&)> RunCommand;   // shows errors in the error box
  // Asks once, then moves each copy to the trash after comparing it with the one kept;
  // shown is what the pane shows, found below top.
  std::function<void(const std::vector<TCopyToRemove>&, const std::shared_ptr<const TDuplicateResult>& shown,
                     const TNode* top)>
      TrashCopies;
  std::function<std::string(int err)> ErrorText;
  std::function<void()> Closed;   // the pane's Close button
};

// The pane of a duplicate search's groups, most bytes to get back first, with the files
// left out in its status line. Buttons check all files of the current group but the
// first, the newest or the oldest, and move the checked files to the trash.
class TDuplicatesPane : public QWidget {
  Q_OBJECT
 public:
  explicit TDuplicatesPane(TDuplicatesPaneHost host, QWidget* parent = nullptr);

  // Shows what a search below top found.
  void Show(std::shared_ptr<const TDuplicateResult> result, const TNode* top);
  // Lets go of every row: the tree is about to change.
  void Clear();

  TDuplicatesModel* Model() const { return Groups; }
  QTreeView* View() const { return List; }
  QLabel* Status() const { return StatusLine; }
  // The group of the view's current row, -1 for none.
  int CurrentGroup() const;

  void CheckAllButFirst();
  void CheckAllButNewest();
  void CheckAllButOldest();
  void TrashChecked();

 private:
  TDuplicatesPaneHost Host;
  TDuplicatesModel* Groups = nullptr;
  QTreeView* List = nullptr;
  QLabel* StatusLine = nullptr;

  void CheckAllBut(size_t (*keep)(const TDuplicateGroup&));
};

}  // namespace varnelok
