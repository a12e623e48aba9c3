/*
 * Lays groups and their files out as two levels of model rows, with a check mark per file kept
 * beside the shared result. An index tells its level by internalId alone and holds no pointer into
 * the result. Show swaps the result and rebuilds Marks within one model reset, so Marks has the
 * shape of Found->Groups, which the other methods rely on.
 */
#include "ui/panes/TDuplicatesModel.h"

#include <QLocale>

#include "core/LargestFiles.h"
#include "core/SizeLabel.h"
#include "ui/base/BytesText.h"

namespace varnelok {

namespace {

// File rows carry their group's number plus one; group rows carry 0.
constexpr quintptr GroupRow = 0;

// Copies are the same bytes, whatever the tree's measure: sizes are in bytes.

}  // namespace

TDuplicatesModel::TDuplicatesModel(QObject* parent) : QAbstractItemModel(parent) {}

void TDuplicatesModel::Show(std::shared_ptr<const TDuplicateResult> result, const TNode* top) {
  beginResetModel();
  Found = std::move(result);
  SearchTop = top;
  Marks.clear();
  if (Found) {
    for (const TDuplicateGroup& group : Found->Groups) Marks.emplace_back(group.Files.size(), false);
  }
  endResetModel();
}

// A file row with internalId 3 belongs to group 2; a group row's number is its own row.
int TDuplicatesModel::GroupOf(const QModelIndex& index) const {
  if (!index.isValid()) return -1;
  return index.internalId() == GroupRow ? index.row() : static_cast<int>(index.internalId() - 1);
}

// group and file have to be in range. The name cell alone is reported as changed, since it carries
// the check box.
void TDuplicatesModel::SetChecked(int group, int file, bool checked) {
  Marks[static_cast<size_t>(group)][static_cast<size_t>(file)] = checked;
  const QModelIndex at = index(file, ColumnName, index(group, 0));
  emit dataChanged(at, at, {Qt::CheckStateRole});
}

// With three files and keep 1 the marks become true, false, true; marks set earlier in the group
// are overwritten.
void TDuplicatesModel::CheckAllBut(int group, int keep) {
  std::vector<bool>& marks = Marks[static_cast<size_t>(group)];
  for (size_t i = 0; i < marks.size(); ++i) marks[i] = static_cast<int>(i) != keep;
  const QModelIndex parentIndex = index(group, 0);
  emit dataChanged(index(0, ColumnName, parentIndex), index(static_cast<int>(marks.size()) - 1, ColumnName, parentIndex),
                   {Qt::CheckStateRole});
}

QModelIndex TDuplicatesModel::index(int row, int column, const QModelIndex& parent) const {
  // hasIndex asks rowCount and columnCount, so a row past the end, or below a file, gets an
  // invalid index.
  if (!hasIndex(row, column, parent)) return {};
  if (!parent.isValid()) return createIndex(row, column, GroupRow);
  return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex TDuplicatesModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == GroupRow) return {};
  // Parents are given in column 0, the column that rowCount allows children in.
  return createIndex(static_cast<int>(child.internalId() - 1), 0, GroupRow);
}

int TDuplicatesModel::rowCount(const QModelIndex& parent) const {
  if (!Found || parent.column() > 0) return 0;
  if (!parent.isValid()) return static_cast<int>(Found->Groups.size());
  if (parent.internalId() != GroupRow) return 0;
  return static_cast<int>(Found->Groups[static_cast<size_t>(parent.row())].Files.size());
}

int TDuplicatesModel::columnCount(const QModelIndex&) const { return ColumnCount; }

QVariant TDuplicatesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !Found) return {};
  const TDuplicateGroup& group = Found->Groups[static_cast<size_t>(GroupOf(index))];
  const bool file = index.internalId() != GroupRow;
  // A group row borrows its first file's name, so a group needs at least one file.
  const TDuplicateFile& shown = group.Files[file ? static_cast<size_t>(index.row()) : 0];
  if (role == Qt::CheckStateRole && file && index.column() == ColumnName) {
    return Checked(GroupOf(index), index.row()) ? Qt::Checked : Qt::Unchecked;
  }
  // Relies on the order of TColumn: size, copies and reclaimable come last and are the numeric
  // columns.
  if (role == Qt::TextAlignmentRole && index.column() >= ColumnSize) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  // The tooltip repeats the cell's text, which helps where a narrow column cuts it off.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    case ColumnName: return FromBytes(shown.Name());
    case ColumnFolder: return file && SearchTop != nullptr ? FromBytes(RelativeFolderPath(*SearchTop, *shown.Folder)) : QVariant();
    case ColumnSize: return SizeText(group.Size);
    case ColumnCopies: return file ? QVariant() : QVariant(QLocale().toString(static_cast<qlonglong>(group.Files.size())));
    case ColumnReclaimable: return file ? QVariant() : QVariant(SizeText(group.Reclaimable()));
    default: return {};
  }
}

bool TDuplicatesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || index.internalId() == GroupRow) return false;
  // A partial check counts as unchecked.
  SetChecked(GroupOf(index), index.row(), value.toInt() == Qt::Checked);
  return true;
}

QVariant TDuplicatesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // One title per TColumn value, in the same order; tr translates it when it is asked for.
  static const char* const Titles[] = {QT_TR_NOOP("Name"), QT_TR_NOOP("Folder"), QT_TR_NOOP("Size"), QT_TR_NOOP("Copies"), QT_TR_NOOP("To Get Back")};
  return section >= 0 && section < ColumnCount ? QVariant(tr(Titles[section])) : QVariant();
}

Qt::ItemFlags TDuplicatesModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.internalId() != GroupRow && index.column() == ColumnName) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

}  // namespace varnelok
