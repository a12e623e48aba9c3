#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace varnelok {

// The settings file: an INI file in the user's configuration folder
// ($XDG_CONFIG_HOME, by default ~/.config), varnelok/varnelok.ini.
std::string SettingsPath();

// A settings store over an INI file. Values are kept as text; other sections and keys in
// the file are kept as they are when it is written.
class TSettingsStore {
 public:
  explicit TSettingsStore(std::string path = SettingsPath());

  // The integer under section and name, or fallback when the file, the section or the
  // value is missing or holds no number.
  int32_t ReadInteger(const std::string& section, const std::string& name, int32_t fallback) const;
  // Sets the value in memory; Flush writes the file.
  void WriteInteger(const std::string& section, const std::string& name, int32_t value);
  // The text of a value as stored, or nothing when the value is missing.
  std::optional<std::string> ReadText(const std::string& section, const std::string& name) const;
  void WriteText(const std::string& section, const std::string& name, const std::string& text);
  bool HasSection(const std::string& section) const;
  // Writes the whole file atomically: a new file, renamed over the old one. When the path
  // is a symbolic link (or a chain of them) the link stays and the file at its end is
  // written, also when it does not exist yet. Returns false when it could not be
  // written; the old file is then untouched.
  bool Flush();

  const std::string& Path() const { return FilePath; }

 private:
  std::string FilePath;
  std::string Text;   // the file as read, updated by WriteInteger
  bool Changed = false;

  void Load();
};

}  // namespace varnelok
