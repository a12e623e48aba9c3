/*
 * Moves the tree's cursor back, forward and up, expands the tree to a level and keeps the path bar
 * in step. Visited folders are kept as names from the root rather than as nodes, so they can be
 * found again after the tree is rebuilt; At is the index of the present one. Cursor changes reach
 * Record through the selection model, except while GoTo makes them itself. Changes of the tree
 * start the Later timer, whose Refresh drops the places that are gone once no work runs.
 */
#include "ui/actions/TNavigation.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Settings.h"
#include "ui/actions/TScanRunner.h"
#include "ui/tree/TExpandAll.h"
#include "ui/tree/TFolderModel.h"
#include "ui/panes/TPathBar.h"
#include "ui/base/WindowLayout.h"

namespace varnelok {

namespace {

// Places kept; older ones go first.
constexpr size_t MaxPlaces = 200;
constexpr int Levels = 5;
constexpr const char* PaneItems[] = {"ViewFiles", "ViewDetails", "ViewTreemap", "ViewProperties"};

}  // namespace

// The view needs its model beforehand, as the selection model connected below comes with it; the
// window's named items must exist too, or they are passed over.
TNavigation::TNavigation(TActionHost host, TExpandAll& expander, QObject* parent)
    : QObject(parent), Host(std::move(host)), Expander(expander) {
  QTreeView* view = Host.View;
  // The tree and the bar above it take the tree's place in its splitter.
  auto* column = new QWidget;
  column->setObjectName("TreeColumn");
  column->setSizePolicy(view->sizePolicy());
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Bar = new TPathBar(column);
  Bar->hide();
  layout->addWidget(Bar);
  // The column takes the slot while the view is still in the splitter; once the view has moved
  // into the column, indexOf would not find it.
  if (auto* splitter = qobject_cast<QSplitter*>(view->parentWidget())) {
    splitter->replaceWidget(splitter->indexOf(view), column);
  } else {
    column->setParent(view->parentWidget());
  }
  layout->addWidget(view);
  // A widget is hidden when its parent changes.
  view->show();
  connect(Bar, &TPathBar::Chosen, this, [this](TNode* node) {
    Select(node);
    Host.View->setFocus(Qt::OtherFocusReason);   // the keys go on from the folder chosen
  });

  if (QAction* collapse = Action("ViewCollapseAll")) {
    auto* menu = qobject_cast<QMenu*>(collapse->parent());
    auto* levels = new QMenu(tr("Expand to &Level"), menu);
    levels->setObjectName("ExpandLevelMenu");
    levels->menuAction()->setObjectName("ViewExpandLevel");
    for (int n = 1; n <= Levels; ++n) {
      QAction* item = levels->addAction(QString("&%1").arg(n));
      item->setObjectName(QString("ExpandLevel%1").arg(n));
      connect(item, &QAction::triggered, this, [this, n] { ExpandToLevel(n); });
    }
    if (menu != nullptr) menu->insertMenu(collapse, levels);
  }
  for (const char* name : PaneItems) {
    if (QAction* pane = Action(name)) {
      // Turning on a pane brings the bar along only until the bar has been switched by its own
      // command.
      connect(pane, &QAction::toggled, this, [this](bool on) {
        if (on && !BarChosen) ShowBar(true);
      });
    }
  }
  // Moves made by GoTo are not recorded, yet the bar and the items still follow them.
  connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (Host.Model->Scanning()) return;
    if (!Navigating) Record(TFolderModel::NodeOf(current));
    UpdateBar();
    UpdateActions();
  });
  // Starting a running timer restarts it, so a burst of changes ends in one Refresh.
  Later.setSingleShot(true);
  connect(&Later, &QTimer::timeout, this, &TNavigation::Refresh);
  UpdateActions();
}

QAction* TNavigation::Action(const char* name) const { return Host.Window->findChild<QAction*>(name); }

// Without a cursor the root stands in. Null means a scan is running or the tree is empty, which
// the commands take as nothing to do.
TNode* TNavigation::CurrentFolder() const {
  if (Host.Model->Scanning() || Host.Tree->Empty()) return nullptr;
  if (TNode* node = TFolderModel::NodeOf(Host.View->currentIndex())) return node;
  return Host.Tree->First();
}

