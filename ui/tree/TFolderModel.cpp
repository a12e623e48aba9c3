#include "ui/tree/TFolderModel.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/SizeLabel.h"
#include "core/discover/Statistics.h"
#include "platform/OwnerNames.h"
#include "ui/base/BytesText.h"
#include "ui/base/Resources.h"

namespace varnelok {

// The open folder is stored under the Selected mode, so a view that draws its selected row in that
// mode shows the folder open without the model knowing the selection.
QIcon FolderIcons() {
  InitResources();
  const QIcon closed = QIcon::fromTheme("folder", QIcon(":/icons/folder.svg"));
  const QIcon open = QIcon::fromTheme("folder-open", QIcon(":/icons/folder-open.svg"));
  QIcon icon;
  // Pixmaps are made at fixed sizes because one icon has to join two theme icons, each under its
  // own mode.
  for (int size : {16, 22, 24, 32, 48}) {
    icon.addPixmap(closed.pixmap(size, size), QIcon::Normal);
    icon.addPixmap(open.pixmap(size, size), QIcon::Selected);
  }
  return icon;
}

// The fallback, a resource path, is used where the desktop theme has no icon of that name.
QIcon ThemeIcon(const char* name, const char* fallback) {
  InitResources();
  const QIcon themed = QIcon::fromTheme(name, QIcon(fallback));
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48}) icon.addPixmap(themed.pixmap(size, size));
  return icon;
}

TFolderModel::TFolderModel(TFolderTree& tree, QObject* parent)
    : QAbstractItemModel(parent),
      Tree(tree),
      ErrorText([](int err) { return std::string(std::strerror(err)); }),
      Owners(std::make_unique<TSystemOwnerNames>()) {
  // Made once, since IconOf hands out references to these members for each row drawn.
  FolderIcon = FolderIcons();
  LockedIcon = ThemeIcon("folder-locked", ":/icons/folder-locked.svg");
  WarningIcon = ThemeIcon("folder-important", ":/icons/folder-warning.svg");
}

TFolderModel::~TFolderModel() = default;

// A folder's own error comes first: locked when it could not be read, the warning when only some
// entries could not be measured. Without an error of its own it still gets the warning if its scan
// was cut short or an unreadable folder lies below it.
const QIcon& TFolderModel::IconOf(const TNode& node) const {
  if (node.Error == 0) {
    return (node.Flags & NodeIncomplete) != 0 || UnreadableFound.BelowOf(node) > 0 ? WarningIcon : FolderIcon;
  }
  return (node.Flags & NodeUnmeasured) != 0 ? WarningIcon : LockedIcon;
}

// Gives an empty text for zero or less, which ToolTipOf takes as no line to add.
QString TFolderModel::LowerBoundText(int64_t count) {
  if (count <= 0) return {};
  return (count == 1 ? tr("at least: %1 folder below could not be read") : tr("at least: %1 folders below could not be read"))
      .arg(count);
}

QString TFolderModel::ToolTipOf(const TNode& node) const {
  QStringList lines;
  // An error of the folder itself takes the place of this line, so a tip has at most two lines:
  // one for the folder, one for what lies below it.
  if ((node.Flags & NodeIncomplete) != 0 && node.Error == 0) lines << tr("Not finished: the scan stopped before its end");
  if (node.Error != 0) {
    const std::string reason = ErrorText(node.Error);
    // The system's error texts come in the encoding of the locale, unlike node names, which are
    // read as UTF-8.
    const QString text = QString::fromLocal8Bit(reason.data(), static_cast<qsizetype>(reason.size()));
    lines << ((node.Flags & NodeUnmeasured) != 0 ? tr("Some entries cannot be measured: %1") : tr("Cannot be read: %1")).arg(text);
  }
  if (const QString below = LowerBoundText(UnreadableFound.BelowOf(node)); !below.isEmpty()) lines << below;
  return lines.join("\n");
}

// The result refers to nodes, so it must not outlive a change of contents. With an empty tree or
// during a scan it becomes empty, and the signal still goes out with 0 so that listeners drop an
// older count.
void TFolderModel::CountUnreadable() {
  UnreadableFound = Tree.Empty() || IsScanning ? TUnreadableFolders{} : FindUnreadableFolders(*Tree.First());
  emit UnreadableCounted(static_cast<int64_t>(UnreadableFound.Folders.size()));
}

