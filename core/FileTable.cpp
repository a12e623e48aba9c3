#include "core/FileTable.h"

#include <algorithm>

namespace varnelok {

namespace {

// Head byte: kind in bits 0-1, the sizes' form in bits 2-3, whether link identity follows
// in bit 4, marks in 5-7.
enum : uint8_t { SizeShift = 2, SizeMask = 3 << SizeShift, HasLink = 1 << 4, MarkShift = 5, KindMask = 3 };
// The forms of the two sizes. A file written whole takes its size rounded up to whole
// blocks, and most file systems' blocks are 4 KiB: such a file, a sparse one (nothing
// allocated) and an empty one store no allocated bytes. Any other pair stores both.
enum : uint8_t {
  NoSizes = 0 << SizeShift,        // size 0, nothing allocated
  SizeOnly = 1 << SizeShift,       // size follows; nothing allocated
  SizeInBlocks = 2 << SizeShift,   // size follows; allocated is it rounded up to BlockBytes
  BothSizes = 3 << SizeShift,      // size and allocated follow
};
constexpr uint64_t BlockBytes = 4096;
// The low bits of the number that holds the change of time.
constexpr uint64_t ModeFollows = 1, OwnerFollows = 2, IdentityFollows = 4, ChangeBits = 3;
// The low two bits of the number that holds the change of inode: how the nanoseconds
// follow (UnkeptNanos among them). They are those of the entry before (files written
// together may share them, and most files have none kept), their change from those (files
// written within a moment), or four bytes (they are below 10^9, and mostly above 2^28, where a
// variable-length number takes five). An inode too far from the one before for the two
// bits beside its change follows whole, with the nanoseconds whole.
enum : uint64_t { NanosAsBefore = 0, NanosChange = 1, NanosWhole = 2, FarInode = 3, NanosBits = 2 };

void PutNumber(std::vector<uint8_t>& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<uint8_t>(value));
}

uint64_t GetNumber(const uint8_t*& at, const uint8_t* end) {
  uint64_t value = 0;
  for (int shift = 0; at < end && shift < 64; shift += 7) {
    const uint8_t byte = *at++;
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) break;
  }
  return value;
}

uint64_t ZigZag(int64_t value) {
  return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}
int64_t UnZigZag(uint64_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

int64_t Saturated(uint64_t value) { return static_cast<int64_t>(std::min<uint64_t>(value, INT64_MAX)); }

// size rounded up to whole blocks, saturating at INT64_MAX.
uint64_t InBlocks(uint64_t size) {
  return size > INT64_MAX - (BlockBytes - 1) ? INT64_MAX : (size + BlockBytes - 1) / BlockBytes * BlockBytes;
}

// Times are kept within ±2^59 seconds (some 1.8e10 years), UnknownTime just below them: the
// change of one from the next, with the three bits beside it, then always fits 64 bits.
constexpr int64_t TimeLimit = (int64_t{1} << 59) - 1;

void PutNanos(std::vector<uint8_t>& out, uint32_t nanos) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(nanos >> (8 * i)));
}

uint32_t GetNanos(const uint8_t*& at, const uint8_t* end) {
  uint32_t nanos = 0;
  for (int i = 0; i < 4 && at < end; ++i) nanos |= static_cast<uint32_t>(*at++) << (8 * i);
  return nanos;
}

}  // namespace

