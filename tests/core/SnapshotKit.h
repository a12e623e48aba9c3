#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/FolderTree.h"
#include "core/snapshot/Snapshot.h"
#include "core/snapshot/SnapshotReader.h"
#include "core/snapshot/SnapshotWriter.h"

namespace varnelok::testing {

// A text handed out in pieces of at most Step bytes, so that every token of it may fall
// across the end of a read.
class TStringSource : public TByteSource {
 public:
  explicit TStringSource(std::string text, size_t step = SIZE_MAX) : Text(std::move(text)), Step(step) {}
  ptrdiff_t Read(char* buffer, size_t size) override {
    const size_t n = std::min({size, Step, Text.size() - At});
    std::copy_n(Text.data() + At, n, buffer);
    At += n;
    return static_cast<ptrdiff_t>(n);
  }
  std::string ErrorText() const override { return "no error"; }

 private:
  std::string Text;
  size_t Step;
  size_t At = 0;
};

// Keeps what is written; fails once more than Limit bytes would be held.
class TStringSink : public TByteSink {
 public:
  std::string Text;
  size_t Limit = SIZE_MAX;
  bool Write(const char* data, size_t size) override {
    if (Text.size() + size > Limit) return false;
    Text.append(data, size);
    return true;
  }
};

// A name's bytes, with every byte outside printable ASCII as \xNN.
inline std::string Shown(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    }
  }
  return out;
}

// A time as Dump writes it: seconds, or "unknown".
inline std::string TimeText(int64_t mtime) { return mtime == UnknownTime ? "unknown" : std::to_string(mtime); }

// Everything the store holds of a tree, one line a folder and a file, depth first, for
// comparing stores: a folder's path, flags (but those in ignored), whether it has an error,
// dots, own sizes and time; a file's name, sizes, time, kind, marks and link identity.
inline std::string Dump(const TFolderTree& tree, uint8_t ignored = 0) {
  std::string out;
  if (tree.Empty()) return out;
  std::vector<std::pair<const TNode*, int>> stack{{tree.First(), 0}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    const std::string indent(static_cast<size_t>(2 * depth), ' ');
    out += indent + "[" + Shown(node->NameView()) + "] flags " + std::to_string(node->Flags & ~ignored) + (node->Error ? " error" : "") +
           " dots " + std::to_string(node->Dots) + " own " + std::to_string(node->OwnSize) + "/" +
           std::to_string(node->OwnAllocated) + " mtime " + TimeText(node->Mtime) + " dev " + std::to_string(node->Dev) +
           "\n";
    TFileTableReader files = node->FileTable();
    for (TFileEntry f; files.Next(f);) {
      out += indent + "  " + Shown(f.Name) + " " + std::to_string(f.Size) + "/" + std::to_string(f.Allocated) + " mtime " +
             TimeText(f.Mtime) + " kind " + std::to_string(static_cast<int>(f.Kind)) + " marks " +
             std::to_string(f.Marks);
      if (f.Links > 1) out += " links " + std::to_string(f.Links) + " dev " + std::to_string(f.Dev) + " ino " + std::to_string(f.Ino);
      out += "\n";
    }
    for (uint32_t i = node->ChildCount; i-- > 0;) stack.emplace_back(node->Children[i], depth + 1);
  }
  return out;
}

// Reads text as a saved scan; the error as "LINE:BYTE: text" when it fails, else "".
inline std::string ReadText(const std::string& text, TFolderTree& tree, TSnapshotInfo& info, size_t step = SIZE_MAX) {
  TStringSource source(text, step);
  TReadError error;
  if (ReadSnapshot(source, tree, info, error)) return "";
  return std::to_string(error.Line) + ":" + std::to_string(error.Byte) + ": " + error.Text;
}

}  // namespace varnelok::testing
