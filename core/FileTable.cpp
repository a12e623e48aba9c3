#include "core/FileTable.h"

#include <algorithm>

namespace varnelok {

namespace {

// Head byte: kind in bits 0-1, which optional fields follow in bits 2-4, marks in 5-7.
enum : uint8_t { HasSize = 1 << 2, HasAllocated = 1 << 3, HasLink = 1 << 4, MarkShift = 5, KindMask = 3 };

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
  // Files of one folder are mostly written at about the same time: store the change.
  PutNumber(Data, ZigZag(static_cast<int64_t>(static_cast<uint64_t>(entry.Mtime) - static_cast<uint64_t>(LastMtime))));
  LastMtime = entry.Mtime;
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
  LastMtime = static_cast<int64_t>(static_cast<uint64_t>(LastMtime) + static_cast<uint64_t>(UnZigZag(GetNumber(At, End))));
  entry.Mtime = LastMtime;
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
