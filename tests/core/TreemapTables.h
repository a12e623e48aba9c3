#pragma once

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/FileTypes.h"
#include "core/treemap/TreemapLayout.h"

namespace varnelok::testing {

// A tree of folders given as numbers: folder i holds Entries[i]; a folder's size is the sum
// of its entries. Ids of folders are their index, of files their place in the folder.
class TTableSource : public TTreemapSource {
 public:
  struct TEntry {
    int64_t Size = 0;      // of a file; folders take their total
    int Folder = -1;       // index of the folder, or -1 for a file
    uint8_t Category = CategoryOther;
    std::string Name;
  };
  std::vector<std::vector<TEntry>> Entries{1};
  bool Reversed = false;   // hand out the entries backwards

  int AddFolder(int parent, std::string name) {
    Entries.emplace_back();
    const int id = static_cast<int>(Entries.size()) - 1;
    Entries[static_cast<size_t>(parent)].push_back({0, id, CategoryOther, std::move(name)});
    return id;
  }
  void AddFile(int parent, int64_t size, uint8_t category = CategoryOther) {
    std::vector<TEntry>& entries = Entries[static_cast<size_t>(parent)];
    entries.push_back({size, -1, category, "f" + std::to_string(entries.size())});
  }
  int64_t SizeOf(int folder) const {
    int64_t total = 0;
    for (const TEntry& e : Entries[static_cast<size_t>(folder)]) total += e.Folder >= 0 ? SizeOf(e.Folder) : e.Size;
    return total;
  }
  TTreemapItem Root() const { return {SizeOf(0), 0, "root", true, CategoryOther}; }

  void Items(uint64_t folder, int64_t minSize, std::vector<TTreemapItem>& out) const override {
    const std::vector<TEntry>& list = Entries[folder];
    for (size_t k = 0; k < list.size(); ++k) {
      const size_t i = Reversed ? list.size() - 1 - k : k;
      const TEntry& e = list[i];
      const bool folderEntry = e.Folder >= 0;
      const int64_t size = folderEntry ? SizeOf(e.Folder) : e.Size;
      if (size >= minSize) {
        out.push_back({size, folderEntry ? static_cast<uint64_t>(e.Folder) : i, e.Name, folderEntry, e.Category});
      }
    }
  }
};

// A tree of the given depth whose folders hold a few subfolders and files of sizes spread
// over six orders of magnitude, some of them far below a pixel.
inline TTableSource RandomTree(unsigned seed, int depth) {
  std::mt19937 random(seed);
  TTableSource tree;
  std::vector<std::pair<int, int>> open{{0, 0}};
  while (!open.empty()) {
    const auto [folder, level] = open.back();
    open.pop_back();
    const int files = static_cast<int>(random() % 12);
    for (int f = 0; f < files; ++f) {
      const double exponent = std::uniform_real_distribution<double>(0, 6)(random);
      tree.AddFile(folder, static_cast<int64_t>(std::pow(10, exponent)), static_cast<uint8_t>(random() % CategoryCount));
    }
    if (level < depth) {
      const int folders = 1 + static_cast<int>(random() % 4);
      for (int d = 0; d < folders; ++d) open.push_back({tree.AddFolder(folder, "d" + std::to_string(d)), level + 1});
    }
  }
  return tree;
}

}  // namespace varnelok::testing
