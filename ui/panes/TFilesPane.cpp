/*
 * Puts the files list together with its checkbox and context menu, and turns keys, double clicks
 * and menu choices into commands on the current row. Folder, ShowType and Measure remember what
 * was last asked for, so that Refill can build the rows again when the checkbox is toggled. With
 * the checkbox on, a folder of AsideEntries entries or more is left to Count, and the list fills
 * when its result arrives. Such a count reads the tree and would later overwrite the list, so new
 * content, a hold and Clear end it first. Held keeps ShowFolder, ShowChanges and Refill off the
 * rows, while ShowList and ShowFolders lift it.
 */
#include "ui/panes/TFilesPane.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

#include "core/LargestFiles.h"
#include "core/PathQuote.h"
#include "ui/panes/TAsideCount.h"
#include "ui/base/PressedKeys.h"
#include "ui/base/Desktop.h"
#include "ui/base/ControlNames.h"

namespace varnelok {

void CopyPathToClipboard(const std::string& desktopPath) {
  auto* mime = new QMimeData;
  // The text is quoted for a shell, so that pasted into a terminal it names the file, also
  // when its name is not UTF-8; the URL (text/uri-list) keeps every byte percent-encoded.
  const std::string quoted = TerminalQuoted(desktopPath);
  mime->setText(QString::fromUtf8(quoted.data(), static_cast<qsizetype>(quoted.size())));
  mime->setUrls({FileUrl(desktopPath)});
  // The clipboard takes ownership of the data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(mime);
}

TFilesPane::TFilesPane(TFilesPaneHost host, const TCollator& collator, QWidget* parent)
    : QWidget(parent), Host(std::move(host)) {
  SetControlNames(*this, "FilesPane", tr("Files pane"));
  Largest = new QCheckBox(tr("Largest below"), this);
  Largest->setObjectName("LargestBelow");
  Files = new TFilesModel(collator, this);
  List = new QTreeView(this);
  SetControlNames(*List, "FilesList", tr("Files"));
  List->setModel(Files);
  List->setRootIsDecorated(false);
  List->setUniformRowHeights(true);
  List->setAllColumnsShowFocus(true);
  List->setSelectionBehavior(QAbstractItemView::SelectRows);
  List->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List->setSortingEnabled(true);
  // The same column and order the model starts with, so the header's arrow and the rows agree from
  // the beginning.
  List->sortByColumn(TFilesModel::ColumnSize, Qt::DescendingOrder);
  List->header()->setSectionResizeMode(TFilesModel::ColumnName, QHeaderView::Stretch);
  // A date ("YYYY-MM-DD HH:MM") is never cut: its column takes the width of the widest one.
  List->header()->resizeSection(TFilesModel::ColumnModified,
                                List->fontMetrics().horizontalAdvance("0000-00-00 00:00") + 4 * List->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8);
  // A tree view stretches its last column by default; turned off, the spare width goes to the name
  // alone.
  List->header()->setStretchLastSection(false);
  // The columns of some lists only: allocated beside the size, the others after the name.
  List->header()->moveSection(TFilesModel::ColumnAllocated, TFilesModel::ColumnSize + 1);
  // With allocated moved to place 1, the name stands at 2, so links, target and entries go to 3, 4
  // and 5. moveSection wants places on screen and not column numbers, hence visualIndex for each.
  int after = List->header()->visualIndex(TFilesModel::ColumnName);
  for (int column : {TFilesModel::ColumnLinks, TFilesModel::ColumnTarget, TFilesModel::ColumnEntries}) {
    List->header()->moveSection(List->header()->visualIndex(column), ++after);
  }
  ShowListColumns({});
  List->setContextMenuPolicy(Qt::CustomContextMenu);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(Largest);
  layout->addWidget(List);

  Menu = new QMenu(this);
  Menu->setObjectName("FilesMenu");
  // The object names are also how the menu handler and the Show methods find an action, so a name
  // changed here has to change there.
  const struct {
    const char* Name;
    const char* Caption;
    QList<QKeySequence> Keys;   // work while the list has the focus
    void (TFilesPane::*Command)(int);
  } items[] = {{"FileOpenItem", QT_TR_NOOP("&Open"), {Qt::Key_Return, Qt::Key_Enter}, &TFilesPane::OpenFile},
               {"FileShowInFolder", QT_TR_NOOP("Show in &Folder"), {}, &TFilesPane::ShowInFolder},
               {"FileCopyPath", QT_TR_NOOP("Copy &Path"), {QKeySequence(Qt::CTRL | Qt::Key_C)}, &TFilesPane::CopyPath},
               {"FileTrash", QT_TR_NOOP("Move to &Trash..."), {Qt::Key_Delete}, &TFilesPane::Trash}};
  for (const auto& item : items) {
    QAction* action = Menu->addAction(tr(item.Caption));
    action->setObjectName(item.Name);
    action->setShortcuts(item.Keys);   // shown in the menu; eventFilter makes them work
    // The command is captured by value because items is gone once the constructor returns.
    connect(action, &QAction::triggered, this, [this, command = item.Command] { Run(command); });
  }
  List->installEventFilter(this);
  connect(List, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const QModelIndex at = List->indexAt(pos);
    if (!at.isValid()) return;
    // A click on a selected row keeps the selection, for commands on all of it.
    if (List->selectionModel()->isSelected(at)) {
      // Moves only the current row, which Run passes to the command; RowsWith then widens it to
      // the selection.
      List->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    } else {
      List->setCurrentIndex(at);
    }
    // Files of another machine, or of a folder not known here, cannot be opened or moved.
    const QString refusal = Host.DiskRefusal ? QString::fromStdString(Host.DiskRefusal()) : QString();
    // Copy Path is not among them, as it needs no access to the file. The state is set anew at
    // each opening of the menu, so an action comes back when the refusal is gone.
    for (const char* name : {"FileOpenItem", "FileShowInFolder", "FileTrash"}) {
      if (QAction* action = Menu->findChild<QAction*>(name)) {
        action->setEnabled(refusal.isEmpty());
        action->setToolTip(refusal);
      }
    }
    Menu->setToolTipsVisible(true);
    Menu->popup(List->viewport()->mapToGlobal(pos));
  });
  connect(List, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) Run(&TFilesPane::OpenFile);
  });
  connect(Largest, &QCheckBox::toggled, this, [this] { Refill(); });
  Count = new TAsideCount(this);
}

