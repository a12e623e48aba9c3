#include "Desktop.h"

#include <unistd.h>

#include <cerrno>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>

namespace varnelok {

std::optional<std::string> TDesktopFolderChooser::ChooseFolder(QWidget* owner) {
  const QString chosen = QFileDialog::getExistingDirectory(owner, QString(), QString(), QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) return std::nullopt;
  return QFile::encodeName(chosen).toStdString();
}

std::string AbsolutePath(const std::string& path, const std::string& folder) {
  const std::string joined = !path.empty() && path.front() == '/' ? path : folder + "/" + path;
  std::string out;
  for (size_t at = 0; at < joined.size();) {
    size_t end = joined.find('/', at);
    if (end == std::string::npos) end = joined.size();
    const std::string_view step(joined.data() + at, end - at);
    if (!step.empty() && step != ".") {
      out += '/';
      out.append(step);
    }
    at = end + 1;
  }
  return out.empty() ? std::string("/") : out;
}

std::string WorkingFolder() {
  std::string buffer(4096, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.c_str();
}

QUrl FileUrl(const std::string& path) {
  const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
  return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

void TDesktopLauncher::Run(const std::string& verb, const std::string& path) {
  const QUrl url = FileUrl(path);
  if (verb != "explore") {
    QDesktopServices::openUrl(url);
    return;
  }
  // The file manager's own interface where one answers; the default handler otherwise.
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                     "org.freedesktop.FileManager1", "ShowFolders");
  call << QStringList{QString::fromLatin1(url.toEncoded())} << QString();
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 5000));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [url](QDBusPendingCallWatcher* done) {
    if (done->isError()) QDesktopServices::openUrl(url);
    done->deleteLater();
  });
}

}  // namespace varnelok
