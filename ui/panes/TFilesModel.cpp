#include "ui/panes/TFilesModel.h"

#include <QDateTime>
#include <algorithm>
#include <numeric>

#include "core/FileModes.h"
#include "core/Scan.h"
#include "core/discover/Statistics.h"
#include "platform/OwnerNames.h"
#include "core/treemap/FileTypes.h"
#include "ui/BytesText.h"

namespace varnelok {

namespace {

// What a file is: for a regular file its type as the treemap's legend names it.
std::string_view KindName(const TFileEntry& entry) {
  switch (entry.Kind) {
    case TFileKind::Regular: return CategoryInfo(CategoryOfName(entry.Name)).Name;
    case TFileKind::Symlink: return "Symbolic link";
    case TFileKind::Other: break;
  }
  return "Other";
}

QString KindText(const TFileEntry& entry) {
  const std::string_view name = KindName(entry);
  QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (entry.Links > 1) text += QString(", %1 names").arg(entry.Links);
  if (entry.Marks & FileUncounted) text += ", counted at another name";
  if (entry.Marks & FileExcluded) text += ", excluded";
  if (entry.Marks & FileUnmeasured) text += ", not readable";
  return text;
}

}  // namespace

TFilesModel::TFilesModel(const TCollator& collator, QObject* parent)
    : QAbstractTableModel(parent), Collator(collator), Names(std::make_unique<TSystemOwnerNames>()) {}

TFilesModel::~TFilesModel() = default;

int TFilesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ShowingChanges ? Changes.size() : Rows.size());
}

int TFilesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString TFilesModel::SizeText(const TFileRef& ref) const {
  const std::string prefix = ShowType == ShowPercent ? PercentLabel(PercentOf(ref.Measured, Shown->Size)).Prefix
                                                     : SizeLabel(ref.Measured, ShowType).Prefix;
  return QString::fromStdString(prefix).trimmed();
}

QVariant TFilesModel::ChangeData(const TFileChange& change, int column) const {
  static const char* const States[] = {"Changed", "New", "Gone"};
  switch (column) {
    case ColumnSize: return QString::fromStdString(ChangeLabel(change.Change, ShowType).Prefix).trimmed();
    case ColumnName: return FromBytes(change.Name);
    case ColumnModified: return QDateTime::fromSecsSinceEpoch(change.Mtime).toString("yyyy-MM-dd HH:mm");
    case ColumnKind: return States[std::min<uint8_t>(change.Growth, 2)];
    default: return {};
  }
}

QVariant TFilesModel::data(const QModelIndex& index, int role) const {
  if (ShowingChanges) {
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
    return index.column() == ColumnSize ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    case ColumnSize: return SizeText(ref);
    case ColumnName: return FromBytes(Largest ? std::string_view(Paths[static_cast<size_t>(index.row())]) : ref.Entry.Name);
    case ColumnModified: return QDateTime::fromSecsSinceEpoch(ref.Entry.Mtime).toString("yyyy-MM-dd HH:mm");
    case ColumnKind: return ref.Node != nullptr ? QString("Folder") : KindText(ref.Entry);
    case ColumnOwner: return FromBytes(UserLabel(*Names, ref.Entry.Uid));
    case ColumnPermissions: return QString::fromStdString(ModeText(ref.Entry.Mode));
    default: return {};
  }
}

QVariant TFilesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const Titles[] = {"Size", "Name", "Last Modified", "Kind", "Owner", "Permissions"};
  return section >= 0 && section < ColumnCount ? QVariant(Titles[section]) : QVariant();
}

void TFilesModel::ShowFolder(const TNode* folder, int32_t showType, int32_t measure, bool largestBelow) {
  beginResetModel();
  Shown = folder;
  ShowType = showType;
  Largest = largestBelow;
  ShowingChanges = false;
  Changes.clear();
  Rows.clear();
  Paths.clear();
  if (folder != nullptr) {
    Rows = largestBelow ? LargestBelow(*folder, LargestCount, measure) : FilesOf(*folder, measure);
    if (largestBelow) {
      Paths.reserve(Rows.size());
      for (const TFileRef& ref : Rows) Paths.push_back(RelativePath(*folder, ref));
    }
    SortRows();
  }
  endResetModel();
}

