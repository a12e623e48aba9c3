#include "ui/base/WindowLayout.h"

#include <QString>
#include <QStringList>

namespace varnelok {

namespace {

constexpr const char* Section = "Window";

// "a,b,c" as numbers; empty when any part is not a number.
QList<int> Numbers(const std::optional<std::string>& text) {
  QList<int> numbers;
  if (!text || text->empty()) return numbers;
  for (const QString& part : QString::fromStdString(*text).split(',')) {
    bool ok = false;
    const int value = part.trimmed().toInt(&ok);
    if (!ok) return {};
    numbers.push_back(value);
  }
  return numbers;
}

std::string Joined(const QList<int>& numbers) {
  QStringList parts;
  for (int n : numbers) parts << QString::number(n);
  return parts.join(',').toStdString();
}

bool Flag(const TSettingsStore& store, const char* name) { return store.ReadInteger(Section, name, 0) == 1; }

}  // namespace

TWindowLayout ReadWindowLayout(const TSettingsStore& store) {
  TWindowLayout layout;
  layout.Files = Flag(store, "Files");
  layout.Details = Flag(store, "Details");
  layout.Treemap = Flag(store, "Treemap");
  const QList<int> geometry = Numbers(store.ReadText(Section, "Geometry"));
  if (geometry.size() == 4 && geometry[2] > 0 && geometry[3] > 0) {
    layout.Geometry = QRect(geometry[0], geometry[1], geometry[2], geometry[3]);
  }
  layout.Properties = Flag(store, "Properties");
  layout.Statistics = Flag(store, "Statistics");
  if (const std::optional<std::string> docks = store.ReadText(Section, "Docks")) {
    layout.Docks = QByteArray::fromBase64(QByteArray::fromStdString(*docks));
  }
  return layout;
}

void WriteWindowLayout(TSettingsStore& store, const TWindowLayout& layout) {
  store.WriteInteger(Section, "Files", layout.Files ? 1 : 0);
  store.WriteInteger(Section, "Details", layout.Details ? 1 : 0);
  store.WriteInteger(Section, "Treemap", layout.Treemap ? 1 : 0);
  if (layout.Geometry) {
    const QRect& g = *layout.Geometry;
    store.WriteText(Section, "Geometry", Joined({g.x(), g.y(), g.width(), g.height()}));
  }
  store.WriteInteger(Section, "Properties", layout.Properties ? 1 : 0);
  store.WriteInteger(Section, "Statistics", layout.Statistics ? 1 : 0);
  if (!layout.Docks.isEmpty()) store.WriteText(Section, "Docks", layout.Docks.toBase64().toStdString());
}

TBarStart ReadBarStart(const TSettingsStore& store, const char* key, bool paneOn) {
  const int stored = store.ReadInteger(Section, key, -1);
  TBarStart start;
  start.Chosen = stored == 0 || stored == 1;
  start.Shown = start.Chosen ? stored == 1 : store.HasSection(Section) || paneOn;
  return start;
}

void WriteBarState(TSettingsStore& store, const char* key, bool shown) {
  if (store.HasSection(Section) || shown) store.WriteInteger(Section, key, shown ? 1 : 0);
}

}  // namespace varnelok
