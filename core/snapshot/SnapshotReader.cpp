// A reader of ncdu's export dialect of JSON, written for it rather than taken from a JSON
// library: names are raw bytes that need not be UTF-8, errors must name a line and a byte,
// and nesting must not reach the call stack. The text streams through a buffer of one
// chunk, so a file of any size costs only the tree it describes.
#include "core/snapshot/SnapshotReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace varnelok {

namespace {

constexpr size_t ChunkBytes = 256 * 1024;
// Far above any name a file system allows, even fully escaped; it only stops a damaged
// file from making one string of the rest of itself.
constexpr size_t MaxStringBytes = 1 << 16;
constexpr int64_t ProgressEvery = 4096;
constexpr int StoredReadError = EIO;   // the file says a read failed, not why

// Thrown inside the reader only; ReadSnapshot turns it into a TReadError.
struct TFailure {
  std::string Text;
};

// What one info object says about a file or folder.
struct TInfo {
  std::string Name;
  bool HasName = false;
  int64_t Asize = 0, Dsize = 0, Mtime = 0;
  uint64_t Dev = 0, Ino = 0, Nlink = 0, Mode = 0;
  bool HasDev = false, HasIno = false, HasNlink = false, HasMode = false;
  bool Hlnkc = false, ReadError = false, NotReg = false;
  uint8_t Excluded = 0;   // Node* flag of the "excluded" value, 0 when not excluded
};

struct TNumber {
  int64_t Signed = 0;     // clamped to the range of int64_t
  uint64_t Unsigned = 0;  // 0 for negative numbers
};

// An open folder: its node, where its children start on the shared stack, and for gdu's
// files the sums of what it holds.
struct TOpenFolder {
  TNode* Node;
  size_t ChildStart;
  uint64_t Dev;
  int64_t HeldSize = 0, HeldAllocated = 0;
};

enum class TKey { Other, Name, Asize, Dsize, Dev, Ino, Nlink, Hlnkc, ReadError, NotReg, Excluded, Mode, Mtime };

TKey KeyOf(std::string_view key) {
  static constexpr std::pair<std::string_view, TKey> Keys[] = {
      {"name", TKey::Name},   {"asize", TKey::Asize},         {"dsize", TKey::Dsize},   {"dev", TKey::Dev},
      {"ino", TKey::Ino},     {"nlink", TKey::Nlink},         {"hlnkc", TKey::Hlnkc},   {"read_error", TKey::ReadError},
      {"notreg", TKey::NotReg}, {"excluded", TKey::Excluded}, {"mode", TKey::Mode},     {"mtime", TKey::Mtime}};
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

bool ValidName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

void AppendUtf8(std::string& out, uint32_t code) {
  // Surrogates without their pair are kept as three bytes, so no escape is lost.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

constexpr std::array<bool, 256> StringStops = [] {
  std::array<bool, 256> stops{};
  for (int c = 0; c < 0x20; ++c) stops[c] = true;
  stops['"'] = stops['\\'] = true;
  return stops;
}();

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

class TReader {
 public:
  TReader(TByteSource& source, TFolderTree& tree, TSnapshotInfo& info, TReadProgress* progress)
      : Source(source), Tree(tree), Info(info), Progress(progress), Buffer(std::make_unique_for_overwrite<char[]>(ChunkBytes)) {
    Pos = End = Buffer.get();
  }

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
    SkipSpace();
    if (Peek() >= 0) Fail("unexpected text after the end of the scan");
    Tree.Adopt(std::move(Arena), NodesMade);
    if (Progress != nullptr) Progress->Entries.store(EntriesRead);
  }

  // Where the reader stands, for an error message.
  void Locate(TReadError& error) const {
    if (Placed.has_value()) {
      error = *Placed;
      return;
    }
    int64_t line = Lines + 1;
    int64_t lineStart = LineStart;
    for (const char* p = Buffer.get(); p < Pos; ++p) {
      if (*p == '\n') {
        ++line;
        lineStart = Consumed + (p - Buffer.get()) + 1;
      }
    }
    error.Line = line;
    error.Byte = Consumed + (Pos - Buffer.get()) - lineStart + 1;
  }

 private:
  TByteSource& Source;
  TFolderTree& Tree;
  TSnapshotInfo& Info;
  TReadProgress* Progress;
  TArena Arena;
  size_t NodesMade = 0;
  bool FromGdu = false;

  std::unique_ptr<char[]> Buffer;   // ChunkBytes
  const char* Pos;
  const char* End;
  int64_t Consumed = 0;    // bytes before the buffer's start
  int64_t Lines = 0;       // line breaks before the buffer's start
  int64_t LineStart = 0;   // offset of the first byte after the last of them
  bool AtEnd = false;

  std::vector<TOpenFolder> Open;
  std::vector<TNode*> Children;            // the children of every open folder, in order
  std::vector<TFileTableWriter> Tables;    // one per depth, reused
  std::vector<char> Closers;               // for SkipValue
  TInfo Entry;
  std::string Key, Scratch, NumberText;
  int64_t EntriesRead = 0;

  std::optional<TReadError> Placed;   // set when an error belongs to an earlier place

  [[noreturn]] static void Fail(std::string text) { throw TFailure{std::move(text)}; }

  // Reads the next chunk into the buffer; false at the end of the text.
  bool Fill() {
    if (AtEnd) return false;
    const char* begin = Buffer.get();
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', End - p))) != nullptr; ++p) {
      ++Lines;
      LineStart = Consumed + (p - begin) + 1;
    }
    Consumed += End - begin;
    Pos = End = begin;
    const ptrdiff_t got = Source.Read(Buffer.get(), ChunkBytes);
    if (got < 0) Fail(Source.ErrorText());
    if (got == 0) {
      AtEnd = true;
      return false;
    }
    End = begin + got;
    return true;
  }

  int Peek() {
    if (Pos < End || Fill()) return static_cast<unsigned char>(*Pos);
    return -1;
  }
  int Next() {
    const int c = Peek();
    if (c >= 0) ++Pos;
    return c;
  }
  void SkipSpace() {
    for (;;) {
      while (Pos < End && IsSpace(*Pos)) ++Pos;
      if (Pos < End || !Fill()) return;
    }
  }
  void Expect(char c, const char* text) {
    SkipSpace();
    if (Peek() != static_cast<unsigned char>(c)) Fail(text);
    ++Pos;
  }

  // Reads a string at '"' into out; with keep false its bytes are dropped as they go.
  void ReadString(std::string& out, bool keep = true) {
    out.clear();
    ++Pos;
    for (;;) {
      if (Pos == End && !Fill()) Fail("unexpected end of the file in a string");
      const char* run = Pos;
      while (Pos < End && !StringStops[static_cast<unsigned char>(*Pos)]) ++Pos;
      if (keep && out.size() + static_cast<size_t>(Pos - run) > MaxStringBytes) {
        Pos = run + (MaxStringBytes - out.size());
        Fail("string too long");
      }
      if (keep) out.append(run, Pos);
      if (Pos == End) continue;
      if (*Pos == '"') {
        ++Pos;
        return;
      }
      if (*Pos != '\\') Fail("control character in a string");
      ++Pos;
      ReadEscape(out);
      if (!keep) out.clear();
    }
  }

  void AppendEscape(std::string& out, int c) {
    switch (c) {
      case '"': case '\\': case '/': out += static_cast<char>(c); return;
      case 'b': out += '\b'; return;
      case 'f': out += '\f'; return;
      case 'n': out += '\n'; return;
      case 'r': out += '\r'; return;
      case 't': out += '\t'; return;
      case -1: Fail("unexpected end of the file in a string");
      default: --Pos; Fail("invalid escape in a string");
    }
  }

  uint32_t ReadHex4() {
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const int c = Peek();
      int digit;
      if (IsDigit(c)) digit = c - '0';
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else Fail("invalid \\u escape in a string");
      ++Pos;
      code = code << 4 | static_cast<uint32_t>(digit);
    }
    return code;
  }

