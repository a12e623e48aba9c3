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
  // verb is "open" (the default handler), "explore" (the file manager on a folder) or
  // "showitem" (the file manager on the folder that holds path, with path selected).
  virtual void Run(const std::string& verb, const std::string& path) = 0;
};

class TDesktopLauncher : public TShellLauncher {
 public:
  void Run(const std::string& verb, const std::string& path) override;
};

// A file URL for a path of any bytes: every byte that is not plain is percent-encoded,
// so names that are not valid UTF-8 keep their exact bytes.
QUrl FileUrl(const std::string& path);

}  // namespace varnelok
