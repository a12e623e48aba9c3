// The menu bar and the context menu, built from their tables.
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTreeView>
#include <functional>
#include <map>
#include <string_view>

#include "ui/main/MainMenus.h"

#include "ui/actions/TDuplicateFinder.h"
#include "ui/actions/TFindAction.h"
#include "ui/actions/TFolderMenu.h"
#include "ui/actions/THistoryActions.h"
#include "ui/actions/TNavigation.h"
#include "ui/actions/TRemoteFolders.h"
#include "ui/actions/TScanRunner.h"
#include "ui/actions/TSavedScans.h"
#include "ui/main/TMainForm.h"
#include "ui/main/TMainToolBar.h"
#include "ui/main/TReclaimPane.h"
#include "ui/main/TReclaimTint.h"
#include "ui/panes/TWindowPanes.h"

namespace varnelok {

// Built once, on the first call, and read from top to bottom by AddItems. A menu takes its place
// on the bar from its first row here, so the bar reads File, Sort by, Show, Help, View, Discover.
// MenuCaption is read from that first row alone; later rows find the menu by its name. The rows of
// GoMenu must come after the first row of ViewMenu, because MenuOf puts Go inside a View menu that
// already exists.
const std::vector<TMenuRow>& MainMenuTable() {
  static const std::vector<TMenuRow> table = {
      {"FileMenu", "&File", "offnen1", "Select &Directory", "", 0, 0, [](TMainForm& f, QAction&) { f.FileOpen(); }},
      {"FileMenu", "&File", "Update1", "&Update", "F5", 0, 0, [](TMainForm& f, QAction&) { f.Update1Click(); }},
      {"FileMenu", "&File", "SaveScanItem", QT_TRANSLATE_NOOP("MainMenus", "Sa&ve Scan..."), "", 0, 0, [](TMainForm& f, QAction&) { f.SavedScans().SaveClick(); }},
      {"FileMenu", "&File", "OpenScanItem", QT_TRANSLATE_NOOP("MainMenus", "&Open Scan..."), "", 0, 0, [](TMainForm& f, QAction&) { f.SavedScans().OpenClick(); }},
      {"FileMenu", "&File", "CompareScanItem", QT_TRANSLATE_NOOP("MainMenus", "&Compare with Saved Scan..."), "", 0, 0,
       [](TMainForm& f, QAction&) { f.SavedScans().CompareClick(); }},
      {"FileMenu", "&File", "ScanOptionsItem", QT_TRANSLATE_NOOP("MainMenus", "Scan O&ptions..."), "", 0, 0, [](TMainForm& f, QAction& a) { f.ScanOptionsClick(a); }},
      {"FileMenu", "&File", "RecordHistoryItem", QT_TRANSLATE_NOOP("MainMenus", "Record H&istory of This Folder"), "", 0, CheckableItem,
       [](TMainForm& f, QAction& a) { f.History().RecordClick(a.isChecked()); }},
      {"FileMenu", "&File", "HistoryItem", QT_TRANSLATE_NOOP("MainMenus", "&History..."), "", 0, 0, [](TMainForm& f, QAction&) { f.History().HistoryClick(); }},
      {"FileMenu", "&File", "RemoteFolderItem", QT_TRANSLATE_NOOP("MainMenus", "Select &Remote Folder..."), "", 0, 0, [](TMainForm& f, QAction&) { f.RemoteFolders().OpenClick(); }},
      {"FileMenu", "&File", "N1", nullptr, "", 0, 0, nullptr},
      {"FileMenu", "&File", "FileExitItem", "&Exit", "Alt+X", 0, 0, [](TMainForm& f, QAction&) { f.FileExit(); }},
      {"FileMenu", "&File", "StopScanItem", QT_TRANSLATE_NOOP("MainMenus", "S&top Scan"), "", 0, 0, [](TMainForm& f, QAction&) { f.Runner().Stop(); }},
      {"Sortby", "&Sort by", "Sort1", "&Name", "", 1, 2, [](TMainForm& f, QAction& a) { f.Sort1Click(a); }},
      {"Sortby", "&Sort by", "Sort2", "&Size", "", 2, 2, [](TMainForm& f, QAction& a) { f.Sort1Click(a); }},
      {"Show", "S&how", "Show1", "&Bytes", "", 1, 1, [](TMainForm& f, QAction& a) { f.Show1Click(a); }},
      {"Show", "S&how", "Show2", "Bytes &Alllocated", "", 2, 1, [](TMainForm& f, QAction& a) { f.Show1Click(a); }},
      {"Show", "S&how", "Show3", "&Percent", "", 3, 1, [](TMainForm& f, QAction& a) { f.Show1Click(a); }},
      {"Show", "S&how", "Show4", "Use C&D-ROM Cluster Size", "", 4, 1, [](TMainForm& f, QAction& a) { f.Show1Click(a); }},
      {"Show", "S&how", "Show5", QT_TRANSLATE_NOOP("MainMenus", "&Freed If Deleted"), "", 5, 1, [](TMainForm& f, QAction& a) { f.Show1Click(a); }},
      {"Help1", "&Help", "AboutItem", "Inf&o...", "", 0, 0, [](TMainForm& f, QAction&) { f.About(); }},
      {"ViewMenu", QT_TRANSLATE_NOOP("MainMenus", "&View"), "ViewFiles", QT_TRANSLATE_NOOP("MainMenus", "&Files"), "", 0, CheckableItem, [](TMainForm& f, QAction& a) { f.Panes().ViewFiles(a.isChecked()); }},
      {"ViewMenu", QT_TRANSLATE_NOOP("MainMenus", "&View"), "ViewDetails", QT_TRANSLATE_NOOP("MainMenus", "&Details"), "", 0, CheckableItem, [](TMainForm& f, QAction& a) { f.Panes().ViewDetails(a.isChecked()); }},
      {"ViewMenu", QT_TRANSLATE_NOOP("MainMenus", "&View"), "ViewTreemap", QT_TRANSLATE_NOOP("MainMenus", "&Treemap"), "", 0, CheckableItem, [](TMainForm& f, QAction& a) { f.Panes().ViewTreemap(a.isChecked()); }},
      {"ViewMenu", QT_TRANSLATE_NOOP("MainMenus", "&View"), "ViewProperties", QT_TRANSLATE_NOOP("MainMenus", "&Properties"), "", 0, CheckableItem,
       [](TMainForm& f, QAction& a) { f.Panes().ViewProperties(a.isChecked()); }},
      {"ViewMenu", QT_TRANSLATE_NOOP("MainMenus", "&View"), "ViewStatistics", QT_TRANSLATE_NOOP("MainMenus", "&Statistics"), "", 0, CheckableItem,
       [](TMainForm& f, QAction& a) { f.Panes().ViewStatistics(a.isChecked()); }},
      {"ViewMenu", QT_TRANSLATE_NOOP("MainMenus", "&View"), "ViewFreed", QT_TRANSLATE_NOOP("MainMenus", "F&reed Column"), "", 0, CheckableItem,
       [](TMainForm& f, QAction& a) {
         // The column is switched first, then ViewDetails is called with the state the header has
         // now: a hidden header gives false, a visible one true. So this item does not itself
         // choose whether details are on.
         f.Model()->SetFreedColumn(a.isChecked());
         f.Panes().ViewDetails(!f.Tree()->isHeaderHidden());
       }},
      {"ViewMenu", "&View", "N3", nullptr, "", 0, 0, nullptr},
      {"ViewMenu", QT_TRANSLATE_NOOP("MainMenus", "&View"), "ViewPathBar", QT_TRANSLATE_NOOP("MainMenus", "P&ath Bar"), "", 0, CheckableItem,
       [](TMainForm& f, QAction& a) { f.Navigation().ViewPathBar(a.isChecked()); }},
      {"ViewMenu", QT_TRANSLATE_NOOP("MainMenus", "&View"), "ViewCollapseAll", QT_TRANSLATE_NOOP("MainMenus", "&Collapse All"), "", 0, 0, [](TMainForm& f, QAction&) { f.Navigation().CollapseAll(); }},
      {"ViewMenu", QT_TRANSLATE_NOOP("MainMenus", "&View"), "ViewToolbar", QT_TRANSLATE_NOOP("MainMenus", "T&oolbar"), "", 0, CheckableItem,
       [](TMainForm& f, QAction& a) { f.ToolBar().ViewToolbar(a.isChecked()); }},
      {"ViewMenu", QT_TRANSLATE_NOOP("MainMenus", "&View"), "ViewReclaimTint", QT_TRANSLATE_NOOP("MainMenus", "Tint Recla&imable Space"), "", 0, CheckableItem,
       [](TMainForm& f, QAction& a) { ReclaimTint(f).SetOn(a.isChecked()); }},
      {"DiscoverMenu", QT_TRANSLATE_NOOP("MainMenus", "&Discover"), "DiscoverLargest", QT_TRANSLATE_NOOP("MainMenus", "&Largest Files"), "", 0, 0,
       [](TMainForm& f, QAction&) { f.Panes().Discover(TWindowPanes::TDiscover::Largest); }},
      {"DiscoverMenu", QT_TRANSLATE_NOOP("MainMenus", "&Discover"), "DiscoverNewest", QT_TRANSLATE_NOOP("MainMenus", "&Newest Files"), "", 0, 0,
       [](TMainForm& f, QAction&) { f.Panes().Discover(TWindowPanes::TDiscover::Newest); }},
      {"DiscoverMenu", QT_TRANSLATE_NOOP("MainMenus", "&Discover"), "DiscoverOldest", QT_TRANSLATE_NOOP("MainMenus", "&Oldest Files"), "", 0, 0,
       [](TMainForm& f, QAction&) { f.Panes().Discover(TWindowPanes::TDiscover::Oldest); }},
      {"DiscoverMenu", QT_TRANSLATE_NOOP("MainMenus", "&Discover"), "DiscoverHardLinks", QT_TRANSLATE_NOOP("MainMenus", "Files &with Several Names"), "", 0, 0,
       [](TMainForm& f, QAction&) { f.Panes().Discover(TWindowPanes::TDiscover::HardLinked); }},
      {"DiscoverMenu", QT_TRANSLATE_NOOP("MainMenus", "&Discover"), "DiscoverBrokenLinks", QT_TRANSLATE_NOOP("MainMenus", "&Broken Symbolic Links"), "", 0, 0,
       [](TMainForm& f, QAction&) { f.Panes().Discover(TWindowPanes::TDiscover::BrokenLinks); }},
      {"DiscoverMenu", QT_TRANSLATE_NOOP("MainMenus", "&Discover"), "DiscoverSparse", QT_TRANSLATE_NOOP("MainMenus", "&Sparse Files"), "", 0, 0,
       [](TMainForm& f, QAction&) { f.Panes().Discover(TWindowPanes::TDiscover::Sparse); }},
      {"DiscoverMenu", QT_TRANSLATE_NOOP("MainMenus", "&Discover"), "DiscoverMostEntries", QT_TRANSLATE_NOOP("MainMenus", "Folders with &Most Entries"), "", 0, 0,
       [](TMainForm& f, QAction&) { f.Panes().Discover(TWindowPanes::TDiscover::MostEntries); }},
      {"DiscoverMenu", QT_TRANSLATE_NOOP("MainMenus", "&Discover"), "DuplicateFilesItem", QT_TRANSLATE_NOOP("MainMenus", "&Duplicate Files"), "", 0, 0,
       [](TMainForm& f, QAction&) { f.Duplicates().Search(f.CurrentFolder()); }},
      {"DiscoverMenu", QT_TRANSLATE_NOOP("MainMenus", "&Discover"), "ReclaimableItem", QT_TRANSLATE_NOOP("MainMenus", "&Reclaimable Space"), "", 0, 0,
       [](TMainForm& f, QAction&) { ShowReclaimable(f); }},
      {"DiscoverMenu", QT_TRANSLATE_NOOP("MainMenus", "&Discover"), "FindItem", QT_TRANSLATE_NOOP("MainMenus", "&Find..."), "Ctrl+F", 0, 0, [](TMainForm& f, QAction&) { f.Find().Open(); }},
      {"GoMenu", QT_TRANSLATE_NOOP("MainMenus", "&Go"), "GoBack", QT_TRANSLATE_NOOP("MainMenus", "&Back"), "Alt+Left", 0, 0, [](TMainForm& f, QAction&) { f.Navigation().Back(); }},
      {"GoMenu", QT_TRANSLATE_NOOP("MainMenus", "&Go"), "GoForward", QT_TRANSLATE_NOOP("MainMenus", "&Forward"), "Alt+Right", 0, 0, [](TMainForm& f, QAction&) { f.Navigation().Forward(); }},
      {"GoMenu", QT_TRANSLATE_NOOP("MainMenus", "&Go"), "GoUp", QT_TRANSLATE_NOOP("MainMenus", "&Up"), "Alt+Up", 0, 0, [](TMainForm& f, QAction&) { f.Navigation().Up(); }},
  };
  return table;
}

// Menu and MenuCaption are not read for these rows, since BuildMenus sends each of them to the one
// popup. The open and explore1 items share a handler, which receives the action with its Tag, 1 or
// 2.
const std::vector<TMenuRow>& PopupMenuTable() {
  static const std::vector<TMenuRow> table = {
      {"PopupMenu", "", "open", "&open", "", 1, 0, [](TMainForm& f, QAction& a) { f.openClick(a); }},
      {"PopupMenu", "", "explore1", "&explore", "", 2, 0, [](TMainForm& f, QAction& a) { f.openClick(a); }},
      {"PopupMenu", "", "N2", nullptr, "", 0, 0, nullptr},
      {"PopupMenu", "", "RefreshItem", QT_TRANSLATE_NOOP("MainMenus", "&Refresh"), "", 0, 0, [](TMainForm& f, QAction&) { f.FolderMenu().RefreshClick(); }},
      {"PopupMenu", "", "CopyPathItem", QT_TRANSLATE_NOOP("MainMenus", "Copy &Path"), "Ctrl+C", 0, 0, [](TMainForm& f, QAction&) { f.FolderMenu().CopyPathClick(); }},
      {"PopupMenu", "", "TrashItem", QT_TRANSLATE_NOOP("MainMenus", "Move to &Trash..."), "Del", 0, 0, [](TMainForm& f, QAction&) { f.FolderMenu().TrashClick(); }},
      {"PopupMenu", "", "ShowInTreemap", QT_TRANSLATE_NOOP("MainMenus", "Show in Tree&map"), "", 0, 0, [](TMainForm& f, QAction&) { f.Panes().ShowInTreemap(TFolderModel::NodeOf(f.Tree()->currentIndex())); }},
  };
  return table;
}

namespace {

// Turns table rows into actions, in table order. menuFor decides which menu a row goes to, which
// lets the menu bar and the popup share this code. Each action gets the row's Name as its object
// name, so other code can find it with findChild, and its Tag as data.
void AddItems(TMainForm& form, const std::vector<TMenuRow>& table, const std::function<QMenu*(const TMenuRow&)>& menuFor) {
  // Maps a row's Group number to its action group for this call only, so the same number in
  // another table makes a separate group. The QActionGroup objects themselves live on as children
  // of form.
  std::map<int, QActionGroup*> groups;
  for (const TMenuRow& row : table) {
    QMenu* menu = menuFor(row);
    // A separator uses only its name; the null handler of such a row is never connected.
    if (row.Caption == nullptr) {
      menu->addSeparator()->setObjectName(row.Name);
      continue;
    }
    // Translated here rather than in the static table, so the translation has to be installed
    // before the menus are built. A caption with no translation is shown as written.
    QAction* action = menu->addAction(QCoreApplication::translate("MainMenus", row.Caption));
    action->setObjectName(row.Name);
    action->setData(row.Tag);
    // An empty string means no shortcut. The pointer is read without a null test, so a row must
    // give "" and not nullptr.
    if (*row.Shortcut != '\0') action->setShortcut(QKeySequence(row.Shortcut));
    // Tested before the general case because CheckableItem is -1, which is not 0 either: otherwise
    // all the check boxes would share one exclusive group, and turning on ViewFiles would turn off
    // ViewDetails.
    if (row.Group == CheckableItem) {
      action->setCheckable(true);
    } else if (row.Group != 0) {
      // A reference, so that the new group is stored in the map. Sort1 finds a null entry for 2
      // and creates the group; Sort2 then finds it and joins. Show1 to Show5 do the same under 1.
      QActionGroup*& group = groups[row.Group];
      if (group == nullptr) {
        group = new QActionGroup(&form);
        group->setExclusive(true);
      }
      action->setCheckable(true);
      group->addAction(action);
    }
    const auto handler = row.Handler;
    // Connected to triggered, not toggled, so calling setChecked from code to match the window's
    // state does not run the command. When the user clicks a check box, Qt has already flipped it,
    // and the handler's isChecked() gives the new state. With form as the context object the
    // connection ends when form does.
    QObject::connect(action, &QAction::triggered, &form,
                     [&form, action, handler] { form.RunCommand([&] { handler(form, *action); }); });
  }
}

}  // namespace

namespace {

// Menus of ours that sit inside another one, so that the menu bar shows all its menus in the
// window's first width: Go at the end of View.
struct TSubmenu {
  // Both fields are object names, matched against TMenuRow::Menu, not captions.
  const char* Menu;
  const char* Parent;
};
// A new entry needs its parent to be a menu directly on the bar whose first row comes earlier in
// MainMenuTable.
constexpr TSubmenu Submenus[] = {{"GoMenu", "ViewMenu"}};

// Gives the menu a row belongs to, creating it on the menu's first row. Later rows return at the
// first lookup, so each menu, and the separator before a submenu, is made once.
QMenu* MenuOf(TMainForm& form, const TMenuRow& row) {
  QMenuBar* bar = form.menuBar();
  // Searches all levels, unlike the parent lookup below. GoMenu is a child of ViewMenu, not of the
  // bar, so a search of direct children would miss it and GoForward would start a second Go menu.
  if (QMenu* menu = bar->findChild<QMenu*>(row.Menu)) return menu;
  QMenu* menu = nullptr;
  for (const TSubmenu& sub : Submenus) {
    // The string_view compares the characters; comparing the two const char pointers would compare
    // addresses.
    if (std::string_view(row.Menu) == sub.Menu) {
      QMenu* parent = bar->findChild<QMenu*>(sub.Parent, Qt::FindDirectChildrenOnly);
      // Sets the submenu off from the parent's items. It lands after the View rows added so far,
      // so a ViewMenu row placed after the Go rows in the table would appear below Go.
      parent->addSeparator();
      menu = parent->addMenu(QCoreApplication::translate("MainMenus", row.MenuCaption));
    }
  }
  if (menu == nullptr) menu = bar->addMenu(QCoreApplication::translate("MainMenus", row.MenuCaption));
  // The lookup at the top depends on this name: without it every row would make a menu of its own.
  // AddCleanupMenus finds DiscoverMenu by it as well.
  menu->setObjectName(row.Menu);
  return menu;
}

}  // namespace

// Fills the bar first, then makes the popup, which is returned rather than attached to anything
// here. Call it once per form: a second call would find the existing menus by name and add every
// item to them again.
QMenu* BuildMenus(TMainForm& form) {
  AddItems(form, MainMenuTable(), [&form](const TMenuRow& row) { return MenuOf(form, row); });
  QMenu* popup = new QMenu(&form);
  popup->setObjectName("PopupMenu");
  popup->setToolTipsVisible(true);   // why an item is off
  // Ignores the row, as the whole table belongs to this one menu.
  AddItems(form, PopupMenuTable(), [popup](const TMenuRow&) { return popup; });
  return popup;
}

}  // namespace varnelok
