/*
 * Shows the recorded scans as a plot and a list, and turns a click on either, or on a time button,
 * into CompareWanted by way of Choose. One index names the same scan in Index.Entries, ScanPaths,
 * the plot and the data of the rows. A selected folder's totals are read on a second thread, which
 * passes each one on by signal, so that the widgets are touched by the window's thread alone. The
 * destructor stops that thread and waits for it.
 */
#include "ui/actions/THistoryDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <ctime>

#include "core/FolderTree.h"
#include "platform/SnapshotFile.h"
#include "ui/base/BytesText.h"
#include "ui/actions/THistoryPlot.h"

namespace varnelok {

namespace {

// The total in bytes of the folder at names below tree's root, or -1 when it has none.
int64_t FolderTotal(TFolderTree& tree, const std::vector<std::string>& names) {
  TNode* at = tree.First();
  if (at == nullptr) return -1;
  // Totals are computed once from the root, so Size is filled in for whichever folder the walk
  // below ends at.
  ComputeTotals(*at, ShowBytes);
  for (const std::string& name : names) {
    TNode* next = nullptr;
    for (uint32_t i = 0; i < at->ChildCount && next == nullptr; ++i) {
      if (at->Children[i]->NameView() == name) next = at->Children[i];
    }
    // One missing name ends the walk: the folder did not exist in that scan, or had another name
    // or place.
    if (next == nullptr) return -1;
    at = next;
  }
  return at->Size;
}

QString Grouped(int64_t bytes) { return QLocale().toString(qlonglong(bytes)); }

}  // namespace

THistoryDialog::THistoryDialog(THistoryIndex index, std::vector<std::string> scanPaths, const QString& problems,
                               std::vector<std::string> folder, QWidget* parent)
    : QDialog(parent), Index(std::move(index)), ScanPaths(std::move(scanPaths)) {
  setObjectName("HistoryDialog");
  setWindowTitle(tr("History of %1").arg(FromBytes(Index.Directory)));
  auto* layout = new QVBoxLayout(this);
  Picture = new THistoryPlot(this);
  Picture->setObjectName("HistoryPlot");
  layout->addWidget(Picture, 1);
  Rows = new QTreeWidget(this);
  Rows->setObjectName("HistoryList");
  Rows->setRootIsDecorated(false);
  Rows->setHeaderLabels({tr("Date"), tr("Total"), tr("Change")});
  Rows->header()->setDefaultAlignment(Qt::AlignLeft);
  layout->addWidget(Rows, 1);
  Note = new QLabel(problems, this);
  Note->setObjectName("HistoryProblems");
  Note->setWordWrap(true);
  Note->setVisible(!problems.isEmpty());
  layout->addWidget(Note);

  std::vector<int64_t> times, totals;
  for (size_t i = 0; i < Index.Entries.size(); ++i) {
    const THistoryEntry& e = Index.Entries[i];
    times.push_back(e.Time);
    totals.push_back(e.Size);
    // Newest first, as one looks back from now.
    auto* row = new QTreeWidgetItem;
    row->setText(0, QString::fromStdString(LocalMinute(e.Time)));
    row->setText(1, Grouped(e.Size));
    // The change is against the entry before, which the first one lacks. Sizes 100, 150, 120 give
    // "-", "+50", "-30"; the minus comes with the number.
    const int64_t change = i > 0 ? e.Size - Index.Entries[i - 1].Size : 0;
    row->setText(2, i == 0 ? QString("-") : (change > 0 ? "+" : "") + Grouped(change));
    row->setTextAlignment(1, Qt::AlignRight);
    row->setTextAlignment(2, Qt::AlignRight);
    // Rows stand in reverse order, with entry 2 of three in row 0, so each keeps its entry's
    // index.
    row->setData(0, Qt::UserRole, int(i));
    Rows->insertTopLevelItem(0, row);
  }
  // Has to come before ReadFolder, since SetRoot clears the folder's series.
  Picture->SetRoot(times, totals, FromBytes(Index.Directory));
  for (int c = 0; c < 3; ++c) Rows->resizeColumnToContents(c);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  const struct {
    const char* Name;
    const char* Caption;
    const char* Ago;
  } since[] = {{"SinceWeek", QT_TR_NOOP("Since a &Week Ago"), "7d"},
               {"SinceMonth", QT_TR_NOOP("Since a &Month Ago"), "1m"},
               {"SinceYear", QT_TR_NOOP("Since a &Year Ago"), "1y"}};
  for (const auto& s : since) {
    QPushButton* button = buttons->addButton(tr(s.Caption), QDialogButtonBox::ActionRole);
    button->setObjectName(s.Name);
    // Otherwise Enter in the dialog could press one of these buttons and start a comparison.
    button->setAutoDefault(false);
    // The lambda outlives the array, so it copies the pointer, which leads to a string literal and
    // stays valid.
    const char* ago = s.Ago;
    connect(button, &QPushButton::clicked, this, [this, ago] {
      if (!CompareSince(ago)) {
        QMessageBox::information(this, "Varnelok", tr("No scan of %1 is recorded that long ago.").arg(FromBytes(Index.Directory)));
      }
    });
  }
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  connect(Picture, &THistoryPlot::ScanClicked, this, &THistoryDialog::Choose);
  connect(Rows, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { Choose(item->data(0, Qt::UserRole).toInt()); });
  // The signal is emitted on the reader's thread, and Qt queues the call to this object's thread.
  // Connected before the reader starts; a total emitted earlier would be lost and Pending would
  // not reach 0.
  connect(this, &THistoryDialog::FolderTotalRead, this, [this](int i, qint64 total) {
    Picture->SetFolderTotal(size_t(i), total);
    --Pending;
  });
  resize(720, 520);
  if (!folder.empty()) ReadFolder(std::move(folder));
}

// The reader uses ScanPaths and Reading, so it must end before the members go; destroying a
// joinable std::thread would also end the program. Without a folder there is no thread to join.
THistoryDialog::~THistoryDialog() {
  Reading.Abort = true;
  if (Reader.joinable()) Reader.join();
}

// Rows are searched by their stored index, as their order is reversed. Setting the current item
// does not emit itemClicked, so this does not call itself again.
void THistoryDialog::Choose(int index) {
  if (index < 0 || size_t(index) >= ScanPaths.size()) return;
  Picture->SetSelected(index);
  for (int r = 0; r < Rows->topLevelItemCount(); ++r) {
    if (Rows->topLevelItem(r)->data(0, Qt::UserRole).toInt() == index) Rows->setCurrentItem(Rows->topLevelItem(r));
  }
  emit CompareWanted(ScanPaths[size_t(index)]);
}

// The entry points into Index.Entries, so its distance from the start is its index. Also false
// when ago yields no time.
bool THistoryDialog::CompareSince(const char* ago) {
  const std::optional<int64_t> when = HistoryTargetTime(ago, std::time(nullptr));
  const THistoryEntry* entry = when ? ScanAtOrBefore(Index, *when) : nullptr;
  if (entry == nullptr) return false;
  Choose(int(entry - Index.Entries.data()));
  return true;
}

// Needs at least one name, as substr(1) drops the leading slash: {"a", "b"} becomes "/a/b", then
// "a/b". To be called once, since assigning to a running std::thread ends the program.
void THistoryDialog::ReadFolder(std::vector<std::string> folder) {
  std::string name;
  for (const std::string& part : folder) name += "/" + part;
  Picture->SetFolder(std::vector<int64_t>(Index.Entries.size(), -1), FromBytes(name.substr(1)));
  // Counts scans, not successes: a failed read reports -1 and is counted down too.
  Pending = int(ScanPaths.size());
  // Newest first: the scans one is likeliest to look at. Each saved scan is read whole, so
  // this takes a while for large trees; the picture fills in meanwhile.
  Reader = std::thread([this, folder = std::move(folder)] {
    // The test comes before the decrement takes effect, so an unsigned i runs 2, 1, 0 for three
    // scans and the loop is skipped for none.
    for (size_t i = ScanPaths.size(); i-- > 0 && !Reading.Abort;) {
      TFolderTree tree;
      TSnapshotInfo info;
      std::string message;
      const int64_t total = ReadSnapshotFile(ScanPaths[i], tree, info, message, &Reading) ? FolderTotal(tree, folder) : -1;
      // A read cut short by Abort is no answer, so it is not reported as a missing folder.
      if (!Reading.Abort) emit FolderTotalRead(int(i), total);
    }
  });
}

}  // namespace varnelok
