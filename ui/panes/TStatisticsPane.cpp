/*
 * Counts the files below a folder away from the window's thread and shows the result in tabs: four
 * tables with bars and a list about the disk. ShowFolder records the folder in Wanted, empties the
 * tabs and has Count hand the work to Counts; the work ends in a closure that fills the widgets
 * through Accept, ShowRows and ShowDisk. Wanted and Shown carry the state: they differ while a
 * count is due and are equal once its result is on screen. The work reads the tree's nodes by
 * pointer, so Stop or Clear must come before those nodes change or go.
 */
#include "ui/panes/TStatisticsPane.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "core/TextReport.h"
#include "platform/DiskFacts.h"
#include "platform/OwnerNames.h"
#include "ui/base/BytesText.h"
#include "ui/base/Contrast.h"
#include "ui/base/EnterKey.h"
#include "ui/panes/TAsideCount.h"

namespace varnelok {

QRect BarTextRect(const QRect& cell, const QFontMetrics& metrics) {
  QRect text = cell.adjusted(4, 0, -4, 0);
  if (text.height() < metrics.height()) {
    // The top moves first because setTop keeps the bottom edge and so changes the height, which
    // setHeight then puts right. A cell of height 10 at y 0 has its centre at 4; with a font line
    // of 16 the text runs from -4 to 11.
    text.setTop(cell.center().y() - metrics.height() / 2);
    text.setHeight(metrics.height());
  }
  return text;
}

namespace {

// Draws a cell's figure over a bar as long as the cell's BarRole says.
class TBarDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QVariant bar = index.data(TStatisticsModel::BarRole);
    // A heading has no bar and is painted as a plain cell.
    if (!bar.isValid()) return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    const QString text = plain.text;
    // The style draws the background and the selection without the figure; the bar would otherwise
    // cover it. The figure is drawn last, over both.
    plain.text.clear();
    QStyle* style = plain.widget != nullptr ? plain.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
    const QRect frame = option.rect.adjusted(2, 3, -2, -3);
    QRect filled = frame;
    // Adding 0.5 rounds to the nearest pixel: a cell 110 wide has a frame of 106, and a bar of
    // 0.25 fills 26.5 + 0.5 = 27 of it. The clamp keeps the bar inside the frame.
    filled.setWidth(static_cast<int>(frame.width() * std::clamp(bar.toDouble(), 0.0, 1.0) + 0.5));
    painter->fillRect(filled, BarColour(option.palette));
    DrawBarText(*painter, option.palette, (option.state & QStyle::State_Selected) != 0, filled,
                BarTextRect(option.rect, option.fontMetrics), Qt::AlignRight | Qt::AlignVCenter, text);
  }
};


QString PathText(const TNode& folder) { return FromBytes(PrintableText(NodePath(folder))); }

}  // namespace

