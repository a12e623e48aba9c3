#include "ui/actions/TCleanups.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <sys/stat.h>

#include "core/TextReport.h"
#include "platform/CleanupSettings.h"
#include "ui/base/BytesText.h"
#include "ui/base/CoreTexts.h"
#include "ui/actions/TCleanupOutput.h"
#include "ui/actions/TCleanupsDialog.h"
#include "ui/actions/TFileActions.h"
#include "ui/actions/TScanRunner.h"

namespace varnelok {

namespace {

// True when the folder has at least one of the names separated by '|'. For "a||b" it tries "a",
// skips the empty part and tries "b"; an empty list gives false. lstat does not follow links, so a
// dangling symbolic link counts as present.
bool Holds(const std::string& folder, const std::string& names) {
  struct stat info;
  for (size_t start = 0; start <= names.size();) {
    size_t end = names.find('|', start);
    if (end == std::string::npos) end = names.size();
    const std::string name = names.substr(start, end - start);
    if (!name.empty() && lstat((folder + "/" + name).c_str(), &info) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The folder of the tree at path (as NodePath gives it), or null.
TNode* FolderAt(TFolderTree& tree, const std::string& path) {
  TNode* node = tree.Empty() ? nullptr : tree.First();
  if (node == nullptr) return nullptr;
  std::string at = NodePath(*node);
  if (path == at) return node;
  // The slash makes the prefix end at a whole name: below "/home", "/home/a" matches but
  // "/homework" does not.
  if (at.empty() || at.back() != '/') at += '/';
  if (path.compare(0, at.size(), at) != 0) return nullptr;
  for (size_t start = at.size(); node != nullptr && start < path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view part(path.data() + start, end - start);
    TNode* found = nullptr;
    // Goes down one name per round: for "/home/a/b" under the root "/home" it looks for "a", then
    // for "b" among the children of "a". A name that isn't found leaves null, which ends the loop
    // and is the result.
    for (uint32_t i = 0; i < node->ChildCount && found == nullptr; ++i) {
      if (node->Children[i]->NameView() == part) found = node->Children[i];
    }
    node = found;
    start = end + 1;
  }
  return node;
}

// The shipped cleanups, named in the window's language while the user has not made the
// list their own.
std::vector<TCleanup> ShippedCleanups() {
  static const char* const Names[] = {QT_TRANSLATE_NOOP("varnelok::TCleanups", "Open &Terminal Here"),
                                      QT_TRANSLATE_NOOP("varnelok::TCleanups", "&Make Clean"),
                                      QT_TRANSLATE_NOOP("varnelok::TCleanups", "&Git Garbage Collect")};
  std::vector<TCleanup> cleanups = DefaultCleanups();
  for (TCleanup& cleanup : cleanups) {
    for (const char* name : Names) {
      if (cleanup.Name == name) cleanup.Name = TCleanups::tr(name).toUtf8().toStdString();
    }
  }
  return cleanups;
}

}  // namespace

TCleanups::TCleanups(TActionHost host, TFileActions& files, QObject* parent)
    : TWindowAction(std::move(host), parent), FileWork(files), Cleanups(ShippedCleanups()) {}

void TCleanups::Load(const TSettingsStore& store) {
  Stored = store.HasSection("Cleanups");
  Cleanups = Stored ? ReadCleanups(store) : ShippedCleanups();
}

// Writes only a list that was read from the settings or set by SetList, so untouched defaults do
// not end up in the settings file.
void TCleanups::Store(TSettingsStore& store) const {
  if (Stored) WriteCleanups(store, Cleanups);
}

void TCleanups::SetList(std::vector<TCleanup> cleanups) {
  Cleanups = std::move(cleanups);
  Stored = true;
}

// Each selected item has to qualify, and an empty selection never does. Needs is looked up in
// folders only; files are judged by the Files flag alone.
bool TCleanups::Applies(const TCleanup& cleanup, const std::vector<TCleanupItem>& items) {
  if (items.empty()) return false;
  for (const TCleanupItem& item : items) {
    if (!(item.Folder ? cleanup.Folders : cleanup.Files)) return false;
    if (item.Folder && !cleanup.Needs.empty() && !Holds(item.Path, cleanup.Needs)) return false;
  }
  return true;
}

void TCleanups::Fill(QMenu& menu, const std::vector<TCleanupItem>& items, std::vector<QAction*>& made,
                     std::string taken) {
  // Only a tree of this machine's disk as it is now has anything to clean.
  const bool live = FileWork.Live() && !Host.Runner->Running();
  menu.setToolTipsVisible(true);
  // Two items of a menu with one access key open neither: the menu's own items keep
  // theirs, and a cleanup whose key is taken gets another.
  for (const QAction* action : menu.actions()) {
    if (const char key = AccessKey(action->text().toStdString())) taken += key;
  }
  for (size_t i = 0; i < Cleanups.size(); ++i) {
    QAction* action = menu.addAction(FromBytes(WithFreeAccessKey(Cleanups[i].Name, taken)));
    action->setObjectName(QString("Cleanup%1").arg(i + 1));
    action->setEnabled(live && Applies(Cleanups[i], items));
    if (!live && DiskRefusal) action->setToolTip(QString::fromStdString(DiskRefusal()));
    const TCleanup cleanup = Cleanups[i];
    connect(action, &QAction::triggered, this, [this, cleanup, items] {
      try {
        Run(cleanup, items);
      } catch (const std::exception& error) {
        Host.ShowError(QString::fromLocal8Bit(error.what()));
      }
    });
    made.push_back(action);
  }
}

QMenu* TCleanups::AddMenu(QMenu& parent, TTargets targets) {
  parent.addSeparator();
  QMenu* menu = parent.addMenu(tr("&Clean Up"));
  menu->setObjectName("CleanupMenu");
  connect(menu, &QMenu::aboutToShow, this, [this, menu, targets] {
    menu->clear();
    std::vector<QAction*> made;
    Fill(*menu, targets(), made, "c");   // the key of Configure below them
    menu->addSeparator();
    QAction* configure = menu->addAction(tr("&Configure..."));
    configure->setObjectName("CleanupConfigure");
    connect(configure, &QAction::triggered, this, &TCleanups::Configure);
  });
  return menu;
}

void TCleanups::AddTo(QMenu& menu, TTargets targets) {
  auto made = std::make_shared<std::vector<QAction*>>();
  connect(&menu, &QMenu::aboutToShow, this, [this, &menu, targets, made] {
    for (QAction* action : *made) {
      menu.removeAction(action);
      action->deleteLater();
    }
    made->clear();
    if (Cleanups.empty()) return;
    made->push_back(menu.addSeparator());
    Fill(menu, targets(), *made, {});
  });
}

void TCleanups::Run(const TCleanup& cleanup, const std::vector<TCleanupItem>& items) {
  if (items.empty() || !FileWork.Live()) return;
  const QString name = FromBytes(PlainCaption(cleanup.Name));
  if (cleanup.Confirm) {
    const QString what = items.size() == 1 ? FromBytes(PrintableText(items[0].Path))
                                           : tr("%n items", nullptr, static_cast<int>(items.size()));
    QMessageBox box(QMessageBox::Question, "Varnelok", tr("Run %1 on %2?").arg(name, what), QMessageBox::Cancel,
                    Host.Window);
    QPushButton* run = box.addButton(tr("&Run"), QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() != run) return;
  }
  std::vector<TCleanupRun> runs;
  for (const TCleanupItem& item : items) {
    std::string problem;
    std::optional<std::vector<std::string>> args = CleanupArguments(cleanup, item, &problem);
    if (!args) throw std::runtime_error(tr("The command of %1 has %2").arg(name, CoreWordText(problem)).toStdString());
    runs.push_back({std::move(*args), ExpandWord(cleanup.WorkDir, item), FromBytes(PrintableText(item.Path)), item.Path,
                    item.Seen});
  }
  auto* output = new TCleanupOutput(name, Host.Window);
  output->setAttribute(Qt::WA_DeleteOnClose);
  if (!cleanup.Terminal) output->show();
  connect(output, &TCleanupOutput::StartFailed, output, &QWidget::show);
  connect(output, &TCleanupOutput::Finished, this, [this, output, cleanup, items] {
    if (cleanup.Refresh) RefreshAfter(items);
    if (output->isHidden()) output->deleteLater();   // a terminal's run that went well
  });
  output->Start(std::move(runs));
}

void TCleanups::RefreshAfter(const std::vector<TCleanupItem>& items) {
  if (!FileWork.Live()) return;
  for (const TCleanupItem& item : items) {
    std::string folder = item.Path;
    // For a file, the folder to refresh is what "%d" expands to.
    if (!item.Folder) folder = ExpandWord("%d", item);
    // Items carry the desktop's absolute paths; the tree may name its root otherwise.
    TNode* node = FolderAt(*Host.Tree, folder);
    if (node == nullptr && !Host.Tree->Empty()) {
      const std::string root = NodePath(*Host.Tree->First());
      const std::string desktopRoot = Host.DesktopPath(root);
      // Swaps the desktop's root for the tree's own: with root "src" and desktop root
      // "/home/u/src", the folder "/home/u/src/lib" is looked up as "src/lib".
      if (folder.compare(0, desktopRoot.size(), desktopRoot) == 0) {
        node = FolderAt(*Host.Tree, root + folder.substr(desktopRoot.size()));
      }
    }
    // Folders not in the tree are passed over, and so is an item reached while a scan is running.
    if (node != nullptr && !Host.Runner->Running()) FileWork.Refresh(*node);
  }
}

void TCleanups::Configure() {
  TCleanupsDialog dialog(Cleanups, Host.Window);
  // Accepting the dialog without a change skips SetList, so defaults are not marked for storing.
  if (dialog.exec() != QDialog::Accepted || dialog.Cleanups() == Cleanups) return;
  SetList(dialog.Cleanups());
}

}  // namespace varnelok
