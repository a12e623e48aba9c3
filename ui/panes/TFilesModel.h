#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <string>
#include <vector>

#include "core/LargestFiles.h"
#include "core/SortOrder.h"
#include "core/snapshot/Growth.h"

namespace varnelok {

class TOwnerNames;

// The non-folder entries of one folder, or the largest ones anywhere below it, as a table:
// size (the label prefix of the display mode), name, last modified, kind, owner and
// permissions (as ls -l writes them), and for the lists that want them the allocated
// bytes, the number of names, the target of a link and a folder's entries. The rows point
// into the folder store: Clear must run before the store's nodes go away. In the growth
// view it lists a folder's files that are new, gone or changed instead, with their change
// in the size column. A list of folders (ShowFolders) has a row per folder.
class TFilesModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum TColumn {
    ColumnSize,
    ColumnName,
    ColumnModified,
    ColumnKind,
    ColumnOwner,
    ColumnPermissions,
    ColumnAllocated,   // the columns from here on are shown by the lists that want them
    ColumnLinks,
    ColumnTarget,
    ColumnEntries,
    ColumnCount
  };
  static constexpr int FirstListColumn = ColumnAllocated;
  // How many entries "largest below" lists.
  static constexpr size_t LargestCount = 200;

  explicit TFilesModel(const TCollator& collator, QObject* parent = nullptr);
  ~TFilesModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // Lists folder's own entries, or with largestBelow the largest ones in and below it.
  // showType is the display mode of the size column, measure the tree's measure.
  void ShowFolder(const TNode* folder, int32_t showType, int32_t measure, bool largestBelow);
  // Lists rows as "largest below" folder lists them, found elsewhere (LargestBelow).
  void ShowLargest(const TNode* folder, std::vector<TFileRef> rows, int32_t showType);
  // Lists rows, entries in and below folder (a discover list), with their paths below it,
  // sorted by column in order; targets, when given, are the rows' link targets.
  void ShowList(const TNode* folder, std::vector<TFileRef> rows, int32_t showType, int column, Qt::SortOrder order,
                std::vector<std::string> targets = {});
  // Lists folders, top and folders below it, with their paths below it, sorted by column.
  void ShowFolders(const TNode* top, const std::vector<const TNode*>& folders, int32_t showType, int column,
                   Qt::SortOrder order);
  // Lists the changes of folder's files since a saved scan (FileChanges), in showType.
  void ShowChanges(const TNode* folder, std::vector<TFileChange> changes, int32_t showType);
  void Clear();
  // Whether the rows are changes; Ref is then not to be asked for.
  bool ChangesShown() const { return ShowingChanges; }

  // Whether the row is a folder (FolderRow): its Ref's Node is that folder.
  bool IsFolderRow(int row) const { return !ShowingChanges && Ref(row).Node != nullptr; }
  const TNode* Folder() const { return Shown; }
  bool LargestBelowShown() const { return Largest; }
  const TFileRef& Ref(int row) const { return Rows[static_cast<size_t>(row)]; }
  // The entry's path as the desktop gets it: the folder's full path and the name.
  std::string FullPath(int row) const;
  // The row of the entry called name in folder, or -1.
  int RowOf(const TNode* folder, std::string_view name) const;

 private:
  const TCollator& Collator;
  std::unique_ptr<TOwnerNames> Names;
  const TNode* Shown = nullptr;
  int32_t ShowType = ShowBytes;
  bool Largest = false;
  std::vector<TFileRef> Rows;
  std::vector<std::string> Paths;   // with largestBelow: each row's path relative to Shown
  std::vector<std::string> Targets;   // of a list of links: each row's target
  std::vector<TFileChange> Changes;   // the rows in the growth view
  bool ShowingChanges = false;
  int SortColumn = ColumnSize;
  Qt::SortOrder Order = Qt::DescendingOrder;

  QString SizeText(const TFileRef& ref) const;
  QVariant ChangeData(const TFileChange& change, int column) const;
  // Shows nothing yet, of folder: the start of every reset but that to changes.
  void Empty(const TNode* folder, int32_t showType, bool largest);
  void SortRows();
  void SortChanges();
};

}  // namespace varnelok
