/*
 * Searches names below the current folder as the user types and shows the matches in the files
 * pane in place of the folder's files. The work is cut into slices that a timer runs on the
 * window's own thread, so no lock guards the tree. Restart begins a search, Slice advances it,
 * List puts the matches in the pane and holds them there, and Closed gives the pane back to the
 * folder. The search and the matches point into the tree, so TreeClearing has to be called before
 * its nodes go.
 */
#include "ui/actions/TFindAction.h"

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QTreeView>

#include "core/discover/FindNames.h"
#include "ui/panes/TFilesPane.h"
#include "ui/panes/TFindBar.h"

namespace varnelok {

TFindAction::TFindAction(TFindHost host, QObject* parent) : QObject(parent), Host(std::move(host)) {
  TFilesPane* pane = Host.Files;
  Box = new TFindBar(pane);
  // Above the pane's own controls, so that the matches show right below the box.
  if (auto* layout = qobject_cast<QBoxLayout*>(pane->layout())) layout->insertWidget(0, Box);
  // An interval of zero fires whenever the event loop has nothing else waiting, so typing and
  // painting come between slices.
  Slices.setInterval(0);
  connect(&Slices, &QTimer::timeout, this, &TFindAction::Slice);
  connect(Box, &TFindBar::TextChanged, this, &TFindAction::Restart);
  connect(Box, &TFindBar::FirstWanted, this, &TFindAction::ChooseFirst);
  connect(Box, &TFindBar::Closed, this, &TFindAction::Closed);
  // Moving through the matches with the keys or the mouse picks them as it goes; Choose ignores
  // rows while the pane shows ordinary files.
  connect(pane->View()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
    if (index.isValid()) Choose(index.row());
  });
}

TFindAction::~TFindAction() = default;

void TFindAction::Open() {
  if (Host.ShowFiles) Host.ShowFiles();
  Box->Open();
  Restart();
}

void TFindAction::Close() {
  if (Box->isHidden()) return;
  Box->hide();
  Closed();
}

void TFindAction::Restart() {
  // The old search goes first, so a slice cannot list matches for a text that has since changed.
  Search.reset();
  Slices.stop();
  FirstWanted = false;
  const QByteArray text = Box->Line()->text().toUtf8();
  TNode* top = Host.Busy() || Host.Tree->Empty() ? nullptr : Host.CurrentFolder();
  if (text.isEmpty() || top == nullptr) {
    Box->SetStatus(text.isEmpty() || !Host.Busy() ? QString() : tr("Waiting for the scan"));
    // With nothing to search for, matches still held give way to the folder's own files.
    if (Host.Files->ListHeld()) {
      Host.Files->HoldList(false);
      Host.FillFiles();
    }
    return;
  }
  Search = std::make_unique<TNameSearch>(*top, std::string_view(text.constData(), static_cast<size_t>(text.size())),
                                         MatchLimit, Host.Tree->Measure());
  Box->SetStatus(tr("Searching..."));
  Slices.start();
}

void TFindAction::Slice() {
  if (!Search) return Slices.stop();
  // Other work may change the tree, so the search is dropped, not paused; TreeChanged starts it
  // anew.
  if (Host.Busy()) {
    Search.reset();
    Slices.stop();
    return;
  }
  QElapsedTimer clock;
  clock.start();
  // Steps of a few thousand entries take well under a millisecond each.
  while (!Search->Step(4096)) {
    // The clock is read between steps, so a slice runs over its limit by at most one step, and
    // makes at least one step of progress.
    if (clock.elapsed() >= SliceMs) {
      Box->SetStatus(tr("Searching... %1 found").arg(QLocale().toString(static_cast<qulonglong>(Search->Count()))));
      return;
    }
  }
  Slices.stop();
  List();
}

void TFindAction::List() {
  const size_t count = Search->Count();
  const TNode& top = Search->Top();
  const QLocale locale;
  if (count == 0) {
    Box->SetStatus(tr("No match"));
  } else if (count == 1) {
    Box->SetStatus(tr("%Ln match", nullptr, 1));
  } else if (count <= MatchLimit) {
    Box->SetStatus(tr("%Ln matches", nullptr, static_cast<int>(count)));
  } else {
    // The count can pass MatchLimit, and the status then tells both numbers.
    Box->SetStatus(tr("%1 of %Ln matches shown", nullptr, static_cast<int>(count))
                       .arg(locale.toString(static_cast<qulonglong>(MatchLimit))));
  }
  ChosenFolder = nullptr;
  // In the order the pane has, which it keeps for the folder's files afterwards.
  const QHeaderView* header = Host.Files->View()->header();
  Host.Files->ShowList(&top, Search->TakeMatches(), Host.State->ShowType, Host.Tree->Measure(),
                       header->sortIndicatorSection(), header->sortIndicatorOrder());
  Host.Files->HoldList(true);
  Search.reset();
  // Comes after the list is held and the search dropped: ChooseFirst would otherwise return for
  // want of a held list, or just set the flag again.
  if (FirstWanted) ChooseFirst();
  emit Listed();
}

void TFindAction::Choose(int row) {
  if (!Host.Files->ListHeld() || row < 0 || row >= Host.Files->Model()->rowCount()) return;
  const TFileRef& ref = Host.Files->Model()->Ref(row);
  ChosenFolder = ref.Node != nullptr ? ref.Node : ref.Folder;
  // An empty file name marks a match that is a folder; Closed tells the two apart by it.
  ChosenFile = ref.Node != nullptr ? std::string() : std::string(ref.Entry.Name);
  Host.SelectFolder(ChosenFolder);
}

void TFindAction::ChooseFirst() {
  if (Search) {
    // The matches are not listed yet, so the wish is kept and List fulfils it.
    FirstWanted = true;
    return;
  }
  FirstWanted = false;
  QTreeView* list = Host.Files->View();
  if (!Host.Files->ListHeld() || Host.Files->Model()->rowCount() == 0) return;
  list->setFocus(Qt::OtherFocusReason);
  const QModelIndex first = Host.Files->Model()->index(0, TFilesModel::ColumnName);
  // Setting the index that is already current sends no currentChanged, so the row is chosen
  // directly.
  if (list->currentIndex() == first) return Choose(0);
  list->setCurrentIndex(first);
}

void TFindAction::Closed() {
  Search.reset();
  Slices.stop();
  if (!Host.Files->ListHeld()) return;
  // Released before the refill, so that row changes during it are not taken for choices among
  // matches.
  Host.Files->HoldList(false);
  Host.FillFiles();
  // A file chosen is selected among its folder's files, and the focus goes where the
  // choice is.
  const bool file = ChosenFolder != nullptr && !ChosenFile.empty();
  // Follows FillFiles, since the file has to be in the list before it can be selected.
  if (file) Host.Files->SelectFile(ChosenFolder, ChosenFile);
  ChosenFolder = nullptr;
  if (file) {
    Host.Files->View()->setFocus(Qt::OtherFocusReason);
  } else if (Host.FocusTree) {
    Host.FocusTree();
  }
}

void TFindAction::TreeClearing() {
  // The matches and the search point into the tree.
  Search.reset();
  Slices.stop();
  ChosenFolder = nullptr;
  FirstWanted = false;
  if (!Box->isHidden()) Box->SetStatus(QString());
}

void TFindAction::TreeChanged() {
  if (!Box->isHidden() && !Box->Line()->text().isEmpty()) Restart();
}

}  // namespace varnelok
