/*
 * Serves one table of the statistics, chosen by Kind, to Qt views as a tree of at most two levels.
 * Show rebuilds Items inside a model reset: AddRows makes the rows, then the bars are scaled among
 * siblings. From then on index and parent encode a position in the internal id, ItemAt turns it
 * back into an item, and data reads texts, bars and exact numbers from that. RowAt returns the
 * TStatRow that tells which statistic a row stands for; headings have none.
 */
#include "ui/panes/TStatisticsModel.h"

#include <QLocale>
#include <algorithm>

#include "ui/base/BytesText.h"
#include "ui/base/CoreTexts.h"

namespace varnelok {

namespace {


// Sets the table alone; the caller adds the fields that go with it, such as Bucket for a size or
// Year and Month for a period.
TStatRow RowOf(TStatRow::TTable table) {
  TStatRow row;
  row.Table = table;
  return row;
}

QString PeriodName(const TPeriodStat& period) {
  // The unknown year is tested first, or its number would be shown. Month 0 means a whole year:
  // 2023 with month 0 gives "2023", with month 4 "2023-04".
  if (period.Year == UnknownYear) return TStatisticsModel::tr("unknown");
  if (period.Month == 0) return QString::number(period.Year);
  return QString("%1-%2").arg(period.Year, 4, 10, QChar('0')).arg(period.Month, 2, 10, QChar('0'));
}

}  // namespace

QString ExtensionName(const std::string& extension) {
  // Must come before front(), which is undefined on an empty string. An extension "log" ends up as
  // ".log".
  if (extension.empty()) return TStatisticsModel::tr("(no extension)");
  if (extension.front() == '(') return CoreWordText(extension);   // what a file is, not a name's end
  return "." + FromBytes(extension);
}

TStatisticsModel::TStatisticsModel(TTable table, TOwnerNames& names, QObject* parent)
    : QAbstractItemModel(parent), Kind(table), Names(names) {}

void TStatisticsModel::Show(const TStatistics& stats) {
  // Views drop their indexes on a reset. They have to, because an index holds only row numbers,
  // which would point at other items once Items changes.
  beginResetModel();
  Items.clear();
  AllBytes = stats.All.Bytes;
  AddRows(stats);
  // Each bar against the most among the rows beside it, so the largest fills its cell.
  auto scale = [](std::vector<TItem>& rows) {
    int64_t files = 0, bytes = 0;
    for (const TItem& item : rows) files = std::max(files, item.Count.Files), bytes = std::max(bytes, item.Count.Bytes);
    for (TItem& item : rows) {
      // Rows with 10, 40 and 20 files get bars of 0.25, 1 and 0.5. When all are 0 the bars stay
      // empty rather than divide by zero.
      item.FilesBar = files > 0 ? static_cast<double>(item.Count.Files) / static_cast<double>(files) : 0;
      item.BytesBar = bytes > 0 ? static_cast<double>(item.Count.Bytes) / static_cast<double>(bytes) : 0;
    }
  };
  // In these two tables the top rows are headings that show no bar, so only their children are
  // scaled, each heading's group by itself.
  const bool headings = Kind == TableAges || Kind == TableOwners;
  if (!headings) scale(Items);
  for (TItem& item : Items) scale(item.Children);
  endResetModel();
}

void TStatisticsModel::AddRows(const TStatistics& stats) {
  switch (Kind) {
    case TableTypes:
      for (const TTypeStat& type : stats.Types) {
        TStatRow row = RowOf(TStatRow::Types);
        row.Category = type.Category;
        TItem item{CategoryText(type.Category), type.Count, row, 0, 0, {}};
        // The item already has its copy of row, so row can be changed for the children. Category
        // stays set, which lets an extension's row tell its type too.
        row.Table = TStatRow::Extensions;
        for (const TExtensionStat& e : type.Extensions) {
          row.Extension = e.Extension;
          item.Children.push_back({ExtensionName(e.Extension), e.Count, row, 0, 0, {}});
        }
        Items.push_back(std::move(item));
      }
      break;
    case TableSizes: {
      // Every bucket from the smallest file's to the largest's, so the bars read as a histogram.
      int first = SizeBuckets, last = -1;
      for (int bucket = 0; bucket < SizeBuckets; ++bucket) {
        if (stats.Sizes[static_cast<size_t>(bucket)].Files == 0) continue;
        first = std::min(first, bucket), last = bucket;
      }
      // Files in buckets 3 and 6 alone give the rows 3, 4, 5 and 6, two of them with no files.
      // Without any files first stays above last and no row is added.
      for (int bucket = first; bucket <= last; ++bucket) {
        TStatRow row = RowOf(TStatRow::Sizes);
        row.Bucket = bucket;
        Items.push_back({FromBytes(SizeBucketLabel(bucket)), stats.Sizes[static_cast<size_t>(bucket)], row, 0, 0, {}});
      }
      break;
    }
    case TableAges:
      for (const auto& [name, table, periods] : {std::tuple(QT_TR_NOOP("By year"), TStatRow::Years, &stats.Years),
                                                  std::tuple(QT_TR_NOOP("Last 12 months"), TStatRow::Months, &stats.Months)}) {
        // The nullopt is what marks a heading for data and RowAt. Its count starts empty and grows
        // into the sum of its children below.
        TItem heading{tr(name), {}, std::nullopt, 0, 0, {}};
        for (const TPeriodStat& period : *periods) {
          TStatRow row = RowOf(table);
          row.Year = period.Year, row.Month = period.Month;
          heading.Children.push_back({PeriodName(period), period.Count, row, 0, 0, {}});
          heading.Count.Files += period.Count.Files;
          heading.Count.Bytes = AddSizes(heading.Count.Bytes, period.Count.Bytes);
        }
        Items.push_back(std::move(heading));
      }
      break;
    case TableOwners:
      for (const auto& [name, table, owners] : {std::tuple(QT_TR_NOOP("Users"), TStatRow::Users, &stats.Users),
                                                 std::tuple(QT_TR_NOOP("Groups"), TStatRow::Groups, &stats.Groups)}) {
        TItem heading{tr(name), {}, std::nullopt, 0, 0, {}};
        for (const TOwnerStat& owner : *owners) {
          TStatRow row = RowOf(table);
          row.Id = owner.Id;
          const std::string label = table == TStatRow::Users ? UserLabel(Names, owner.Id) : GroupLabel(Names, owner.Id);
          // The unknown id gets a translated word in place of the label.
          heading.Children.push_back({owner.Id == UnknownId ? tr("unknown") : FromBytes(label), owner.Count, row, 0, 0, {}});
          heading.Count.Files += owner.Count.Files;
          heading.Count.Bytes = AddSizes(heading.Count.Bytes, owner.Count.Bytes);
        }
        Items.push_back(std::move(heading));
      }
      break;
    case TableCount: break;
  }
}

void TStatisticsModel::Clear() {
  beginResetModel();
  Items.clear();
  AllBytes = 0;
  endResetModel();
}

// A row of the top level has the internal id 0, a child the row of its parent plus 1.
const TStatisticsModel::TItem* TStatisticsModel::ItemAt(const QModelIndex& index) const {
  if (!index.isValid()) return nullptr;
  const size_t row = static_cast<size_t>(index.row());
  // The child in row 5 of top row 2 has the id 3 and is Items[2].Children[5]. A row or parent out
  // of range gives null, which the callers test for.
  if (index.internalId() == 0) return row < Items.size() ? &Items[row] : nullptr;
  const size_t parent = static_cast<size_t>(index.internalId() - 1);
  if (parent >= Items.size() || row >= Items[parent].Children.size()) return nullptr;
  return &Items[parent].Children[row];
}

// An invalid index and a heading both give nullopt.
std::optional<TStatRow> TStatisticsModel::RowAt(const QModelIndex& index) const {
  const TItem* item = ItemAt(index);
  return item != nullptr ? item->Row : std::nullopt;
}

QModelIndex TStatisticsModel::index(int row, int column, const QModelIndex& parent) const {
  if (!hasIndex(row, column, parent)) return {};
  if (!parent.isValid()) return createIndex(row, column, quintptr{0});
  // The parent is a top row here: rowCount is 0 for a child, so hasIndex has already turned down
  // anything beneath one.
  return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex TStatisticsModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == 0) return {};
  // Names column 0 whatever the child's column, to agree with rowCount, which gives children to
  // the first column only.
  return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr{0});
}

int TStatisticsModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(Items.size());
  // A nonzero id is a child's, and children have no rows of their own; this ends the tree at two
  // levels.
  if (parent.column() > 0 || parent.internalId() != 0) return 0;
  const TItem* item = ItemAt(parent);
  return item != nullptr ? static_cast<int>(item->Children.size()) : 0;
}

int TStatisticsModel::columnCount(const QModelIndex&) const { return ColumnCount; }

QVariant TStatisticsModel::data(const QModelIndex& index, int role) const {
  const TItem* item = ItemAt(index);
  if (item == nullptr) return {};
  const int column = index.column();
  if (role == Qt::TextAlignmentRole) {
    return column == ColumnName ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
  }
  const bool heading = !item->Row.has_value();
  if (role == BarRole) {
    // A heading's bars were left unscaled by Show, so none is offered.
    if (heading) return {};
    if (column == ColumnFiles) return item->FilesBar;
    if (column == ColumnBytes) return item->BytesBar;
    return {};
  }
  if (role == ExactRole) {
    // The cast picks a type QVariant takes on every platform, as int64_t may be long or long long.
    if (column == ColumnFiles) return static_cast<qlonglong>(item->Count.Files);
    if (column == ColumnBytes) return static_cast<qlonglong>(item->Count.Bytes);
    return {};
  }
  // The bytes column's tooltip gives the exact number; the other columns fall through and repeat
  // their shown text.
  if (role == Qt::ToolTipRole && column == ColumnBytes) {
    return ExactBytesText(item->Count.Bytes);
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (column) {
    case ColumnName: return item->Name;
    case ColumnFiles: return QLocale().toString(static_cast<qlonglong>(item->Count.Files));
    case ColumnBytes: return SizeText(item->Count.Bytes);
    case ColumnShare:
      // Shares are of the bytes of all files counted, for headings and children alike: 250 of 1000
      // passes 25 to PercentText. With no bytes at all there is nothing to divide by.
      if (AllBytes <= 0) return QString("-");
      return PercentText(100.0 * static_cast<double>(item->Count.Bytes) / static_cast<double>(AllBytes));
    default: return {};
  }
}

QVariant TStatisticsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Kind is the index into Firsts, so its texts must stand in the order of the table values.
  // Titles goes by column, and its first entry is a blank because that column takes its title from
  // Firsts.
  static const char* const Firsts[] = {QT_TR_NOOP("Type"), QT_TR_NOOP("Size"), QT_TR_NOOP("Modified"), QT_TR_NOOP("Owner")};
  static const char* const Titles[] = {"", QT_TR_NOOP("Files"), QT_TR_NOOP("Bytes"), QT_TR_NOOP("Share")};
  if (section == ColumnName) return tr(Firsts[Kind]);
  return section > 0 && section < ColumnCount ? QVariant(tr(Titles[section])) : QVariant();
}

}  // namespace varnelok