size_t TFileTableWriter::Append(const TFileEntry& entry) {
  const size_t offset = Data.size();
  const bool link = entry.Links > 1;
  // Sizes are never negative on disk; a negative value from a damaged source is kept as 0.
  const uint64_t size = static_cast<uint64_t>(std::max<int64_t>(entry.Size, 0));
  const uint64_t allocated = static_cast<uint64_t>(std::max<int64_t>(entry.Allocated, 0));
  const uint8_t sizes = allocated == 0 ? (size == 0 ? NoSizes : SizeOnly)
                                       : (allocated == InBlocks(size) ? SizeInBlocks : BothSizes);
  uint8_t head = static_cast<uint8_t>((static_cast<uint8_t>(entry.Kind) & KindMask) | sizes);
  if (link) head |= HasLink;
  head |= static_cast<uint8_t>(entry.Marks << MarkShift);
  const size_t nameBytes = std::min<size_t>(entry.Name.size(), 255);
  Data.push_back(head);
  Data.push_back(static_cast<uint8_t>(nameBytes));
  Data.insert(Data.end(), entry.Name.begin(), entry.Name.begin() + static_cast<ptrdiff_t>(nameBytes));
  if (sizes != NoSizes) PutNumber(Data, size);
  if (sizes == BothSizes) PutNumber(Data, allocated);
  // Files of one folder are mostly written at about the same time, by one user with one
  // mode: store the change of time, and owners and modes only where they change.
  const int64_t mtime = entry.Mtime == UnknownTime ? UnknownTime : std::clamp(entry.Mtime, -TimeLimit, TimeLimit);
  const uint32_t nanos = entry.MtimeNs < 1000000000 ? entry.MtimeNs : UnkeptNanos;
  const uint64_t follows = (entry.Mode != LastMode ? ModeFollows : 0) |
                           (entry.Uid != LastUid || entry.Gid != LastGid ? OwnerFollows : 0) |
                           (entry.Ino != 0 || nanos != LastNanos ? IdentityFollows : 0);
  PutNumber(Data, ZigZag(mtime - LastMtime) << ChangeBits | follows);
  LastMtime = mtime;
  if (follows & ModeFollows) PutNumber(Data, LastMode = entry.Mode);
  if (follows & OwnerFollows) {
    PutNumber(Data, LastUid = entry.Uid);
    PutNumber(Data, LastGid = entry.Gid);
  }
  if (follows & IdentityFollows) {
    // Files made together mostly have inodes close together.
    const uint64_t inodeChange = ZigZag(static_cast<int64_t>(entry.Ino - LastIno));
    const uint64_t change = ZigZag(int64_t{nanos} - int64_t{LastNanos});
    const uint64_t form = inodeChange >> (64 - NanosBits) != 0 ? FarInode
                          : nanos == LastNanos                 ? NanosAsBefore
                          : change < (uint64_t{1} << 21)       ? NanosChange
                                                               : NanosWhole;
    PutNumber(Data, form == FarInode ? form : inodeChange << NanosBits | form);
    if (form == FarInode) PutNumber(Data, entry.Ino);
    if (form == NanosChange) PutNumber(Data, change);
    if (form == NanosWhole || form == FarInode) PutNanos(Data, nanos);
    LastIno = entry.Ino;
    LastNanos = nanos;
  }
  if (link) {
    PutNumber(Data, entry.Dev);
    PutNumber(Data, entry.Ino);
    PutNumber(Data, entry.Links);
  }
  ++Count;
  return offset;
}

bool TFileTableReader::Next(TFileEntry& entry, size_t* offset) {
  // Counted as a difference: a folder without files has no table, and null + 2 is undefined.
  if (End - At < 2) return false;
  if (offset != nullptr) *offset = static_cast<size_t>(At - Begin);
  const uint8_t head = *At++;
  const size_t stated = *At++;
  const size_t nameBytes = std::min<size_t>(stated, static_cast<size_t>(End - At));
  entry.Name = {reinterpret_cast<const char*>(At), nameBytes};
  At += nameBytes;
  entry.Kind = static_cast<TFileKind>(head & KindMask);
  entry.Marks = static_cast<uint8_t>(head >> MarkShift);
  const uint8_t sizes = head & SizeMask;
  const uint64_t size = sizes == NoSizes ? 0 : GetNumber(At, End);
  entry.Size = Saturated(size);
  entry.Allocated = sizes == SizeInBlocks ? Saturated(InBlocks(size))
                                          : (sizes == BothSizes ? Saturated(GetNumber(At, End)) : 0);
  const uint64_t change = GetNumber(At, End);
  LastMtime = static_cast<int64_t>(static_cast<uint64_t>(LastMtime) + static_cast<uint64_t>(UnZigZag(change >> ChangeBits)));
  entry.Mtime = LastMtime;
  if (change & ModeFollows) LastMode = static_cast<uint32_t>(GetNumber(At, End));
  if (change & OwnerFollows) {
    LastUid = static_cast<uint32_t>(GetNumber(At, End));
    LastGid = static_cast<uint32_t>(GetNumber(At, End));
  }
  entry.Mode = LastMode;
  entry.Uid = LastUid;
  entry.Gid = LastGid;
  entry.Ino = 0;
  if (change & IdentityFollows) {
    const uint64_t identity = GetNumber(At, End);
    const uint64_t form = identity & ((1 << NanosBits) - 1);
    LastIno = form == FarInode ? GetNumber(At, End) : LastIno + static_cast<uint64_t>(UnZigZag(identity >> NanosBits));
    entry.Ino = LastIno;
    if (form == NanosChange) LastNanos = static_cast<uint32_t>(int64_t{LastNanos} + UnZigZag(GetNumber(At, End)));
    if (form == NanosWhole || form == FarInode) LastNanos = GetNanos(At, End);
  }
  entry.MtimeNs = LastNanos;
  if (head & HasLink) {
    entry.Dev = GetNumber(At, End);
    entry.Ino = GetNumber(At, End);
    entry.Links = static_cast<uint32_t>(std::min<uint64_t>(GetNumber(At, End), UINT32_MAX));
  } else {
    entry.Dev = 0;
    entry.Links = 1;
  }
  return true;
}

void SetFileMarks(uint8_t* table, size_t offset, uint8_t marks) {
  table[offset] = static_cast<uint8_t>((table[offset] & ((1 << MarkShift) - 1)) | (marks << MarkShift));
}

}  // namespace varnelok
