#pragma once

#include <QWidget>

#include "ui/panes/TTreemapView.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace varnelok {

// The treemap pane: the map, and under it the legend of file types with each type's
// colour, total size, number of files and share. Clicking a type makes its files stand
// out in the map; clicking it again shows all types alike.
class TTreemapPane : public QWidget {
  Q_OBJECT
 public:
  TTreemapPane(TTreemapHost host, QWidget* parent = nullptr);

  TTreemapView* Map() const { return View; }
  QTreeWidget* Legend() const { return Types; }

  // The tree changed (a scan, a sort, a measure...): the map follows it.
  void TreeChanged(const TFolderTree& tree);
  // The tree is about to be emptied or rewritten.
  void TreeClearing();
  // The tree's cursor is on folder.
  void FolderSelected(TNode* folder);

  // The legend's columns.
  enum TLegendColumn { LegendType, LegendSize, LegendFiles, LegendShare };

 private:
  TTreemapView* View = nullptr;
  QTreeWidget* Types = nullptr;
  const TFolderTree* Tree = nullptr;

  void FillLegend(const TCategoryTotals& totals);
  void TypeClicked(QTreeWidgetItem* item);
};

}  // namespace varnelok
