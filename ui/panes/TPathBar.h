#pragma once

#include <QWidget>
#include <vector>

#include "core/FolderTree.h"

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace varnelok {

// A folder's path as a row of buttons, one a folder from the tree's root down to it; a
// click on one names that folder. Where the row is too wide for the bar, the parts nearest
// the root give way first, to a "…" button whose menu lists them.
//
// The bar holds nodes of the tree: SetFolder(nullptr) before the tree lets go of them.
class TPathBar : public QWidget {
  Q_OBJECT
 public:
  explicit TPathBar(QWidget* parent = nullptr);

  // Shows the path of folder; null shows nothing.
  void SetFolder(TNode* folder);
  TNode* Folder() const { return Nodes.empty() ? nullptr : Nodes.back(); }
  // The parts, root first, also those that gave way; and the button standing for those.
  const std::vector<QToolButton*>& Parts() const { return Buttons; }
  QToolButton* MoreButton() const { return More; }
  // The folder the i-th part names.
  TNode* PartFolder(size_t i) const { return Nodes[i]; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // A part was clicked: the folder it names.
  void Chosen(TNode* folder);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<TNode*> Nodes;
  std::vector<QToolButton*> Buttons;
  std::vector<QLabel*> Separators;   // before each part but the first
  QToolButton* More = nullptr;
  QHBoxLayout* Row = nullptr;

  // Shows the parts nearest the folder that fit the width, the rest behind More.
  void Fit();
  void ShowHidden();
};

}  // namespace varnelok
