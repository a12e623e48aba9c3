/*
 * Connects the program to the desktop: it asks for a folder with Qt's dialog and opens paths in
 * the default handler or the file manager. Paths stay raw bytes in std::string until FileUrl
 * encodes them. Run does not wait for the file manager; a failed call opens the fallback later,
 * from the event loop.
 */
#include "Desktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <algorithm>

namespace varnelok {

std::optional<std::string> TDesktopFolderChooser::ChooseFolder(QWidget* owner) {
  const QString chosen = QFileDialog::getExistingDirectory(owner, QString(), QString(), QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) return std::nullopt;
  return QFile::encodeName(chosen).toStdString();
}

QUrl FileUrl(const std::string& path) {
  const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
  return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

void TDesktopLauncher::Run(const std::string& verb, const std::string& path) {
  const QUrl url = FileUrl(path);
  if (verb != "explore" && verb != "showitem") {
    QDesktopServices::openUrl(url);
    return;
  }
  // The file manager's own interface where one answers; the default handler otherwise:
  // the folder itself for "explore", the folder that holds the item for "showitem".
  const bool item = verb == "showitem";
  // For "/home/a" rfind gives 5 and the folder is "/home"; for "/a" it gives 0, and the max keeps
  // the root slash.
  const QUrl fallback = item ? FileUrl(path.substr(0, std::max<size_t>(path.rfind('/'), 1))) : url;
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                     "org.freedesktop.FileManager1", item ? "ShowItems" : "ShowFolders");
  call << QStringList{QString::fromLatin1(url.toEncoded())} << QString();
  // No reply within 5000 ms counts as an error too, so a hung file manager ends in the fallback.
  // The watcher has no parent, so the handler has to delete it.
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 5000));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [fallback](QDBusPendingCallWatcher* done) {
    if (done->isError()) QDesktopServices::openUrl(fallback);
    done->deleteLater();
  });
}

}  // namespace varnelok
