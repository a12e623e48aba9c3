#include "ui/base/RecentFolders.h"

#include <algorithm>

namespace varnelok {

namespace {

constexpr const char* Section = "Recent";

std::string Encoded(const std::string& path) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F && byte != '%') {
      out += c;
    } else {
      out += {'%', Hex[byte >> 4], Hex[byte & 15]};
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Decoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
    if (low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> ReadRecentFolders(const TSettingsStore& store) {
  std::vector<std::string> folders;
  for (size_t i = 1; i <= RecentFolderCount; ++i) {
    const std::optional<std::string> text = store.ReadText(Section, "Folder" + std::to_string(i));
    if (!text || text->empty()) continue;
    const std::string path = Decoded(*text);
    if (std::find(folders.begin(), folders.end(), path) == folders.end()) folders.push_back(path);
  }
  return folders;
}

void WriteRecentFolders(TSettingsStore& store, const std::vector<std::string>& folders) {
  for (size_t i = 0; i < RecentFolderCount; ++i) {
    store.WriteText(Section, "Folder" + std::to_string(i + 1), i < folders.size() ? Encoded(folders[i]) : std::string());
  }
}

void AddRecentFolder(std::vector<std::string>& folders, const std::string& path) {
  if (path.empty()) return;
  folders.erase(std::remove(folders.begin(), folders.end(), path), folders.end());
  folders.insert(folders.begin(), path);
  if (folders.size() > RecentFolderCount) folders.resize(RecentFolderCount);
}

}  // namespace varnelok
