/*
 * Loads the window layout from the settings, writes it back only where needed, and tells whether
 * the window still has its first look, all resting on Stored and First.
 */
#include "ui/main/TKeptLayout.h"

#include <QAction>
#include <QWidget>

#include "ui/base/WindowLayout.h"
#include "ui/panes/TWindowPanes.h"

namespace varnelok {

void TKeptLayout::Load(const TSettingsStore& store, TWindowPanes& panes) {
  Stored = store.HasSection("Window");
  panes.ApplyLayout(ReadWindowLayout(store));
}

void TKeptLayout::Store(TSettingsStore& store, const TWindowPanes& panes) const {
  TWindowLayout first;
  first.Geometry = First;
  const TWindowLayout now = panes.Layout();
  // A default TWindowLayout with only the geometry filled in stands for the untouched window.
  if (Stored || !(now == first)) WriteWindowLayout(store, now);
}

bool TKeptLayout::Left(const QWidget& window) const {
  if (Stored) return true;
  for (const char* pane : {"ViewFiles", "ViewDetails", "ViewTreemap"}) {
    if (auto* item = window.findChild<QAction*>(pane); item != nullptr && item->isChecked()) return true;
  }
  return false;
}

}  // namespace varnelok
