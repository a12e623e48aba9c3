#pragma once

#include <QList>
#include <QRect>
#include <optional>

#include "platform/Settings.h"

namespace varnelok {

// What the window remembers of its layout, in the settings file's section [Window]: which
// panes are shown, the window's place and size, and the sizes of the splitters' panes.
struct TWindowLayout {
  bool Files = false;
  bool Details = false;
  bool Treemap = false;
  std::optional<QRect> Geometry;
  QList<int> Splitter;        // the tree, the right-hand side
  QList<int> RightSplitter;   // the panes of the right-hand side, top to bottom

  bool operator==(const TWindowLayout&) const = default;
};

// The layout stored in store; everything missing or unreadable keeps its default.
TWindowLayout ReadWindowLayout(const TSettingsStore& store);
void WriteWindowLayout(TSettingsStore& store, const TWindowLayout& layout);

}  // namespace varnelok
