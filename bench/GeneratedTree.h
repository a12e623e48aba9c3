// A generated tree behind the file-system interface, with nothing on disk.
//
// The tree is a pure function of the entry count: a folder is its key and the entries
// below it; it holds a few subfolders and files (now and then thousands of files), and its
// remaining entries are split among its subfolders with weights skewed so that a few get
// most; names are short or long. Nothing of the tree is stored but the open handles.
#pragma once

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileSystem.h"

namespace varnelok {

inline uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

struct TGenFolder {
  uint64_t Key = 0;
  uint64_t Below = 0;   // entries below it, all levels
};

// What a folder holds: its subfolders with their shares, and its file count.
struct TShape {
  uint64_t Files = 0;
  std::vector<TGenFolder> Subfolders;
};

inline TShape ShapeOf(const TGenFolder& folder) {
  TShape shape;
  uint64_t left = folder.Below;
  if (left == 0) return shape;
  const uint64_t r = Mix(folder.Key);
  uint64_t folders = 0;
  if (left > 60) folders = std::min<uint64_t>(left / 16, 2 + r % 12);
  else if (left > 20) folders = r % 4 == 0 ? 1 : 0;
  uint64_t files = std::min<uint64_t>(left - folders, 3 + (r >> 8) % 30);
  if ((r >> 20) % 500 == 0) files = std::min<uint64_t>(left - folders, 5000 + (r >> 30) % 20000);   // a wide folder
  if (folders == 0) files = left;
  shape.Files = files;
  left -= files + folders;
  std::vector<uint64_t> weights(folders);
  uint64_t sum = 0;
  for (uint64_t i = 0; i < folders; ++i) {
    const uint64_t w = 1 + Mix(folder.Key * 31 + i) % 64;
    weights[i] = w * w;
    sum += weights[i];
  }
  uint64_t given = 0;
  for (uint64_t i = 0; i < folders; ++i) {
    const uint64_t share = i + 1 == folders ? left - given : static_cast<uint64_t>(static_cast<long double>(left) * weights[i] / sum);
    given += share;
    shape.Subfolders.push_back({Mix(folder.Key ^ (i + 1) * 0x51ed27), share});
  }
  return shape;
}

// The i-th file of folder: its size, allocated bytes and modification time.
inline TEntryStat FileStatOf(const TGenFolder& folder, uint64_t i) {
  const uint64_t r = Mix(folder.Key * 7 + i);
  TEntryStat stat;
  stat.Kind = TEntryKind::File;
  stat.Size = static_cast<int64_t>((r & 0xffff) << ((r >> 16) % 16));
  stat.Allocated = (stat.Size + 4095) / 4096 * 4096;
  stat.Mtime = 1600000000 + static_cast<int64_t>((r >> 24) % 100000000);
  return stat;
}

// Short names mostly, a long one now and then; the number keeps them apart.
inline std::string NameOf(char kind, uint64_t index, uint64_t key) {
  static const char* const Tails[] = {"", ".c", ".txt", "_build", ".jpg", ".tar.gz",
                                      "-a-rather-long-name-as-downloads-and-photos-have-them.mp4"};
  std::string name(1, kind);
  name += std::to_string(index);
  name += Tails[Mix(key + index) % 7];
  return name;
}

class TGeneratedFileSystem : public TFileSystem {
 public:
  explicit TGeneratedFileSystem(uint64_t entries) : Root{1, entries} {}
  const TGenFolder& RootFolder() const { return Root; }

  int OpenRoot(const std::string&, TDirInfo& info, int&) override { return Open(Root, info); }
  int OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) override {
    const TGenFolder folder = At(parent);
    if (name == "..") return Open(folder, info);   // good enough: the walk only checks loops with it
    uint64_t index = 0;
    if (name.size() < 2 || name[0] != 'd' ||
        std::from_chars(name.data() + 1, name.data() + name.size(), index).ec != std::errc()) {
      err = ENOENT;
      return -1;
    }
    const TShape shape = ShapeOf(folder);
    if (index >= shape.Subfolders.size()) {
      err = ENOENT;
      return -1;
    }
    return Open(shape.Subfolders[index], info);
  }
  bool List(int handle, TListSink& sink, int&) override {
    const TGenFolder folder = At(handle);
    const TShape shape = ShapeOf(folder);
    TEntryStat dir;
    dir.Kind = TEntryKind::Folder;
    sink.Entry(".", dir);
    sink.Entry("..", dir);
    std::string name;
    for (uint64_t i = 0; i < shape.Subfolders.size(); ++i) {
      name = NameOf('d', i, folder.Key);
      sink.Entry(name, dir);
    }
    for (uint64_t i = 0; i < shape.Files; ++i) {
      name = NameOf('f', i, folder.Key);
      TEntryStat stat;
      stat.Kind = TEntryKind::File;
      if (sink.Wanted(name)) stat = FileStatOf(folder, i);
      sink.Entry(name, stat);
    }
    return true;
  }
  void Close(int handle) override {
    std::lock_guard<std::mutex> guard(Lock);
    Free.push_back(handle);
  }
  int HandleBudget() override { return 8192; }
  bool QueryDiskSpace(const std::string&, TDiskSpace& space) override {
    space = {4096, int64_t{1} << 40};
    return true;
  }
  std::string ErrorText(int err) override { return "error " + std::to_string(err); }

 private:
  const TGenFolder Root;
  std::mutex Lock;
  std::vector<TGenFolder> Handles;
  std::vector<int> Free;

  int Open(const TGenFolder& folder, TDirInfo& info) {
    info = {};
    info.Dev = 1;
    info.Ino = folder.Key;
    info.Size = 4096;
    info.Allocated = 4096;
    std::lock_guard<std::mutex> guard(Lock);
    if (!Free.empty()) {
      const int handle = Free.back();
      Free.pop_back();
      Handles[static_cast<size_t>(handle)] = folder;
      return handle;
    }
    Handles.push_back(folder);
    return static_cast<int>(Handles.size() - 1);
  }
  TGenFolder At(int handle) {
    std::lock_guard<std::mutex> guard(Lock);
    return Handles[static_cast<size_t>(handle)];
  }
};

}  // namespace varnelok
