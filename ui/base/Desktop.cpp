#include "ui/base/Desktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <algorithm>
#include <stdexcept>

namespace varnelok {

std::optional<std::string> TDesktopFolderChooser::ChooseFolder(QWidget* owner) {
  const QString chosen = QFileDialog::getExistingDirectory(owner, QString(), QString(), QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) return std::nullopt;
  return QFile::encodeName(chosen).toStdString();
}

std::optional<std::string> TDesktopScanFileChooser::ChooseScanFile(QWidget* owner, bool save, const std::string& suggested) {
  const QString Filter = QCoreApplication::translate("Desktop", "Saved scans (*.json *.json.gz *.gz);;All files (*)");
  const QString chosen = save ? QFileDialog::getSaveFileName(owner, QCoreApplication::translate("Desktop", "Save Scan"), QFile::decodeName(suggested.c_str()), Filter)
                              : QFileDialog::getOpenFileName(owner, QString(), QString(), Filter);
  if (chosen.isEmpty()) return std::nullopt;
  return QFile::encodeName(chosen).toStdString();
}

QUrl FileUrl(const std::string& path) {
  const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
  return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

TDesktopLauncher::TDesktopLauncher(TOpener open, QString busAddress)
    : Open(open ? std::move(open) : TOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })),
      BusAddress(std::move(busAddress)) {}

QString CannotOpenText(const std::string& path) {
  return QCoreApplication::translate("varnelok::TDesktopLauncher",
                                     "Cannot open '%1': no file manager or program for it could be started")
      .arg(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
}

void TDesktopLauncher::Run(const std::string& verb, const std::string& path) {
  const QUrl url = FileUrl(path);
  const auto openNow = [&](const QUrl& target) {
    if (!Open(target)) throw std::runtime_error(CannotOpenText(path).toStdString());
  };
  if (verb != "explore" && verb != "showitem") {
    openNow(url);
    return;
  }
  // The file manager's own interface where one answers; the default handler otherwise:
  // the folder itself for "explore", the folder that holds the item for "showitem".
  const bool item = verb == "showitem";
  const QUrl fallback = item ? FileUrl(path.substr(0, std::max<size_t>(path.rfind('/'), 1))) : url;
  QDBusConnection bus = BusAddress.isEmpty() ? QDBusConnection::sessionBus()
                                             : QDBusConnection::connectToBus(BusAddress, "varnelok " + BusAddress);
  if (!bus.isConnected()) {
    openNow(fallback);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                     "org.freedesktop.FileManager1", item ? "ShowItems" : "ShowFolders");
  call << QStringList{QString::fromLatin1(url.toEncoded())} << QString();
  const QDBusPendingCall pending = bus.asyncCall(call, 5000);
  if (pending.isFinished()) {
    // Failed before it was sent; a watcher would not always report it.
    if (pending.isError()) openNow(fallback);
    return;
  }
  auto* watcher = new QDBusPendingCallWatcher(pending);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                   [open = Open, failed = Failed, fallback, path](QDBusPendingCallWatcher* done) {
                     if (done->isError() && !open(fallback) && failed) failed(CannotOpenText(path));
                     done->deleteLater();
                   });
}

}  // namespace varnelok
