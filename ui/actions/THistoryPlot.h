#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

namespace varnelok {

// A picture of totals over time: the root's (every point known) and a folder's (points
// filled in as they are read; negative for not known yet or not there). Times and totals
// share one scale; a click near a point selects its scan.
class THistoryPlot : public QWidget {
  Q_OBJECT
 public:
  explicit THistoryPlot(QWidget* parent = nullptr);

  // Times oldest first, and the root's total at each.
  void SetRoot(std::vector<int64_t> times, std::vector<int64_t> totals, const QString& name);
  // The folder's series, as long as the times, with -1 where it is not known.
  void SetFolder(std::vector<int64_t> totals, const QString& name);
  void SetFolderTotal(size_t index, int64_t total);
  void SetSelected(int index);
  int Selected() const { return Current; }
  const std::vector<int64_t>& FolderTotals() const { return Folder; }
  // The scan whose point is nearest to x; -1 when there is none.
  int ScanAt(int x) const;

 signals:
  void ScanClicked(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  QSize sizeHint() const override { return {640, 220}; }

 private:
  std::vector<int64_t> Times, Root, Folder;
  QString RootName, FolderName;
  int Current = -1;

  QRectF Area() const;
  double XOf(size_t index) const;
};

}  // namespace varnelok
