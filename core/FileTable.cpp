#include "core/FileTable.h"

#include <algorithm>

namespace varnelok {

namespace {

// Head byte: kind in bits 0-1, which optional fields follow in bits 2-4, marks in 5-7.
enum : uint8_t { HasSize = 1 << 2, HasAllocated = 1 << 3, HasLink = 1 << 4, MarkShift = 5, KindMask = 3 };
// The low bits of the number that holds the change of time.
constexpr uint64_t ModeFollows = 1, OwnerFollows = 2, ChangeBits = 2;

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

// Times are kept within ±2^60 seconds (some 3.6e10 years): the change of one from the next,
// with the two bits beside it, then always fits 64 bits.
constexpr int64_t TimeLimit = (int64_t{1} << 60) - 1;

}  // namespace

size_t TFileTableWriter::Append(const TFileEntry& entry) {
  const size_t offset = Data.size();
  const bool link = entry.Links > 1;
  uint8_t head = static_cast<uint8_t>(static_cast<uint8_t>(entry.Kind) & KindMask);
  if (entry.Size != 0) head |= HasSize;
  if (entry.Allocated != 0) head |= HasAllocated;
  if (link) head |= HasLink;
  head |= static_cast<uint8_t>(entry.Marks << MarkShift);
  const size_t nameBytes = std::min<size_t>(entry.Name.size(), 255);
  Data.push_back(head);
  Data.push_back(static_cast<uint8_t>(nameBytes));
  Data.insert(Data.end(), entry.Name.begin(), entry.Name.begin() + static_cast<ptrdiff_t>(nameBytes));
  // Sizes are never negative on disk; a negative value from a damaged source is kept as 0.
  if (entry.Size != 0) PutNumber(Data, static_cast<uint64_t>(std::max<int64_t>(entry.Size, 0)));
  if (entry.Allocated != 0) PutNumber(Data, static_cast<uint64_t>(std::max<int64_t>(entry.Allocated, 0)));
  // Files of one folder are mostly written at about the same time, by one user with one
  // mode: store the change of time, and owners and modes only where they change.
  const int64_t mtime = std::clamp(entry.Mtime, -TimeLimit, TimeLimit);
  const uint64_t follows = (entry.Mode != LastMode ? ModeFollows : 0) |
                           (entry.Uid != LastUid || entry.Gid != LastGid ? OwnerFollows : 0);
  PutNumber(Data, ZigZag(mtime - LastMtime) << ChangeBits | follows);
  LastMtime = mtime;
  if (follows & ModeFollows) PutNumber(Data, LastMode = entry.Mode);
  if (follows & OwnerFollows) {
    PutNumber(Data, LastUid = entry.Uid);
    PutNumber(Data, LastGid = entry.Gid);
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
  if (At + 2 > End) return false;
  if (offset != nullptr) *offset = static_cast<size_t>(At - Begin);
  const uint8_t head = *At++;
  const size_t stated = *At++;
  const size_t nameBytes = std::min<size_t>(stated, static_cast<size_t>(End - At));
  entry.Name = {reinterpret_cast<const char*>(At), nameBytes};
  At += nameBytes;
  entry.Kind = static_cast<TFileKind>(head & KindMask);
  entry.Marks = static_cast<uint8_t>(head >> MarkShift);
  entry.Size = (head & HasSize) ? Saturated(GetNumber(At, End)) : 0;
  entry.Allocated = (head & HasAllocated) ? Saturated(GetNumber(At, End)) : 0;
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
  if (head & HasLink) {
    entry.Dev = GetNumber(At, End);
    entry.Ino = GetNumber(At, End);
    entry.Links = static_cast<uint32_t>(std::min<uint64_t>(GetNumber(At, End), UINT32_MAX));
  } else {
    entry.Dev = entry.Ino = 0;
    entry.Links = 1;
  }
  return true;
}

void SetFileMarks(uint8_t* table, size_t offset, uint8_t marks) {
  table[offset] = static_cast<uint8_t>((table[offset] & ((1 << MarkShift) - 1)) | (marks << MarkShift));
}

}  // namespace varnelok
