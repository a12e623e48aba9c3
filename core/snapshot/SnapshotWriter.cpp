#include "SnapshotWriter.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

namespace varnelok {

namespace {

constexpr size_t ChunkBytes = 1 << 20;
// Room for everything of an entry but its name: keys and numbers.
constexpr size_t EntrySlack = 512;

constexpr const char* Hex = "0123456789abcdef";

// The output buffer: entries are formatted straight into it, and it goes to the sink in
// chunks of about a megabyte.
class TOut {
 public:
  explicit TOut(TByteSink& sink) : Sink(sink), Buffer(ChunkBytes + EntrySlack) {}

  // Makes room for an entry whose name has nameBytes bytes.
  bool Room(size_t nameBytes) {
    if (Failed || (At >= ChunkBytes && !Flush())) return false;
    const size_t need = At + 6 * nameBytes + EntrySlack;
    if (need > Buffer.size()) Buffer.resize(need);
    return true;
  }
  bool Flush() {
    Failed = Failed || (At > 0 && !Sink.Write(Buffer.data(), At));
    At = 0;
    return !Failed;
  }

  void Text(std::string_view text) {
    std::memcpy(Buffer.data() + At, text.data(), text.size());
    At += text.size();
  }
  void Char(char c) { Buffer[At++] = c; }
  void Number(int64_t value) { At = static_cast<size_t>(std::to_chars(Buffer.data() + At, Buffer.data() + Buffer.size(), value).ptr - Buffer.data()); }
  void Unsigned(uint64_t value) { At = static_cast<size_t>(std::to_chars(Buffer.data() + At, Buffer.data() + Buffer.size(), value).ptr - Buffer.data()); }
  // key is the text up to the value, as ",\"asize\":".
  void Field(std::string_view key, int64_t value) {
    Text(key);
    Number(value);
  }

  // A JSON string of the name's bytes: '"', '\' and control characters escaped, all other
  // bytes as they are, valid UTF-8 or not, as ncdu writes them.
  void Name(std::string_view name) {
    char* out = Buffer.data() + At;
    *out++ = '"';
    for (const char c : name) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte != '"' && byte != '\\' && byte != 0x7f) {
        *out++ = c;
        continue;
      }
      *out++ = '\\';
      switch (c) {
        case '"': *out++ = '"'; break;
        case '\\': *out++ = '\\'; break;
        case '\n': *out++ = 'n'; break;
        case '\r': *out++ = 'r'; break;
        case '\t': *out++ = 't'; break;
        case '\b': *out++ = 'b'; break;
        case '\f': *out++ = 'f'; break;
        default:
          std::memcpy(out, "u00", 3);
          out[3] = Hex[byte >> 4];
          out[4] = Hex[byte & 15];
          out += 5;
      }
    }
    *out++ = '"';
    At = static_cast<size_t>(out - Buffer.data());
  }

 private:
  TByteSink& Sink;
  std::vector<char> Buffer;
  size_t At = 0;
  bool Failed = false;
};

const char* ExcludedValue(uint8_t flags) {
  if (flags & NodeOtherFs) return "otherfs";
  if (flags & NodeKernelFs) return "kernfs";
  if (flags & NodeLoop) return "frmlnk";
  if (flags & NodeExcluded) return "pattern";
  return nullptr;
}

// Symbolic links on Linux always have the mode 0777; this is how ncdu's extended mode
// tells them from other entries that are not regular files.
constexpr int64_t SymlinkMode = 0120777;