// Expands the folders above the node, not the node. Moving the cursor emits currentChanged, so a
// call from outside GoTo is recorded as a visit.
void TNavigation::Select(TNode* node) {
  const QModelIndex index = Host.Model->IndexOf(node);
  if (!index.isValid()) return;
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) Host.View->expand(up);
  Host.View->setCurrentIndex(index);
  Host.View->scrollTo(index);
}

// Names are gathered from the folder upwards and then reversed: for b in a, {"b", "a"} becomes
// {"a", "b"}. The root's name is kept apart, so the root itself has no Names.
TNavigation::TPlace TNavigation::PlaceOf(const TNode& node) {
  TPlace place;
  const TNode* at = &node;
  for (; at->Parent != nullptr; at = at->Parent) place.Names.emplace_back(at->NameView());
  place.Root = at->NameView();
  std::reverse(place.Names.begin(), place.Names.end());
  return place;
}

// Names must match exactly at each level. Under another root nothing is found, even if the same
// names exist there.
TNode* TNavigation::Find(const TPlace& place) const {
  TNode* at = Host.Tree->Empty() ? nullptr : Host.Tree->First();
  if (at == nullptr || at->NameView() != place.Root) return nullptr;
  for (const std::string& name : place.Names) {
    TNode* next = nullptr;
    for (uint32_t i = 0; i < at->ChildCount && next == nullptr; ++i) {
      if (at->Children[i]->NameView() == name) next = at->Children[i];
    }
    if (next == nullptr) return nullptr;
    at = next;
  }
  return at;
}

// Visiting the present place again adds nothing. With A, B, C and At on A, a visit to D leaves A,
// D with At on D.
void TNavigation::Record(TNode* node) {
  if (node == nullptr) return;
  TPlace place = PlaceOf(*node);
  if (!Places.empty()) {
    if (Places[At] == place) return;
    Places.resize(At + 1);   // a new way forward replaces the old one
  }
  Places.push_back(std::move(place));
  // Dropping the oldest shifts the rest down by one, so At is set afterwards from the new size.
  if (Places.size() > MaxPlaces) Places.erase(Places.begin());
  At = Places.size() - 1;
}

bool TNavigation::AtCurrent() const {
  const TNode* current = TFolderModel::NodeOf(Host.View->currentIndex());
  return !Places.empty() && current != nullptr && PlaceOf(*current) == Places[At];
}

// The index must lie within Places. At moves only once the folder is found, so a failed step
// changes nothing.
bool TNavigation::GoTo(size_t index) {
  TNode* node = Find(Places[index]);
  if (node == nullptr) return false;
  At = index;
  Navigating = true;
  Select(node);
  Navigating = false;
  // Needed here as well: when the cursor already stands on the folder, no currentChanged comes.
  UpdateBar();
  UpdateActions();
  return true;
}

void TNavigation::Back() {
  if (Places.empty() || Host.Model->Scanning()) return;
  // Away from the last place (a new scan put the cursor elsewhere): back to it first.
  if (!AtCurrent()) {
    GoTo(At);
  } else if (At > 0) {
    GoTo(At - 1);
  }
}

void TNavigation::Forward() {
  // The sum on the left also covers an empty list, where Places.size() - 1 would wrap around.
  if (Host.Model->Scanning() || At + 1 >= Places.size()) return;
  GoTo(At + 1);
}

// Recorded like a click in the tree, so Back returns to the folder below.
void TNavigation::Up() {
  TNode* current = CurrentFolder();
  if (current != nullptr && current->Parent != nullptr) Select(current->Parent);
}

void TNavigation::ExpandToLevel(int levels) {
  TNode* current = CurrentFolder();
  if (current == nullptr || levels < 1) return;
  // An expansion still under way would open rows again after the collapse.
  Expander.Cancel();
  Host.View->collapseAll();
  // The cursor stays where it can be seen: on the folder, or its ancestor at the last level.
  int64_t depth = DepthOf(*current);
  while (depth-- > levels) current = current->Parent;
  // A folder at depth 4 with 2 levels has gone two parents up by now; one no deeper than the
  // levels is unchanged.
  if (current != TFolderModel::NodeOf(Host.View->currentIndex())) Select(current);
  // Expands from the root, whichever folder has the cursor.
  Expander.Start(*Host.Tree->First(), Host.State->SortType, *Host.Collator, levels);
}

