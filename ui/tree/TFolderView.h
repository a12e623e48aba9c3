#pragma once

#include <QTimer>
#include <QTreeView>
#include <bitset>

class QHelpEvent;

namespace varnelok {

class TFolderModel;

// The tree of folders as the window shows it: one label column (the detail columns once
// View > Details is on), the selection shown only while it has the focus, and a tooltip
// with a folder's path, its whole label where the view cuts it, and why it could not be
// read.
//
// With the detail columns shown, each column takes the width of what it shows: the label
// column that of its widest label (as far as the view has room beside the other columns),
// each detail column that of its widest cell or title. The label column is never so narrow
// that the deepest row in view loses its size or all of its name: the view then scrolls
// sideways. Labels too long for the column are cut in the middle of the name. The widths follow the rows shown
// as folders open and close, until the user drags a column's edge: that column then keeps
// the user's width until the details are turned on again.
class TFolderView : public QTreeView {
  Q_OBJECT
 public:
  TFolderView(TFolderModel& model, QWidget* parent);

  // The header and the detail columns were shown (on) or hidden. Shown, the columns are
  // fitted, and a window too narrow for them widens within its screen.
  void DetailsShown(bool on);
  // Fits the columns to what they show now.
  void FitColumns();
  // The width the label column would take with room for all of it.
  int WidestLabel() const;

 protected:
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;

 private:
  TFolderModel& Folders;
  QTimer Fitting;             // fits once the events of a change have been handled
  bool InFit = false;
  std::bitset<32> Manual;     // columns whose width the user set
  std::bitset<32> Shown;      // columns shown at the last fit

  void FitSoon();
  std::bitset<32> ShownColumns() const;
  int ContentWidth(int column) const;
  // The depth below the root of the deepest row in view, or of the current row.
  int DeepestShown() const;
  // The least width of the label column that shows the deepest row's size whole and some
  // of its name.
  int LeastLabel() const;
  void ShowFolderTip(QHelpEvent* event);
};

}  // namespace varnelok
