#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace varnelok {

// Asks the user for a folder. Behind an interface so tests can answer for the user.
class TFolderChooser {
 public:
  virtual ~TFolderChooser() = default;
  // The chosen folder's path as bytes on disk, or nothing when the user cancels.
  virtual std::optional<std::string> ChooseFolder(QWidget* owner) = 0;
};

// The desktop's folder chooser, folders only.
class TDesktopFolderChooser : public TFolderChooser {
 public:
  std::optional<std::string> ChooseFolder(QWidget* owner) override;
};

// Asks the user for a saved scan to open, or where to save one. Behind an interface so
// tests can answer for the user.
class TScanFileChooser {
 public:
  virtual ~TScanFileChooser() = default;
  // The chosen file's path as bytes on disk, or nothing when the user cancels. With save,
  // suggested is the name offered for the new file.
  virtual std::optional<std::string> ChooseScanFile(QWidget* owner, bool save, const std::string& suggested) = 0;
};

// The desktop's file dialog, offering JSON files first.
class TDesktopScanFileChooser : public TScanFileChooser {
 public:
  std::optional<std::string> ChooseScanFile(QWidget* owner, bool save, const std::string& suggested) override;
};

// Hands a folder to the desktop. The path is passed as one file URL, never through a
// shell, so no character of a folder name can change what runs.
class TShellLauncher {
 public:
  virtual ~TShellLauncher() = default;
  // verb is "open" (the default handler), "explore" (the file manager on a folder) or
  // "showitem" (the file manager on the folder that holds path, with path selected).
  // Throws std::runtime_error with a text for the user when nothing could be started.
  virtual void Run(const std::string& verb, const std::string& path) = 0;
};

// "open" goes to the desktop's default handler. "explore" and "showitem" ask the file
// manager over the session bus (org.freedesktop.FileManager1) and fall back to the
// default handler on the folder, at once when there is no bus, and as soon as the call
// fails (no such service, an error reply, no answer within five seconds).
class TDesktopLauncher : public TShellLauncher {
 public:
  // Hands url to a program; false when none could be started.
  using TOpener = std::function<bool(const QUrl&)>;
  // open: the default handler, QDesktopServices::openUrl when empty. busAddress: the bus to
  // ask, the session bus when empty.
  explicit TDesktopLauncher(TOpener open = {}, QString busAddress = {});
  void Run(const std::string& verb, const std::string& path) override;

  // Told, later, when the file manager failed and the default handler could not be started
  // either; null: nobody is told.
  std::function<void(const QString&)> Failed;

 private:
  TOpener Open;
  QString BusAddress;
};

// What the user is told when no program could be started for path.
QString CannotOpenText(const std::string& path);

// A file URL for a path of any bytes: every byte that is not plain is percent-encoded,
// so names that are not valid UTF-8 keep their exact bytes.
QUrl FileUrl(const std::string& path);

}  // namespace varnelok
