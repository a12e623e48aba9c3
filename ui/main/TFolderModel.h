#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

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
  enum TColumn { ColumnLabel, ColumnShare, ColumnEntries, ColumnChanged, ColumnCopies, ColumnCount };
  // The folder's share of its parent, 0 to 1, in the share column.
  static constexpr int ShareRole = Qt::UserRole + 1;
  // The folder's name alone, without the label's prefix, in the label column.
  static constexpr int NameRole = Qt::UserRole + 2;

  explicit TFolderModel(TFolderTree& tree, QObject* parent = nullptr);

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

  // The tree is about to be rewritten by a scan: show it empty until ScanEnded.
  void ScanStarting();
  void ScanEnded();
  bool Scanning() const { return IsScanning; }
  // While a scan writes the tree: shows top's name, and below it folders, subfolders of
  // top whose walks have ended, in the order given, as rows of one level. Of top, which
  // the walk still writes, only the name is read: its row has no node (NodeOf gives null)
  // and no details, and a folder's share is of the folders shown. Until ScanEnded.
  void ShowGrowing(const TNode& top, std::vector<TNode*> folders);

  // Sorts node's children and tells the view, keeping its selection and expansion.
  void SortChildren(TNode& node, int32_t sortType, const TCollator& collator);
  // Sorts the children of each of nodes and tells the view in one layout change.
  void SortChildren(std::span<TNode* const> nodes, int32_t sortType, const TCollator& collator);
  // Every label may have changed; the order and the rows have not.
  void LabelsChanged();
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

  QModelIndex IndexOf(const TNode* node) const;
  static TNode* NodeOf(const QModelIndex& index);

  // Gives the text of an errno value for the tooltips of folders that could not be read;
  // by default the C library's.
  void SetErrorText(std::function<std::string(int)> errorText) { ErrorText = std::move(errorText); }

 private:
  TFolderTree& Tree;
  bool IsScanning = false;
  QIcon FolderIcon;
  QIcon LockedIcon;     // the folder could not be listed
  QIcon WarningIcon;    // listed, but some entries could not be measured
  std::function<std::string(int)> ErrorText;
  std::unordered_map<const TNode*, int64_t> Copies;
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
