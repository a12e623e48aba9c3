// The saved scan's tree, read from its JSON: the head's keys, then folders and files in
// the file's order, each handed to the tree builder as it completes. The text streams
// through the JSON reader's buffer, so a file of any size costs only the tree it describes.
#include "core/snapshot/SnapshotReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/FreedPass.h"
#include "core/TreeBuilder.h"
#include "core/TreeVisit.h"
#include "core/snapshot/JsonReader.h"

namespace varnelok {

namespace {

constexpr int64_t ProgressEvery = 4096;
constexpr int StoredReadError = EIO;   // the file says a read failed, not why

// What one info object says about a file or folder.
struct TInfo {
  std::string Name;
  bool HasName = false;
  int64_t Asize = 0, Dsize = 0, Mtime = UnknownTime;
  uint64_t Dev = 0, Ino = 0, Nlink = 0, Mode = 0;
  uint32_t Uid = UnknownId, Gid = UnknownId;
  int64_t Freed = -1;   // our own key on folders; -1 when absent
  bool HasDev = false, HasIno = false, HasNlink = false, HasMode = false;
  bool Hlnkc = false, ReadError = false, NotReg = false;
  uint8_t Excluded = 0;   // Node* flag of the "excluded" value, 0 when not excluded
};

// An open folder: its node, where its children start on the shared stack, and for gdu's
// files the sums of what it holds.
struct TOpenFolder {
  TNode* Node;
  size_t ChildStart;
  uint64_t Dev;
  int64_t HeldSize = 0, HeldAllocated = 0;
};

enum class TKey { Other, Name, Asize, Dsize, Dev, Ino, Nlink, Hlnkc, ReadError, NotReg, Excluded, Mode, Mtime, Uid, Gid, Freed };

TKey KeyOf(std::string_view key) {
  static constexpr std::pair<std::string_view, TKey> Keys[] = {
      {"name", TKey::Name},   {"asize", TKey::Asize},         {"dsize", TKey::Dsize},   {"dev", TKey::Dev},
      {"ino", TKey::Ino},     {"nlink", TKey::Nlink},         {"hlnkc", TKey::Hlnkc},   {"read_error", TKey::ReadError},
      {"notreg", TKey::NotReg}, {"excluded", TKey::Excluded}, {"mode", TKey::Mode},     {"mtime", TKey::Mtime},
      {"uid", TKey::Uid},     {"gid", TKey::Gid},             {"freed", TKey::Freed}};
  for (const auto& [text, value] : Keys) {
    if (key == text) return value;
  }
  return TKey::Other;
}

uint8_t ExcludedFlag(std::string_view value) {
  // ncdu 1.18 writes "othfs" for what the format calls "otherfs"; frmlnk marks a folder
  // that shows another folder's contents, which is what a bind-mount loop is.
  if (value == "otherfs" || value == "othfs") return NodeOtherFs;
  if (value == "kernfs") return NodeKernelFs;
  if (value == "frmlnk") return NodeLoop;
  return NodeExcluded;
}

uint32_t IdOf(const TNumber& number) {
  return number.Signed < 0 || number.Unsigned >= UnknownId ? UnknownId : static_cast<uint32_t>(number.Unsigned);
}

// A mode of a saved scan, or 0 (not known) when it is none that fits 32 bits.
uint32_t ModeOf(uint64_t mode) { return mode > UINT32_MAX ? 0 : static_cast<uint32_t>(mode); }

bool ValidName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

class TReader : public TJsonReader {
 public:
  TReader(TByteSource& source, TTreeBuilder& builder, TSnapshotInfo& info, TReadProgress* progress, TScanEnd end)
      : TJsonReader(source, progress), Build(builder), Info(info), Progress(progress), Ends(end) {}

  void Run() {
    ReadHead();
    SkipSpace();
    if (Peek() != '[') Fail("expected '[' (the scanned folder)");
    ReadTree();
    for (;;) {
      // Later versions may add elements after the folder; they are skipped.
      SkipSpace();
      const int c = Peek();
      if (c == ']') break;
      if (c != ',') Fail("expected ',' or ']'");
      ++Pos;
      SkipValue();
    }
    ++Pos;
    if (Ends == TScanEnd::ClosingBracket) {
      while (Pos < End && IsSpace(*Pos)) ++Pos;
    } else {
      SkipSpace();
    }
    if (Pos < End || (Ends == TScanEnd::SourceEnd && Peek() >= 0)) {
      Fail("unexpected text after the end of the scan");
    }
    if (Progress != nullptr) Progress->Entries.store(EntriesRead);
    // Figures without the head's word are no scan's in that measure.
    if (!Info.HasFreed) Info.FreedFigures.clear();
    std::sort(Info.FreedFigures.begin(), Info.FreedFigures.end());
  }