  // After a backslash: one escape, or a surrogate pair written as two.
  void ReadEscape(std::string& out) {
    const int c = Next();
    if (c != 'u') return AppendEscape(out, c);
    uint32_t code = ReadHex4();
    while (code >= 0xD800 && code <= 0xDBFF && Peek() == '\\') {
      ++Pos;
      const int e = Next();
      if (e != 'u') {
        AppendUtf8(out, code);
        return AppendEscape(out, e);
      }
      const uint32_t low = ReadHex4();
      if (low >= 0xDC00 && low <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        break;
      }
      AppendUtf8(out, code);
      code = low;
    }
    AppendUtf8(out, code);
  }

  TNumber ReadNumber() {
    TNumber number;
    std::string& text = NumberText;
    text.clear();
    bool negative = false, overflow = false;
    uint64_t magnitude = 0;
    if (Peek() == '-') {
      negative = true;
      text += '-';
      ++Pos;
    }
    if (!IsDigit(Peek())) Fail("expected a number");
    for (int c; IsDigit(c = Peek()); ++Pos) {
      const uint64_t digit = static_cast<uint64_t>(c - '0');
      if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
      else magnitude = magnitude * 10 + digit;
      if (text.size() < 64) text += static_cast<char>(c);
    }
    const bool fraction = Peek() == '.';
    if (fraction) AppendDigits(text);
    const bool exponent = Peek() == 'e' || Peek() == 'E';
    if (exponent) AppendDigits(text);
    if (fraction || exponent) {
      // No writer of this format makes them, but they are numbers all the same.
      const double value = std::strtod(text.c_str(), nullptr);
      number.Signed = value >= 9.2e18 ? INT64_MAX : (value <= -9.2e18 ? INT64_MIN : static_cast<int64_t>(value));
      number.Unsigned = value <= 0 ? 0 : (value >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(value));
      return number;
    }
    if (overflow) magnitude = UINT64_MAX;
    number.Unsigned = negative ? 0 : magnitude;
    if (negative) number.Signed = magnitude > static_cast<uint64_t>(INT64_MAX) ? INT64_MIN : -static_cast<int64_t>(magnitude);
    else number.Signed = magnitude > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(magnitude);
    return number;
  }

