/*
 * Checks the treemap option by running the built program through the shell, then reading back its
 * exit status, its standard error and the PNG it wrote. A small decoder built on zlib turns the
 * picture into pixels, so it can be compared with one rendered in process from a fresh scan of the
 * same tree. Output, captured errors and scanned folder share one temporary tree, and the closing
 * directory counts rely on that.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

#include "tests/platform/TempTree.h"
#include "app/TreemapMode.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/treemap/StoreSource.h"
#include "core/treemap/TreemapRender.h"
#include "platform/LinuxFileSystem.h"

namespace varnelok {
namespace {

using testing::TTempTree;

// A file that cannot be opened gives an empty string, which ReadPng then reports as a missing
// signature.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads four bytes, most significant first: 00 00 00 7B gives 123. The caller must make sure that
// at + 4 is within bytes. Without the cast to uint8_t, a byte of 0x80 or more could be
// sign-extended where char is signed and overwrite the higher bits.
uint32_t Big32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// A PNG read back: its size and its pixels as 0xFFRRGGBB, or Problem saying what is wrong.
struct TPicture {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  // Empty means the whole picture was decoded; otherwise the other fields may be unset or only
  // partly filled.
  std::string Problem;
};

// Reads the 8-bit RGB PNGs that TPngFile writes (filters None and Sub), checking every CRC.
TPicture ReadPng(const std::string& path) {
  const std::string bytes = ReadFile(path);
  TPicture picture;
  if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return picture.Problem = "no PNG signature", picture;
  std::string packed;
  bool ended = false;
  // A chunk takes 12 bytes besides its data: length, type and CRC, four each. Reading stops at
  // IEND, so bytes after it are not looked at.
  for (size_t at = 8; at + 12 <= bytes.size() && !ended;) {
    const uint32_t length = Big32(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + length > bytes.size()) return picture.Problem = "chunk past the end", picture;
    // The CRC covers the type and the data but not the length field, hence the start at + 4 and
    // the 4 + length bytes.
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + at + 4), static_cast<uInt>(4 + length)));
    if (crc != Big32(bytes, at + 8 + length)) return picture.Problem = "bad CRC in " + type, picture;
    const std::string data = bytes.substr(at + 8, length);
    if (type == "IHDR") {
      picture.Width = static_cast<int>(Big32(data, 0));
      picture.Height = static_cast<int>(Big32(data, 4));
      // The explicit 5 is needed because the literal holds zero bytes, at which a plain C string
      // would end.
      if (data.substr(8) != std::string("\x08\x02\x00\x00\x00", 5)) return picture.Problem = "not 8-bit RGB", picture;
    }
    // The image data is one zlib stream that may be split over several chunks, so it is joined
    // before unpacking.
    if (type == "IDAT") packed += data;
    ended = type == "IEND";
    at += 12 + length;
  }
  if (!ended) return picture.Problem = "no IEND", picture;
  // A row is one filter byte and three bytes a pixel: a width of 123 gives 370.
  const size_t rowBytes = 1 + 3 * static_cast<size_t>(picture.Width);
  std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(picture.Height));
  uLongf size = raw.size();
  // Too much data makes uncompress fail; too little succeeds with a smaller size, which the second
  // test catches.
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK ||
      size != raw.size()) {
    return picture.Problem = "image data of the wrong size", picture;
  }
  for (int y = 0; y < picture.Height; ++y) {
    const uint8_t* row = raw.data() + static_cast<size_t>(y) * rowBytes;
    if (row[0] > 1) return picture.Problem = "unexpected filter", picture;
    // Sub adds the pixel to the left, and the first pixel of a row has none, so the sum starts
    // from zero in each row.
    uint8_t rgb[3] = {0, 0, 0};
    for (int x = 0; x < picture.Width; ++x) {
      // The sum wraps modulo 256 as the filter requires: 250 + 10 is stored as 4.
      for (int c = 0; c < 3; ++c) rgb[c] = static_cast<uint8_t>(row[1 + 3 * x + c] + (row[0] == 1 ? rgb[c] : 0));
      picture.Pixels.push_back(0xFF000000u | static_cast<uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]));
    }
  }
  return picture;
}

struct TRun {
  // Stays -1 when the command did not exit normally.
  int Status = -1;
  std::string Err;
};

// Runs the program with args (each quoted for the shell), standard error kept.
TRun RunProgram(const std::vector<std::string>& args, const TTempTree& t) {
  std::string command = VARNELOK_BINARY;
  // Single quotes keep spaces and shell signs literal, but an argument must not itself contain a
  // single quote.
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " >/dev/null 2>'" + t.At("stderr") + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(t.At("stderr"))};
}

void MakeTree(const TTempTree& t) {
  t.Dir("tree");
  t.File("tree/photo.jpg", 3 << 20);
  t.File("tree/movie.mkv", 5 << 20);
  t.Dir("tree/src");
  // Sizes run from 20000 to 59000 bytes in steps of 1000, so no two of these files are equal.
  for (int i = 0; i < 40; ++i) t.File("tree/src/f" + std::to_string(i) + ".c", 20000 + 1000 * i);
}

TEST(TreemapModeTest, WritesThePictureOfTheAskedSize) {
  TTempTree t;
  MakeTree(t);
  const TRun run = RunProgram({"--treemap=" + t.At("map.png"), "--geometry=123x45", t.At("tree")}, t);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  const TPicture picture = ReadPng(t.At("map.png"));
  ASSERT_EQ(picture.Problem, "");
  EXPECT_EQ(picture.Width, 123);
  EXPECT_EQ(picture.Height, 45);

  // The picture is the map the layout draws, pixel for pixel.
  TLinuxFileSystem fs;
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  TScanEnv env{tree, fs, text, state};
  ScanDirectory(env, t.At("tree"));
  std::vector<uint32_t> expected(123 * 45);
  RenderTreemap(TStoreSource(tree.Measure()), TStoreSource::RootItem(*tree.First()), {expected.data(), 123, 45}, {});
  // Comparing the vectors also checks the number of pixels, 123 * 45 = 5535.
  EXPECT_EQ(picture.Pixels, expected);

  // The default size; writing over a file keeps its permissions and leaves no temporary file.
  chmod(t.At("map.png").c_str(), 0600);
  std::ostringstream err;
  // Called in process, so messages go to err and the stderr file of the earlier run stays as it
  // was, still counted below.
  EXPECT_EQ(RunTreemap(ParseCommandLine({"--treemap=" + t.At("map.png"), "--show=2", t.At("tree")}), fs, err), 0);
  const TPicture standard = ReadPng(t.At("map.png"));
  EXPECT_EQ(standard.Problem, "");
  EXPECT_EQ(standard.Width, 1600);
  EXPECT_EQ(standard.Height, 1000);
  struct stat st;
  ASSERT_EQ(stat(t.At("map.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The -A makes ls list dot files too, so a hidden leftover would also change the count.
  EXPECT_EQ(std::system(("test $(ls -A '" + t.Path + "' | wc -l) -eq 3").c_str()), 0);   // tree, map.png, stderr
}

TEST(TreemapModeTest, Errors) {
  TTempTree t;
  MakeTree(t);
  t.Dir("folder");
  struct {
    std::vector<std::string> Args;
    int Status;
    std::string Says;
  } const cases[] = {
      {{"--treemap=" + t.At("none/map.png"), t.At("tree")}, 2,
       "varnelok: cannot write " + t.At("none/map.png") + ": No such file or directory\n"},
      {{"--treemap=" + t.At("folder"), t.At("tree")}, 2, "varnelok: cannot write " + t.At("folder") + ": Is a directory\n"},
      {{"--treemap=" + t.At("m.png"), "--geometry=0x10", t.At("tree")}, 2, "varnelok: bad geometry 0x10"},
      {{"--treemap=" + t.At("m.png"), "--geometry=10x10001", t.At("tree")}, 2, "varnelok: bad geometry 10x10001"},
      {{"--treemap=" + t.At("m.png"), "--geometry=wide", t.At("tree")}, 2, "varnelok: bad geometry wide"},
      {{"--treemap=" + t.At("m.png"), "--sort=2", t.At("tree")}, 2, "varnelok: unknown option --sort=2"},
      {{"--treemap=", t.At("tree")}, 2, "varnelok: no file named"},
      // A root that cannot be read has no picture: nothing is written.
      {{"--treemap=" + t.At("m.png"), "--geometry=8x8", t.At("nope")}, 2,
       "varnelok: cannot read '" + t.At("nope") + "': No such file or directory\n"},
      {{"--treemap=" + t.At("m.png"), "--geometry=8x8", t.At("tree/photo.jpg")}, 2,
       "varnelok: cannot read '" + t.At("tree/photo.jpg") + "': Not a directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args[0] + " " + c.Args[1]);
    const TRun run = RunProgram(c.Args, t);
    EXPECT_EQ(run.Status, c.Status);
    // Only the start of the output is compared, so a message may go on after the expected text.
    EXPECT_EQ(run.Err.substr(0, c.Says.size()), c.Says);
  }
  // No run wrote a picture or left anything behind.
  EXPECT_EQ(std::system(("test $(ls -A '" + t.Path + "' | wc -l) -eq 3").c_str()), 0);   // tree folder stderr
}

}  // namespace
}  // namespace varnelok
