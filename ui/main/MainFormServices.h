#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/LinuxFileSystem.h"
#include "platform/Mounts.h"
#include "ui/base/Desktop.h"
#include "platform/Settings.h"
#include "ui/actions/TRecordTimer.h"

namespace varnelok {

// Descriptors a scan in the window leaves to Qt, the desktop and the settings file.
constexpr int WindowSpareDescriptors = 16;

// What the main window needs from outside, so tests can hand in their own.
struct TMainFormServices {
  std::unique_ptr<TFileSystem> Fs = std::make_unique<TLinuxFileSystem>(WindowSpareDescriptors);
  std::unique_ptr<TFolderChooser> Chooser = std::make_unique<TDesktopFolderChooser>();
  std::unique_ptr<TShellLauncher> Launcher = std::make_unique<TDesktopLauncher>();
  std::unique_ptr<TSettingsStore> Settings;   // null: the user's settings file
  int Threads = 0;
  int64_t TimeoutMs = 30000;   // see TScanOptions::TimeoutMs
  std::unique_ptr<TScanFileChooser> ScanFiles = std::make_unique<TDesktopScanFileChooser>();
  std::unique_ptr<TRecordTimer> Timer = std::make_unique<TSystemdTimer>();
  // The file systems the empty tree offers; empty: MountedFileSystems, on a thread of its
  // own, as a hung mount must not hold the window.
  std::function<std::vector<TMount>()> Mounts;
};

}  // namespace varnelok
