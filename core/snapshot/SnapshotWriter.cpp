// The text is cut into pieces in the order it is written: the head of a large folder (its
// own entry and its files), runs of small subtrees, and a large folder's closing bracket.
// Worker threads format pieces ahead of the one being written, a bounded number at a time,
// and the calling thread writes them in order, so the sink sees one text.
#include "core/snapshot/SnapshotWriter.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "core/TreeVisit.h"

namespace varnelok {

namespace {

// About half a megabyte of text: small enough to keep many in flight, large enough that
// handing one over costs nothing.
constexpr int64_t PieceEntries = 8192;
// Room for everything of an entry but its name: keys and numbers.
constexpr size_t EntrySlack = 512;

constexpr const char* Hex = "0123456789abcdef";

// A growing buffer that entries are formatted straight into. Buffers are reused rather
// than freed: fresh memory costs page faults that the threads would queue up for.
class TOut {
 public:
  bool Freed = false;   // folders carry "freed": their totals, in ShowFreed
  // Makes room for an entry whose name has nameBytes bytes.
  void Room(size_t nameBytes) {
    const size_t need = At + 6 * nameBytes + EntrySlack;
    if (need <= Capacity) return;
    const size_t capacity = std::max(need, 2 * Capacity);
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    if (At > 0) std::memcpy(bigger.get(), Buffer.get(), At);
    Buffer = std::move(bigger);
    Capacity = capacity;
  }
  std::string_view View() const { return {Buffer.get(), At}; }
  void Clear() { At = 0; }

  void Text(std::string_view text) {
    std::memcpy(Buffer.get() + At, text.data(), text.size());
    At += text.size();
  }
  void Char(char c) { Buffer[At++] = c; }
  template <typename T>
  void Number(T value) {
    At = static_cast<size_t>(std::to_chars(Buffer.get() + At, Buffer.get() + Capacity, value).ptr - Buffer.get());
  }
  // key is the text up to the value, as ",\"asize\":".
  template <typename T>
  void Field(std::string_view key, T value) {
    Text(key);
    Number(value);
  }

  // A JSON string of the name's bytes: '"', '\' and control characters escaped, all other
  // bytes as they are, valid UTF-8 or not, as ncdu writes them.
  void Name(std::string_view name) {
    char* out = Buffer.get() + At;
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
    At = static_cast<size_t>(out - Buffer.get());
  }

