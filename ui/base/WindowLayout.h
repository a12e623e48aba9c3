#pragma once

#include <QByteArray>
#include <QRect>
#include <optional>

#include "platform/Settings.h"

namespace varnelok {

// What the window remembers of its layout, in the settings file's section [Window]: which
// panes are shown, the window's place and size, and where its docks and toolbar are
// (QMainWindow::saveState). Settings files from before the docks name the panes alone.
struct TWindowLayout {
  bool Files = false;
  bool Details = false;
  bool Treemap = false;
  bool Properties = false;
  bool Statistics = false;
  std::optional<QRect> Geometry;
  QByteArray Docks;   // QMainWindow::saveState, empty for none


  bool operator==(const TWindowLayout&) const = default;
};

// The layout stored in store; everything missing or unreadable keeps its default.
TWindowLayout ReadWindowLayout(const TSettingsStore& store);
void WriteWindowLayout(TSettingsStore& store, const TWindowLayout& layout);

// A bar kept as [Window] KEY (the path bar, the toolbar): whether it shows at start, and
// whether the user chose that. Without a stored choice it shows once the window has left
// its first layout: a [Window] section, or a pane on (paneOn).
struct TBarStart {
  bool Shown = false;
  bool Chosen = false;
};
TBarStart ReadBarStart(const TSettingsStore& store, const char* key, bool paneOn);
// Keeps the bar's state once there is a [Window] section, or the bar is on.
void WriteBarState(TSettingsStore& store, const char* key, bool shown);

}  // namespace varnelok
