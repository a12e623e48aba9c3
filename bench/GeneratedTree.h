// A generated tree behind the file-system interface, with nothing on disk.
//
// The tree is a pure function of the entry count: a folder is its key and the entries
// below it; it holds a few subfolders and files (now and then thousands of files), and its
// remaining entries are split among its subfolders with weights skewed so that a few get
// most; names are short or long. Nothing of the tree is stored but the open handles, kept
// so that threads opening and listing folders at once do not wait for each other.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <memory>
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

// At most this many subfolders in a folder.
constexpr size_t MostSubfolders = 13;

// The subfolders of a folder, held in place: working out a shape allocates nothing.
class TSubfolders {
 public:
  size_t size() const { return Count; }
  const TGenFolder& operator[](size_t i) const { return Folders[i]; }
  void push_back(const TGenFolder& folder) { Folders[Count++] = folder; }

 private:
  std::array<TGenFolder, MostSubfolders> Folders{};
  size_t Count = 0;
};

// What a folder holds: its subfolders with their shares, and its file count.
struct TShape {
  uint64_t Files = 0;
  TSubfolders Subfolders;
};

inline TShape ShapeOf(const TGenFolder& folder) {
  TShape shape;
  uint64_t left = folder.Below;
  if (left == 0) return shape;
  const uint64_t r = Mix(folder.Key);
  uint64_t folders = 0;
  if (left > 60) folders = std::min<uint64_t>(left / 16, 2 + r % (MostSubfolders - 1));
  else if (left > 20) folders = r % 4 == 0 ? 1 : 0;
  uint64_t files = std::min<uint64_t>(left - folders, 3 + (r >> 8) % 30);
  if ((r >> 20) % 500 == 0) files = std::min<uint64_t>(left - folders, 5000 + (r >> 30) % 20000);   // a wide folder
  if (folders == 0) files = left;
  shape.Files = files;
  left -= files + folders;
  std::array<uint64_t, MostSubfolders> weights{};
  uint64_t sum = 0;
  for (uint64_t i = 0; i < folders; ++i) {
    const uint64_t w = 1 + Mix(folder.Key * 31 + i) % 64;
    weights[i] = w * w;
    sum += weights[i];
  }
  uint64_t given = 0;
  for (uint64_t i = 0; i < folders; ++i) {
    // In whole numbers below 2^40 entries, where they give what a long double gives (the
    // product fits, and a quotient that is not whole is further from one than its rounding
    // error), without its cost.
    const uint64_t share = i + 1 == folders ? left - given
                           : left < (uint64_t{1} << 40)
                               ? left * weights[i] / sum
                               : static_cast<uint64_t>(static_cast<long double>(left) * weights[i] / sum);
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

// Short names mostly, a long one now and then; the number keeps them apart. Written into
// name, whose buffer a listing reuses.
inline void NameInto(std::string& name, char kind, uint64_t index, uint64_t key) {
  static constexpr std::string_view Tails[] = {"", ".c", ".txt", "_build", ".jpg", ".tar.gz",
                                               "-a-rather-long-name-as-downloads-and-photos-have-them.mp4"};
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  name.assign(1, kind);
  name.append(digits, static_cast<size_t>(end - digits));
  name += Tails[Mix(key + index) % 7];
}

inline std::string NameOf(char kind, uint64_t index, uint64_t key) {
  std::string name;
  NameInto(name, kind, index, key);
  return name;
}

class TGeneratedFileSystem : public TFileSystem {
 public:
  explicit TGeneratedFileSystem(uint64_t entries) : Root{1, entries} {}
  const TGenFolder& RootFolder() const { return Root; }

  int OpenRoot(const std::string&, TDirInfo& info, int& err) override { return Open(Root, info, err); }
  int OpenChild(int parent, std::string_view name, TDirInfo& info, int& err) override {
    const TGenFolder folder = At(parent);
    if (name == "..") return Open(folder, info, err);   // good enough: the walk only checks loops with it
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
    return Open(shape.Subfolders[index], info, err);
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
      NameInto(name, 'd', i, folder.Key);
      sink.Entry(name, dir);
    }
    for (uint64_t i = 0; i < shape.Files; ++i) {
      NameInto(name, 'f', i, folder.Key);
      TEntryStat stat;
      stat.Kind = TEntryKind::File;
      if (sink.Wanted(name)) stat = FileStatOf(folder, i);
      sink.Entry(name, stat);
    }
    return true;
  }
  void Close(int handle) override {
    TShard& shard = Shards[static_cast<size_t>(handle) / ShardSlots];
    std::lock_guard<std::mutex> guard(shard.Lock);
    shard.Free.push_back(static_cast<uint32_t>(handle) % ShardSlots);
  }
  int HandleBudget() override { return 8192; }
  bool QueryDiskSpace(const std::string&, TDiskSpace& space) override {
    space = {4096, int64_t{1} << 40};
    return true;
  }
  std::string ErrorText(int err) override { return "error " + std::to_string(err); }

 private:
  // The handles in shards of a fixed size that never move: a folder is read without a lock,
  // since the walk hands a handle to another thread only through its own queues. Each
  // thread opens in a shard of its own, so that a lock is shared only with the threads that
  // close what it opened.
  static constexpr size_t ShardCount = 256;
  static constexpr uint32_t ShardSlots = 1024;
  struct alignas(64) TShard {
    std::mutex Lock;
    uint32_t Used = 0;   // slots handed out at least once
    std::vector<uint32_t> Free;
    std::unique_ptr<TGenFolder[]> Slots;   // made when the shard is first used
  };

  const TGenFolder Root;
  TShard Shards[ShardCount];
  std::atomic<size_t> NextShard{0};

  int Open(const TGenFolder& folder, TDirInfo& info, int& err) {
    info = {};
    info.Dev = 1;
    info.Ino = folder.Key;
    info.Size = 4096;
    info.Allocated = 4096;
    thread_local const TGeneratedFileSystem* owner = nullptr;
    thread_local size_t home = 0;
    if (owner != this) {
      owner = this;
      home = NextShard.fetch_add(1, std::memory_order_relaxed);
    }
    for (size_t n = 0; n < ShardCount; ++n) {
      const size_t s = (home + n) % ShardCount;
      TShard& shard = Shards[s];
      std::lock_guard<std::mutex> guard(shard.Lock);
      uint32_t slot = 0;
      if (!shard.Free.empty()) {
        slot = shard.Free.back();
        shard.Free.pop_back();
      } else if (shard.Used < ShardSlots) {
        if (shard.Used == 0) shard.Slots = std::make_unique<TGenFolder[]>(ShardSlots);
        slot = shard.Used++;
      } else {
        continue;
      }
      shard.Slots[slot] = folder;
      return static_cast<int>(s * ShardSlots + slot);
    }
    err = EMFILE;   // more open at once than the walk's budget ever allows
    return -1;
  }
  TGenFolder At(int handle) const {
    const TShard& shard = Shards[static_cast<size_t>(handle) / ShardSlots];
    return shard.Slots[static_cast<uint32_t>(handle) % ShardSlots];
  }
};

}  // namespace varnelok