 private:
  std::unique_ptr<char[]> Buffer;
  size_t Capacity = 0;
  size_t At = 0;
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

// ncdu's extended fields of owner and group, where they are known.
void WriteOwner(TOut& out, uint32_t uid, uint32_t gid) {
  if (uid != UnknownId) out.Field(",\"uid\":", uid);
  if (gid != UnknownId) out.Field(",\"gid\":", gid);
}

// ncdu reads no time before 1970 and writes 0 for one; so do we.
int64_t WrittenTime(int64_t mtime) { return std::max<int64_t>(mtime, 0); }

void WriteFile(TOut& out, const TFileEntry& file, uint32_t folderDev) {
  out.Room(file.Name.size());
  out.Text(",\n{\"name\":");
  out.Name(file.Name);
  if (file.Size != 0) out.Field(",\"asize\":", file.Size);
  if (file.Allocated != 0) out.Field(",\"dsize\":", file.Allocated);
  if (file.Links > 1) {
    if (file.Dev != folderDev) out.Field(",\"dev\":", file.Dev);
    out.Field(",\"ino\":", file.Ino);
    out.Text(",\"hlnkc\":true");
    out.Field(",\"nlink\":", file.Links);
  }
  // An entry whose time is not known, or left out or not measured (only a zero that means
  // none), has no time to tell.
  if (file.Mtime != UnknownTime) {
    const int64_t mtime = WrittenTime(file.Mtime);
    if (mtime != 0 || (file.Marks & (FileExcluded | FileUnmeasured)) == 0) out.Field(",\"mtime\":", mtime);
  }
  WriteOwner(out, file.Uid, file.Gid);
  if (file.Mode != 0) {
    out.Field(",\"mode\":", file.Mode);
  } else if (file.Kind == TFileKind::Symlink) {
    out.Field(",\"mode\":", SymlinkMode);
  }
  if (file.Kind != TFileKind::Regular) out.Text(",\"notreg\":true");
  if (file.Marks & FileExcluded) out.Text(",\"excluded\":\"pattern\"");
  if (file.Marks & FileUnmeasured) out.Text(",\"read_error\":true");
  out.Char('}');
}

// Whether the folder itself was measured. A folder left out by a pattern, or whose
// listing failed, may have been taken no figure of, and then its device and time are
// zeros that mean "not known".
bool OwnMeasured(const TNode& node) {
  const bool failedListing = node.Error != 0 && (node.Flags & NodeUnmeasured) == 0;
  if ((node.Flags & NodeExcluded) == 0 && !failedListing) return true;
  return node.Mode != 0 || WrittenTime(node.Mtime) != 0 || node.OwnSize != 0 || node.OwnAllocated != 0;
}

// A folder's own entry and its files, up to but not including the closing bracket. Every
// folder but the root starts with the separator from what came before it.
void WriteFolderHead(TOut& out, const TNode& node, std::string_view name) {
  const bool root = node.Parent == nullptr;
  out.Room(name.size());
  out.Text(root ? "[{\"name\":" : ",\n[{\"name\":");
  out.Name(name);
  if (node.OwnSize != 0) out.Field(",\"asize\":", node.OwnSize);
  if (node.OwnAllocated != 0) out.Field(",\"dsize\":", node.OwnAllocated);
  if (OwnMeasured(node)) {
    if (root || node.Dev != node.Parent->Dev) out.Field(",\"dev\":", node.Dev);
    if (node.Mtime != UnknownTime) out.Field(",\"mtime\":", WrittenTime(node.Mtime));
  }
  WriteOwner(out, node.Uid, node.Gid);
  if (node.Mode != 0) out.Field(",\"mode\":", node.Mode);
  if (out.Freed) out.Field(",\"freed\":", node.Size);
  if (const char* excluded = ExcludedValue(node.Flags)) {
    out.Text(",\"excluded\":\"");
    out.Text(excluded);
    out.Char('"');
  }
  // A folder whose entries could not all be measured has its failures marked on them; an
  // error of its own is a failed listing.
  if (node.Error != 0 && (node.Flags & NodeUnmeasured) == 0) out.Text(",\"read_error\":true");
  out.Char('}');
  TFileTableReader files = node.FileTable();
  for (TFileEntry file; files.Next(file);) WriteFile(out, file, node.Dev);
}

// A whole subtree, the folders gone from it left out.
void WriteSubtree(TOut& out, const TNode& top) {
  VisitTree(
      top,
      [&](const TNode& node) {
        if (&node != &top && node.Growth == GrowthGone) return TVisit::Skip;
        WriteFolderHead(out, node, node.NameView());
        return TVisit::Descend;
      },
      [&](const TNode&) {
        out.Room(0);
        out.Char(']');
      });
}

struct TPiece {
  enum TKind : uint8_t { Head, Subtrees, Close } Kind;
  const TNode* Node;
  uint32_t First = 0, Count = 0;   // Subtrees: the children of Node written
};

bool Large(const TNode& node) { return node.Entries >= PieceEntries; }

// The pieces of the whole text of the tree below root, in order: a large folder has a
// head and a close of its own, and its small children (and those gone) go in runs of up
// to the size of a piece.
std::vector<TPiece> CutPieces(const TNode& root) {
  std::vector<TPiece> pieces;
  TPiece run{TPiece::Subtrees, nullptr};   // the run being gathered; Count 0: none
  int64_t runEntries = 0;
  const auto endRun = [&] {
    if (run.Count > 0) pieces.push_back(run);
    run.Count = 0;
    runEntries = 0;
  };
  VisitTree(
      root,
      [&](const TNode& node) {
        if (&node == &root || (Large(node) && node.Growth != GrowthGone)) {
          endRun();
          pieces.push_back({TPiece::Head, &node});
          return TVisit::Descend;
        }
        if (runEntries >= PieceEntries) endRun();
        if (run.Count == 0) run = {TPiece::Subtrees, node.Parent, node.Row, 0};
        ++run.Count;
        runEntries += node.Entries + 1;
        return TVisit::Skip;
      },
      [&](const TNode& node) {
        endRun();
        pieces.push_back({TPiece::Close, &node});
      });
  return pieces;
}

void WritePiece(TOut& out, const TPiece& piece, std::string_view rootName) {
  switch (piece.Kind) {
    case TPiece::Head:
      WriteFolderHead(out, *piece.Node, piece.Node->Parent == nullptr ? rootName : piece.Node->NameView());
      break;
    case TPiece::Subtrees:
      for (uint32_t i = piece.First; i < piece.First + piece.Count; ++i) {
        const TNode& child = *piece.Node->Children[i];
        if (child.Growth != GrowthGone) WriteSubtree(out, child);
      }
      break;
    case TPiece::Close:
      out.Room(0);
      out.Char(']');
      break;
  }
}

// Formats the pieces on worker threads, a bounded number ahead of the one being written,
// and writes them in order on the calling thread.
class TPieceWriter {
 public:
  TPieceWriter(const std::vector<TPiece>& pieces, std::string_view rootName, TByteSink& sink, bool freed)
      : Pieces(pieces), RootName(rootName), Sink(sink), Texts(pieces.size()), Ready(pieces.size(), false), Freed(freed) {}