  // Takes the '.' or 'e' at Pos, an exponent's sign, and the digits after them.
  void AppendDigits(std::string& text) {
    text += static_cast<char>(Next());
    if ((text.back() == 'e' || text.back() == 'E') && (Peek() == '+' || Peek() == '-')) text += static_cast<char>(Next());
    if (!IsDigit(Peek())) Fail("expected a digit");
    for (int c; IsDigit(c = Peek()); ++Pos) {
      if (text.size() < 64) text += static_cast<char>(c);
    }
  }

  void ReadLiteral(const char* word) {
    for (const char* w = word; *w != '\0'; ++w) {
      if (Peek() != static_cast<unsigned char>(*w)) Fail("expected a value");
      ++Pos;
    }
  }

  // Reads true or false; any other value is skipped and counts as false.
  bool ReadFlag() {
    SkipSpace();
    const int c = Peek();
    if (c == 't') return ReadLiteral("true"), true;
    if (c == 'f') return ReadLiteral("false"), false;
    SkipValue();
    return false;
  }

  // Reads a number; any other value is skipped. False when there was none.
  bool ReadNumberValue(TNumber& number) {
    SkipSpace();
    const int c = Peek();
    if (c == '-' || IsDigit(c)) return number = ReadNumber(), true;
    SkipValue();
    return false;
  }

  // Reads the number of an entry's field named key: any other kind of value is damage.
  TNumber ReadEntryNumber(const char* key) {
    SkipSpace();
    const int c = Peek();
    if (c != '-' && !IsDigit(c)) Fail(std::string("expected a number (") + key + ")");
    return ReadNumber();
  }