 private:
  TTreeBuilder& Build;
  TSnapshotInfo& Info;
  TReadProgress* Progress;
  TScanEnd Ends;
  bool FromGdu = false;

  std::vector<TOpenFolder> Open;
  std::vector<TNode*> Children;            // the children of every open folder, in order
  std::vector<TFileTableWriter> Tables;    // one per depth, reused
  TInfo Entry;
  int64_t EntriesRead = 0;

  int64_t ReadVersion() {
    SkipSpace();
    const int c = Peek();
    if (c != '-' && !IsDigit(c)) Fail("expected a number (the format's version)");
    return ReadNumber().Signed;
  }

  void ReadHead() {
    FillHead();
    static constexpr char Bom[] = "\xEF\xBB\xBF";
    if (End - Pos >= 3 && std::memcmp(Pos, Bom, 3) == 0) Pos += 3;
    if (End - Pos >= 8 && std::memcmp(Pos, "\xBF" "ncduEX1", 8) == 0) {
      Fail("not JSON but ncdu's binary export; turn it into JSON with ncdu -f FILE -o FILE.json");
    }
    if (End - Pos >= 4 && std::memcmp(Pos, "\x28\xB5\x2F\xFD", 4) == 0) {
      Fail("compressed with zstd; unpack it with zstd -d first");
    }
    SkipSpace();
    if (Peek() != '[') Fail(Peek() < 0 ? "empty file, not a saved scan" : "not a saved scan: expected '['");
    ++Pos;
    SkipSpace();
    TReadError at;
    Locate(at);
    const int64_t major = ReadVersion();
    if (major != 1) {
      Placed = at;
      Fail("unsupported format version " + std::to_string(major) + " (this program reads version 1)");
    }
    Expect(',', "expected ','");
    Info.MinorVersion = ReadVersion();
    Expect(',', "expected ','");
    SkipSpace();
    if (Peek() != '{') Fail("expected '{' (the scan's description)");
    TNumber number;
    ReadObject([&](const std::string& key) {
      SkipSpace();
      if (key == "progname" || key == "progver") {
        if (Peek() != '"') return SkipValue();
        ReadString(key == "progname" ? Info.ProgName : Info.ProgVer);
      } else if (key == "timestamp") {
        if (ReadNumberValue(number)) Info.Timestamp = number.Signed, Info.HasTimestamp = true;
      } else if (key == "fragment_size") {
        if (ReadNumberValue(number)) Info.Disk.ClusterSize = number.Signed;
      } else if (key == "free_bytes") {
        if (ReadNumberValue(number)) Info.Disk.FreeBytes = number.Signed, Info.HasDisk = true;
      } else if (key == "object_count") {
        if (ReadNumberValue(number)) Info.ObjectCount = number.Signed;
      } else if (key == "hard_links") {
        if (Peek() != '"') return SkipValue();
        ReadString(Scratch);
        Info.HardLinksOnce = Scratch == "once";
      } else if (key == "filtered") {
        Info.Filtered = ReadFlag();
      } else if (key == "freed") {
        Info.HasFreed = ReadFlag();
      } else if (key == "freed_at_most") {
        Info.FreedAtMost = ReadFlag();
      } else if (key == "scan_options") {
        if (Peek() != '"') return SkipValue();
        ReadString(Info.ScanOptions);
        Info.HasScanOptions = true;
      } else {
        SkipValue();
      }
    });
    Expect(',', "expected ','");
    // gdu writes no folder sizes of its own, or in newer versions each folder's total:
    // never the folder's own inode size that ncdu and we write.
    FromGdu = Info.ProgName == "gdu";
  }

