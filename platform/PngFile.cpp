/*
 * Encodes a pixel array as a PNG in one pass, holding one filtered row and one 256 KiB output
 * buffer instead of the whole compressed picture. Write sends the signature and IHDR, feeds the
 * rows through a single zlib stream that is cut into IDAT chunks, adds IEND, and only then commits
 * the file. What goes wrong ends up in Problem, and once that is filled Write refuses at once.
 */
#include "platform/PngFile.h"

#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/WriteAll.h"

namespace varnelok {

namespace {

// Most significant byte first, as PNG wants its numbers: 640 (0x280) becomes 00 00 02 80.
void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Turns WriteAll's returned error number into errno, so that callers can test a bool and still
// pass errno to Fail.
bool Put(int fd, const uint8_t* data, size_t size) {
  const int error = WriteAll(fd, data, size);
  if (error != 0) errno = error;
  return error == 0;
}

// Writes one chunk: length, type, data and the CRC of type and data.
bool WriteChunk(int fd, const char type[4], const uint8_t* data, size_t size) {
  std::vector<uint8_t> head;
  PutBig32(head, static_cast<uint32_t>(size));
  head.insert(head.end(), type, type + 4);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  // Skipped for an empty chunk such as IEND: crc32 given a null buffer returns its starting value,
  // which would lose the CRC of the type.
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  std::vector<uint8_t> tail;
  PutBig32(tail, static_cast<uint32_t>(crc));
  return Put(fd, head.data(), head.size()) && (size == 0 || Put(fd, data, size)) && Put(fd, tail.data(), tail.size());
}

}  // namespace

TPngFile::TPngFile(std::string path) : Path(std::move(path)) {
  if (Path.empty()) {
    Problem = "no file named";
    return;
  }
  if (Path == "-") return;
  if (const int error = TOutputFile::Check(Path)) Fail("cannot write", error);
}

bool TPngFile::Fail(const std::string& what, int error) {
  // Standard output's failures read as those of every mode that writes there.
  Problem = Path == "-" && what == "cannot write" ? std::string("write error: ") + std::strerror(error)
                                                   : what + " " + Path + ": " + std::strerror(error);
  return false;
}

bool TPngFile::Write(const uint32_t* pixels, int width, int height) {
  if (!Problem.empty()) return false;
  // The casts to unsigned types below would turn a negative size into a huge one.
  if (width <= 0 || height <= 0) return Fail("cannot write", EINVAL);
  const bool standardOutput = Path == "-";
  if (!standardOutput && !File.Open(Path)) return Fail("cannot write", File.Errno());
  const int Fd = standardOutput ? STDOUT_FILENO : File.Descriptor();
  static const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});   // 8 bits, RGB, deflate, filters, no interlace
  if (!Put(Fd, Signature, sizeof Signature) || !WriteChunk(Fd, "IHDR", header.data(), header.size())) {
    return Fail("cannot write", errno);
  }

  z_stream z{};
  // The fastest level: a cushioned picture shrinks little more at higher ones.
  if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return Fail("cannot compress", ENOMEM);
  // One filter byte, then three bytes per pixel: a width of 2 gives 7.
  const size_t rowBytes = 1 + 3 * static_cast<size_t>(width);
  std::vector<uint8_t> row(rowBytes);
  std::vector<uint8_t> packed(256 * 1024);
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  bool ok = true;
  for (int y = 0; y <= height && ok; ++y) {
    const bool last = y == height;
    if (!last) {
      // Filter "Sub": each byte minus the same channel of the pixel to its left.
      const uint32_t* line = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
      // Pixels 0xFF102030 and 0xFF112233 give the row 1, 10 20 30, 01 02 03 (hex). Differences
      // wrap modulo 256, and the top byte of a pixel is dropped.
      row[0] = 1;
      uint8_t left[3] = {0, 0, 0};
      for (int x = 0; x < width; ++x) {
        const uint8_t rgb[3] = {static_cast<uint8_t>(line[x] >> 16), static_cast<uint8_t>(line[x] >> 8),
                                static_cast<uint8_t>(line[x])};
        for (int c = 0; c < 3; ++c) {
          row[1 + 3 * static_cast<size_t>(x) + static_cast<size_t>(c)] = static_cast<uint8_t>(rgb[c] - left[c]);
          left[c] = rgb[c];
        }
      }
    }
    z.next_in = last ? nullptr : row.data();
    z.avail_in = last ? 0 : static_cast<uInt>(rowBytes);
    // Without Z_FINISH, deflate may keep input to itself, so a row often yields no chunk. A full
    // buffer is written and deflate called again, since more output may be pending even with no
    // input left. The extra turn after the last row (y == height) repeats Z_FINISH until
    // Z_STREAM_END and writes the remainder.
    for (;;) {
      const int status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      if (status == Z_STREAM_ERROR) {
        ok = false;
        errno = EIO;
        break;
      }
      const bool full = z.avail_out == 0;
      if (full || (last && status == Z_STREAM_END)) {
        ok = WriteChunk(Fd, "IDAT", packed.data(), packed.size() - z.avail_out);
        z.next_out = packed.data();
        z.avail_out = static_cast<uInt>(packed.size());
      }
      if (!ok || (last ? status == Z_STREAM_END : z.avail_in == 0 && !full)) break;
    }
  }
  // Saved first, because deflateEnd frees memory and may change errno.
  const int error = errno;
  deflateEnd(&z);
  if (!ok) return Fail("cannot write", error);
  if (!WriteChunk(Fd, "IEND", nullptr, 0)) return Fail("cannot write", errno);
  if (!standardOutput && !File.Commit()) return Fail("cannot write", File.Errno());
  return true;
}

}  // namespace varnelok