// Ends the count while the members its result would use still exist, as the job holds a pointer to
// this pane.
TFilesPane::~TFilesPane() { EndCount(); }

bool TFilesPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List && event->type() == QEvent::KeyPress) {
    const QKeySequence pressed = PressedKeys(*static_cast<QKeyEvent*>(event));
    for (QAction* action : Menu->actions()) {
      if (!action->shortcuts().contains(pressed)) continue;
      // The key is swallowed even when the action is hidden, so Delete in the growth view does
      // nothing and does not reach the list either.
      if (action->isVisible()) action->trigger();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFilesPane::ShowFolder(const TNode* folder, int32_t showType, int32_t measure) {
  Folder = folder;
  ShowType = showType;
  Measure = measure;
  // During a hold the request is only noted: the rows stay, and a later Refill works from the new
  // folder.
  if (Held) return;
  Largest->setEnabled(true);
  Menu->findChild<QAction*>("FileTrash")->setVisible(true);
  Refill();
}

void TFilesPane::StartList(const TNode* folder, int32_t showType, int32_t measure) {
  EndCount();
  Folder = folder;
  ShowType = showType;
  Measure = measure;
  Held = false;
  Largest->setEnabled(true);
  Menu->findChild<QAction*>("FileTrash")->setVisible(true);
}

void TFilesPane::ShowList(const TNode* folder, std::vector<TFileRef> rows, int32_t showType, int32_t measure, int column,
                          Qt::SortOrder order, const std::vector<int>& listColumns, std::vector<std::string> targets) {
  StartList(folder, showType, measure);
  Files->ShowList(folder, std::move(rows), showType, column, order, std::move(targets));
  ShowListColumns(listColumns);
  // Brings the header's arrow in line with the order the model was just given; otherwise it would
  // still point at the column sorted before.
  List->header()->setSortIndicator(column, order);
  List->scrollToTop();
}

void TFilesPane::ShowFolders(const TNode* top, const std::vector<const TNode*>& folders, int32_t showType,
                             int32_t measure, int column, Qt::SortOrder order) {
  StartList(top, showType, measure);
  Files->ShowFolders(top, folders, showType, column, order);
  ShowListColumns({TFilesModel::ColumnEntries});
  List->header()->setSortIndicator(column, order);
  List->scrollToTop();
}

void TFilesPane::ShowListColumns(const std::vector<int>& columns) {
  for (int column = TFilesModel::FirstListColumn; column < TFilesModel::ColumnCount; ++column) {
    // Hides each optional column that is not asked for, so an empty list hides them all; columns
    // before FirstListColumn are never touched.
    List->setColumnHidden(column, std::find(columns.begin(), columns.end(), column) == columns.end());
  }
}

void TFilesPane::ShowChanges(const TNode* folder, std::vector<TFileChange> changes, int32_t showType) {
  // Changes are of one folder, and partly of files that are gone: nothing to trash.
  Folder = folder;
  ShowType = showType;
  // Changes that arrive during a hold are dropped, not kept for later.
  if (Held) return;
  EndCount();
  Largest->setEnabled(false);
  Menu->findChild<QAction*>("FileTrash")->setVisible(false);
  Files->ShowChanges(folder, std::move(changes), showType);
  ShowListColumns({});
  List->scrollToTop();
}

void TFilesPane::Clear() {
  // Comes first, as the count may still be reading the nodes the caller is about to let go.
  EndCount();
  Folder = nullptr;
  Held = false;
  Files->Clear();
}

void TFilesPane::HoldList(bool on) {
  if (on) EndCount();
  Held = on;
  Largest->setEnabled(!on);   // it lists the folder's files again only once the hold ends
}

void TFilesPane::Refill() {
  if (Files->ChangesShown() || Held) return;
  EndCount();
  if (Largest->isChecked() && Folder != nullptr && Folder->Entries >= AsideEntries) {
    // Empties the list until the count is done, so that the rows of the folder before are not
    // taken for this one's.
    Files->ShowLargest(nullptr, {}, ShowType);
    StartCount();
  } else {
    Files->ShowFolder(Folder, ShowType, Measure, Largest->isChecked());
  }
  ShowListColumns({});
  Menu->findChild<QAction*>("FileTrash")->setVisible(true);
  List->scrollToTop();
}

void TFilesPane::StartCount() {
  // The job works on copies, so a later Show call cannot change the folder or measure under it. It
  // only gathers rows; the function it returns is the part that touches the list.
  const TNode* folder = Folder;
  const int32_t measure = Measure;
  Count->Start([this, folder, measure](const std::function<bool()>& stale) -> std::function<void()> {
    // Shared, because both the job and the function it returns need the rows, and a std::function
    // has to be copyable.
    auto rows = std::make_shared<std::vector<TFileRef>>();
    try {
      *rows = LargestBelow(*folder, TFilesModel::LargestCount, measure, stale);
    } catch (const std::bad_alloc&) {
      rows->clear();   // the list stays empty; the tree itself is whole
    }
    return [this, folder, rows] {
      // The pane may have moved on since the start, and rows of another folder must not appear.
      // ShowType is read here and not captured, so a display mode changed meanwhile is respected.
      if (folder != Folder || Held || Files->ChangesShown()) return;
      Files->ShowLargest(folder, std::move(*rows), ShowType);
      List->scrollToTop();
    };
  });
}

void TFilesPane::StopCount() { Count->Stop(); }

void TFilesPane::RegisterReaders(TTreeReaders& readers) { Count->Register(readers); }

void TFilesPane::ResumeCount() { Count->Resume(); }

void TFilesPane::EndCount() { Count->End(); }

bool TFilesPane::Counting() const { return Count->Wanted(); }

void TFilesPane::SelectFile(const TNode* folder, std::string_view name) {
  const int row = Files->RowOf(folder, name);
  // An entry can well be missing, for example when it is not among the largest ones listed; the
  // selection then stays as it was.
  if (row < 0) return;
  const QModelIndex index = Files->index(row, TFilesModel::ColumnName);
  List->setCurrentIndex(index);
  List->scrollTo(index);
}

int TFilesPane::CurrentRow() const {
  const QModelIndex current = List->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TFilesPane::Run(void (TFilesPane::*command)(int)) {
  // The row is settled before the host gets the command, so what happens to the selection while it
  // runs does not change the target.
  const int row = CurrentRow();
  if (row < 0) return;
  Host.RunCommand([this, command, row] { (this->*command)(row); });
}

void TFilesPane::OpenFile(int row) { Host.Launcher->Run("open", Host.DesktopPath(Files->FullPath(row))); }

void TFilesPane::ShowInFolder(int row) { Host.Launcher->Run("showitem", Host.DesktopPath(Files->FullPath(row))); }

std::vector<int> TFilesPane::RowsWith(int row) const {
  // A row outside the selection stands for itself alone. With rows 2, 5 and 7 selected, 5 gives
  // all three and 4 gives just 4.
  if (!List->selectionModel()->isRowSelected(row, QModelIndex())) return {row};
  std::vector<int> rows;
  for (const QModelIndex& index : List->selectionModel()->selectedRows()) rows.push_back(index.row());
  return rows;
}

void TFilesPane::Trash(int row) {
  // Changes have no Ref to look up, so this has to come before the calls below.
  if (Files->ChangesShown()) return;
  const std::vector<int> rows = RowsWith(row);
  // The current row decides: if it is a folder, two folders and a file selected together send just
  // the two folders.
  if (Files->Ref(row).Node != nullptr && Host.TrashFolders) {
    // Folders found by a search go as the tree's do; files selected with them stay.
    std::vector<TNode*> folders;
    for (int at : rows) {
      if (Files->Ref(at).Node != nullptr) folders.push_back(Files->Ref(at).Node);
    }
    return Host.TrashFolders(folders);
  }
  if (rows.size() > 1 && Host.TrashFiles) {
    std::vector<TFileRef> refs;   // copies: the rows go when the tree changes
    for (int at : rows) {
      if (Files->Ref(at).Node == nullptr) refs.push_back(Files->Ref(at));
    }
    return Host.TrashFiles(refs);
  }
  const TFileRef ref = Files->Ref(row);   // a copy: the rows go when the tree changes
  Host.TrashFile(ref);
}

void TFilesPane::CopyPath(int row) {
  // Works from FullPath and not from Ref, so it also serves the growth view, even for a file that
  // is gone.
  const std::string path = Files->FullPath(row);
  CopyPathToClipboard(Host.DesktopPath(path));
}

}  // namespace varnelok