  // Skips one value of any kind and depth.
  void SkipValue() {
    Closers.clear();
    for (;;) {
      SkipSpace();
      const int c = Peek();
      if (c == '{' || c == '[') {
        ++Pos;
        SkipSpace();
        const char closer = c == '{' ? '}' : ']';
        if (Peek() == static_cast<unsigned char>(closer)) {
          ++Pos;
        } else {
          Closers.push_back(closer);
          if (closer == '}') SkipKey();
          continue;
        }
      } else if (c == '"') {
        ReadString(Scratch, false);
      } else if (c == '-' || IsDigit(c)) {
        ReadNumber();
      } else if (c == 't') {
        ReadLiteral("true");
      } else if (c == 'f') {
        ReadLiteral("false");
      } else if (c == 'n') {
        ReadLiteral("null");
      } else {
        Fail(c < 0 ? "unexpected end of the file" : "expected a value");
      }
      // After a value: close what is complete, or go on after a comma.
      for (;;) {
        if (Closers.empty()) return;
        SkipSpace();
        const int d = Peek();
        if (d == static_cast<unsigned char>(Closers.back())) {
          ++Pos;
          Closers.pop_back();
          continue;
        }
        if (d != ',') Fail(Closers.back() == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
        ++Pos;
        if (Closers.back() == '}') SkipKey();
        break;
      }
    }
  }

  void SkipKey() {
    SkipSpace();
    if (Peek() != '"') Fail("expected a string");
    ReadString(Scratch, false);
    Expect(':', "expected ':'");
  }

  // Calls field(key) for every member of the object at '{', with the reader at the value.
  template <typename F>
  void ReadObject(F&& field) {
    ++Pos;
    SkipSpace();
    if (Peek() == '}') {
      ++Pos;
      return;
    }
    for (;;) {
      SkipSpace();
      if (Peek() != '"') Fail("expected a string");
      ReadString(Key);
      Expect(':', "expected ':'");
      field(Key);
      SkipSpace();
      const int c = Next();
      if (c == '}') return;
      if (c != ',') {
        if (c >= 0) --Pos;
        Fail(c < 0 ? "unexpected end of the file" : "expected ',' or '}'");
      }
    }
  }

  int64_t ReadVersion() {
    SkipSpace();
    const int c = Peek();
    if (c != '-' && !IsDigit(c)) Fail("expected a number (the format's version)");
    return ReadNumber().Signed;
  }

  // Reads until the buffer holds the first few bytes of the text, or all of a shorter one,
  // to look for magic numbers.
  void FillHead() {
    while (!AtEnd && End - Buffer.get() < 16) {
      const ptrdiff_t got = Source.Read(Buffer.get() + (End - Buffer.get()), ChunkBytes - (End - Buffer.get()));
      if (got < 0) Fail(Source.ErrorText());
      AtEnd = got == 0;
      End += got;
    }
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
    TNumber number;
    ReadObject([&](const std::string& key) {
      switch (KeyOf(key)) {
        case TKey::Name:
          SkipSpace();
          if (Peek() != '"') Fail("expected a string (the name)");
          ReadString(Entry.Name);
          Entry.HasName = true;
          break;
        // A size below zero counts as none.
        case TKey::Asize: Entry.Asize = std::max<int64_t>(ReadEntryNumber("asize").Signed, 0); break;
        case TKey::Dsize: Entry.Dsize = std::max<int64_t>(ReadEntryNumber("dsize").Signed, 0); break;
        case TKey::Mtime: Entry.Mtime = ReadEntryNumber("mtime").Signed; break;
        case TKey::Dev: Entry.Dev = ReadEntryNumber("dev").Unsigned, Entry.HasDev = true; break;
        case TKey::Ino: Entry.Ino = ReadEntryNumber("ino").Unsigned, Entry.HasIno = true; break;
        case TKey::Nlink: Entry.Nlink = ReadEntryNumber("nlink").Unsigned, Entry.HasNlink = true; break;
        case TKey::Mode: Entry.Mode = ReadEntryNumber("mode").Unsigned, Entry.HasMode = true; break;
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

  void ReportProgress() {
    if (Progress == nullptr) return;
    Progress->Bytes.store(Consumed + (Pos - Buffer.get()), std::memory_order_relaxed);
    Progress->Entries.store(EntriesRead, std::memory_order_relaxed);
    if (Progress->Abort.load(std::memory_order_relaxed)) Fail("cancelled");
  }

  TNode* NewFolder() {
    TNode* node;
    if (Open.empty()) {
      node = Tree.AddRoot(Entry.Name);
    } else {
      node = Arena.NewNode();
      node->Name = Arena.CopyName(Entry.Name);
      node->NameLen = static_cast<uint32_t>(Entry.Name.size());
      ++NodesMade;
      Children.push_back(node);
    }
    node->Mtime = Entry.Mtime;
    node->OwnSize = Entry.Asize;
    node->OwnAllocated = Entry.Dsize;
    node->Dev = static_cast<uint32_t>(Entry.HasDev || Open.empty() ? Entry.Dev : Open.back().Dev);
    node->Ino = Entry.Ino;
    node->Flags = Entry.Excluded;
    // A device of its own marks the root of another file system, as the walk marks it; 0
    // is no device but one that is not known (a folder that could not be opened, an
    // exclusion).
    if (!Open.empty() && Entry.HasDev && Entry.Dev != 0 && Entry.Dev != Open.back().Dev) node->Flags |= NodeMountPoint;
    if (Entry.ReadError) node->Error = StoredReadError;
    return node;
  }

  void OpenFolder() {
    TNode* node = NewFolder();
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
    node->Files = Arena.CopyBytes(table.Bytes());
    node->FileBytes = static_cast<uint32_t>(table.Bytes().size());
    node->FileCount = table.Size();
    const size_t count = Children.size() - folder.ChildStart;
    if (count > UINT32_MAX) Fail("a folder too large to hold");
    if (count > 0) {
      TNode** children = Arena.NewChildArray(count);
      std::copy(Children.begin() + static_cast<ptrdiff_t>(folder.ChildStart), Children.end(), children);
      TFolderTree::SetChildren(node, children, static_cast<uint32_t>(count));
      Children.resize(folder.ChildStart);
    }
    // A folder that was listed returned "." and ".." too.
    const bool listed = (node->Flags & NodeNotWalked) == 0 && (node->Error == 0 || count > 0 || node->FileCount > 0);
    node->Dots = listed ? 2 : 0;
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
                  TReadProgress* progress) {
  TReader reader(source, tree, info, progress);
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
  std::vector<const TNode*> stack{tree.First()};
  while (!stack.empty()) {
    const TNode* node = stack.back();
    stack.pop_back();
    if (node->Growth == GrowthGone) continue;
    count = AddSizes(count, node->Listed());
    stack.insert(stack.end(), node->Children, node->Children + node->ChildCount);
  }
  return count;
}

void ShowSnapshot(TFolderTree& tree, TScanOutput& out, TProgramState& state, TFolderTree& loaded,
                  const TSnapshotInfo& info, bool hardLinksOnce) {
  out.TreeClearing();
  tree.Swap(loaded);
  out.TreeCleared();
  if (info.HasDisk) state.Disk = info.Disk;
  state.ClusterSize = state.Disk.ClusterSize;
  tree.SetMeasure(state.ShowType);
  TNode& root = *tree.First();
  // As the saving scan counted, or counting links once when asked to now: the caption
  // says when the figures are not the whole.
  const bool once = hardLinksOnce || info.HardLinksOnce;
  state.Filtered = info.Filtered || once;
  out.SetCaption(TreeCaption(std::string(root.NameView()), state));
  ComputeTotals(root, state.ShowType);
  if (once) CountHardLinksOnce(tree, state.ShowType);
  out.SetStatusText(0, info.HasDisk ? "Free Space: " + std::to_string(info.Disk.FreeBytes / 1024 / 1024) + " MB"
                                    : std::string("Free Space:"));
  state.ObjectCount = CountObjects(tree);
  out.SetStatusText(1, std::to_string(state.ObjectCount) + " Objects");
  if (state.ShowType == ShowPercent) PercentLabels(root);
  out.ExpandRoot(root);
}

}  // namespace varnelok