void WriteFolderHead(TOut& out, const TNode& node, std::string_view name, bool root) {
  out.Text("[{\"name\":");
  out.Name(name);
  if (node.OwnSize != 0) out.Field(",\"asize\":", node.OwnSize);
  if (node.OwnAllocated != 0) out.Field(",\"dsize\":", node.OwnAllocated);
  if (root || node.Dev != node.Parent->Dev) {
    out.Text(",\"dev\":");
    out.Unsigned(node.Dev);
  }
  out.Field(",\"mtime\":", node.Mtime);
  if (const char* excluded = ExcludedValue(node.Flags)) {
    out.Text(",\"excluded\":\"");
    out.Text(excluded);
    out.Char('"');
  }
  // A folder whose entries could not all be measured has its failures marked on them; an
  // error of its own is a failed listing.
  if (node.Error != 0 && (node.Flags & NodeUnmeasured) == 0) out.Text(",\"read_error\":true");
  out.Char('}');
}

void WriteFile(TOut& out, const TFileEntry& file, uint32_t folderDev) {
  out.Text(",\n{\"name\":");
  out.Name(file.Name);
  if (file.Size != 0) out.Field(",\"asize\":", file.Size);
  if (file.Allocated != 0) out.Field(",\"dsize\":", file.Allocated);
  if (file.Links > 1) {
    if (file.Dev != folderDev) {
      out.Text(",\"dev\":");
      out.Unsigned(file.Dev);
    }
    out.Text(",\"ino\":");
    out.Unsigned(file.Ino);
    out.Text(",\"hlnkc\":true");
    out.Field(",\"nlink\":", file.Links);
  }
  out.Field(",\"mtime\":", file.Mtime);
  if (file.Kind == TFileKind::Symlink) out.Field(",\"mode\":", SymlinkMode);
  if (file.Kind != TFileKind::Regular) out.Text(",\"notreg\":true");
  if (file.Marks & FileExcluded) out.Text(",\"excluded\":\"pattern\"");
  if (file.Marks & FileUnmeasured) out.Text(",\"read_error\":true");
  out.Char('}');
}

bool WriteFolder(TOut& out, const TNode& node, std::string_view name, bool root) {
  if (!out.Room(name.size())) return false;
  WriteFolderHead(out, node, name, root);
  TFileTableReader files = node.FileTable();
  for (TFileEntry file; files.Next(file);) {
    if (!out.Room(file.Name.size())) return false;
    WriteFile(out, file, node.Dev);
  }
  return true;
}

}  // namespace

bool WriteSnapshot(const TFolderTree& tree, const TSnapshotInfo& info, TByteSink& sink) {
  TOut out(sink);
  out.Room(info.ProgName.size() + info.ProgVer.size());
  out.Text("[1,");
  out.Number(SnapshotMinorVersion);
  out.Text(",{\"progname\":");
  out.Name(info.ProgName);
  out.Text(",\"progver\":");
  out.Name(info.ProgVer);
  out.Field(",\"timestamp\":", info.Timestamp);
  if (info.HasDisk) {
    out.Field(",\"fragment_size\":", info.Disk.ClusterSize);
    out.Field(",\"free_bytes\":", info.Disk.FreeBytes);
  }
  if (info.ObjectCount >= 0) out.Field(",\"object_count\":", info.ObjectCount);
  out.Text("},\n");
  if (const TNode* root = tree.First(); root != nullptr) {
    // Depth first without recursion: each entry is a folder and how many of its children
    // are written.
    struct TStep {
      const TNode* Node;
      uint32_t Next;
    };
    std::vector<TStep> stack{{root, 0}};
    if (!WriteFolder(out, *root, info.RootName.empty() ? root->NameView() : info.RootName, true)) return false;
    while (!stack.empty()) {
      TStep& step = stack.back();
      if (step.Next == step.Node->ChildCount) {
        out.Room(0);
        out.Char(']');
        stack.pop_back();
        continue;
      }
      const TNode* child = step.Node->Children[step.Next++];
      if (child->Growth == GrowthGone) continue;
      if (!out.Room(0)) return false;
      out.Text(",\n");
      if (!WriteFolder(out, *child, child->NameView(), false)) return false;
      stack.push_back({child, 0});
    }
  }
  if (!out.Room(0)) return false;
  out.Text("]\n");
  return out.Flush();
}

}  // namespace varnelok
