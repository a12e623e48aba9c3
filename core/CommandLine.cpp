/*
 * Parses the command's words into a TCommandLine and builds the help text. ParseCommandLine looks
 * the first word up in the Modes table and the option words after it in the Options table, whose
 * rows say which modes take an option and which function stores its value. The remaining words
 * form the directory. Only then does the mode's Problem function judge the line as a whole, since
 * it needs the options and the directory together. A failure comes back as a line in mode BadUsage
 * with the reason in Problem.
 */
#include "core/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <type_traits>

#include "core/History.h"
#include "core/SizeLabel.h"

namespace varnelok {

namespace {

// The whole text must be one number: "8k" fails because parsing stops before its end, and an empty
// text or one too large for 64 bits fails through ec. A number outside low to high is still
// written to value, so a caller may use value only after true.
bool ParseNumber(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// One bit for each mode, so that a table row can join several with "|". The shift needs enumerator
// values below 32.
constexpr uint32_t In(TRunMode mode) { return 1u << static_cast<unsigned>(mode); }
// The window is not among these, so without a mode word options such as --threads and --exclude
// are refused; --timeout adds the window in its own row.
constexpr uint32_t Scanning = In(TRunMode::Print) | In(TRunMode::Largest) | In(TRunMode::Export) | In(TRunMode::Treemap) |
                              In(TRunMode::Duplicates) | In(TRunMode::Stats) | In(TRunMode::Record) |
                              In(TRunMode::Reclaimable) | In(TRunMode::Tui);
constexpr uint32_t Listing = In(TRunMode::Print) | In(TRunMode::Largest);
constexpr uint32_t Everywhere = ~0u;

// A word as the user wrote it, split into the option's name and its value, after "=" or
// in the next word.
struct TWord {
  std::string Name;
  std::string Value;
  // True only for a value after "=", which tells "--stats=" from a bare "--stats". It stays false
  // when ApplyWord takes the value from the next word.
  bool HasValue = false;
};

// Takes the value of an option (empty for one that takes none) into line. False when the
// value is bad: line.Problem says why, or is left empty for the plain "bad value in ...".
using TApply = bool (*)(TCommandLine& line, const TWord& word);

// A number from Low to High into the field.
template <auto Field, int64_t Low, int64_t High>
bool SetNumber(TCommandLine& line, const TWord& word) {
  // Parsed into a local first, so a bad value leaves the field as it was. The cast below checks
  // nothing: Low and High must lie within the range of the field's type.
  int64_t number = 0;
  if (!ParseNumber(word.Value, Low, High, number)) return false;
  line.*Field = static_cast<std::remove_reference_t<decltype(line.*Field)>>(number);
  return true;
}

// A file name into the field; an empty one is refused, unless Later: then the mode's own
// check, after the directory words, refuses it.
template <std::string TCommandLine::*Field, bool Later = false>
bool SetFile(TCommandLine& line, const TWord& word) {
  line.*Field = word.Value;
  // With Later an empty name passes here and parsing goes on; "--export=" is then refused by
  // ExportProblem at the end.
  if (Later || !word.Value.empty()) return true;
  line.Problem = "no file named in " + word.Name + "=";
  return false;
}

// Appends where the other setters overwrite: "--exclude=a --exclude=b" keeps both, in order, while
// of two --depth options the last one counts.
template <std::vector<std::string> TCommandLine::*Field>
bool AddText(TCommandLine& line, const TWord& word) {
  (line.*Field).push_back(word.Value);
  return true;
}

template <bool TCommandLine::*Field>
bool SetFlag(TCommandLine& line, const TWord&) {
  // The assignment yields true, which is also the report of success.
  return line.*Field = true;
}

// Serves the mode words and also --help and --version, which are options: given after another
// mode's word, they replace the mode already in line.
template <TRunMode Mode>
bool SetMode(TCommandLine& line, const TWord&) {
  line.Mode = Mode;
  return true;
}

bool SetGeometry(TCommandLine& line, const TWord& word) {
  const std::string& value = word.Value;
  // Splits at the first "x": "1600x1000" gives 1600 and 1000, while "1600x1000x2" fails because
  // "1000x2" is not a number.
  const size_t x = value.find('x');
  int64_t width = 0, height = 0;
  if (x == std::string::npos || !ParseNumber(value.substr(0, x), 1, MaxTreemapSide, width) ||
      !ParseNumber(value.substr(x + 1), 1, MaxTreemapSide, height)) {
    line.Problem = "bad geometry " + value + ": give WIDTHxHEIGHT, each from 1 to " + std::to_string(MaxTreemapSide);
    return false;
  }
  // Reached only when both sides parsed, so a bad geometry changes neither field.
  line.TreemapWidth = static_cast<int>(width);
  line.TreemapHeight = static_cast<int>(height);
  return true;
}

// --stats, or --stats=LIST of StatsTables separated by commas.
bool SetStats(TCommandLine& line, const TWord& word) {
  // A later --stats replaces the list of an earlier one instead of adding to it.
  line.Stats.clear();
  if (!word.HasValue) {
    line.Stats.assign(std::begin(StatsTables), std::end(StatsTables));
    return true;
  }
  // The "<=" gives an empty name its turn, so "--stats=" and a trailing comma are refused. For
  // "types,disk" (10 characters) the first round takes "types" and moves to 6; the second finds no
  // comma, takes "disk" up to 10 and moves to 11, which ends the loop.
  for (size_t at = 0; at <= word.Value.size();) {
    const size_t comma = std::min(word.Value.find(',', at), word.Value.size());
    const std::string table = word.Value.substr(at, comma - at);
    // "disk" is asked for by name only: it explains the file system, not the tree.
    if (table != "disk" && std::find(std::begin(StatsTables), std::end(StatsTables), table) == std::end(StatsTables)) {
      line.Problem = "bad value in --stats=" + word.Value + " (a list of types, sizes, ages, owners, groups, disk)";
      return false;
    }
    line.Stats.push_back(table);
    at = comma + 1;
  }
  return true;
}

bool SetHardLinks(TCommandLine& line, const TWord& word) {
  if (word.Value != "each" && word.Value != "once") {
    line.Problem = "bad value in --hard-links=" + word.Value + " (each or once)";
    return false;
  }
  // Assigned either way, so a later "each" undoes an earlier "once".
  line.HardLinksOnce = word.Value == "once";
  return true;
}

// A number from 1 to the count of names, or one of the names, into the field.
template <auto Field, const char* const* Names, size_t Count>
bool SetNamed(TCommandLine& line, const TWord& word) {
  // 0 means that no name matched, which works because valid values start at 1. "--show=percent"
  // matches index 2 and stores 3, the same as "--show=3".
  int64_t number = 0;
  for (size_t i = 0; i < Count; ++i) {
    if (word.Value == Names[i]) number = static_cast<int64_t>(i) + 1;
  }
  if (number == 0 && !ParseNumber(word.Value, 1, static_cast<int64_t>(Count), number)) return false;
  line.*Field = static_cast<int32_t>(number);
  return true;
}

// The position is the meaning: index plus one is stored in ShowType and is the number users type.
// A name put in the middle would shift those after it, and SetNamed must get the new count.
constexpr const char* ShowNames[] = {"bytes", "allocated", "percent", "clusters", "freed"};
constexpr const char* SortNames[] = {"name", "size"};

// TimeoutGiven lets a reader of the line tell a timeout the user asked for from the default, even
// where both are the same number. It is set before the value is checked, which does no harm, as a
// bad value ends the parse.
bool SetTimeout(TCommandLine& line, const TWord& word) {
  line.TimeoutGiven = true;
  return SetNumber<&TCommandLine::Timeout, 0, 86400>(line, word);
}

bool SetFormat(TCommandLine& line, const TWord& word) {
  if (word.Value != "text" && word.Value != "tsv") {
    line.Problem = "bad value in --format=" + word.Value + " (text or tsv)";
    return false;
  }
  line.Tsv = word.Value == "tsv";
  return true;
}

// The policy is parsed here only to refuse a bad one at once; the line carries the text, not the
// parsed result.
bool SetKeep(TCommandLine& line, const TWord& word) {
  line.Keep = word.Value;
  if (ParseKeepPolicy(word.Value)) return true;
  line.Problem = "bad value in --keep=" + word.Value + " (all, or tiers such as 7d:all,1m:1d,3m:1w,2y:1m)";
  return false;
}

// An option or mode that may stand alone or take a value after "=".
constexpr uint8_t OptionalValue = 2;

// An option of the command line, after the mode word.
struct TOption {
  // Compared whole, so there are no abbreviations. A second spelling, such as "-x" for
  // "--one-file-system", is a row of its own with the same Apply.
  const char* Name;   // "--threads", or "-x"
  // A number rather than a bool because there are three cases: the table's false and true become 0
  // and 1, and OptionalValue is 2.
  uint8_t TakesValue;   // as --NAME=VALUE or as --NAME VALUE; OptionalValue: only after "="
  // An option without the bit of the current mode is refused, even though the table knows its
  // name.
  uint32_t Modes;     // the modes that take it (In(...))
  TApply Apply;
};

// One line an option.
constexpr TOption Options[] = {
    {"--help", false, Everywhere, SetMode<TRunMode::Help>},
    {"-h", false, Everywhere, SetMode<TRunMode::Help>},
    {"--version", false, Everywhere, SetMode<TRunMode::Version>},
    {"-V", false, Everywhere, SetMode<TRunMode::Version>},
    {"--show", true, Listing | In(TRunMode::Treemap) | In(TRunMode::Stats) | In(TRunMode::Reclaimable) | In(TRunMode::Export),
     SetNamed<&TCommandLine::ShowType, ShowNames, std::size(ShowNames)>},
    {"--sort", true, Listing, SetNamed<&TCommandLine::SortType, SortNames, std::size(SortNames)>},
    {"--format", true, Listing | In(TRunMode::Stats) | In(TRunMode::Duplicates) | In(TRunMode::History), SetFormat},
    {"--depth", true, Listing, SetNumber<&TCommandLine::Depth, 0, INT64_MAX>},
    {"--threads", true, Scanning, SetNumber<&TCommandLine::Threads, 1, 256>},
    {"--timeout", true, Scanning | In(TRunMode::Window), SetTimeout},
    {"--geometry", true, In(TRunMode::Treemap), SetGeometry},
    {"--import", true, In(TRunMode::Print) | In(TRunMode::Window) | In(TRunMode::Reclaimable) | In(TRunMode::Tui),
     SetFile<&TCommandLine::ImportFile>},
    {"--compare", true, In(TRunMode::Print) | In(TRunMode::Tui), SetFile<&TCommandLine::CompareFile>},
    {"--hard-links", true, Scanning, SetHardLinks},
    {"-x", false, Scanning, SetFlag<&TCommandLine::OneFileSystem>},
    {"--one-file-system", false, Scanning, SetFlag<&TCommandLine::OneFileSystem>},
    {"--exclude", true, Scanning, AddText<&TCommandLine::Excludes>},
    {"--exclude-from", true, Scanning, AddText<&TCommandLine::ExcludeFiles>},
    {"--min-size", true, In(TRunMode::Duplicates), SetNumber<&TCommandLine::MinSize, 0, INT64_MAX>},
    {"--stats", OptionalValue, In(TRunMode::Print), SetStats},
    {"--keep", true, In(TRunMode::Record), SetKeep},
    {"--rules", true, In(TRunMode::Reclaimable), SetFile<&TCommandLine::RulesFile>},
};

// Why the saved-scan options of --print do not fit together or with the directory, or
// nothing.
const char* PrintProblem(const TCommandLine& line) {
  // The first rule broken gives the message, so the order decides what the user reads.
  // --reclaimable uses this function too; the rules on --compare and --stats can't apply there,
  // since it takes neither option.
  if (!line.ImportFile.empty() && !line.CompareFile.empty()) return "--import and --compare exclude each other";
  if (!line.ImportFile.empty() && !line.Directory.empty()) return "--import shows a saved scan and takes no directory";
  if (!line.ImportFile.empty() && (line.OneFileSystem || !line.Excludes.empty() || !line.ExcludeFiles.empty())) {
    return "--import shows a saved scan: -x and --exclude choose what a scan walks";
  }
  // A saved scan stands in for the directory, so one of the two must be there; the check above has
  // already refused both together.
  if (line.ImportFile.empty() && line.Directory.empty()) return "no directory named";
  if (!line.Stats.empty() && !line.CompareFile.empty()) return "--stats and --compare exclude each other";
  // What deleting folders would free comes from the extents of a disk, which these lack;
  // a saved scan for --print may carry it, which is known once it is read.
  const bool importing = !line.ImportFile.empty() && line.Mode == TRunMode::Print;
  // So "--print --show=freed DIR" passes, and so does "--print --import=F --show=freed", which
  // can't be judged yet. "--reclaimable --import=F --show=freed" is refused, because importing
  // holds for --print alone, and so is --print with --show=freed and either --compare or --stats.
  const bool local = (line.ImportFile.empty() || importing) && line.CompareFile.empty() && line.Stats.empty();
  if (line.ShowType == ShowFreed && !local) return FreedNeedsDisk;
  return nullptr;
}

// The terminal interface takes the saved-scan options of --print; with neither a directory
// nor a saved scan it shows the current folder.
const char* TuiProblem(const TCommandLine& line) {
  if (!line.ImportFile.empty() && !line.CompareFile.empty()) return "--import and --compare exclude each other";
  if (!line.ImportFile.empty() && !line.Directory.empty()) return "--import shows a saved scan and takes no directory";
  return nullptr;
}

// The whole check for modes with no rules of their own, and the last step of ExportProblem and
// StatsProblem.
const char* DirectoryProblem(const TCommandLine& line) {
  return line.Directory.empty() ? "no directory named" : nullptr;
}

const char* ExportProblem(const TCommandLine& line) {
  // Catches the empty name that SetFile let through. It comes first, so a bare "--export="
  // complains about the file and not about the missing directory.
  if (line.ExportFile.empty()) return "no file named in --export=";
  // A saved scan holds bytes; what deleting folders would free goes beside them.
  if (line.ShowType != ShowBytes && line.ShowType != ShowFreed) return "--export takes --show=5 only";
  return DirectoryProblem(line);
}

// Unlike PrintProblem, this refuses --show=freed for the mode whatever else the line holds, and
// before it looks at the directory.
const char* StatsProblem(const TCommandLine& line) {
  if (line.ShowType == ShowFreed) return FreedNeedsDisk;
  return DirectoryProblem(line);
}

// A mode of the program, chosen by the first word.
struct TMode {
  const char* Word;   // nullptr for the window, which needs no word
  // The same three values as in TOption, since ApplyWord handles mode words and options alike.
  uint8_t TakesValue;
  // Needed beside Apply because some rows, such as --largest and --treemap, use Apply to store a
  // value and never set the mode.
  TRunMode Mode;
  TApply Apply;                                  // takes the mode word's value
  // Called once, after the options and the directory are in place. The text it returns is copied
  // into line.Problem.
  const char* (*Problem)(const TCommandLine&);   // what the whole line lacks, or nullptr; may be null
};

// Kept out of Modes because FindMode compares a string with each Word, which must not be null. The
// null Apply is never called, as there is no mode word to apply, and ParseCommandLine makes the
// window's one check itself.
constexpr TMode Window = {nullptr, false, TRunMode::Window, nullptr, nullptr};
// --stats is here and in Options too: as the first word it is a mode, after --print it is an
// option that adds tables to that mode's line.
constexpr TMode Modes[] = {
    {"--print", false, TRunMode::Print, SetMode<TRunMode::Print>, PrintProblem},
    {"--largest", true, TRunMode::Largest, SetNumber<&TCommandLine::Largest, 1, INT64_MAX>, DirectoryProblem},
    {"--treemap", true, TRunMode::Treemap, SetFile<&TCommandLine::TreemapFile>, DirectoryProblem},
    {"--export", true, TRunMode::Export, SetFile<&TCommandLine::ExportFile, true>, ExportProblem},
    {"--duplicates", false, TRunMode::Duplicates, SetMode<TRunMode::Duplicates>, DirectoryProblem},
    {"--stats", OptionalValue, TRunMode::Stats, SetStats, StatsProblem},
    {"--record", false, TRunMode::Record, SetMode<TRunMode::Record>, DirectoryProblem},
    {"--history", false, TRunMode::History, SetMode<TRunMode::History>, DirectoryProblem},
    {"--reclaimable", false, TRunMode::Reclaimable, SetMode<TRunMode::Reclaimable>, PrintProblem},
    {"--tui", false, TRunMode::Tui, SetMode<TRunMode::Tui>, TuiProblem},
};

// Only words that start with "--" are split, so "-x=1" stays whole. The first "=" counts:
// "--exclude=a=b" has the value "a=b".
TWord SplitWord(const std::string& word) {
  const size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
  if (equals == std::string::npos) return {word, {}, false};
  return {word.substr(0, equals), word.substr(equals + 1), true};
}

const TOption* FindOption(const std::string& name) {
  for (const TOption& option : Options) {
    if (name == option.Name) return &option;
  }
  return nullptr;
}

const TMode* FindMode(const std::string& name) {
  for (const TMode& mode : Modes) {
    if (name == mode.Word) return &mode;
  }
  return nullptr;
}

// Whether word is an option of mode rather than the first directory word: every word that
// starts with "--", and the short options that mode takes.
bool IsOptionWord(const std::string& word, TRunMode mode) {
  // Names that no table knows count as well, so a mistyped "--thread=8" is reported instead of
  // becoming part of the directory.
  if (word.rfind("--", 0) == 0) return true;
  // A short word that the mode does not take starts the directory: the window has no -x, so
  // "varnelok -x" opens a folder of that name.
  const TOption* option = FindOption(word);
  return option != nullptr && (option->Modes & In(mode)) != 0;
}

// Takes the value of the word at args[i] (after its "=" or in the next word, which i then
// moves to) and applies it; false with line.Problem set when the word is bad.
bool ApplyWord(const std::vector<std::string>& args, size_t& i, uint8_t takesValue, TApply apply, TCommandLine& line) {
  // On success i is left on the last word used, the option itself or its value, and the caller
  // steps on from there.
  TWord word = SplitWord(args[i]);
  // A bare optional value never reaches for the next word: in "--stats /home" the path stays the
  // directory.
  if (takesValue == OptionalValue) {
    // Nothing to take from the next word.
  } else if (!takesValue && word.HasValue) {
    line.Problem = word.Name + " takes no value";
    return false;
  }
  // Compared with 1 and not just tested for nonzero, since OptionalValue is nonzero too.
  if (takesValue == 1 && !word.HasValue) {
    if (i + 1 >= args.size()) {
      line.Problem = word.Name + " needs a value";
      return false;
    }
    // The next word is taken whatever it looks like: "--exclude --print" excludes the pattern
    // "--print".
    word.Value = args[++i];
  }
  if (apply(line, word)) return true;
  // Fills in the plain message where the setter gave none: "--threads=0" and "--threads 0" both
  // give "bad value in --threads=0".
  if (line.Problem.empty()) line.Problem = "bad value in " + word.Name + "=" + word.Value;
  return false;
}

// Why the option word at args[i] is not one of mode's.
std::string UnknownOption(const std::string& word, const TMode& mode) {
  // Asked before the option table because --stats is in both: after "--largest=5" it gets this
  // message and not "unknown option". It also covers a second mode word, as in "--print --tui".
  if (FindMode(SplitWord(word).Name) != nullptr) return word + " names a mode of its own and must come first, once";
  // The window has no word to name, so there even an option known to other modes gets the plain
  // message below.
  if (mode.Word != nullptr && FindOption(SplitWord(word).Name) != nullptr) {
    return "unknown option " + word + " for " + mode.Word;
  }
  return "unknown option " + word;
}

// Puts one blank between words, so "/media/My" and "Disk" give "/media/My Disk". With no words
// left out stays unchanged, and the directory is then empty.
void JoinWords(const std::vector<std::string>& args, size_t from, std::string& out) {
  for (size_t i = from; i < args.size(); ++i) {
    if (i > from) out += ' ';
    out += args[i];
  }
}

// Changes only the mode; Problem and the values read so far stay in the line.
TCommandLine BadUsage(TCommandLine line) {
  line.Mode = TRunMode::BadUsage;
  return line;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  size_t i = 0;
  const TMode* mode = &Window;
  if (!args.empty()) {
    // When the first word names no mode, i stays 0 and the loop below reads that word again, as an
    // option or as the start of the directory.
    if (const TMode* named = FindMode(SplitWord(args[0]).Name)) {
      mode = named;
      // Set before ApplyWord, since the Apply of a row like --largest stores only its number.
      line.Mode = mode->Mode;
      if (!ApplyWord(args, i, mode->TakesValue, mode->Apply, line)) return BadUsage(line);
      ++i;
    }
  }
  // Stops at the first word that is no option; whatever follows belongs to the directory, even if
  // it looks like an option. "--print /a --show=2" names the directory "/a --show=2".
  for (; i < args.size() && IsOptionWord(args[i], mode->Mode); ++i) {
    // "--" gets into the loop because it starts with "--". It is dropped, and the words after it
    // go to the directory, so a relative path may start with "--" too.
    if (args[i] == "--") {
      ++i;
      break;
    }
    const TOption* option = FindOption(SplitWord(args[i]).Name);
    // Also tested here because IsOptionWord lets every word with "--" through, known to the mode
    // or not.
    if (option == nullptr || (option->Modes & In(mode->Mode)) == 0) {
      line.Problem = UnknownOption(args[i], *mode);
      return BadUsage(line);
    }
    if (!ApplyWord(args, i, option->TakesValue, option->Apply, line)) return BadUsage(line);
    // Leaves before the directory and the mode's rules are checked, so "--print --help" works
    // without a directory. Later words are not looked at, but a bad word before this one has
    // already ended the parse.
    if (line.Mode == TRunMode::Help || line.Mode == TRunMode::Version) return line;
  }
  // Counts the words left, not the joined text, so even an empty word after --import is refused
  // here. Without --import no directory is needed: the window accepts an empty one.
  if (mode == &Window && !line.ImportFile.empty() && i < args.size()) {
    line.Problem = "--import shows a saved scan and takes no directory";
    return BadUsage(line);
  }
  JoinWords(args, i, line.Directory);
  // problem is null both when the mode has no check and when its check finds nothing wrong.
  if (const char* problem = mode->Problem ? mode->Problem(line) : nullptr) {
    line.Problem = problem;
    return BadUsage(line);
  }
  return line;
}

// Marks a part of --help for lupdate, which reads this file with
// -tr-function-alias QT_TRANSLATE_NOOP+=VARNELOK_HELP_TEXT; the part itself stays as it is.
#define VARNELOK_HELP_TEXT(context, text) text

namespace {

// Never handed to the translator. Nothing ties this text or the parts below to the Options and
// Modes tables, so a new row there needs its help written here by hand.
constexpr const char* UsageSynopsis =
    "usage: varnelok [DIRECTORY]\n"
    "       varnelok --import=FILE\n"
    "       varnelok --print [--show=N] [--sort=N] [--depth=D] [--threads=N] [SCAN OPTIONS] [--] DIRECTORY\n"
    "       varnelok --largest=N [--show=N] [--threads=N] [SCAN OPTIONS] [--] DIRECTORY\n"
    "       varnelok --export=FILE [--threads=N] [SCAN OPTIONS] [--] DIRECTORY\n"
    "       varnelok --print --import=FILE [--show=N] [--sort=N] [--depth=D]\n"
    "       varnelok --print --compare=FILE [--show=N] [--sort=N] [--depth=D] [--threads=N] [SCAN OPTIONS]\n"
    "                [--] DIRECTORY\n"
    "       varnelok --treemap=FILE.png [--geometry=WxH] [--show=N] [--threads=N] [SCAN OPTIONS] [--]\n"
    "                DIRECTORY\n"
    "       varnelok --duplicates [--min-size=BYTES] [--threads=N] [SCAN OPTIONS] [--] DIRECTORY\n"
    "       varnelok --stats[=LIST] [--show=N] [--threads=N] [SCAN OPTIONS] [--] DIRECTORY\n"
    "       varnelok --print --import=FILE --stats[=LIST] [--show=N]\n"
    "       varnelok --record [--keep=K] [--threads=N] [SCAN OPTIONS] [--] DIRECTORY\n"
    "       varnelok --history [--] DIRECTORY\n"
    "       varnelok --reclaimable [--rules=FILE] [--show=N] [--threads=N] [SCAN OPTIONS] [--] DIRECTORY\n"
    "       varnelok --reclaimable --import=FILE [--rules=FILE] [--show=N]\n"
    "       varnelok --tui [--import=FILE | --compare=FILE] [--threads=N] [SCAN OPTIONS] [--] [DIRECTORY]\n";

// The paragraphs, headings and options after the synopsis, each translated whole; the
// blank lines between them are not.
constexpr const char* UsageParts[] = {
    "\n",
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "Shows where the space in a directory tree goes. DIRECTORY is every word after the\n"
                       "options, joined with single blanks: one directory, never several, so a path with\n"
                       "blanks needs no quotes (varnelok /media/My Disk). \"--\" ends the options. An option's\n"
                       "value follows its \"=\" or comes as the next word (--threads=8 or --threads 8).\n"
                       "A DIRECTORY ssh://[USER@]HOST[:PORT]/PATH is scanned on HOST over ssh, by the first\n"
                       "of varnelok, ncdu and gdu found there.\n"),
    "\n",
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --print      print the folder tree on standard output instead of opening a window\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --tui        browse the tree in the terminal, with ncdu's keys (also the plain\n"
                       "               command when no display answers and the terminal is at hand)\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --largest=N  print the N largest files below the directory, with their paths\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --treemap=F  write the treemap of the directory to the PNG file F\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --geometry=G the treemap's size, G is WIDTHxHEIGHT in pixels (default 1600x1000)\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --show=N     1 bytes, 2 bytes allocated, 3 percent, 4 32 KiB clusters,\n"
                       "               5 freed if deleted (default 1); or by name: bytes, allocated,\n"
                       "               percent, clusters, freed\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --sort=N     1 by name, 2 by size, largest first (default 1); or name, size\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --format=F   text (default), or tsv: with --print, --largest, --stats, --duplicates\n"
                       "               and --history, one tab-separated row per line with exact numbers\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --depth=D    print folders down to depth D only (the root is depth 0)\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --threads=N  walk with N threads (default: two per CPU, more while the file system\n"
                       "               keeps them waiting)\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --timeout=S  give up a folder whose file system has not answered for S seconds\n"
                       "               (default 30; 0 waits for ever)\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --duplicates print the groups of identical files below the directory, each path on a\n"
                       "               line and a blank line after each group, most space to get back first\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --min-size=B with --duplicates: compare files of at least B bytes only (default 1)\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --stats      print statistics of the files below the directory: LIST is a choice of\n"
                       "               types,sizes,ages,owners,groups (default all), each a table of files and\n"
                       "               bytes; disk (asked for by name) explains the used space of its disk\n"),
    "\n",
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "Space that can be given back:\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --reclaimable  list the caches, logs, trash and build output below the directory\n"
                       "                 that rules recognise: category, size, path, state, note, command\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --rules=FILE   read the rules of FILE in place of the shipped ones; the user's\n"
                       "                 $XDG_CONFIG_HOME/varnelok/reclaimable.rules are read first\n"),
    "\n",
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "Saved scans, in ncdu's JSON export format:\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --export=FILE   scan and save every folder and file to FILE (- for standard output;\n"
                       "                  gzip-compressed when FILE ends in .gz)\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --import=FILE   show a saved scan: ours, ncdu's or gdu's, also gzip-compressed\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --compare=FILE  scan, and show what grew since the saved scan\n"),
    "\n",
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "History of a directory's scans, kept in $XDG_STATE_HOME/varnelok/history:\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --record        scan, and add the scan to the directory's history\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --keep=K        what --record keeps of older scans: all, or tiers AGE:EVERY\n"
                       "                  (default 7d:all,1m:1d,3m:1w,2y:1m, or [History] Keep= of the settings)\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --history       list the recorded scans: time, total in bytes, change\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --compare=history:WHEN  compare with the newest recorded scan at or before WHEN:\n"
                       "                  Nd, Nw, Nm, Ny (days, weeks, months, years ago) or YYYY-MM-DD\n"),
    "\n",
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "Scan options, in every mode that scans:\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --hard-links=once      count a file with several names once (default: each)\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  -x, --one-file-system  do not walk folders on other file systems\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --exclude=PATTERN      leave out entries whose name matches the shell pattern,\n"
                       "                         or whose path below the directory does when it has a /\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  --exclude-from=FILE    leave out the patterns of FILE, one per line\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  -h, --help   show this text\n"),
    VARNELOK_HELP_TEXT("varnelok::Help",
                       "  -V, --version  show the version\n"),
};

}  // namespace

std::string UsageText(const std::function<std::string_view(const char* part)>& translate) {
  std::string text = UsageSynopsis;
  for (const char* part : UsageParts) {
    // An empty translate leaves the parts as they are. A part that starts with a newline counts as
    // a separator and skips the translator, so no text to be translated may begin with one.
    text += translate && *part != '\n' ? translate(part) : std::string_view(part);
  }
  return text;
}

}  // namespace varnelok
