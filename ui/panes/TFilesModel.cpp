/*
 * Feeds the files list from one of two row sets: Rows, entries of the folder tree, or Changes,
 * those of the growth view; ShowingChanges picks which one data, sort, FullPath and RowOf read.
 * Paths and Targets run parallel to Rows, so whatever reorders Rows has to reorder them too. The
 * Show methods replace the content inside a model reset and sort it before the reset ends. The
 * sort column and order outlive a reset, so the next folder comes up sorted like the last. A call
 * to sort keeps the content instead and carries the selection along to the new rows.
 */
#include "ui/panes/TFilesModel.h"

#include <QDateTime>
#include <algorithm>
#include <numeric>

#include "core/FileModes.h"
#include "core/Scan.h"
#include "core/discover/FindNames.h"
#include "core/discover/Statistics.h"
#include "platform/OwnerNames.h"
#include "core/FileTypes.h"
#include "ui/base/BytesText.h"
#include "ui/base/CoreTexts.h"

namespace varnelok {

namespace {

// What a file is: for a regular file its type as the treemap's legend names it.
QString KindName(const TFileRef& ref) {
  // A set Node marks a folder row and has to be tested first: the kinds below have no case for
  // folders.
  if (ref.Node != nullptr) return TFilesModel::tr("Folder");
  switch (ref.Entry.Kind) {
    case TFileKind::Regular: return CategoryText(CategoryOfName(ref.Entry.Name));
    case TFileKind::Symlink: return TFilesModel::tr("Symbolic link");
    case TFileKind::Other: break;
  }
  return TFilesModel::tr("Other");
}

QString KindText(const TFileRef& ref) {
  const TFileEntry& entry = ref.Entry;
  QString text = KindName(ref);
  // The remarks add up in this order, so an excluded file with three links reads its kind, then ",
  // 3 names, excluded". Sorting by kind uses KindName alone, so these remarks do not split a kind
  // into several runs.
  if (entry.Links > 1) text += TFilesModel::tr(", %1 names").arg(entry.Links);
  if (entry.Marks & FileUncounted) text += TFilesModel::tr(", counted at another name");
  if (entry.Marks & FileExcluded) text += TFilesModel::tr(", excluded");
  if (entry.Marks & FileUnmeasured) text += TFilesModel::tr(", not readable");
  return text;
}

// Files get -1, so that in a sort by entries they stay apart from an empty folder, which has 0.
int64_t OwnEntries(const TFileRef& ref) {
  return ref.Node != nullptr ? static_cast<int64_t>(ref.Node->FileCount) + ref.Node->ChildCount : -1;
}

}  // namespace

// The collator is kept by reference and must outlive the model.
TFilesModel::TFilesModel(const TCollator& collator, QObject* parent)
    : QAbstractTableModel(parent), Collator(collator), Names(std::make_unique<TSystemOwnerNames>()) {}

// Defined here and not in the header, where TOwnerNames is only declared: the unique_ptr needs the
// whole type to delete it.
TFilesModel::~TFilesModel() = default;

int TFilesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ShowingChanges ? Changes.size() : Rows.size());
}

int TFilesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString TFilesModel::SizeText(const TFileRef& ref) const {
  // The share is taken of the shown folder's size, so this needs Shown to be set whenever there
  // are rows; the Show methods leave Rows empty for a null folder.
  if (ShowType == ShowPercent) return QString::fromStdString(PercentLabel(PercentOf(ref.Measured, Shown->Size)).Prefix).trimmed();
  // The namespace is spelled out because the member of the same name hides the free function.
  return varnelok::SizeText(ref.Measured);
}

namespace {

// A file's time as the list shows it; "unknown" for a saved scan without times.
QString ModifiedText(int64_t mtime) {
  return mtime == UnknownTime ? TFilesModel::tr("unknown") : QDateTime::fromSecsSinceEpoch(mtime).toString("yyyy-MM-dd HH:mm");
}

}  // namespace

