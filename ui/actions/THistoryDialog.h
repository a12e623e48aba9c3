#pragma once

#include <QDialog>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/History.h"
#include "core/snapshot/Snapshot.h"

class QLabel;
class QTreeWidget;

namespace varnelok {

class THistoryPlot;

// The recorded scans of a folder: a picture of the root's total over time (and of a
// folder's below it, read from the saved scans in the background), a list of the scans
// with their date, total and change, and buttons for a week, a month and a year ago. A
// click on a point or a row asks for the growth since that scan.
class THistoryDialog : public QDialog {
  Q_OBJECT
 public:
  // scanPaths: the saved scan of each entry of index. folder: the names from the root to
  // the folder to plot beside the root; empty for none.
  THistoryDialog(THistoryIndex index, std::vector<std::string> scanPaths, const QString& problems,
                 std::vector<std::string> folder, QWidget* parent);
  ~THistoryDialog() override;

  // The scan at or before the time ago names ("7d", "1m", "1y"); false when there is none.
  bool CompareSince(const char* ago);
  // Whether the folder's totals have all been read.
  bool FolderRead() const { return Pending == 0; }
  THistoryPlot* Plot() const { return Picture; }
  QTreeWidget* List() const { return Rows; }

 signals:
  // The growth since the saved scan at path is wanted.
  void CompareWanted(const std::string& path);
  // The folder's total in the scan index: -1 when the scan holds no such folder.
  void FolderTotalRead(int index, qint64 total);

 private:
  THistoryIndex Index;
  std::vector<std::string> ScanPaths;
  THistoryPlot* Picture = nullptr;
  QTreeWidget* Rows = nullptr;
  QLabel* Note = nullptr;
  std::thread Reader;
  TReadProgress Reading;   // Abort stops the reader
  int Pending = 0;

  void Choose(int index);
  void ReadFolder(std::vector<std::string> folder);
};

}  // namespace varnelok
