#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/FolderColumns.h"
#include "core/FolderTree.h"
#include "core/FreedPass.h"
#include "core/SortOrder.h"
#include "core/UnreadableFolders.h"
#include "ui/tree/TTreeReaders.h"

namespace varnelok {

class TOwnerNames;

// Presents the folder tree to a QTreeView. Rows are made only when the view asks for
// them, so a tree of a million folders costs nothing until it is opened. While a scan
// writes the tree the model shows it empty. Every change of the tree goes through the
// model's entry points below, which run it as a change of Readers(): the tree's readers
// off the window's thread are stopped before it and told after it.
class TFolderModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  // The label, then the detail columns the view shows with View > Details. The other
  // measure is "Allocated" beside a label of sizes, "Size" beside one of allocated bytes.
  enum TColumn {
    ColumnLabel,
    ColumnOther,
    ColumnShare,
    ColumnEntries,
    ColumnChanged,
    ColumnFiles,
    ColumnFolders,
    ColumnOwner,
    ColumnCopies,
    ColumnFreed,   // what deleting the folder would free; shown beside the other measure
    ColumnCount
  };
  // The folder's share of its parent, 0 to 1, in the share column.
  static constexpr int ShareRole = Qt::UserRole + 1;
  // The folder's name alone, without the label's prefix, in the label column.
  static constexpr int NameRole = Qt::UserRole + 2;

  explicit TFolderModel(TFolderTree& tree, QObject* parent = nullptr);
  ~TFolderModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Matching the display text compares the folders' names in the label column, whatever
  // column start is in: a label always begins with its size, so this is what lets typing
  // in the view find a folder by its name.
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                        Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

  // The registry that every change of the tree stops: readers off the window's thread add
  // themselves here.
  TTreeReaders& Readers() { return TreeReaders; }
  // Runs change, which edits the tree without adding or removing folders (files removed,
  // figures or labels rewritten), as a change of kind. LabelsChanged tells the view.
  void ChangeTree(TTreeChange kind, const std::function<void()>& change);

  // The tree is about to be rewritten by a scan: show it empty until ScanEnded, which ends
  // the change.
  void ScanStarting();
  void ScanEnded();
  bool Scanning() const { return IsScanning; }
  // While a scan writes the tree: shows top's name, and below it folders, subfolders of
  // top whose walks have ended, in the order given, as rows of one level. Of top, which
  // the walk still writes, only the name is read: its row has no node (NodeOf gives null)
  // and no details, and a folder's share is of the folders shown. Until ScanEnded.
  void ShowGrowing(const TNode& top, std::vector<TNode*> folders);

  // Sorts node's children and tells the view, keeping its selection and expansion. While a
  // column order is set, every sort here is in that order instead of sortType's.
  void SortChildren(TNode& node, int32_t sortType, const TCollator& collator);
  // Sorts the children of each of nodes and tells the view in one layout change.
  void SortChildren(std::span<TNode* const> nodes, int32_t sortType, const TCollator& collator);
  // Every label may have changed; the order and the rows have not.
  void LabelsChanged();
  // Text shown before the root's name in its label until the next scan starts: the host of
  // a tree of another machine ("HOST:"), or nothing.
  void SetRootPlace(const QString& place);
  // Runs replace, which gives node new children (a folder scanned again). Rows below node
  // that have a persistent index (expansion, selection) follow their names into the new
  // subtree where the names are still there; node's children and the children of every
  // such row are sorted as expanding them would sort them.
  void ReplaceSubtree(TNode& node, const std::function<void()>& replace, int32_t sortType, const TCollator& collator);
  // Runs remove, which takes node out of the tree, telling the view.
  void RemoveNode(TNode& node, const std::function<void()>& remove);

  // The copies column: per folder, the bytes below it in copies of files found elsewhere
  // (a duplicate search's); empty when no search has run.
  void SetCopies(std::unordered_map<const TNode*, int64_t> copies) { Copies = std::move(copies); }
  bool HasCopies() const { return !Copies.empty(); }

  // The freed column, from an extent pass over the tree as it is; null leaves it empty.
  void SetFreed(std::shared_ptr<const TFreedFigures> freed);
  bool HasFreed() const { return Freed != nullptr; }
  // Whether the details show the freed column (View > Freed Column; off at first, as the
  // extent pass it asks for reads every file's extents).
  void SetFreedColumn(bool on) { FreedColumn = on; }
  bool ShowsFreedColumn() const { return FreedColumn; }