void TNavigation::CollapseAll() {
  if (CurrentFolder() == nullptr) return;
  Expander.Cancel();
  Host.View->collapseAll();
  TNode* root = Host.Tree->First();
  // Any other folder would now be hidden below the collapsed root.
  if (TFolderModel::NodeOf(Host.View->currentIndex()) != root) Select(root);
}

// From here on the panes no longer bring up the bar.
void TNavigation::ViewPathBar(bool on) {
  BarChosen = true;
  ShowBar(on);
}

void TNavigation::ShowBar(bool on) {
  if (QAction* item = Action("ViewPathBar")) item->setChecked(on);
  Bar->setVisible(on);
  // After setVisible, since UpdateBar leaves a hidden bar alone.
  UpdateBar();
}

void TNavigation::UpdateBar() {
  // isHidden tells whether the bar itself was hidden; isVisible would also be false while the
  // window is not yet shown.
  if (!Bar->isHidden()) Bar->SetFolder(CurrentFolder());
}

// Reads the check marks of the pane items, so those should have their stored state by now.
void TNavigation::Load(const TSettingsStore& store) {
  bool paneOn = false;
  for (const char* name : PaneItems) {
    if (QAction* pane = Action(name); pane != nullptr && pane->isChecked()) paneOn = true;
  }
  const TBarStart start = ReadBarStart(store, "PathBar", paneOn);
  BarChosen = start.Chosen;
  ShowBar(start.Shown);
}

void TNavigation::Store(TSettingsStore& store) const { WriteBarState(store, "PathBar", !Bar->isHidden()); }

void TNavigation::TreeClearing() {
  // The bar lets go of its node at once, before the tree goes. The places hold names and can wait
  // for the timer.
  Bar->SetFolder(nullptr);
  Later.start(0);
}

void TNavigation::TreeChanged() {
  UpdateBar();   // also between the steps of work that changes the tree as it goes
  Later.start(0);
}

void TNavigation::Refresh() {
  // Work that runs holds the menus; what it leaves is known once it has ended.
  if (Host.Runner != nullptr && Host.Runner->Running()) return Later.start(20);
  // Comes first, as the items depend on which places are left.
  Prune();
  UpdateBar();
  UpdateActions();
}

void TNavigation::Prune() {
  // A tree still being scanned lacks folders that may yet come, and their places would be lost.
  if (Host.Model->Scanning()) return;
  std::vector<TPlace> kept;
  size_t at = 0;
  for (size_t i = 0; i < Places.size(); ++i) {
    // Removing a place can bring two equal ones together: A, B, A without B becomes a single A, so
    // that Back does not step to the same folder.
    if (Find(Places[i]) == nullptr || (!kept.empty() && kept.back() == Places[i])) {
      continue;
    }
    kept.push_back(std::move(Places[i]));
    // At follows the last kept place at or before the old one: in A, B, C with At on B, losing B
    // moves it to A. With none before, it falls to the first.
    if (i <= At) at = kept.size() - 1;
  }
  Places = std::move(kept);
  At = Places.empty() ? 0 : at;
}

// The conditions mirror what Back, Forward and Up test. Back is on even at the first place when
// the cursor has left it, since it then returns there.
void TNavigation::UpdateActions() {
  if (Host.Runner != nullptr && Host.Runner->Running()) return;   // the scan's menus hold them
  TNode* current = CurrentFolder();
  const bool tree = current != nullptr;
  const struct {
    const char* Name;
    bool On;
  } items[] = {
      {"GoBack", tree && !Places.empty() && (At > 0 || !AtCurrent())},
      {"GoForward", tree && At + 1 < Places.size()},
      {"GoUp", tree && current->Parent != nullptr},
      {"ViewExpandLevel", tree},
      {"ViewCollapseAll", tree},
  };
  for (const auto& item : items) {
    if (QAction* action = Action(item.Name)) action->setEnabled(item.On);
  }
}

}  // namespace varnelok
