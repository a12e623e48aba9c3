#pragma once

#include <QDockWidget>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/discover/Reclaimable.h"
#include "platform/LinuxFileSystem.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace varnelok {

class TMainForm;

// Discover > Reclaimable Space: what the rules (the user's and the shipped ones) find in
// the tree shown, grouped by category, the category with the most bytes first, each group
// largest first, with the rule's note as a column and a tooltip. Choosing a match selects
// its folder in the tree. Free This runs the rule's command in the cleanups' output
// window (with pkexec, once the user agrees, for a command that needs root) and walks the
// folder's parent again, or moves the folder or files to the trash when the rule has no
// command. Nothing is freed on a tree whose files are elsewhere (a saved scan, another
// machine).
class TReclaimPane : public QDockWidget {
  Q_OBJECT
 public:
  explicit TReclaimPane(TMainForm& form);

  // Matches the rules anew against the tree shown.
  void Fill();
  // Lets go of every row: the tree is about to change.
  void Clear();
  // Frees the match of the current row, after asking.
  void FreeCurrent();

  QTreeWidget* List() const { return Rows; }
  QPushButton* FreeButton() const { return Free; }
  QLabel* StatusLabel() const { return Status; }
  // The match of a row, or null for a category's row.
  const TReclaimMatch* MatchOf(const QTreeWidgetItem* item) const;

 private:
  TMainForm& Form;
  std::vector<TReclaimRule> Rules;
  std::vector<TReclaimMatch> Found;
  TLinuxFileSystem Fs;
  QLabel* Status = nullptr;
  QTreeWidget* Rows = nullptr;
  QPushButton* Free = nullptr;

  // Why nothing may be freed in the tree shown, or "".
  std::string Refusal() const;
  void CurrentChanged(QTreeWidgetItem* item);
  void RunCommand(const TReclaimMatch& match, const std::string& path);
  void MoveToTrash(const TReclaimMatch& match);
};

// The rules the window matches: the user's, beside the settings file, then the shipped
// ones (or those of [Reclaimable] Rules), each bad rule named on problems.
std::vector<TReclaimRule> WindowReclaimRules(const TMainForm& form, std::ostream& problems);
// Why the files of the tree shown are not this machine's to read and free (a saved scan,
// another machine), or "".
std::string ReclaimRefusal(const TMainForm& form);

// Shows the pane of form, made at the first call, over the tree shown.
void ShowReclaimable(TMainForm& form);

}  // namespace varnelok