// Null for an invalid index, and during a scan also for the valid top row, so callers there must
// tell the two apart.
TNode* TFolderModel::NodeOf(const QModelIndex& index) { return static_cast<TNode*>(index.internalPointer()); }

QModelIndex TFolderModel::IndexOf(const TNode* node) const {
  // During a scan the rows shown are not laid out by Row and Parent, so no index can be given for
  // a node.
  if (node == nullptr || IsScanning) return {};
  return createIndex(static_cast<int>(node->Row), 0, const_cast<TNode*>(node));
}

QModelIndex TFolderModel::index(int row, int column, const QModelIndex& parent) const {
  // Checks row and column against rowCount and columnCount, which keeps the unchecked accesses to
  // Growing and Children below in range.
  if (!hasIndex(row, column, parent)) return {};
  // The top row gets a null pointer and the folders under it their nodes; parent and rowCount tell
  // the two levels apart by this.
  if (IsScanning) return createIndex(row, column, parent.isValid() ? Growing[static_cast<size_t>(row)] : nullptr);
  if (!parent.isValid()) return createIndex(row, column, Tree.First());
  return createIndex(row, column, NodeOf(parent)->Children[row]);
}

QModelIndex TFolderModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  // The node's own Parent is not asked here: whatever folder is listed, its parent in the view is
  // the single top row.
  if (IsScanning) return NodeOf(child) == nullptr ? QModelIndex() : createIndex(0, 0, nullptr);
  const TNode* up = NodeOf(child)->Parent;
  return up == nullptr ? QModelIndex() : createIndex(static_cast<int>(up->Row), 0, const_cast<TNode*>(up));
}

int TFolderModel::rowCount(const QModelIndex& parent) const {
  // Only cells of the first column have children, as usual in Qt's tree models; parent and IndexOf
  // give column 0 to match.
  if (parent.column() > 0) return 0;
  if (IsScanning) {
    // Between ScanStarting and the first ShowGrowing there is no top yet, and the model is empty.
    if (GrowingTop == nullptr) return 0;
    if (!parent.isValid()) return 1;
    return NodeOf(parent) == nullptr ? static_cast<int>(Growing.size()) : 0;
  }
  if (!parent.isValid()) return Tree.Empty() ? 0 : 1;
  return static_cast<int>(NodeOf(parent)->ChildCount);
}

int TFolderModel::columnCount(const QModelIndex&) const { return ColumnCount; }

QVariant TFolderModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == ColumnFreed) return FreedToolTip();
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // This title follows the measure the tree was made with, so it is worked out at each call.
  if (section == ColumnOther) return OtherMeasure(Tree.Measure()) == ShowBytes ? tr("Size") : tr("Allocated");
  if (section == ColumnFreed && Freed && Freed->Report.CompressedAtMost) return tr("Freed (at most)");
  static const char* const Titles[] = {QT_TR_NOOP("Folder"),  "",
                                       QT_TR_NOOP("Share"),   QT_TR_NOOP("Entries"),
                                       QT_TR_NOOP("Last Change"), QT_TR_NOOP("Files"),
                                       QT_TR_NOOP("Folders"), QT_TR_NOOP("Owner"),
                                       QT_TR_NOOP("Copies"),  QT_TR_NOOP("Freed")};
  // Stops the build when a column is added without a title; the lookup below could otherwise read
  // past the array.
  static_assert(std::size(Titles) == ColumnCount);
  return section >= 0 && section < ColumnCount ? QVariant(tr(Titles[section])) : QVariant();
}

namespace {

// The root has no parent and counts as the whole. A parent of size 0 gives 0 instead of a division
// by zero, and the clamp keeps a bar within its cell. A folder of 25 in a parent of 100 gives
// 0.25.
double ShareOfParent(const TNode& node) {
  if (node.Parent == nullptr) return 1.0;
  if (node.Parent->Size <= 0) return 0.0;
  return std::clamp(static_cast<double>(node.Size) / static_cast<double>(node.Parent->Size), 0.0, 1.0);
}

QString CountText(int64_t count) { return QLocale().toString(static_cast<qlonglong>(count)); }

}  // namespace