  bool Run(int threads) {
    std::vector<std::thread> workers;
    // Pieces differ much in size; enough of them in flight keeps every thread busy while a
    // large one is formatted (some 4 MB of text a thread).
    Ahead = static_cast<size_t>(8 * threads);
    for (int i = 0; i < threads; ++i) {
      try {
        workers.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;
      }
    }
    if (workers.empty()) return Sequential();
    bool ok = true;
    for (size_t i = 0; i < Pieces.size() && ok; ++i) {
      {
        std::unique_lock<std::mutex> guard(Lock);
        Changed.wait(guard, [&] { return Ready[i]; });
      }
      ok = Sink.Write(Texts[i].View().data(), Texts[i].View().size());
      {
        std::lock_guard<std::mutex> guard(Lock);
        Texts[i].Clear();
        Spare.push_back(std::move(Texts[i]));
        Written = i + 1;
        Failed = !ok;
      }
      Changed.notify_all();
    }
    for (std::thread& worker : workers) worker.join();
    return ok;
  }

  bool Sequential() {
    TOut out;
    out.Freed = Freed;
    for (const TPiece& piece : Pieces) {
      out.Clear();
      WritePiece(out, piece, RootName);
      if (!Sink.Write(out.View().data(), out.View().size())) return false;
    }
    return true;
  }

 private:
  const std::vector<TPiece>& Pieces;
  std::string_view RootName;
  TByteSink& Sink;
  std::vector<TOut> Texts;
  std::vector<TOut> Spare;   // buffers of pieces written, for the next ones
  std::vector<bool> Ready;
  std::atomic<size_t> Next{0};
  size_t Written = 0;
  size_t Ahead = 2;
  bool Failed = false;
  bool Freed;
  std::mutex Lock;
  std::condition_variable Changed;

  void Work() {
    for (;;) {
      const size_t i = Next.fetch_add(1);
      if (i >= Pieces.size()) return;
      TOut out;
      {
        std::unique_lock<std::mutex> guard(Lock);
        Changed.wait(guard, [&] { return Failed || i < Written + Ahead; });
        if (Failed) return;
        if (!Spare.empty()) {
          out = std::move(Spare.back());
          Spare.pop_back();
        }
      }
      out.Freed = Freed;
      WritePiece(out, Pieces[i], RootName);
      {
        std::lock_guard<std::mutex> guard(Lock);
        Texts[i] = std::move(out);
        Ready[i] = true;
      }
      Changed.notify_all();
    }
  }
};

}  // namespace

bool WriteSnapshot(const TFolderTree& tree, const TSnapshotInfo& info, TByteSink& sink, int threads) {
  TOut head;
  head.Room(info.ProgName.size() + info.ProgVer.size());
  head.Text("[1,");
  head.Number(SnapshotMinorVersion);
  head.Text(",{\"progname\":");
  head.Name(info.ProgName);
  head.Text(",\"progver\":");
  head.Name(info.ProgVer);
  head.Field(",\"timestamp\":", info.Timestamp);
  if (info.HasDisk) {
    head.Field(",\"fragment_size\":", info.Disk.ClusterSize);
    head.Field(",\"free_bytes\":", info.Disk.FreeBytes);
  }
  if (info.ObjectCount >= 0) head.Field(",\"object_count\":", info.ObjectCount);
  if (info.HardLinksOnce) head.Text(",\"hard_links\":\"once\"");
  if (info.Filtered) head.Text(",\"filtered\":true");
  const bool freed = info.HasFreed && tree.Measure() == ShowFreed;
  if (freed) head.Text(info.FreedAtMost ? ",\"freed\":true,\"freed_at_most\":true" : ",\"freed\":true");
  if (info.HasScanOptions) {
    head.Room(info.ScanOptions.size());
    head.Text(",\"scan_options\":");
    head.Name(info.ScanOptions);
  }
  head.Text("},\n");
  if (!sink.Write(head.View().data(), head.View().size())) return false;
  if (const TNode* root = tree.First(); root != nullptr) {
    const std::vector<TPiece> pieces = CutPieces(*root);
    TPieceWriter writer(pieces, info.RootName.empty() ? root->NameView() : std::string_view(info.RootName), sink,
                        freed);
    if (!(threads > 1 && pieces.size() > 2 ? writer.Run(threads) : writer.Sequential())) return false;
  }
  return sink.Write("]\n", 2);
}

}  // namespace varnelok
