/*
 * Loads and saves the user's cleanups as numbered keys in one section of the settings store. Both
 * directions use the same key names and the same flag table, so a flag added to FlagKeys is read
 * and written alike.
 */
#include "platform/CleanupSettings.h"

#include <algorithm>
#include <string>

namespace varnelok {

namespace {

constexpr const char* Section = "Cleanups";
constexpr int MostCleanups = 100;

// The yes-or-no keys of a cleanup and where they go.
struct TFlagKey {
  const char* Key;
  bool TCleanup::*Field;
};
constexpr TFlagKey FlagKeys[] = {{"Folder", &TCleanup::Folders},   {"File", &TCleanup::Files},
                                 {"Confirm", &TCleanup::Confirm},  {"Refresh", &TCleanup::Refresh},
                                 {"Terminal", &TCleanup::Terminal}};

// A value on one line of the file.
std::string OneLine(std::string text) {
  // A line break inside a value would end it early and turn its remainder into a separate line of
  // the file.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

std::vector<TCleanup> ReadCleanups(const TSettingsStore& store) {
  // Only a missing section brings the defaults; one with Count 0 gives an empty list.
  if (!store.HasSection(Section)) return DefaultCleanups();
  std::vector<TCleanup> cleanups;
  // A Count of 250 reads 100 entries; a missing or negative one reads none.
  const int count = std::min(store.ReadInteger(Section, "Count", 0), MostCleanups);
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    TCleanup cleanup;
    cleanup.Name = store.ReadText(Section, "Name" + n).value_or("");
    cleanup.Command = store.ReadText(Section, "Command" + n).value_or("");
    // Skipping does not stop the loop: if entry 2 of 3 has no name, 1 and 3 are still returned.
    if (cleanup.Name.empty() || cleanup.Command.empty()) continue;
    for (const TFlagKey& flag : FlagKeys) {
      // A missing key keeps the default of a new TCleanup. A number other than 1 turns the flag
      // off.
      cleanup.*flag.Field = store.ReadInteger(Section, flag.Key + n, cleanup.*flag.Field ? 1 : 0) == 1;
    }
    cleanup.WorkDir = store.ReadText(Section, "WorkDir" + n).value_or(cleanup.WorkDir);
    cleanup.Needs = store.ReadText(Section, "Needs" + n).value_or("");
    cleanups.push_back(std::move(cleanup));
  }
  return cleanups;
}

void WriteCleanups(TSettingsStore& store, const std::vector<TCleanup>& cleanups) {
  // Keys numbered above Count are not removed here; ReadCleanups ignores them because it stops at
  // Count.
  store.WriteInteger(Section, "Count", static_cast<int32_t>(cleanups.size()));
  for (size_t i = 0; i < cleanups.size(); ++i) {
    const TCleanup& cleanup = cleanups[i];
    const std::string n = std::to_string(i + 1);
    store.WriteText(Section, "Name" + n, OneLine(cleanup.Name));
    store.WriteText(Section, "Command" + n, OneLine(cleanup.Command));
    for (const TFlagKey& flag : FlagKeys) store.WriteInteger(Section, flag.Key + n, cleanup.*flag.Field ? 1 : 0);
    store.WriteText(Section, "WorkDir" + n, OneLine(cleanup.WorkDir));
    store.WriteText(Section, "Needs" + n, OneLine(cleanup.Needs));
  }
}

}  // namespace varnelok