QString TFolderModel::OwnerText(uint32_t uid, float share) const {
  const std::string name = UserLabel(*Owners, uid);
  QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  // Whole percent, rounded down: a share under 90% never reads as 90%.
  const int percent = static_cast<int>(std::floor(static_cast<double>(share) * 100.0));
  // A share of 0.899 gives 89 and reads as the name with "(89%)"; one of 0.95 gives 95 and shows
  // the name alone.
  if (percent < 90) text += QString(" (%1%)").arg(percent);
  return text;
}

// Gives the exact bytes behind a rounded size, for the copies column and the other measure; the
// remaining columns get no tip.
QVariant TFolderModel::ExactTip(const TNode& node, int column) const {
  if (column == ColumnCopies) {
    const auto found = Copies.find(&node);
    return found == Copies.end() ? QVariant() : QVariant(ExactBytesText(found->second));
  }
  const TFolderFacts* facts = column == ColumnOther ? FactsOf(node) : nullptr;
  return facts == nullptr ? QVariant() : QVariant(ExactBytesText(facts->Other));
}

QVariant TFolderModel::DetailData(const TNode& node, int column, int role) const {
  // Answered before anything that needs figures, since GrowingData asks for the alignment of every
  // detail column during a scan.
  if (role == Qt::TextAlignmentRole) {
    return column == ColumnOwner ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
  }
  // The bare fraction from 0 to 1, where the display role gives it as percent text.
  if (column == ColumnShare && role == ShareRole) return ShareOfParent(node);
  if (role == Qt::ToolTipRole) return ExactTip(node, column);
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case ColumnShare: return PercentText(ShareOfParent(node) * 100.0);
    case ColumnEntries: return CountText(node.Entries);
    case ColumnChanged:
      return node.Newest > 0 ? QDateTime::fromSecsSinceEpoch(node.Newest).toString("yyyy-MM-dd HH:mm") : QString();
    case ColumnCopies: {
      const auto found = Copies.find(&node);
      return found == Copies.end() ? QString() : SizeText(found->second);
    }
    case ColumnFreed: {
      // A negative figure means not known and leaves the cell blank, while a real 0 is shown as a
      // size.
      const int64_t freed = Freed ? Freed->Of(&node) : -1;
      return freed < 0 ? QString() : SizeText(freed);
    }
    default: break;
  }
  // The columns left need the facts table and stay blank for a folder it does not cover.
  const TFolderFacts* facts = FactsOf(node);
  if (facts == nullptr) return QString();
  switch (column) {
    case ColumnOther: return SizeText(facts->Other);
    case ColumnFiles: return CountText(facts->Files);
    case ColumnFolders: return CountText(facts->Folders);
    case ColumnOwner: return OwnerText(facts->Owner, facts->OwnerShare);
    default: return {};
  }
}

QVariant TFolderModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (IsScanning) return GrowingData(index, role);
  const TNode& node = *NodeOf(index);
  if (index.column() != ColumnLabel) return DetailData(node, index.column(), role);
  if (role == Qt::DisplayRole) {
    const std::string label = TFolderTree::Label(node);
    QString text = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    if (node.Parent == nullptr && !RootPlace.isEmpty()) {
      // The label ends with the name, so the place goes in just before it. With label "12 GB
      // data", name "data" and place "host:", the text is 10 long, the insert is at 10 - 4 = 6 and
      // the result is "12 GB host:data". The name is converted first because the position counts
      // QString units, not UTF-8 bytes.
      text.insert(text.size() - QString::fromUtf8(node.Name, static_cast<qsizetype>(node.NameLen)).size(), RootPlace);
    }
    return text;
  }
  if (role == Qt::DecorationRole) return IconOf(node);
  if (role == Qt::ToolTipRole) {
    const QString tip = ToolTipOf(node);
    return tip.isEmpty() ? QVariant() : tip;
  }
  if (role == NameRole) return QString::fromUtf8(node.Name, static_cast<qsizetype>(node.NameLen));
  if (role == Qt::AccessibleTextRole) return AccessibleText(node);
  return {};
}

QString TFolderModel::AccessibleText(const TNode& node) {
  // The name first, then the figure the label starts with: what a screen reader says.
  const std::string label = TFolderTree::Label(node);
  const std::string_view name = node.NameView();
  const QString text = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
  // If the label does not end with the name there is no figure to split off, and the label is
  // returned whole. Otherwise "12 GB data" becomes "data, 12 GB".
  if (label.size() < name.size() || std::string_view(label).substr(label.size() - name.size()) != name) return text;
  const QString figure = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size() - name.size())).trimmed();
  const QString shown = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  return figure.isEmpty() ? shown : shown + ", " + figure;
}