void TFilesModel::ShowList(const TNode* folder, std::vector<TFileRef> rows, int32_t showType, int column,
                           Qt::SortOrder order) {
  beginResetModel();
  Shown = folder;
  ShowType = showType;
  Largest = true;
  ShowingChanges = false;
  Changes.clear();
  Rows = std::move(rows);
  Paths.clear();
  Paths.reserve(Rows.size());
  for (const TFileRef& ref : Rows) Paths.push_back(RelativePath(*folder, ref));
  SortColumn = column;
  Order = order;
  SortRows();
  endResetModel();
}

void TFilesModel::ShowChanges(const TNode* folder, std::vector<TFileChange> changes, int32_t showType) {
  beginResetModel();
  Shown = folder;
  ShowType = showType;
  Largest = false;
  Rows.clear();
  Paths.clear();
  ShowingChanges = true;
  Changes = std::move(changes);
  SortChanges();
  endResetModel();
}

void TFilesModel::Clear() { ShowFolder(nullptr, ShowType, ShowType, Largest); }

void TFilesModel::sort(int column, Qt::SortOrder order) {
  SortColumn = column;
  Order = order;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  if (ShowingChanges) {
    const QModelIndexList before = persistentIndexList();
    std::vector<std::string> names;
    for (const QModelIndex& index : before) names.push_back(Changes[static_cast<size_t>(index.row())].Name);
    SortChanges();
    QModelIndexList to;
    for (size_t i = 0; i < names.size(); ++i) {
      const int row = RowOf(Shown, names[i]);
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
  std::vector<size_t> order(Rows.size());
  std::iota(order.begin(), order.end(), 0);
  const bool descending = Order == Qt::DescendingOrder;
  auto by = [&](auto less) {
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return descending ? less(b, a) : less(a, b); });
  };
  auto nameOf = [&](size_t i) { return Largest ? std::string_view(Paths[i]) : Rows[i].Entry.Name; };
  switch (SortColumn) {
    case ColumnSize: by([&](size_t a, size_t b) { return Rows[a].Measured < Rows[b].Measured; }); break;
    case ColumnModified: by([&](size_t a, size_t b) { return Rows[a].Entry.Mtime < Rows[b].Entry.Mtime; }); break;
    case ColumnOwner: {
      std::vector<std::string> owners(Rows.size());
      for (size_t i = 0; i < Rows.size(); ++i) owners[i] = UserLabel(*Names, Rows[i].Entry.Uid);
      by([&](size_t a, size_t b) { return owners[a] < owners[b]; });
      break;
    }
    case ColumnPermissions: by([&](size_t a, size_t b) { return Rows[a].Entry.Mode < Rows[b].Entry.Mode; }); break;
    case ColumnKind: {
      std::vector<std::string_view> kinds(Rows.size());
      for (size_t i = 0; i < Rows.size(); ++i) kinds[i] = Rows[i].Node != nullptr ? "Folder" : KindName(Rows[i].Entry);
      by([&](size_t a, size_t b) { return kinds[a] < kinds[b]; });
      break;
    }
    case ColumnName: {
      std::vector<std::string> keys(Rows.size());
      for (size_t i = 0; i < Rows.size(); ++i) keys[i] = Collator.SortKey(nameOf(i));
      by([&](size_t a, size_t b) { return keys[a] < keys[b]; });
      break;
    }
    default: return;
  }
  std::vector<TFileRef> rows;
  std::vector<std::string> paths;
  rows.reserve(Rows.size());
  for (size_t i : order) {
    rows.push_back(Rows[i]);
    if (Largest) paths.push_back(std::move(Paths[i]));
  }
  Rows = std::move(rows);
  Paths = std::move(paths);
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
    if (path.empty() || path.back() != '/') path += '/';
    return path + Changes[static_cast<size_t>(row)].Name;
  }
  const TFileRef& ref = Rows[static_cast<size_t>(row)];
  std::string path = NodePath(*ref.Folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += ref.Entry.Name;
  return path;
}

int TFilesModel::RowOf(const TNode* folder, std::string_view name) const {
  if (ShowingChanges) {
    for (size_t i = 0; i < Changes.size() && folder == Shown; ++i) {
      if (Changes[i].Name == name) return static_cast<int>(i);
    }
    return -1;
  }
  for (size_t i = 0; i < Rows.size(); ++i) {
    if (Rows[i].Folder == folder && Rows[i].Entry.Name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace varnelok