  // The files, folders, other measure and owner columns, worked out for the tree as it is;
  // an empty table (the tree changed) leaves them empty.
  void SetFacts(std::shared_ptr<const TFolderFactsTable> facts);
  const TFolderFacts* FactsOf(const TNode& node) const { return Facts ? Facts->Find(&node) : nullptr; }
  bool HasFacts() const { return Facts && !Facts->Empty(); }
  // The owner column's text for a user and their share: the name, and the share in whole
  // percent when it is under 90%.
  QString OwnerText(uint32_t uid, float share) const;

  // Orders children by a detail column: descending is largest, newest (or, for the owner,
  // the first name in alphabetical order) first. ColumnLabel goes back to the sort type's order.
  void SetColumnOrder(int column, bool descending);
  int OrderColumn() const { return ByColumn; }
  bool OrderDescending() const { return Descending; }

  QModelIndex IndexOf(const TNode* node) const;
  static TNode* NodeOf(const QModelIndex& index);
  // What a row reads to assistive technology: the folder's name, then its figure.
  static QString AccessibleText(const TNode& node);

  // The folders of the tree shown that could not be read in full, and how many lie below
  // each folder; counted again whenever the tree changes.
  const TUnreadableFolders& Unreadable() const { return UnreadableFound; }
  // What a folder above unreadable ones says of its total: "at least: N folders below could
  // not be read"; empty for count 0.
  static QString LowerBoundText(int64_t count);

 signals:
  // The folders that could not be read were counted again (after a scan or a change).
  void UnreadableCounted(int64_t count);

 public:
  // Gives the text of an errno value for the tooltips of folders that could not be read;
  // by default the C library's.
  void SetErrorText(std::function<std::string(int)> errorText) { ErrorText = std::move(errorText); }

 signals:
  // A change of TTreeChange::Contents begins (not one inside another): whatever shows
  // nodes or files of the tree lets go of them now. The readers are stopped already.
  void TreeChanging();

 private:
  TFolderTree& Tree;
  TTreeReaders TreeReaders;
  bool IsScanning = false;
  QString RootPlace;
  QIcon FolderIcon;
  QIcon LockedIcon;     // the folder could not be listed
  QIcon WarningIcon;    // listed, but some entries could not be measured
  std::function<std::string(int)> ErrorText;
  std::unordered_map<const TNode*, int64_t> Copies;
  TUnreadableFolders UnreadableFound;
  void CountUnreadable();
  std::shared_ptr<const TFolderFactsTable> Facts;
  std::shared_ptr<const TFreedFigures> Freed;
  bool FreedColumn = false;
  std::unique_ptr<TOwnerNames> Owners;
  int ByColumn = ColumnLabel;
  bool Descending = true;

  void BeginChange(TTreeChange kind);
  void EndChange() { TreeReaders.End(); }
  void SortChildrenNow(TNode& node, int32_t sortType, const TCollator& collator);
  void SortChildrenNow(std::span<TNode* const> nodes, int32_t sortType, const TCollator& collator);
  void ReplaceSubtreeNow(TNode& node, const std::function<void()>& replace, int32_t sortType, const TCollator& collator);
  // Sorts node's children in the column order, or else as sortType does.
  void Order(TNode& node, int32_t sortType, const TCollator& collator);
  void OrderByColumn(TNode& node);
  QVariant DetailData(const TNode& node, int column, int role) const;
  // The exact bytes of a column of sizes, for its tooltip.
  QVariant ExactTip(const TNode& node, int column) const;
  // The freed column's header tip: what it counts, and what could not be counted exactly.
  QString FreedToolTip() const;
  const TNode* GrowingTop = nullptr;   // a scan's tree shown as it grows: see ShowGrowing
  std::vector<TNode*> Growing;
  int64_t GrowingTotal = 0;

  QVariant GrowingData(const QModelIndex& index, int role) const;
  const QIcon& IconOf(const TNode& node) const;
  QString ToolTipOf(const TNode& node) const;
};

// The icon for a folder: the theme's "folder", and "folder-open" when selected.
QIcon FolderIcons();

// The icon theme's icon called name, or the program's own at fallback (a resource path).
QIcon ThemeIcon(const char* name, const char* fallback);

}  // namespace varnelok