// The scan-time counterpart of data: a null node is the top row, which shows its name without a
// figure and has blank detail cells.
QVariant TFolderModel::GrowingData(const QModelIndex& index, int role) const {
  const TNode* node = NodeOf(index);
  if (index.column() == ColumnLabel) {
    const TNode& shown = node != nullptr ? *node : *GrowingTop;
    if (role == Qt::DisplayRole) {
      const std::string label = node != nullptr ? TFolderTree::Label(*node) : std::string(GrowingTop->NameView());
      return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    }
    if (role == NameRole) return QString::fromUtf8(shown.Name, static_cast<qsizetype>(shown.NameLen));
    if (role == Qt::DecorationRole) return node != nullptr ? IconOf(*node) : FolderIcon;
    if (role == Qt::ToolTipRole && node != nullptr && node->Error != 0) return ToolTipOf(*node);
    return {};
  }
  if (node == nullptr) return {};
  // The folder's own figures only: what is worked out for a whole tree is not there yet.
  if (role == Qt::TextAlignmentRole) return DetailData(*node, index.column(), role);
  // Entries and last change are fields of the node itself, so DetailData can show them without the
  // facts table.
  if (index.column() == ColumnEntries || index.column() == ColumnChanged) return DetailData(*node, index.column(), role);
  if (index.column() != ColumnShare) return {};
  // The share is of the sum of the listed folders, not of the parent's size as in ShareOfParent.
  // Folders of 30, 50 and 20 add up to 100, so the first shows 30%.
  const double share = GrowingTotal > 0 ? static_cast<double>(node->Size) / static_cast<double>(GrowingTotal) : 0.0;
  if (role == ShareRole) return share;
  return role == Qt::DisplayRole ? PercentText(share * 100.0) : QVariant();
}

QModelIndexList TFolderModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                    Qt::MatchFlags flags) const {
  if (role != Qt::DisplayRole) return QAbstractItemModel::match(start, role, value, hits, flags);
  // Searching for display text is turned into a search of bare names, so typing "da" finds "data"
  // although its label starts with a size. The start moves to the label column because NameRole is
  // answered only there.
  return QAbstractItemModel::match(start.siblingAtColumn(ColumnLabel), NameRole, value, hits, flags);
}

Qt::ItemFlags TFolderModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Rows of a scan cannot be selected; each ShowGrowing resets the model and would drop the
  // selection anyway.
  return IsScanning ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TFolderModel::BeginChange(TTreeChange kind) {
  // Has to be asked before Begin, which counts this change in. TreeChanging is thus emitted once
  // for nested changes of contents, by the outermost.
  const bool clearing = kind == TTreeChange::Contents && !TreeReaders.ChangingContents();
  TreeReaders.Begin(kind);
  if (clearing) emit TreeChanging();
}

void TFolderModel::ChangeTree(TTreeChange kind, const std::function<void()>& change) {
  // Its destructor ends the change on every way out, including the early return and an exception,
  // so each BeginChange here gets its EndChange.
  struct TEnd {
    TFolderModel& Model;
    ~TEnd() { Model.EndChange(); }
  };
  // Counted once, at the end of the outermost change of the contents, not at every step
  // of a change made of many.
  const bool outermost = !TreeReaders.ChangingContents();
  BeginChange(kind);
  const TEnd end{*this};
  // Reordering keeps all nodes, so the unreadable folders found stay valid and need no recount.
  if (kind != TTreeChange::Contents) return change();
  UnreadableFound = {};   // it may hold nodes that go now
  change();
  if (outermost) CountUnreadable();
}

void TFolderModel::ScanStarting() {
  // The change lasts until ScanEnded; a second start is part of the first.
  if (!IsScanning) BeginChange(TTreeChange::Contents);
  // The switch to scan rows happens inside a reset, because all indexes given out before stop
  // being valid.
  beginResetModel();
  UnreadableFound = {};
  // The place belongs to the tree being replaced, so SetRootPlace has to be called again after a
  // scan has started.
  RootPlace.clear();
  IsScanning = true;
  GrowingTop = nullptr;
  Growing.clear();
  endResetModel();
}

