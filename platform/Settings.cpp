/*
 * Keeps the whole INI file as one string and searches or edits it line by line, so that comments,
 * order and unknown keys survive a write. The constructor loads the file; reads and writes then
 * split Text into lines, and WriteText joins them again and sets Changed. Nothing reaches the disk
 * until Flush, which replaces the file and clears Changed only on success.
 */
#include "platform/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/SettingsText.h"
#include "platform/OutputFile.h"
#include "platform/UserFolders.h"

namespace varnelok {

namespace {

// Takes "\r" as blank too, so headers and keys of a file with CRLF line ends still match.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Sets name only when the line is a header. Blanks inside the brackets stay: "[ A ]" names the
// section " A ".
bool IsSection(const std::string& line, std::string& name) {
  const std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  name = t.substr(1, t.size() - 2);
  return true;
}

// A line end at the very end of the text adds no empty line: "a\nb\n" gives two lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string SettingsPath() { return UserFolder("XDG_CONFIG_HOME", ".config") + "/varnelok/varnelok.ini"; }

TSettingsStore::TSettingsStore(std::string path) : FilePath(std::move(path)) { Load(); }

void TSettingsStore::Load() {
  std::ifstream in(FilePath, std::ios::binary);
  // A file that cannot be opened leaves the store empty, so reads find nothing and fallbacks
  // apply.
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  Text = text.str();
}

// The first match in the file wins. Keys above the first header belong to the section with the
// empty name.
std::optional<std::string> TSettingsStore::ReadText(const std::string& section, const std::string& name) const {
  std::string current;
  for (const std::string& line : SplitLines(Text)) {
    std::string header;
    if (IsSection(line, header)) {
      current = header;
      continue;
    }
    if (current != section) continue;
    // Only the first "=" divides, so "a=b=c" has the value "b=c". Blanks around the name are
    // ignored, but those in the value are kept.
    const size_t eq = line.find('=');
    if (eq == std::string::npos || Trim(line.substr(0, eq)) != name) continue;
    std::string value = line.substr(eq + 1);
    if (!value.empty() && value.back() == '\r') value.pop_back();
    return value;
  }
  return std::nullopt;
}

bool TSettingsStore::HasSection(const std::string& section) const {
  std::string header;
  for (const std::string& line : SplitLines(Text)) {
    if (IsSection(line, header) && header == section) return true;
  }
  return false;
}

int32_t TSettingsStore::ReadInteger(const std::string& section, const std::string& name, int32_t fallback) const {
  const std::optional<std::string> value = ReadText(section, name);
  // An empty value counts as a missing one.
  return !value || value->empty() ? fallback : SettingsTextToInt(*value, fallback);
}

void TSettingsStore::WriteInteger(const std::string& section, const std::string& name, int32_t value) {
  WriteText(section, name, IntToSettingsText(value));
}

// Replaces the line that ReadText would find, or else adds one at the end of the section, or else
// adds the section at the end of the file.
void TSettingsStore::WriteText(const std::string& section, const std::string& name, const std::string& text) {
  std::vector<std::string> lines = SplitLines(Text);
  const std::string entry = name + "=" + text;
  std::string current;
  // One past the last line seen in the section; npos while no such header has been met.
  size_t sectionEnd = std::string::npos;
  bool done = false;
  for (size_t i = 0; i < lines.size() && !done; ++i) {
    std::string header;
    if (IsSection(lines[i], header)) {
      current = header;
      if (current == section) sectionEnd = i + 1;
      continue;
    }
    if (current != section) continue;
    sectionEnd = i + 1;
    const size_t eq = lines[i].find('=');
    if (eq != std::string::npos && Trim(lines[i].substr(0, eq)) == name) {
      lines[i] = entry;
      done = true;
    }
  }
  // For the lines "[A]", "x=1", "", "[B]", a new key in A finds sectionEnd at 3; the blank line
  // moves at back to 2, so the key lands right below "x=1". The header itself is not blank, so the
  // walk back stops there at the latest.
  if (!done) {
    if (sectionEnd == std::string::npos) {
      // A blank line sets the new section apart, unless one is there already or the file is empty.
      if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
      lines.push_back("[" + section + "]");
      lines.push_back(entry);
    } else {
      // After the section's last key, before any blank lines that follow it.
      size_t at = sectionEnd;
      while (at > 0 && Trim(lines[at - 1]).empty()) --at;
      lines.insert(lines.begin() + static_cast<long>(at), entry);
    }
  }
  Text.clear();
  // Each line gets a line end, also a last one that had none.
  for (const std::string& line : lines) Text += line + "\n";
  Changed = true;
}

bool TSettingsStore::Flush() {
  if (!Changed) return true;
  const size_t slash = FilePath.rfind('/');
  if (slash == std::string::npos || MakeFolders(FilePath.substr(0, slash)) != 0) return false;
  // A link in place of the file stays: the file it leads to is replaced, from a new file
  // in that file's own folder, so the rename cannot cross file systems.
  TOutputFile file;
  const bool ok = file.Open(FilePath, 0600, true) && file.Write(Text.data(), Text.size()) && file.Commit();
  // After a failure the change stays pending, and the next Flush tries again.
  Changed = !ok;
  return ok;
}

}  // namespace varnelok
