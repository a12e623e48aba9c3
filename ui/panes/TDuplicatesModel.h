#pragma once

#include <QAbstractItemModel>
#include <memory>
#include <vector>

#include "core/discover/Duplicates.h"

namespace varnelok {

// Presents the groups of a duplicate search: a row per group (its first file's name, size,
// copies, bytes to get back), its children the files with their folders. A file row has a
// check box: the files checked are the ones the pane's trash takes.
class TDuplicatesModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum TColumn { ColumnName, ColumnFolder, ColumnSize, ColumnCopies, ColumnReclaimable, ColumnCount };

  explicit TDuplicatesModel(QObject* parent = nullptr);

  // Shows groups, found below top; nothing checked. Null shows nothing.
  void Show(std::shared_ptr<const TDuplicateResult> result, const TNode* top);
  void Clear() { Show(nullptr, nullptr); }
  const TDuplicateResult* Result() const { return Found.get(); }
  const std::shared_ptr<const TDuplicateResult>& Shared() const { return Found; }
  const TNode* Top() const { return SearchTop; }

  // The group of a row of either level, -1 for none.
  int GroupOf(const QModelIndex& index) const;
  bool Checked(int group, int file) const { return Marks[static_cast<size_t>(group)][static_cast<size_t>(file)]; }
  void SetChecked(int group, int file, bool checked);
  // Checks every file of group but the one keep names (an index into its files).
  void CheckAllBut(int group, int keep);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::shared_ptr<const TDuplicateResult> Found;
  const TNode* SearchTop = nullptr;
  std::vector<std::vector<bool>> Marks;   // per group, per file: checked
};

}  // namespace varnelok
