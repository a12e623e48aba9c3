/*
 * Sorts file names into categories by their last extension and gives each category its label and
 * colour. The extension is packed into a 64-bit number and looked up in a hash table that is
 * filled from the word lists on the first lookup and only read afterwards. The number 0 stands
 * both for an extension that cannot be packed and for a free slot, so it is turned away before the
 * table is searched. Names whose extension is not listed get a second check for versioned shared
 * libraries.
 */
#include "core/FileTypes.h"

#include <algorithm>
#include <array>

namespace varnelok {

namespace {

// Indexed by the number of the category, so the rows must stay in the order of TFileCategory.
constexpr TCategoryInfo Categories[CategoryCount + 1] = {
    {"Images", 0xFF6B6B},      {"Video", 0xC77DFF},       {"Audio", 0xFF9ECF},     {"Archives", 0xFFA94D},
    {"Documents", 0xFFE066},   {"Source code", 0x74A9FF}, {"Binaries", 0x5EE0C8},  {"Disk images", 0xC8A27A},
    {"Packages", 0x8CE071},    {"Other", 0xD0D0D0},
    {"Other", 0xD0D0D0},   // for any number past the last category
};

struct TExtensions {
  TFileCategory Category;
  // A longer word would pack to 0 and so never be found.
  const char* Names;   // blank-separated, lower case, at most 8 characters each
};

constexpr TExtensions Table[] = {
    {CategoryImages,
     "jpg jpeg jpe jfif png apng gif bmp dib tif tiff webp svg svgz ico icns cur heic heif avif jxl "
     "cr2 cr3 nef arw dng orf rw2 raf psd xcf kra tga ppm pgm pbm pnm pcx exr hdr xpm xbm jp2 wmf emf"},
    {CategoryVideo, "mp4 m4v mkv avi mov qt wmv asf flv f4v webm mpg mpeg mpe m2v m2ts mts vob ogv 3gp 3g2 rm rmvb divx"},
    {CategoryAudio,
     "mp3 mp2 wav flac ogg oga opus m4a m4b aac ac3 wma aiff aif aifc mid midi ape wv mka amr au snd caf ra"},
    {CategoryArchives,
     "zip zipx tar gz tgz bz2 tbz tbz2 xz txz zst zstd tzst lz lzma tlz lz4 lzo 7z rar z cab arj ar cpio "
     "br sz lha lzh ace zoo pak"},
    {CategoryDocuments,
     "pdf txt text rst md markdown org doc docx dot dotx odt ott ods ots odp otp odg xls xlsx xlsm ppt pptx "
     "rtf tex ltx bib epub mobi azw azw3 djvu djv csv tsv html htm xhtml xml json yaml yml toml ini cfg "
     "conf log ps eps chm info pages numbers key msg eml mbox vcf ics"},
    {CategorySource,
     "c h cc cpp cxx c++ hpp hh hxx h++ ipp inl s asm py pyi pyx js mjs cjs ts tsx jsx java kt kts scala "
     "go rs rb pl pm t php cs fs fsx vb swift m mm lua sh bash zsh fish ksh csh awk sed tcl r jl hs lhs ml "
     "mli el lisp scm clj cljs erl hrl ex exs dart sql cmake mk mak am in ac m4 dts dtsi y yy l ll v sv "
     "svh vhdl patch diff css scss sass less vue svelte proto gradle groovy coffee nim zig d f f90 "
     "f95 for pas pp adb ads cob cbl ps1 psm1 bat cmd ipynb cu cuh cl glsl hlsl vert frag lds rules"},
    {CategoryBinaries,
     "so a o obj lib dll exe bin elf ko pyc pyo pyd class dylib la lo out wasm sys drv efi mo gmo "
     "beam rlib dex odex node pdb"},
    {CategoryDiskImages, "iso img qcow qcow2 vdi vmdk vhd vhdx dmg raw wim squashfs sqfs nrg mdf mds toast hdd"},
    {CategoryPackages,
     "deb udeb ddeb rpm srpm apk snap flatpak appimage msi msix appx pkg whl egg gem crate nupkg vsix xpi "
     "jar war ear aar ipa xbps"},
};

// An extension of up to eight bytes, lower-cased, packed into one number; 0 when it is
// empty, longer, or not plain ASCII.
uint64_t ExtensionKey(std::string_view ext) {
  if (ext.empty() || ext.size() > 8) return 0;
  uint64_t key = 0;
  for (const char c : ext) {
    unsigned char u = static_cast<unsigned char>(c);
    // With zero bytes refused, extensions of different lengths cannot share a key, and a non-empty
    // one never packs to 0.
    if (u >= 0x80 || u == 0) return 0;
    if (u >= 'A' && u <= 'Z') u = static_cast<unsigned char>(u - 'A' + 'a');
    // The first character ends up highest: "JPG" becomes 0x6a7067, the same as "jpg".
    key = key << 8 | u;
  }
  return key;
}

// The keys of every extension of the table in an open-addressed hash table, the first row
// that names an extension winning.
class TKeyTable {
 public:
  TKeyTable() {
    for (const TExtensions& row : Table) {
      const std::string_view names = row.Names;
      for (size_t at = 0; at < names.size();) {
        size_t end = names.find(' ', at);
        if (end == std::string_view::npos) end = names.size();
        const uint64_t key = ExtensionKey(names.substr(at, end - at));
        size_t slot = SlotOf(key);
        while (Keys[slot] != 0 && Keys[slot] != key) slot = (slot + 1) & (Slots - 1);
        if (Keys[slot] == 0) {
          Keys[slot] = key;
          Values[slot] = row.Category;
        }
        // After the last word this lies past the end of names, which ends the loop.
        at = end + 1;
      }
    }
  }
  TFileCategory Find(uint64_t key) const {
    // Ends at the key or at the first free slot, so the table must never be full.
    for (size_t slot = SlotOf(key);; slot = (slot + 1) & (Slots - 1)) {
      if (Keys[slot] == key) return Values[slot];
      if (Keys[slot] == 0) return CategoryOther;
    }
  }

