#include "ui/base/ScanSettings.h"

namespace varnelok {

namespace {
constexpr const char* Section = "Scan";
}

TScanSettings ReadScanSettings(const TSettingsStore& store) {
  TScanSettings settings;
  settings.HardLinksOnce = store.ReadText(Section, "HardLinks").value_or("each") == "once";
  settings.OneFileSystem = store.ReadInteger(Section, "OneFileSystem", 0) == 1;
  const int count = store.ReadInteger(Section, "ExcludeCount", 0);
  for (int i = 1; i <= count && i <= 10000; ++i) {
    if (std::optional<std::string> pattern = store.ReadText(Section, "Exclude" + std::to_string(i))) {
      if (!pattern->empty()) settings.Excludes.push_back(*pattern);
    }
  }
  return settings;
}

void WriteScanSettings(TSettingsStore& store, const TScanSettings& settings) {
  store.WriteText(Section, "HardLinks", settings.HardLinksOnce ? "once" : "each");
  store.WriteInteger(Section, "OneFileSystem", settings.OneFileSystem ? 1 : 0);
  store.WriteInteger(Section, "ExcludeCount", static_cast<int32_t>(settings.Excludes.size()));
  for (size_t i = 0; i < settings.Excludes.size(); ++i) {
    store.WriteText(Section, "Exclude" + std::to_string(i + 1), settings.Excludes[i]);
  }
}

}  // namespace varnelok