void TFolderModel::SetRootPlace(const QString& place) {
  RootPlace = place;
  // Only the root's label contains the place, so one cell is enough; on an empty model the place
  // is just kept.
  if (rowCount() > 0) emit dataChanged(index(0, ColumnLabel), index(0, ColumnLabel), {Qt::DisplayRole});
}

void TFolderModel::ScanEnded() {
  const bool scanning = IsScanning;
  // Opens a change when no scan did, so that the EndChange at the end has its partner in both
  // cases.
  if (!scanning) BeginChange(TTreeChange::Order);   // nothing of the tree changes, but the view is reset
  beginResetModel();
  IsScanning = false;
  GrowingTop = nullptr;
  Growing.clear();
  // Must come after IsScanning is cleared, or the count would come out empty.
  CountUnreadable();
  endResetModel();
  EndChange();
}

void TFolderModel::ShowGrowing(const TNode& top, std::vector<TNode*> folders) {
  // A call that arrives when no scan is running is ignored, so it cannot put scan rows over the
  // finished tree.
  if (!IsScanning) return;
  beginResetModel();
  // Only the pointer is kept: top and the folders must stay alive until the next ShowGrowing, or
  // until the scan starts anew or ends.
  GrowingTop = &top;
  Growing = std::move(folders);
  GrowingTotal = 0;
  for (const TNode* folder : Growing) GrowingTotal = AddSizes(GrowingTotal, folder->Size);
  endResetModel();
}

void TFolderModel::SortChildren(TNode& node, int32_t sortType, const TCollator& collator) {
  if (IsScanning || node.ChildCount < 2) return;
  ChangeTree(TTreeChange::Order, [&] { SortChildrenNow(node, sortType, collator); });
}

void TFolderModel::SortChildrenNow(TNode& node, int32_t sortType, const TCollator& collator) {
  const QModelIndex parentIndex = IndexOf(&node);
  emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
  Order(node, sortType, collator);
  // Persistent indexes of the moved rows follow their nodes to their new rows.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList from, to;
  for (const QModelIndex& old : before) {
    // Only direct children change their row. An index deeper down holds its own row and node, both
    // unchanged, and finds its parent's new row through the node.
    if (old.parent() != parentIndex) continue;
    const TNode* moved = NodeOf(old);
    from.push_back(old);
    // Row is already the new one after Order, while old still carries the row from before.
    to.push_back(createIndex(static_cast<int>(moved->Row), old.column(), const_cast<TNode*>(moved)));
  }
  changePersistentIndexList(from, to);
  emit layoutChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
}

// Sorts many folders within one layout change, so that the slices of an expand-all do not make the
// view lay out once per folder.
void TFolderModel::SortChildren(std::span<TNode* const> nodes, int32_t sortType, const TCollator& collator) {
  if (IsScanning) return;
  ChangeTree(TTreeChange::Order, [&] { SortChildrenNow(nodes, sortType, collator); });
}

void TFolderModel::SortChildrenNow(std::span<TNode* const> nodes, int32_t sortType, const TCollator& collator) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  for (TNode* node : nodes) Order(*node, sortType, collator);
  // One pass over the persistent indexes, whichever rows moved.
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& old : from) {
    TNode* node = NodeOf(old);
    // Indexes that did not move map to themselves, so there is no need to work out which folder
    // each belongs to.
    to.push_back(createIndex(static_cast<int>(node->Row), old.column(), node));
  }
  changePersistentIndexList(from, to);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TFolderModel::ReplaceSubtree(TNode& node, const std::function<void()>& replace, int32_t sortType,
                                  const TCollator& collator) {
  ChangeTree(TTreeChange::Contents, [&] {
    // During a scan the view does not show this subtree's rows, so the replacement runs without
    // any signals.
    if (IsScanning) return replace();
    ReplaceSubtreeNow(node, replace, sortType, collator);
  });
}

