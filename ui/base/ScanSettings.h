#pragma once

#include <string>
#include <vector>

#include "platform/Settings.h"

namespace varnelok {

// The scan options the window keeps in the settings file's section [Scan].
struct TScanSettings {
  bool HardLinksOnce = false;
  bool OneFileSystem = false;
  std::vector<std::string> Excludes;   // shell patterns, as the user wrote them

  bool operator==(const TScanSettings&) const = default;
};

TScanSettings ReadScanSettings(const TSettingsStore& store);
void WriteScanSettings(TSettingsStore& store, const TScanSettings& settings);

}  // namespace varnelok
