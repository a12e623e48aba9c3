#pragma once

#include <QUrl>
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

// Hands a folder to the desktop. The path is passed as one file URL, never through a
// shell, so no character of a folder name can change what runs.
class TShellLauncher {
 public:
  virtual ~TShellLauncher() = default;
  // verb is "open" (the default handler for folders) or "explore" (the file manager).
  virtual void Run(const std::string& verb, const std::string& path) = 0;
};

class TDesktopLauncher : public TShellLauncher {
 public:
  void Run(const std::string& verb, const std::string& path) override;
};

// path made absolute against folder: path itself when it starts with "/", folder and path
// joined otherwise. Steps of "." and doubled separators are dropped; ".." stays, since
// a link on the way decides where it leads.
std::string AbsolutePath(const std::string& path, const std::string& folder);

// The working folder, or an empty string when it cannot be had.
std::string WorkingFolder();

// A file URL for a path of any bytes: every byte that is not plain is percent-encoded,
// so names that are not valid UTF-8 keep their exact bytes.
QUrl FileUrl(const std::string& path);

}  // namespace varnelok
