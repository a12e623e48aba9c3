#pragma once

#include <string>
#include <vector>

#include "platform/Settings.h"

namespace varnelok {

// How many folders File > Recent Folders keeps.
constexpr size_t RecentFolderCount = 10;

// The folders scanned last, latest first, from the [Recent] section: Folder1 to Folder10,
// each a path whose bytes outside printable ASCII, "%" and blanks are written %HH.
std::vector<std::string> ReadRecentFolders(const TSettingsStore& store);
void WriteRecentFolders(TSettingsStore& store, const std::vector<std::string>& folders);

// Puts path first in folders, once, keeping at most RecentFolderCount.
void AddRecentFolder(std::vector<std::string>& folders, const std::string& path);

}  // namespace varnelok
