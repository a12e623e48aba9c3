#pragma once

#include <QAbstractItemModel>
#include <optional>
#include <vector>

#include "core/discover/Statistics.h"

namespace varnelok {

// One table of a folder's statistics as a tree two levels deep at most: the types, each
// with its extensions; the size buckets; the years and the last twelve months; or the
// users and the groups. Every row has its files, its bytes (in the measure of the
// statistics), their share of all the files' bytes, and for its files and its bytes a bar
// against the most among the rows beside it. The rows are copies: the model holds nothing
// of the folder store.
class TStatisticsModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum TTable { TableTypes, TableSizes, TableAges, TableOwners, TableCount };
  enum TColumn { ColumnName, ColumnFiles, ColumnBytes, ColumnShare, ColumnCount };
  // The length of a Files or Bytes cell's bar, from 0 to 1; none on a heading.
  static constexpr int BarRole = Qt::UserRole + 1;
  // The exact figure of a Files or Bytes cell (qlonglong).
  static constexpr int ExactRole = Qt::UserRole + 2;

  // names: how owners are named; non-owning, it must outlive the model.
  TStatisticsModel(TTable table, TOwnerNames& names, QObject* parent = nullptr);

  // Shows the rows of stats for this model's table.
  void Show(const TStatistics& stats);
  void Clear();
  // The files that the row at index counts; none for a heading ("Users", "By year").
  std::optional<TStatRow> RowAt(const QModelIndex& index) const;
  TTable Table() const { return Kind; }

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  struct TItem {
    QString Name;
    TStatCount Count;
    std::optional<TStatRow> Row;   // none for a heading
    double FilesBar = 0, BytesBar = 0;
    std::vector<TItem> Children;
  };

  TTable Kind;
  TOwnerNames& Names;
  std::vector<TItem> Items;
  int64_t AllBytes = 0;

  const TItem* ItemAt(const QModelIndex& index) const;
  void AddRows(const TStatistics& stats);
};

// The name of a statistics row as the pane shows it: ".jpg", "(no extension)", "2024-03".
QString ExtensionName(const std::string& extension);

}  // namespace varnelok
