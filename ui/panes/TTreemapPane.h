#pragma once

#include <QWidget>

#include "ui/panes/TTreemapView.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace varnelok {

class TPathBar;

// The treemap pane: above the map the path of the folder it shows, each part a click to
// zoom out to that folder; the map; and under it the legend of file types with each
// type's colour, total size, number of files and share. Clicking a type makes its files
// stand out in the map; clicking it again shows all types alike. Where the pane is short,
// the legend gives way first: the map keeps MapMinHeight, the legend scrolls and then goes.
class TTreemapPane : public QWidget {
  Q_OBJECT
 public:
  TTreemapPane(TTreemapHost host, QWidget* parent = nullptr);

  // The map's height that the legend leaves it, as long as the pane has it.
  static constexpr int MapMinHeight = 160;
  // The legend shows at most this many rows before it scrolls.
  static constexpr int LegendRows = 7;

  TTreemapView* Map() const { return View; }
  QTreeWidget* Legend() const { return Types; }
  TPathBar* PathBar() const { return Path; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The tree changed (a scan, a sort, a measure...): the map follows it.
  void TreeChanged(const TFolderTree& tree);
  // The tree is about to be emptied or rewritten.
  void TreeClearing();
  // The tree's cursor is on folder.
  void FolderSelected(TNode* folder);

  // The legend's columns.
  enum TLegendColumn { LegendType, LegendSize, LegendFiles, LegendShare };

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TPathBar* Path = nullptr;
  TTreemapView* View = nullptr;
  QTreeWidget* Types = nullptr;
  const TFolderTree* Tree = nullptr;
  const TNode* LegendRoot = nullptr;   // the folder whose totals the legend shows

  // The legend's height with all its rows, up to LegendRows; and with one.
  int LegendHeight(int rows) const;
  // Places the path bar, the map and the legend.
  void Arrange();

  void FillLegend(const TCategoryTotals& totals);
  void TypeClicked(QTreeWidgetItem* item);
};

}  // namespace varnelok
