#pragma once

#include <QRect>

#include "platform/Settings.h"

class QWidget;

namespace varnelok {

class TWindowPanes;

// The window's layout as the settings file keeps it, in [Window]: applied at start, and
// written back at close once it differs from the first one, so a window that was never
// changed leaves the settings file as it was.
class TKeptLayout {
 public:
  void Load(const TSettingsStore& store, TWindowPanes& panes);
  void Store(TSettingsStore& store, const TWindowPanes& panes) const;
  // The window is shown for the first time, at geometry: the first layout's place.
  void Shown(const QRect& geometry) { First = geometry; }
  // Whether the user has left the first layout: a pane of window shown, or a [Window]
  // section.
  bool Left(const QWidget& window) const;

 private:
  QRect First;          // the window's place before any stored layout
  bool Stored = false;  // the settings file had a [Window] section
};

}  // namespace varnelok