// Keeps views' places across a replacement that may free every node below: paths of names are
// noted first, then looked up in the new subtree.
void TFolderModel::ReplaceSubtreeNow(TNode& node, const std::function<void()>& replace, int32_t sortType,
                                     const TCollator& collator) {
  // Each persistent index below node as the names that lead to it from node.
  struct TKept {
    QModelIndex Index;
    // Copies, since the names inside the old nodes may be gone after replace.
    std::vector<std::string> Names;
  };
  std::vector<TKept> kept;
  const QModelIndexList before = persistentIndexList();
  for (const QModelIndex& index : before) {
    std::vector<std::string> names;
    const TNode* at = NodeOf(index);
    for (; at != nullptr && at != &node; at = at->Parent) names.emplace_back(at->NameView());
    // The climb collects names from the bottom up, so they are turned round: for c in b below
    // node, "c", "b" is kept as "b", "c". Indexes outside the subtree, and of node itself, are
    // left alone because their nodes stay.
    if (at == &node && !names.empty()) kept.push_back({index, {names.rbegin(), names.rend()}});
  }
  emit layoutAboutToBeChanged();
  replace();
  Order(node, sortType, collator);
  QModelIndexList from, to;
  for (const TKept& k : kept) {
    TNode* at = &node;
    for (const std::string& name : k.Names) {
      TNode* next = nullptr;
      for (uint32_t i = 0; i < at->ChildCount && next == nullptr; ++i) {
        if (at->Children[i]->NameView() == name) next = at->Children[i];
      }
      at = next;
      if (at == nullptr) break;
    }
    from.push_back(k.Index);
    if (at == nullptr) {
      // The folder no longer exists under that path; mapping to an invalid index lets Qt drop the
      // persistent one.
      to.push_back(QModelIndex());
      continue;
    }
    Order(*at, sortType, collator);
    to.push_back(createIndex(static_cast<int>(at->Row), k.Index.column(), at));
  }
  // Sorting a row's children moves the rows below it: the indexes are made after all sorts.
  for (qsizetype i = 0; i < to.size(); ++i) {
    // If c was found at row 4 and sorting its parent b later moved it to row 1, this pass reads 1.
    // Invalid entries have no node and are passed over.
    if (TNode* at = NodeOf(to[i])) to[i] = createIndex(static_cast<int>(at->Row), to[i].column(), at);
  }
  changePersistentIndexList(from, to);
  emit layoutChanged();
}

void TFolderModel::RemoveNode(TNode& node, const std::function<void()>& remove) {
  ChangeTree(TTreeChange::Contents, [&] {
    // The root has no parent row to be removed from, and scan rows do not follow the tree; in both
    // cases only the removal itself runs.
    if (IsScanning || node.Parent == nullptr) return remove();
    // Announced while the node and its row still exist. TExpandAll also cancels on this signal and
    // so lets go of the nodes it holds.
    beginRemoveRows(IndexOf(node.Parent), static_cast<int>(node.Row), static_cast<int>(node.Row));
    remove();
    endRemoveRows();
  });
}

void TFolderModel::SetFacts(std::shared_ptr<const TFolderFactsTable> facts) {
  Facts = std::move(facts);
  emit headerDataChanged(Qt::Horizontal, ColumnOther, ColumnOther);
  if (rowCount() > 0) emit dataChanged(index(0, ColumnOther), index(0, ColumnOwner), {Qt::DisplayRole});
}

QString TFolderModel::FreedToolTip() const {
  QString tip = tr("What deleting the folder would give back to the file system");
  if (!Freed) return tip;
  const TFreedReport& report = Freed->Report;
  if (report.CompressedAtMost) tip += "\n" + tr("The sizes of compressed extents need root: their lengths count (at most)");
  if (report.Unopened > 0)
    tip += "\n" + tr("%1 files could not be read and count their allocated size where all their names are inside")
                      .arg(report.Unopened);
  if (report.Refused > 0)
    tip += "\n" + tr("%1 files on file systems that give no extents count their allocated size").arg(report.Refused);
  return tip;
}

void TFolderModel::SetFreed(std::shared_ptr<const TFreedFigures> freed) {
  Freed = std::move(freed);
  // The title can gain or lose "(at most)" with the new figures.
  emit headerDataChanged(Qt::Horizontal, ColumnFreed, ColumnFreed);
  if (rowCount() > 0) emit dataChanged(index(0, ColumnFreed), index(0, ColumnFreed), {Qt::DisplayRole});
}

void TFolderModel::SetColumnOrder(int column, bool descending) {
  // A column outside the details falls back to the label, which makes Order use the sort type
  // again. Nothing is sorted here: the choice takes effect at the next sort.
  ByColumn = column > ColumnLabel && column < ColumnCount ? column : ColumnLabel;
  Descending = descending;
  // The header's sort mark takes room of its own.
  emit headerDataChanged(Qt::Horizontal, ColumnLabel, ColumnCount - 1);
}

