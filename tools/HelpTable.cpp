// Writes the translations of --help as a C++ table, from the .ts files of the window's
// translations: the entries of one context that are finished, for the program to look up
// without Qt.
//   help_table OUTPUT.cpp CONTEXT FILE.ts...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The text between open and close after at, or nothing; at moves past close.
bool Between(const std::string& text, const std::string& open, const std::string& close, size_t& at, std::string& out) {
  // The search for close begins behind open, so the quote that ends open is not taken for the
  // closing one: language="de" gives de. On failure at and out keep their values, and callers can
  // go on from the same place.
  const size_t start = text.find(open, at);
  if (start == std::string::npos) return false;
  const size_t end = text.find(close, start + open.size());
  if (end == std::string::npos) return false;
  out = text.substr(start + open.size(), end - start - open.size());
  at = end + close.size();
  return true;
}

// Each further byte carries six bits of the code, the highest first. For example 0xE9 becomes C3
// A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// XML text with its entities replaced.
std::string Unescaped(const std::string& text) {
  static const struct {
    const char* Name;
    char Char;
  } named[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t end = text[i] == '&' ? text.find(';', i) : std::string::npos;
    // An ampersand with no semicolon anywhere after it is copied as it stands.
    if (end == std::string::npos) {
      out += text[i];
      continue;
    }
    const std::string name = text.substr(i + 1, end - i - 1);
    bool known = false;
    for (const auto& entity : named) {
      if (name == entity.Name) out += entity.Char, known = true;
    }
    // Both numeric forms are read, so &#65; and &#x41; each give A. A lone # is too short and ends
    // as an unknown entity.
    if (!known && name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      AppendUtf8(out, std::stoul(name.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10));
      known = true;
    }
    if (!known) throw std::runtime_error("unknown entity &" + name + ";");
    // The loop's increment then steps over the semicolon. Replaced text is not scanned again, so
    // &amp;lt; becomes &lt; and not a bare less-than sign.
    i = end;
  }
  return out;
}

// A C++ string literal of text, every byte outside printable ASCII as an octal escape.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 up would be negative and would print as a far longer
    // octal number.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\', out += c;
    } else if (byte >= 0x20 && byte < 0x7F && c != '?') {
      out += c;
    } else {
      char escape[5];
      // An octal escape ends after three digits at the latest, so with all three written a digit
      // that follows stays text: a newline and then 1 gives \0121. The buffer holds the backslash,
      // three digits and the final zero.
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      out += escape;
    }
  }
  return out + "\"";
}

struct TEntry {
  std::string Language, Source, Text;
};

// The finished entries of context in one .ts file.
std::vector<TEntry> Entries(const std::string& path, const std::string& context) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string ts = buffer.str();
  size_t at = 0;
  std::string language;
  // The first language attribute found counts for the whole file, and the search for contexts goes
  // on behind it.
  if (!Between(ts, "language=\"", "\"", at, language)) throw std::runtime_error(path + " names no language");
  std::vector<TEntry> entries;
  std::string block;
  while (Between(ts, "<context>", "</context>", at, block)) {
    size_t inner = 0;
    std::string name, message;
    // inner stays behind the name, where the messages begin. Contexts with another name are
    // skipped, and several with the wanted name all contribute.
    if (!Between(block, "<name>", "</name>", inner, name) || name != context) continue;
    // Only a bare message tag matches, so one with attributes, such as numerus, is passed over.
    while (Between(block, "<message>", "</message>", inner, message)) {
      size_t m = 0;
      std::string source, translation;
      if (!Between(message, "<source>", "</source>", m, source)) continue;
      // An unfinished, vanished or obsolete entry has a type; a finished one has none.
      const size_t open = message.find("<translation", m);
      // The 13 characters compared include the closing bracket, so a tag with a type already
      // differs at the space before it.
      if (open == std::string::npos || message.compare(open, 13, "<translation>") != 0) continue;
      if (!Between(message, "<translation>", "</translation>", m, translation) || translation.empty()) continue;
      entries.push_back({language, Unescaped(source), Unescaped(translation)});
    }
  }
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: help_table OUTPUT.cpp CONTEXT FILE.ts...\n";
    return 2;
  }
  try {
    // The table is built in memory first, so an unreadable .ts file or an unknown entity leaves
    // the output file untouched.
    std::ostringstream out;
    out << "// Made by tools/HelpTable.cpp from the translations' .ts files.\n"
        << "#include \"app/HelpText.h\"\n\nnamespace varnelok {\n\nconst THelpTranslation HelpTranslations[] = {\n";
    for (int i = 3; i < argc; ++i) {
      for (const TEntry& e : Entries(argv[i], argv[2])) {
        out << "    {" << Literal(e.Language) << ",\n     " << Literal(e.Source) << ",\n     " << Literal(e.Text) << "},\n";
      }
    }
    // The row of null pointers marks the end and is written even when no entry was found.
    out << "    {nullptr, nullptr, nullptr}};\n\n}  // namespace varnelok\n";
    std::ofstream file(argv[1]);
    file << out.str();
    // A failed open or write leaves the stream in a failed state, so this one check covers both.
    // Flushing here matters because the destructor would not report an error.
    if (!file.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "help_table: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
