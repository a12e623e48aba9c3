#pragma once

#include "core/Scan.h"

class QLabel;
class QTreeView;
class QWidget;

namespace varnelok {

class TFolderModel;

// What a scan writes besides the tree, shown in the window: the caption, the two status
// panels, and the model told when the tree is emptied and done (its ScanStarting tells
// the views to let go of the tree's nodes). Non-owning: the window owns all of it.
class TWindowOutput : public TScanOutput {
 public:
  TWindowOutput(QWidget& window, QLabel* const* panels, TFolderModel& model, QTreeView& view);
  void SetCaption(const std::string& caption) override;
  void SetStatusText(int panel, const std::string& text) override;
  void TreeClearing() override;
  void TreeCleared() override;
  void ExpandRoot(TNode& root) override;
  void ShowFinished(const TNode& top, const std::vector<TNode*>& folders) override;

 private:
  QWidget& Window;
  QLabel* const* Panels;
  TFolderModel& Model;
  QTreeView& View;
};

}  // namespace varnelok