TStatisticsPane::TStatisticsPane(QWidget* parent) : QWidget(parent), Names(std::make_unique<TSystemOwnerNames>()) {
  setObjectName("StatisticsPane");
  setAccessibleName(tr("Statistics pane"));
  Heading = new QLabel(this);
  Heading->setObjectName("StatisticsSummary");
  Heading->setWordWrap(true);
  Heading->setTextFormat(Qt::PlainText);
  Pages = new QTabWidget(this);
  Pages->setObjectName("StatisticsTabs");
  Pages->setAccessibleName(tr("Statistics"));
  // The entries are indexed by TTable, so they must stay in its order. QT_TR_NOOP only marks the
  // captions for translation; tr looks them up where they are used.
  static const struct {
    const char* Name;
    const char* Caption;
  } tables[] = {{"StatisticsTypes", QT_TR_NOOP("T&ypes")},
                {"StatisticsSizes", QT_TR_NOOP("Si&zes")},
                {"StatisticsAges", QT_TR_NOOP("&Ages")},
                {"StatisticsOwners", QT_TR_NOOP("O&wners")}};
  // One delegate serves both bar columns of the four views. A view does not take ownership of its
  // delegate, hence the pane as parent.
  auto* bars = new TBarDelegate(this);
  for (int t = 0; t < TStatisticsModel::TableCount; ++t) {
    const auto table = static_cast<TStatisticsModel::TTable>(t);
    Models[t] = new TStatisticsModel(table, *Names, this);
    QTreeView* view = Views[t] = new QTreeView;
    view->setObjectName(tables[t].Name);
    // The ampersand marks the tab's shortcut letter and is no part of the name: "T&ypes" becomes
    // "Types".
    view->setAccessibleName(tr(tables[t].Caption).remove('&'));
    view->setModel(Models[t]);
    // With equal heights the view need not measure every row, which counts where a folder has many
    // extensions.
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setRootIsDecorated(table != TStatisticsModel::TableSizes);
    view->setItemDelegateForColumn(TStatisticsModel::ColumnFiles, bars);
    view->setItemDelegateForColumn(TStatisticsModel::ColumnBytes, bars);
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(TStatisticsModel::ColumnName, QHeaderView::Stretch);
    header->resizeSection(TStatisticsModel::ColumnFiles, 100);
    header->resizeSection(TStatisticsModel::ColumnBytes, 110);
    header->resizeSection(TStatisticsModel::ColumnShare, 60);
    // Captures t by value, since the lambda outlives the loop. Headings give no row, and Shown is
    // null until a count is accepted, so neither asks for files.
    const auto rowChosen = [this, t](const QModelIndex& index) {
      const std::optional<TStatRow> row = Models[t]->RowAt(index);
      if (row && Shown != nullptr) emit FilesWanted(Shown, *row);
    };
    connect(view, &QAbstractItemView::clicked, this, rowChosen);
    OnEnterKey(*view, rowChosen);
    // The headings of ages and owners stand open; types open one at a time.
    if (table == TStatisticsModel::TableAges || table == TStatisticsModel::TableOwners) {
      // A reset makes the view forget which rows are open, so they are opened again after every
      // one.
      connect(Models[t], &QAbstractItemModel::modelReset, view, &QTreeView::expandAll);
    }
    QWidget* page = view;
    if (table == TStatisticsModel::TableSizes) {
      // The sizes tab holds the percentiles below its table. Median is created only here, and the
      // other methods use it without a null check, so this branch must run once.
      page = new QWidget;
      auto* layout = new QVBoxLayout(page);
      layout->setContentsMargins(0, 0, 0, 0);
      Median = new QLabel(page);
      Median->setObjectName("StatisticsPercentiles");
      Median->setTextInteractionFlags(Qt::TextSelectableByMouse);
      layout->addWidget(view);
      layout->addWidget(Median);
    }
    Pages->addTab(page, tr(tables[t].Caption));
  }
  Disk = new QTreeWidget;
  Disk->setObjectName("StatisticsDisk");
  Disk->setColumnCount(2);
  Disk->setHeaderLabels({tr("Disk"), tr("Bytes")});
  Disk->setRootIsDecorated(false);
  Disk->header()->setStretchLastSection(false);
  Disk->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  Pages->addTab(Disk, tr("&Disk"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(Heading);
  layout->addWidget(Pages);
  Counts = new TAsideCount(this);
}

// The work holds a pointer to the pane and reads the tree; it has to end before the members go.
TStatisticsPane::~TStatisticsPane() { Stop(); }

void TStatisticsPane::ShowFolder(const TNode* folder, int32_t measure) {
  if (folder == nullptr) return Clear();
  Wanted = folder;
  Measure = measure;
  // What was shown is of another folder, or of the tree before it changed.
  Shown = nullptr;
  // With Shown null, Counting() holds even when the same folder is asked for again, so a changed
  // tree or measure is counted anew.
  for (TStatisticsModel* model : Models) model->Clear();
  Median->clear();
  Disk->clear();
  Count();
}

void TStatisticsPane::Clear(const QString& why) {
  Counts->End();
  // With both null, Counting() is false and Resume does nothing; a result that still arrives fails
  // the test in Accept, as its folder is not null.
  Wanted = Shown = nullptr;
  for (TStatisticsModel* model : Models) model->Clear();
  Disk->clear();
  Heading->setText(why);
  Median->clear();
}

void TStatisticsPane::Stop() { Counts->Stop(); }

void TStatisticsPane::RegisterReaders(TTreeReaders& readers) { Counts->Register(readers); }

void TStatisticsPane::Resume() {
  // A result already on screen is kept; only a count that was cut short, with Wanted and Shown
  // still apart, is taken up again.
  if (Counting()) Counts->Resume();
}

bool TStatisticsPane::Running() const { return Counts->Running(); }

void TStatisticsPane::Count() {
  // The counts of other folders stop at their next folder; they are joined once they end,
  // so that switching folders never waits for them.
  const TNode* folder = Wanted;
  const int32_t measure = Measure;
  Heading->setText(tr("Counting the files below %1...").arg(PathText(*folder)));
  // Asked here, on the window's thread, and handed to the work as a plain value. Without a
  // LocalTree function the tree counts as not local.
  const bool local = LocalTree && LocalTree();
  // The work uses its own copies of folder and measure, because the members may change while it
  // runs. It leaves the widgets alone: what touches them is in the closure it returns.
  Counts->Start([this, folder, measure, local](const std::function<bool()>& stale) -> std::function<void()> {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // The closure is kept in a std::function, which may be copied; the shared pointer makes such
    // copies share one set of statistics.
    auto stats = std::make_shared<const TStatistics>(ComputeStatistics(*folder, measure, now, stale));
    // The disk tab is of the whole tree's file system, whichever folder is chosen.
    const TNode* root = folder;
    while (root->Parent != nullptr) root = root->Parent;
    auto facts = std::make_shared<TDiskFacts>();
    int err = 0;
    // The tests run from left to right, so a tree that is not local, or a count gone stale, never
    // asks the disk. In those cases, and when the read fails, ShowDisk gets null.
    if (!local || stale() || !ReadDiskFacts(NodePath(*root), *facts, err)) facts.reset();
    // Needs the Dev that ReadDiskFacts has just filled in, so it cannot move before it.
    if (facts && !stale()) facts->Hidden = ReadHiddenUnderMounts(NodePath(*root), MountPointsBelow(*root, facts->Dev));
    const TDiskRows rows = facts ? ComputeDiskRows(*root, *facts) : TDiskRows();
    return [this, folder, stats, facts, rows] {
      Accept(folder, *stats);
      // Accept sets Shown only if the folder is still wanted, so this test keeps a refused result
      // out of the disk tab too.
      if (folder == Shown) ShowDisk(facts.get(), rows);
    };
  });
}

void TStatisticsPane::Accept(const TNode* folder, const TStatistics& stats) {
  if (folder != Wanted) return;
  // Set before ShowRows, which takes the heading's path from Shown.
  Shown = folder;
  ShowRows(stats);
}

void TStatisticsPane::ShowDisk(const TDiskFacts* facts, const TDiskRows& rows) {
  Disk->clear();
  const auto add = [this](const QString& name, const QString& value) {
    auto* item = new QTreeWidgetItem(Disk, {name, value});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    return item;
  };
  if (facts == nullptr) {
    add(tr("Only for a folder of this machine's disks"), QString());
    return;
  }
  const auto bytes = [](int64_t value) { return QLocale().toString(static_cast<qlonglong>(value)); };
  add(tr("Used, as df counts it"), bytes(rows.Used));
  // Where the tree starts below the file system's root, the scanned bytes are just a part of it,
  // and the wording here and in the rest row says so.
  add(facts->WholeFileSystem ? tr("In the tree (scanned)") : tr("In the tree (scanned; not the file system's root)"),
      bytes(rows.Scanned));
  add(tr("Deleted but still open"), bytes(rows.OpenDeleted));
  // The program's name is put in last, so a percent sign in it is not taken for a place to fill.
  // The four spaces set these rows under their total in a flat list.
  for (const TOpenDeleted& file : facts->OpenDeleted)
    add(QString("    %1 %2").arg(file.Pid).arg(FromBytes(PrintableText(file.Program))), bytes(file.Allocated));
  // A negative Hidden stands for a figure that could not be had.
  add(tr("Hidden under mount points"), rows.Hidden < 0 ? tr("unknown") : bytes(rows.Hidden));
  add(tr("Unreadable folders: %1").arg(rows.Unreadable), tr("unknown"));
  add(facts->WholeFileSystem ? tr("The file system's own") : tr("The rest (the file system's own, and all outside the tree)"),
      bytes(rows.Own));
  add(tr("Reserved (neither used nor available)"), bytes(rows.Reserved));
}

void TStatisticsPane::ShowRows(const TStatistics& stats) {
  for (TStatisticsModel* model : Models) model->Show(stats);
  // The English texts choose their number here; a translation chooses its own plural forms.
  const int files = static_cast<int>(std::min<int64_t>(stats.All.Files, INT32_MAX));
  // tr takes its plural number as an int, so a larger count is held at 2,147,483,647 instead of
  // wrapping. Path and size go in with one arg call, so a folder named "%2" is shown as it is.
  QString text = (stats.All.Files == 1 ? tr("%1: %Ln file, %2", nullptr, files) : tr("%1: %Ln files, %2", nullptr, files))
                     .arg(PathText(*Shown), SizeText(stats.All.Bytes));
  if (stats.FoldersUnread > 0) {
    const int unread = static_cast<int>(std::min<int64_t>(stats.FoldersUnread, INT32_MAX));
    text += "\n" + (unread == 1 ? tr("%Ln folder could not be read: its files are not counted", nullptr, unread)
                                 : tr("%Ln folders could not be read: their files are not counted", nullptr, unread));
  }
  Heading->setText(text);
  // Without files there is no median to name, and the label stays empty.
  Median->setText(stats.All.Files == 0 ? QString()
                                       : tr("Median %1, 90th percentile %2, 99th percentile %3")
                                             .arg(SizeText(stats.Median), SizeText(stats.Percentile90), SizeText(stats.Percentile99)));
}

}  // namespace varnelok