void TFolderModel::Order(TNode& node, int32_t sortType, const TCollator& collator) {
  // The qualifier is needed: the bare name would find the member of this class, which comes back
  // to Order without end.
  if (ByColumn == ColumnLabel) return varnelok::SortChildren(node, sortType, collator);
  OrderByColumn(node);
}

// Sorts a copy of the child list by keys worked out once per child, and hands the result to the
// tree in one step. The sorts are stable, so equal children keep the order they had.
void TFolderModel::OrderByColumn(TNode& node) {
  const uint32_t count = node.ChildCount;
  if (count < 2) return;
  std::vector<TNode*> order(node.Children, node.Children + count);
  if (ByColumn == ColumnOwner) {
    // By the owner's name, and for one owner the larger share first; folders whose owner
    // is not known yet last.
    struct TKeyed {
      QString Name;
      float Share;
      TNode* Node;
    };
    // Holds each owner's name after its first lookup, as many children often share one owner.
    std::unordered_map<uint32_t, QString> names;
    std::vector<TKeyed> keyed;
    keyed.reserve(count);
    for (TNode* child : order) {
      const TFolderFacts* facts = FactsOf(*child);
      if (facts == nullptr) {
        // The share of -1 marks an unknown owner; real shares are not negative.
        keyed.push_back({QString(), -1.0f, child});
        continue;
      }
      auto [at, made] = names.try_emplace(facts->Owner);
      if (made) {
        const std::string name = UserLabel(*Owners, facts->Owner);
        at->second = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
      }
      keyed.push_back({at->second, facts->OwnerShare, child});
    }
    const auto first = [](const TKeyed& a, const TKeyed& b) {
      if (const int c = a.Name.compare(b.Name, Qt::CaseInsensitive); c != 0) return c < 0;
      return a.Share > b.Share;
    };
    std::stable_sort(keyed.begin(), keyed.end(), [&](const TKeyed& a, const TKeyed& b) {
      // Two unknown entries compare as false both ways, that is as equal, which the sort requires.
      if (a.Share < 0 || b.Share < 0) return b.Share < 0 && a.Share >= 0;   // either way round
      return Descending ? first(a, b) : first(b, a);
    });
    for (uint32_t i = 0; i < count; ++i) order[i] = keyed[i].Node;
  } else {
    // A number per child; -1 for one not known, which sorts after every known one either
    // way round.
    const auto value = [this](const TNode& child) -> int64_t {
      switch (ByColumn) {
        case ColumnShare: return child.Size;
        case ColumnEntries: return child.Entries;
        case ColumnChanged: return child.Newest;
        case ColumnCopies: {
          const auto found = Copies.find(&child);
          return found == Copies.end() ? -1 : found->second;
        }
        case ColumnFreed: return Freed ? Freed->Of(&child) : -1;
        default: break;
      }
      const TFolderFacts* facts = FactsOf(child);
      if (facts == nullptr) return -1;
      switch (ByColumn) {
        case ColumnOther: return facts->Other;
        case ColumnFiles: return facts->Files;
        case ColumnFolders: return facts->Folders;
        default: return -1;
      }
    };
    std::vector<std::pair<int64_t, TNode*>> keyed;
    keyed.reserve(count);
    for (TNode* child : order) keyed.emplace_back(value(*child), child);
    std::stable_sort(keyed.begin(), keyed.end(), [this](const auto& a, const auto& b) {
      // With 5, -1 and 9 the result is 9, 5, -1 descending and 5, 9, -1 ascending.
      if (a.first < 0 || b.first < 0) return b.first < 0 && a.first >= 0;
      return Descending ? a.first > b.first : a.first < b.first;
    });
    for (uint32_t i = 0; i < count; ++i) order[i] = keyed[i].second;
  }
  // Callers build indexes from the children's Row right after this, so it must match the new order
  // on return.
  TFolderTree::Reorder(&node, order);
}

// No rows move; the empty layout change makes views lay out and measure all rows again, at every
// level, without a range of cells for each parent.
void TFolderModel::LabelsChanged() {
  ChangeTree(TTreeChange::Order, [this] {
    emit layoutAboutToBeChanged();
    emit layoutChanged();
  });
}

}  // namespace varnelok