  void ReadInfo() {
    SkipSpace();
    if (Peek() != '{') Fail("expected '{'");
    Entry = TInfo{std::move(Entry.Name)};
    Entry.Name.clear();
    ReadObject([&](const std::string& key) {
      switch (KeyOf(key)) {
        case TKey::Name:
          SkipSpace();
          if (Peek() != '"') Fail("expected a string (the name)");
          ReadString(Entry.Name);
          Entry.HasName = true;
          break;
        // A size or a count outside its range is damage; a time may be before 1970.
        case TKey::Asize: Entry.Asize = ReadBounded("asize", false, INT64_MAX).Signed; break;
        case TKey::Dsize: Entry.Dsize = ReadBounded("dsize", false, INT64_MAX).Signed; break;
        case TKey::Freed: Entry.Freed = ReadBounded("freed", false, INT64_MAX).Signed; break;
        case TKey::Mtime: {
          // ncdu 1.x writes a time before 1970 as the unsigned image of its 64 bits.
          const TNumber time = ReadBounded("mtime", true, UINT64_MAX);
          Entry.Mtime = time.Signed < 0 ? time.Signed : static_cast<int64_t>(time.Unsigned);
          break;
        }
        case TKey::Dev: Entry.Dev = ReadBounded("dev", false, UINT64_MAX).Unsigned, Entry.HasDev = true; break;
        case TKey::Ino: Entry.Ino = ReadBounded("ino", false, UINT64_MAX).Unsigned, Entry.HasIno = true; break;
        case TKey::Nlink: Entry.Nlink = ReadBounded("nlink", false, UINT64_MAX).Unsigned, Entry.HasNlink = true; break;
        case TKey::Mode: Entry.Mode = ReadBounded("mode", false, UINT64_MAX).Unsigned, Entry.HasMode = true; break;
        // An id beyond 32 bits is none that Linux gives: it counts as not known.
        case TKey::Uid: Entry.Uid = IdOf(ReadEntryNumber("uid")); break;
        case TKey::Gid: Entry.Gid = IdOf(ReadEntryNumber("gid")); break;
        case TKey::Hlnkc: Entry.Hlnkc = ReadFlag(); break;
        case TKey::ReadError: Entry.ReadError = ReadFlag(); break;
        case TKey::NotReg: Entry.NotReg = ReadFlag(); break;
        case TKey::Excluded: {
          SkipSpace();
          if (Peek() == '"') {
            ReadString(Scratch);
            Entry.Excluded = ExcludedFlag(Scratch);
          } else {
            Entry.Excluded = ReadFlag() ? NodeExcluded : 0;
          }
          break;
        }
        case TKey::Other: SkipValue(); break;
      }
    });
    if (!Entry.HasName) Fail("an entry without a name");
    if (Open.empty() ? Entry.Name.empty() || Entry.Name.find('\0') != std::string::npos : !ValidName(Entry.Name)) {
      Fail("an entry whose name is no file name");
    }
    if (++EntriesRead % ProgressEvery == 0) ReportProgress();
  }

  // The number of the entry's field key, from INT64_MIN (negative) or 0 up to most; any
  // other is damage, named where the number starts.
  TNumber ReadBounded(const char* key, bool negative, uint64_t most) {
    SkipSpace();
    const int64_t start = Consumed + (Pos - Buffer.get());
    const TNumber number = ReadEntryNumber(key);
    const char* wrong = number.Signed < 0 && !negative ? "is below zero"
                        : number.Beyond                 ? "does not fit in 64 bits"
                        : number.Unsigned > most        ? "is too large"
                                                        : nullptr;
    if (wrong == nullptr) return number;
    TReadError at;
    Locate(at);
    at.Byte -= Consumed + (Pos - Buffer.get()) - start;   // a number holds no line break
    Placed = at;
    Fail(std::string(key) + " " + NumberText + " " + wrong);
  }

  void ReportProgress() {
    if (Progress == nullptr) return;
    Progress->Bytes.store(Consumed + (Pos - Buffer.get()), std::memory_order_relaxed);
    Progress->Entries.store(EntriesRead, std::memory_order_relaxed);
    if (Progress->Abort.load(std::memory_order_relaxed)) Fail("cancelled");
  }

  TNode* NewFolder() {
    TNode* node;
    if (Open.empty()) {
      node = Build.AddRoot(Entry.Name);
    } else {
      node = Build.NewFolder(Entry.Name);
      Children.push_back(node);
    }
    // A folder left out or not read that tells nothing of itself was not measured: its
    // device is not known, and not its parent's.
    const bool unmeasured = (Entry.ReadError || Entry.Excluded == NodeExcluded) && !Entry.HasMode && Entry.Mtime == 0 &&
                            Entry.Asize == 0 && Entry.Dsize == 0;
    const uint64_t dev = Entry.HasDev || Open.empty() ? Entry.Dev : unmeasured ? 0 : Open.back().Dev;
    // A device of its own marks the root of another file system, as the walk marks it; 0
    // is no device but one that is not known (a folder that could not be opened, an
    // exclusion).
    const bool mountPoint = !Open.empty() && Entry.HasDev && Entry.Dev != 0 && Entry.Dev != Open.back().Dev;
    Build.Describe(*node, {dev, Entry.Ino, Entry.Mtime, Entry.Asize, Entry.Dsize,
                           static_cast<uint8_t>(Entry.Excluded | (mountPoint ? NodeMountPoint : 0)),
                           static_cast<uint8_t>(Entry.ReadError ? StoredReadError : 0), Entry.Uid, Entry.Gid,
                           ModeOf(Entry.Mode)});
    return node;
  }

