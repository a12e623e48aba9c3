#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include "core/FolderTree.h"
#include "core/SortOrder.h"

namespace varnelok {

// Presents the folder tree to a QTreeView. Rows are made only when the view asks for
// them, so a tree of a million folders costs nothing until it is opened. While a scan
// writes the tree the model shows it empty.
class TFolderModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  // The label, then the detail columns the view shows with View > Details.
  enum TColumn { ColumnLabel, ColumnShare, ColumnEntries, ColumnChanged, ColumnCount };
  // The folder's share of its parent, 0 to 1, in the share column.
  static constexpr int ShareRole = Qt::UserRole + 1;

  explicit TFolderModel(TFolderTree& tree, QObject* parent = nullptr);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The tree is about to be rewritten by a scan: show it empty until ScanEnded.
  void ScanStarting();
  void ScanEnded();
  bool Scanning() const { return IsScanning; }

  // Sorts node's children and tells the view, keeping its selection and expansion.
  void SortChildren(TNode& node, int32_t sortType, const TCollator& collator);
  // Every label may have changed; the order and the rows have not.
  void LabelsChanged();

  QModelIndex IndexOf(const TNode* node) const;
  static TNode* NodeOf(const QModelIndex& index);

 private:
  TFolderTree& Tree;
  bool IsScanning = false;
  QIcon FolderIcon;
};

// The icon for a folder: the theme's "folder", and "folder-open" when selected.
QIcon FolderIcons();

}  // namespace varnelok
