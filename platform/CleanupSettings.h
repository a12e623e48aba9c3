#pragma once

#include <vector>

#include "core/Cleanup.h"
#include "platform/Settings.h"

namespace varnelok {

// The cleanups of the settings file's section [Cleanups]: Count, then for each i from 1
// Name<i>, Command<i>, Folder<i>, File<i>, Confirm<i>, Refresh<i>, Terminal<i>, WorkDir<i>
// and Needs<i>. Without the section, DefaultCleanups(); a cleanup without a name or a
// command is left out.
std::vector<TCleanup> ReadCleanups(const TSettingsStore& store);
void WriteCleanups(TSettingsStore& store, const std::vector<TCleanup>& cleanups);

}  // namespace varnelok
