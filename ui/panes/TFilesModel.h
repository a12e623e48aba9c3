#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "core/LargestFiles.h"
#include "core/SortOrder.h"

namespace varnelok {

// The non-folder entries of one folder, or the largest ones anywhere below it, as a table:
// size (the label prefix of the display mode), name, last modified, kind. The rows point
// into the folder store: Clear must run before the store's nodes go away.
class TFilesModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum TColumn { ColumnSize, ColumnName, ColumnModified, ColumnKind, ColumnCount };
  // How many entries "largest below" lists.
  static constexpr size_t LargestCount = 200;

  explicit TFilesModel(const TCollator& collator, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // Lists folder's own entries, or with largestBelow the largest ones in and below it.
  // showType is the display mode of the size column, measure the tree's measure.
  void ShowFolder(const TNode* folder, int32_t showType, int32_t measure, bool largestBelow);
  void Clear();

  const TNode* Folder() const { return Shown; }
  bool LargestBelowShown() const { return Largest; }
  const TFileRef& Ref(int row) const { return Rows[static_cast<size_t>(row)]; }
  // The entry's path as the desktop gets it: the folder's full path and the name.
  std::string FullPath(int row) const;
  // The row of the entry called name in folder, or -1.
  int RowOf(const TNode* folder, std::string_view name) const;

 private:
  const TCollator& Collator;
  const TNode* Shown = nullptr;
  int32_t ShowType = ShowBytes;
  bool Largest = false;
  std::vector<TFileRef> Rows;
  std::vector<std::string> Paths;   // with largestBelow: each row's path relative to Shown
  int SortColumn = ColumnSize;
  Qt::SortOrder Order = Qt::DescendingOrder;

  QString SizeText(const TFileRef& ref) const;
  void SortRows();
};

}  // namespace varnelok
