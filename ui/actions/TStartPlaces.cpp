/*
 * Hands a folder chosen on the start screen, in the recent menu or by a drop to Host.Scan. One
 * event filter serves both the tree's viewport, whose resizes the screen follows, and the window,
 * whose drags it answers. The recent list comes in through Load, grows through Scanned and goes
 * out through Store; the menu is filled from it each time File is about to show.
 */
#include "ui/actions/TStartPlaces.h"

#include <QDropEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QTreeView>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>

#include "core/TextReport.h"
#include "ui/base/BytesText.h"
#include "ui/base/RecentFolders.h"
#include "ui/tree/TFolderModel.h"
#include "ui/panes/TStartScreen.h"

namespace varnelok {

namespace {

// The folder a drag carries: the first local file URL's exact bytes, when it names a folder.
std::string DroppedFolder(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return {};
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return {};
  // Decoded from the fully encoded path to raw bytes, so a name that is not valid UTF-8 survives:
  // %FF becomes the byte 0xFF, which a QString would not keep.
  const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  struct stat st;
  // stat follows symbolic links, so a link to a folder passes as a folder.
  if (path.isEmpty() || stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return path.toStdString();
}

}  // namespace

TStartPlaces::TStartPlaces(TStartPlacesHost host, QObject* parent) : QObject(parent), Host(std::move(host)) {
  Viewport = Host.View->viewport();
  Screen = new TStartScreen(Viewport);
  connect(Screen, &TStartScreen::Chosen, this, [this](const std::string& path) { Host.Scan(path); });
  OfferMounts();
  Viewport->installEventFilter(this);
  Host.Window->installEventFilter(this);
  Host.Window->setAcceptDrops(true);
  ShowStartScreen();
}

void TStartPlaces::OfferMounts() {
  if (Host.Mounts) return Screen->SetMounts(Host.Mounts());
  // statvfs of a mount that does not answer would hold the window: the list is made on a
  // thread of its own, which may outlive the window, and looked for on a timer.
  struct TMade {
    std::mutex Lock;
    bool Done = false;
    std::vector<TMount> Mounts;
  };
  auto made = std::make_shared<TMade>();
  // The thread holds made and nothing of this object, so it may end after the screen is gone; the
  // last holder frees the result.
  std::thread([made] {
    std::vector<TMount> mounts = MountedFileSystems();
    // Locked only once the list is ready, so the timer on the window's thread never waits for a
    // slow mount.
    const std::lock_guard<std::mutex> guard(made->Lock);
    made->Mounts = std::move(mounts);
    made->Done = true;
  }).detach();
  // A child of Screen, so the polling ends with it.
  auto* poll = new QTimer(Screen);
  connect(poll, &QTimer::timeout, Screen, [made, poll, screen = Screen] {
    const std::lock_guard<std::mutex> guard(made->Lock);
    if (!made->Done) return;
    screen->SetMounts(made->Mounts);
    // Deferred, as this runs inside the timer's own signal.
    poll->deleteLater();
  });
  poll->start(50);
}

void TStartPlaces::ShowStartScreen() {
  Screen->setGeometry(Host.View->viewport()->rect());
  // The constructor gets here too, so Host.Tree, Host.Model and Host.Busy must be set by then.
  Screen->setVisible(Host.Tree->Empty() && !Host.Model->Scanning() && !Host.Busy());
}

void TStartPlaces::HideStartScreen() { Screen->hide(); }

void TStartPlaces::AddRecentMenu() {
  QMenu* file = Host.Window->menuBar()->findChild<QMenu*>("FileMenu", Qt::FindDirectChildrenOnly);
  QAction* before = Host.Window->findChild<QAction*>("N1");
  if (file == nullptr || before == nullptr) return;
  RecentMenu = new QMenu(tr("Recent &Folders"), file);
  RecentMenu->setObjectName("RecentFolders");
  RecentMenu->menuAction()->setObjectName("RecentFoldersItem");
  file->insertMenu(before, RecentMenu);
  connect(file, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
}

// Needs the menu AddRecentMenu makes, which it makes only when it finds both FileMenu and N1.
void TStartPlaces::FillRecentMenu() {
  RecentMenu->clear();
  RecentMenu->menuAction()->setEnabled(!RecentList.empty());
  for (const std::string& path : RecentList) {
    // A single & would mark a shortcut key: "R&D" is passed as "R&&D" and shows as "R&D".
    QAction* item = RecentMenu->addAction(FromBytes(PrintableText(path)).replace('&', "&&"));
    connect(item, &QAction::triggered, this, [this, path] { Host.Scan(path); });
  }
}

void TStartPlaces::Load(const TSettingsStore& store) {
  RecentStored = store.HasSection("Recent");
  RecentList = ReadRecentFolders(store);
}

void TStartPlaces::Store(TSettingsStore& store) const {
  // An empty list is written only over a section that was there, so a settings file without one
  // does not gain it.
  if (RecentStored || !RecentList.empty()) WriteRecentFolders(store, RecentList);
}

void TStartPlaces::Scanned(const std::string& path) { AddRecentFolder(RecentList, path); }

bool TStartPlaces::eventFilter(QObject* watched, QEvent* event) {
  // Compared by address: the view may be half destroyed when its viewport's last events come.
  if (watched == Viewport && event->type() == QEvent::Resize) ShowStartScreen();
  if (watched != Host.Window) return false;
  if (event->type() == QEvent::DragEnter) {
    auto* enter = static_cast<QDragEnterEvent*>(event);
    if (!DroppedFolder(enter->mimeData()).empty() && !Host.Busy()) {
      enter->acceptProposedAction();
    } else {
      enter->ignore();
    }
    // True keeps the event from the window's own handling, whether the drag was accepted or not.
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    const std::string folder = DroppedFolder(drop->mimeData());
    if (folder.empty()) {
      drop->ignore();
      return true;
    }
    drop->acceptProposedAction();
    // The scan runs after the drop has ended, so the desktop's drag is not held.
    QTimer::singleShot(0, this, [this, folder] { Host.Scan(folder); });
    return true;
  }
  return false;
}

}  // namespace varnelok