  void OpenFolder() {
    TNode* node = NewFolder();
    if (Entry.Freed >= 0) Info.FreedFigures.emplace_back(node, Entry.Freed);
    const uint64_t dev = Entry.HasDev || Open.empty() ? Entry.Dev : Open.back().Dev;
    Open.push_back({node, Children.size(), dev});
    if (Tables.size() < Open.size()) Tables.emplace_back();
    Tables[Open.size() - 1].Clear();
  }

  void CloseFolder() {
    TOpenFolder& folder = Open.back();
    TNode* node = folder.Node;
    const TFileTableWriter& table = Tables[Open.size() - 1];
    if (table.Bytes().size() > UINT32_MAX) Fail("a folder too large to hold");
    const size_t count = Children.size() - folder.ChildStart;
    if (count > UINT32_MAX) Fail("a folder too large to hold");
    // A folder that was listed returned "." and ".." too.
    const bool listed = (node->Flags & NodeNotWalked) == 0 && (node->Error == 0 || count > 0 || table.Size() > 0);
    Build.SetFiles(*node, table, listed ? 2 : 0);
    if (count > 0) {
      Build.SetChildren(*node, Children.data() + folder.ChildStart, count);
      Children.resize(folder.ChildStart);
    }
    const int64_t stored = node->OwnSize, storedAllocated = node->OwnAllocated;
    if (FromGdu) {
      node->OwnSize = std::max<int64_t>(0, stored - folder.HeldSize);
      node->OwnAllocated = std::max<int64_t>(0, storedAllocated - folder.HeldAllocated);
    }
    Open.pop_back();
    if (FromGdu && !Open.empty()) {
      Open.back().HeldSize = AddSizes(Open.back().HeldSize, stored);
      Open.back().HeldAllocated = AddSizes(Open.back().HeldAllocated, storedAllocated);
    }
  }

  void AddFile() {
    TOpenFolder& folder = Open.back();
    TFileEntry file;
    file.Name = Entry.Name;
    file.Size = Entry.Asize;
    file.Allocated = Entry.Dsize;
    file.Mtime = Entry.Mtime;
    file.Kind = Entry.HasMode && (Entry.Mode & 0170000) == 0120000 ? TFileKind::Symlink
                                                                    : (Entry.NotReg ? TFileKind::Other : TFileKind::Regular);
    file.Uid = Entry.Uid;
    file.Gid = Entry.Gid;
    file.Mode = ModeOf(Entry.Mode);
    if (Entry.Excluded != 0) file.Marks |= FileExcluded;
    if (Entry.ReadError) {
      file.Marks |= FileUnmeasured;
      folder.Node->Flags |= NodeUnmeasured;
      if (folder.Node->Error == 0) folder.Node->Error = StoredReadError;
    }
    // ncdu before 1.16 marks further names with hlnkc alone, without their count. A file
    // without an inode has no identity to share: it is never one of the names of another.
    const uint64_t links = !Entry.HasIno ? 1
                           : Entry.HasNlink ? std::max<uint64_t>(Entry.Nlink, Entry.Hlnkc ? 2 : 1)
                                            : (Entry.Hlnkc ? 2 : 1);
    file.Links = static_cast<uint32_t>(std::min<uint64_t>(links, UINT32_MAX));
    if (file.Links > 1) {
      file.Dev = Entry.HasDev ? Entry.Dev : folder.Dev;
      file.Ino = Entry.Ino;
    }
    Tables[Open.size() - 1].Append(file);
    folder.HeldSize = AddSizes(folder.HeldSize, file.Size);
    folder.HeldAllocated = AddSizes(folder.HeldAllocated, file.Allocated);
  }