QVariant TFilesModel::ChangeData(const TFileChange& change, int column) const {
  static const char* const States[] = {QT_TR_NOOP("Changed"), QT_TR_NOOP("New"), QT_TR_NOOP("Gone")};
  switch (column) {
    case ColumnSize: return QString::fromStdString(ChangeLabel(change.Change, ShowType).Prefix).trimmed();
    case ColumnName: return FromBytes(change.Name);
    case ColumnModified: return ModifiedText(change.Mtime);
    // Growth is an index into States, capped at the last one: 0 is "Changed", 1 "New", and 2 or
    // anything above it "Gone".
    case ColumnKind: return tr(States[std::min<uint8_t>(change.Growth, 2)]);
    default: return {};
  }
}

QVariant TFilesModel::data(const QModelIndex& index, int role) const {
  if (ShowingChanges) {
    // Checked against Changes and not Rows, which is empty in this view; the cast below relies on
    // the row being in range.
    if (!index.isValid() || index.row() >= static_cast<int>(Changes.size())) return {};
    if (role == Qt::TextAlignmentRole) {
      return index.column() == ColumnSize ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    return ChangeData(Changes[static_cast<size_t>(index.row())], index.column());
  }
  if (!index.isValid() || index.row() >= static_cast<int>(Rows.size())) return {};
  const TFileRef& ref = Rows[static_cast<size_t>(index.row())];
  if (role == Qt::TextAlignmentRole) {
    const bool figure = index.column() == ColumnSize || index.column() == ColumnAllocated || index.column() == ColumnLinks ||
                        index.column() == ColumnEntries;
    return figure ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  if (role == Qt::ToolTipRole && (index.column() == ColumnSize || index.column() == ColumnAllocated)) {
    if (ref.Node != nullptr && index.column() == ColumnAllocated) return {};
    // The tooltip is made from the byte figure itself, so it tells the size in bytes also while
    // the cell shows a percentage.
    return ExactBytesText(index.column() == ColumnSize ? ref.Measured : ref.Entry.Allocated);
  }
  switch (index.column()) {
    case ColumnSize: return SizeText(ref);
    // Lists that reach below one folder show the path, since the same name can occur in several
    // folders.
    case ColumnName: return FromBytes(Largest ? std::string_view(Paths[static_cast<size_t>(index.row())]) : ref.Entry.Name);
    case ColumnModified: return ModifiedText(ref.Entry.Mtime);
    case ColumnKind: return KindText(ref);
    case ColumnOwner: return FromBytes(UserLabel(*Names, ref.Entry.Uid));
    case ColumnPermissions: return QString::fromStdString(ModeText(ref.Entry.Mode));
    case ColumnAllocated:
      if (ref.Node != nullptr) return {};
      return varnelok::SizeText(ref.Entry.Allocated);
    case ColumnLinks: return ref.Node != nullptr ? QVariant() : QVariant(QString::number(ref.Entry.Links));
    // Targets is either empty or as long as Rows (ShowList sees to that), so this one test is
    // enough to index it.
    case ColumnTarget: return Targets.empty() ? QVariant() : QVariant(FromBytes(Targets[static_cast<size_t>(index.row())]));
    case ColumnEntries: return ref.Node != nullptr ? QVariant(QString::number(OwnEntries(ref))) : QVariant();
    default: return {};
  }
}

QVariant TFilesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const Titles[] = {QT_TR_NOOP("Size"),        QT_TR_NOOP("Name"),      QT_TR_NOOP("Last Modified"),
                                       QT_TR_NOOP("Kind"),        QT_TR_NOOP("Owner"),     QT_TR_NOOP("Permissions"),
                                       QT_TR_NOOP("Allocated"),   QT_TR_NOOP("Names"),     QT_TR_NOOP("Link Target"),
                                       QT_TR_NOOP("Entries")};
  return section >= 0 && section < ColumnCount ? QVariant(tr(Titles[section])) : QVariant();
}

// Has to run between beginResetModel and endResetModel, as it drops rows without telling the view.
// SortColumn and Order are left alone on purpose: the user's sorting stays.
void TFilesModel::Empty(const TNode* folder, int32_t showType, bool largest) {
  Shown = folder;
  ShowType = showType;
  Largest = largest;
  ShowingChanges = false;
  Changes.clear();
  Rows.clear();
  Paths.clear();
  Targets.clear();
}

void TFilesModel::ShowFolder(const TNode* folder, int32_t showType, int32_t measure, bool largestBelow) {
  if (largestBelow) {
    // Returns before this method begins a reset of its own, since ShowLargest does one and resets
    // must not nest. Without a folder it passes no rows and never calls LargestBelow.
    return ShowLargest(folder, folder != nullptr ? LargestBelow(*folder, LargestCount, measure) : std::vector<TFileRef>(),
                       showType);
  }
  beginResetModel();
  Empty(folder, showType, false);
  if (folder != nullptr) {
    Rows = FilesOf(*folder, measure);
    SortRows();
  }
  endResetModel();
}

void TFilesModel::ShowLargest(const TNode* folder, std::vector<TFileRef> rows, int32_t showType) {
  beginResetModel();
  Empty(folder, showType, true);
  if (folder != nullptr) {
    Rows = std::move(rows);
    Paths.reserve(Rows.size());
    // The paths have to be there before SortRows, which sorts by them when the name column is
    // chosen and moves them along with their rows.
    for (const TFileRef& ref : Rows) Paths.push_back(RelativePath(*folder, ref));
    SortRows();
  }
  endResetModel();
}

// The folder may not be null when there are rows, as their paths are worked out from it. The
// column and order given here replace the user's and stay in force for later content.
void TFilesModel::ShowList(const TNode* folder, std::vector<TFileRef> rows, int32_t showType, int column,
                           Qt::SortOrder order, std::vector<std::string> targets) {
  beginResetModel();
  Shown = folder;
  ShowType = showType;
  // Largest stands for "rows have paths" here too: it makes data and SortRows use Paths in place
  // of the bare names.
  Largest = true;
  ShowingChanges = false;
  Changes.clear();
  Rows = std::move(rows);
  Targets = std::move(targets);
  // Makes the targets match the rows one to one: with five rows and three targets, the last two
  // rows get empty ones.
  if (!Targets.empty()) Targets.resize(Rows.size());
  Paths.clear();
  Paths.reserve(Rows.size());
  for (const TFileRef& ref : Rows) {
    if (ref.Node == nullptr) {
      Paths.push_back(RelativePath(*folder, ref));
    } else {
      // The top by its own name, which for the root is the path scanned.
      Paths.push_back(ref.Node == folder ? std::string(folder->NameView()) : RelativeFolderPath(*folder, *ref.Node));
    }
  }
  SortColumn = column;
  Order = order;
  SortRows();
  endResetModel();
}

void TFilesModel::ShowFolders(const TNode* top, const std::vector<const TNode*>& folders, int32_t showType, int column,
                              Qt::SortOrder order) {
  std::vector<TFileRef> rows;
  rows.reserve(folders.size());
  // The window's tree is its own to change: the rows' folders may go to the trash from here.
  for (const TNode* folder : folders) rows.push_back(FolderRow(const_cast<TNode&>(*folder)));
  ShowList(top, std::move(rows), showType, column, order);
}

void TFilesModel::ShowChanges(const TNode* folder, std::vector<TFileChange> changes, int32_t showType) {
  beginResetModel();
  Shown = folder;
  ShowType = showType;
  Largest = false;
  Rows.clear();
  Paths.clear();
  Targets.clear();
  ShowingChanges = true;
  Changes = std::move(changes);
  SortChanges();
  endResetModel();
}

// A null folder empties the model whichever way Largest points. ShowType stands in for the
// measure, which is not used without a folder.
void TFilesModel::Clear() { ShowFolder(nullptr, ShowType, ShowType, Largest); }

void TFilesModel::sort(int column, Qt::SortOrder order) {
  SortColumn = column;
  Order = order;
  // Must come before the persistent indexes are read, because views and selection models may
  // create more of them in answer to this signal.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  if (ShowingChanges) {
    const QModelIndexList before = persistentIndexList();
    std::vector<std::string> names;
    // Copies of the names, because SortChanges moves the changes themselves about.
    for (const QModelIndex& index : before) names.push_back(Changes[static_cast<size_t>(index.row())].Name);
    SortChanges();
    QModelIndexList to;
    for (size_t i = 0; i < names.size(); ++i) {
      const int row = RowOf(Shown, names[i]);
      // An entry not found gets an invalid index and is not skipped: the two lists are matched by
      // position and must be equally long.
      to.push_back(row < 0 ? QModelIndex() : index(row, before[static_cast<qsizetype>(i)].column()));
    }
    changePersistentIndexList(before, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return;
  }
  const QModelIndexList before = persistentIndexList();
  std::vector<std::pair<const TNode*, std::string_view>> entries;
  for (const QModelIndex& index : before) {
    const TFileRef& ref = Rows[static_cast<size_t>(index.row())];
    entries.emplace_back(ref.Folder, ref.Entry.Name);
  }
  SortRows();
  // Persistent indexes (the selection) follow their entries.
  QModelIndexList to;
  for (size_t i = 0; i < entries.size(); ++i) {
    const int row = RowOf(entries[i].first, entries[i].second);
    to.push_back(row < 0 ? QModelIndex() : index(row, before[static_cast<qsizetype>(i)].column()));
  }
  changePersistentIndexList(before, to);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TFilesModel::SortRows() {
  // Sorts row numbers and not the rows, so that one result can be applied to all three vectors.
  // Sizes 5, 9, 7 in descending order give 1, 2, 0, and the rows and their paths are then picked
  // in that order.
  std::vector<size_t> order(Rows.size());
  std::iota(order.begin(), order.end(), 0);
  const bool descending = Order == Qt::DescendingOrder;
  auto by = [&](auto less) {
    // Descending swaps the arguments instead of negating less: negated, it would call equal rows
    // smaller than each other, which std::stable_sort does not allow. Equal rows keep their former
    // order both ways.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return descending ? less(b, a) : less(a, b); });
  };
  auto nameOf = [&](size_t i) { return Largest ? std::string_view(Paths[i]) : Rows[i].Entry.Name; };
  switch (SortColumn) {
    case ColumnSize: by([&](size_t a, size_t b) { return Rows[a].Measured < Rows[b].Measured; }); break;
    case ColumnModified: by([&](size_t a, size_t b) { return Rows[a].Entry.Mtime < Rows[b].Entry.Mtime; }); break;
    case ColumnOwner: {
      // The labels are worked out once per row, not at each comparison; kinds and name keys below
      // do the same.
      std::vector<std::string> owners(Rows.size());
      for (size_t i = 0; i < Rows.size(); ++i) owners[i] = UserLabel(*Names, Rows[i].Entry.Uid);
      by([&](size_t a, size_t b) { return owners[a] < owners[b]; });
      break;
    }
    case ColumnPermissions: by([&](size_t a, size_t b) { return Rows[a].Entry.Mode < Rows[b].Entry.Mode; }); break;
    case ColumnAllocated: by([&](size_t a, size_t b) { return Rows[a].Entry.Allocated < Rows[b].Entry.Allocated; }); break;
    case ColumnLinks: by([&](size_t a, size_t b) { return Rows[a].Entry.Links < Rows[b].Entry.Links; }); break;
    case ColumnEntries: by([&](size_t a, size_t b) { return OwnEntries(Rows[a]) < OwnEntries(Rows[b]); }); break;
    case ColumnTarget:
      // Without targets there is nothing to compare, and indexing the empty vector would be out of
      // bounds; the rows stay as they are.
      if (Targets.empty()) return;
      by([&](size_t a, size_t b) { return Targets[a] < Targets[b]; });
      break;
    case ColumnKind: {
      std::vector<QString> kinds(Rows.size());
      for (size_t i = 0; i < Rows.size(); ++i) kinds[i] = KindName(Rows[i]);
      by([&](size_t a, size_t b) { return kinds[a] < kinds[b]; });
      break;
    }
    case ColumnName: {
      std::vector<std::string> keys(Rows.size());
      // The collator's keys compare as plain bytes. With Largest set the key is that of the whole
      // path, so entries are sorted by where they lie and not by their own name.
      for (size_t i = 0; i < Rows.size(); ++i) keys[i] = Collator.SortKey(nameOf(i));
      by([&](size_t a, size_t b) { return keys[a] < keys[b]; });
      break;
    }
    default: return;
  }
  std::vector<TFileRef> rows;
  std::vector<std::string> paths, targets;
  rows.reserve(Rows.size());
  for (size_t i : order) {
    rows.push_back(Rows[i]);
    // Moving out is fine since each number occurs once in order. For a plain folder Paths is empty
    // and must not be indexed.
    if (Largest) paths.push_back(std::move(Paths[i]));
    if (!Targets.empty()) targets.push_back(std::move(Targets[i]));
  }
  Rows = std::move(rows);
  Paths = std::move(paths);
  Targets = std::move(targets);
}

void TFilesModel::SortChanges() {
  const bool descending = Order == Qt::DescendingOrder;
  auto by = [&](auto less) {
    std::stable_sort(Changes.begin(), Changes.end(),
                     [&](const TFileChange& a, const TFileChange& b) { return descending ? less(b, a) : less(a, b); });
  };
  switch (SortColumn) {
    case ColumnSize: by([](const TFileChange& a, const TFileChange& b) { return a.Change < b.Change; }); break;
    case ColumnModified: by([](const TFileChange& a, const TFileChange& b) { return a.Mtime < b.Mtime; }); break;
    // Goes by the number and not by the word shown: ascending gives changed, new, gone.
    case ColumnKind: by([](const TFileChange& a, const TFileChange& b) { return a.Growth < b.Growth; }); break;
    case ColumnName:
      by([&](const TFileChange& a, const TFileChange& b) { return Collator.Compare(a.Name, b.Name) < 0; });
      break;
    default: break;
  }
}

std::string TFilesModel::FullPath(int row) const {
  if (ShowingChanges) {
    std::string path = NodePath(*Shown);
    // A slash is added only where none ends the path: "/" stays "/", while "/home" becomes
    // "/home/" before the name.
    if (path.empty() || path.back() != '/') path += '/';
    return path + Changes[static_cast<size_t>(row)].Name;
  }
  const TFileRef& ref = Rows[static_cast<size_t>(row)];
  if (ref.Node != nullptr) return NodePath(*ref.Node);
  std::string path = NodePath(*ref.Folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += ref.Entry.Name;
  return path;
}

int TFilesModel::RowOf(const TNode* folder, std::string_view name) const {
  if (ShowingChanges) {
    // Changes carry no folder of their own, so they match only when asked about the folder shown;
    // for another one the loop does not start.
    for (size_t i = 0; i < Changes.size() && folder == Shown; ++i) {
      if (Changes[i].Name == name) return static_cast<int>(i);
    }
    return -1;
  }
  for (size_t i = 0; i < Rows.size(); ++i) {
    // The name alone would not do, because a list from several folders can hold the same name more
    // than once. The search is linear, and sort runs it for each persistent index.
    if (Rows[i].Folder == folder && Rows[i].Entry.Name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace varnelok
