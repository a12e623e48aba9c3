#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "core/DiskRows.h"
#include "ui/panes/TStatisticsModel.h"

class QFontMetrics;
class QLabel;
class QTabWidget;
class QTreeWidget;
class QTreeView;

namespace varnelok {

class TAsideCount;
class TTreeReaders;

// Where a bar cell's figure is drawn: the cell less a margin on either side, as high as the
// cell, and never lower than the font's line, centred on the cell where the cell is lower.
QRect BarTextRect(const QRect& cell, const QFontMetrics& metrics);

// The statistics of the files below a folder, in four tabs (types, sizes, ages, owners),
// each a table with bars. The statistics are counted off the window's thread; a newer
// folder drops what an older one would still bring. The counting reads the tree: Stop it
// before the tree changes (Clear before it is emptied), Resume after a reorder.
// A click on a row asks for the files it counts (FilesWanted).
class TStatisticsPane : public QWidget {
  Q_OBJECT
 public:
  explicit TStatisticsPane(QWidget* parent = nullptr);
  ~TStatisticsPane() override;

  // Counts the files below folder, in measure's measure (a display mode), and shows them
  // once they are counted.
  void ShowFolder(const TNode* folder, int32_t measure);
  // Stops counting and shows nothing, with why as the summary.
  void Clear(const QString& why = {});
  // Stops counting and waits for it, keeping what is shown and what is asked for; Resume
  // counts it again, after a short rest (a run of reorders resumes once).
  void Stop();
  void Resume();
  // From now on every change of the tree in readers stops the count and resumes it.
  void RegisterReaders(TTreeReaders& readers);

  // Whether a count is under way, and the folder whose statistics are shown (null for none).
  bool Counting() const { return Wanted != nullptr && Wanted != Shown; }
  // Whether a count still reads the tree, also one whose result is no longer wanted.
  bool Running() const;
  const TNode* Folder() const { return Shown; }
  TStatisticsModel* Model(TStatisticsModel::TTable table) const { return Models[table]; }
  QTreeView* View(TStatisticsModel::TTable table) const { return Views[table]; }
  QTabWidget* Tabs() const { return Pages; }
  QLabel* Summary() const { return Heading; }
  QLabel* Percentiles() const { return Median; }
  // The disk tab: the used space of the file system of the tree's root, in rows.
  QTreeWidget* DiskRows() const { return Disk; }
  // Whether the tree shown is of this machine's disks; only then does the disk tab ask them.
  void SetLocalTree(std::function<bool()> local) { LocalTree = std::move(local); }

 signals:
  // A row was clicked: the files below top that row counts are wanted; title names them.
  void FilesWanted(const TNode* top, const TStatRow& row);

 private:
  std::unique_ptr<TOwnerNames> Names;
  TStatisticsModel* Models[TStatisticsModel::TableCount] = {};
  QTreeView* Views[TStatisticsModel::TableCount] = {};
  QTabWidget* Pages = nullptr;
  QLabel* Heading = nullptr;
  QLabel* Median = nullptr;
  const TNode* Wanted = nullptr;   // the folder asked for
  const TNode* Shown = nullptr;    // the folder whose statistics are shown
  int32_t Measure = ShowBytes;
  TAsideCount* Counts = nullptr;
  QTreeWidget* Disk = nullptr;
  std::function<bool()> LocalTree;

  void Count();
  void Accept(const TNode* folder, const TStatistics& stats);
  void ShowRows(const TStatistics& stats);
  void ShowDisk(const TDiskFacts* facts, const TDiskRows& rows);
};

}  // namespace varnelok