  // Reads the folder array at '[' and everything in it, without recursion: a subfolder is
  // a nested array, a file an object. Objects that stand for skipped mounts become folders.
  void ReadTree() {
    ++Pos;
    ReadInfo();
    OpenFolder();
    while (!Open.empty()) {
      SkipSpace();
      int c = Next();
      if (c == ']') {
        CloseFolder();
        continue;
      }
      if (c != ',') {
        if (c >= 0) --Pos;
        Fail(c < 0 ? "unexpected end of the file" : "expected ',' or ']'");
      }
      SkipSpace();
      c = Peek();
      if (c == '[') {
        ++Pos;
        ReadInfo();
        OpenFolder();
      } else if (c == '{') {
        ReadInfo();
        if (Entry.Excluded != 0 && Entry.Excluded != NodeExcluded) {
          NewFolder();
        } else {
          AddFile();
        }
      } else {
        Fail(c < 0 ? "unexpected end of the file" : "expected '[' or '{'");
      }
    }
  }
};

}  // namespace

bool ReadSnapshot(TByteSource& source, TFolderTree& tree, TSnapshotInfo& info, TReadError& error,
                  TReadProgress* progress, TScanEnd end) {
  TStoreBuilder builder(tree);
  return ReadSnapshot(source, builder, info, error, progress, end);
}

bool ReadSnapshot(TByteSource& source, TTreeBuilder& builder, TSnapshotInfo& info, TReadError& error,
                  TReadProgress* progress, TScanEnd end) {
  TReader reader(source, builder, info, progress, end);
  try {
    reader.Run();
    return true;
  } catch (const TFailure& failure) {
    reader.Locate(error);
    error.Text = failure.Text;
  } catch (const std::bad_alloc&) {
    reader.Locate(error);
    error.Text = "out of memory";
  }
  return false;
}

int64_t CountObjects(const TFolderTree& tree) {
  if (tree.Empty()) return 0;
  int64_t count = 1;
  VisitTree(*tree.First(), [&](const TNode& node) {
    if (node.Growth == GrowthGone) return TVisit::Skip;
    count = AddSizes(count, node.Listed());
    return TVisit::Descend;
  });
  return count;
}

TSnapshotFigures WorkOutSnapshot(TFolderTree& loaded, const TSnapshotInfo& info, int32_t showType, bool hardLinksOnce) {
  TSnapshotFigures figures;
  figures.ShowType = showType;
  figures.HardLinksOnce = hardLinksOnce || info.HardLinksOnce;
  loaded.SetMeasure(showType);
  TNode& root = *loaded.First();
  ComputeTotals(root, showType);
  if (figures.HardLinksOnce) CountHardLinksOnce(loaded, showType);
  // What deleting folders would free comes as the saving scan's extent pass found it.
  if (showType == ShowFreed) {
    for (const auto& [node, freed] : info.FreedFigures) SetSizeData(*node, freed, ShowFreed);
  }
  figures.ObjectCount = CountObjects(loaded);
  if (showType == ShowPercent) PercentLabels(root);
  return figures;
}

void ShowWorkedOutSnapshot(TFolderTree& tree, TScanOutput& out, TProgramState& state, TFolderTree& loaded,
                           const TSnapshotInfo& info, const TSnapshotFigures& figures) {
  out.TreeClearing();
  tree.Swap(loaded);
  out.TreeCleared();
  if (info.HasDisk) state.Disk = info.Disk;
  state.ClusterSize = state.Disk.ClusterSize;
  TNode& root = *tree.First();
  // As the saving scan counted, or counting links once when asked to now: the caption
  // says when the figures are not the whole.
  state.Filtered = info.Filtered || figures.HardLinksOnce;
  const bool atMost = state.ShowType == ShowFreed && info.FreedAtMost;
  out.SetCaption(TreeCaption(std::string(root.NameView()), state) + (atMost ? CompressedAtMostSuffix : ""));
  out.SetStatusText(0, info.HasDisk ? "Free Space: " + std::to_string(info.Disk.FreeBytes / 1024 / 1024) + " MB"
                                    : std::string("Free Space:"));
  state.ObjectCount = figures.ObjectCount;
  out.SetStatusText(1, std::to_string(state.ObjectCount) + " Objects");
  out.ExpandRoot(root);
}

void ShowSnapshot(TFolderTree& tree, TScanOutput& out, TProgramState& state, TFolderTree& loaded,
                  const TSnapshotInfo& info, bool hardLinksOnce) {
  const TSnapshotFigures figures = WorkOutSnapshot(loaded, info, state.ShowType, hardLinksOnce);
  ShowWorkedOutSnapshot(tree, out, state, loaded, info, figures);
}

}  // namespace varnelok