 private:
  static constexpr size_t Slots = 2048;   // a power of two, over four times the extensions
  std::array<uint64_t, Slots> Keys{};
  std::array<TFileCategory, Slots> Values{};
  // The top 11 bits of the product, 0 to 2047: the shift has to change along with Slots.
  static size_t SlotOf(uint64_t key) { return static_cast<size_t>((key * 0x9e3779b97f4a7c15ull) >> 53); }
};

TFileCategory CategoryOfKey(uint64_t key) {
  // A search for 0 would match a free slot and return its zeroed value, which is CategoryImages.
  if (key == 0) return CategoryOther;
  static const TKeyTable keys;
  return keys.Find(key);
}

bool AllDigitsAndDots(std::string_view text) {
  // all_of is true for an empty text, so without the first test "libfoo.so." would pass as
  // versioned.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

}  // namespace

const TCategoryInfo& CategoryInfo(uint8_t category) {
  // A category of 200, for example, is brought down to index 10, the extra last row.
  return Categories[std::min<int>(category, CategoryCount)];
}

TFileCategory CategoryOfName(std::string_view name) {
  const size_t dot = name.rfind('.');
  // ".bashrc" has no extension here, while ".config.json" goes by "json".
  if (dot == std::string_view::npos || dot == 0) return CategoryOther;
  const TFileCategory category = CategoryOfKey(ExtensionKey(name.substr(dot + 1)));
  if (category != CategoryOther) return category;
  // "libfoo.so.6" and "libfoo.so.1.2.3": the version follows the library's extension.
  const size_t so = name.find(".so.");
  // For "libfoo.so.1.2.3" the lookup of "3" finds nothing, then ".so." is found at 6 and "1.2.3"
  // passes. A bare ".so.1" does not count, as nothing stands before the dot.
  if (so != std::string_view::npos && so > 0 && AllDigitsAndDots(name.substr(so + 4))) return CategoryBinaries;
  return CategoryOther;
}

}  // namespace varnelok
