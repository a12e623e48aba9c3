/*
 * Lists what a set of reclaim rules matches in a folder tree, as tab-separated rows followed by
 * totals. RunReclaimable loads the rules, fills one tree from a live scan or a saved one, then
 * matches, sorts and hands the matches to PrintReclaimable. A match is turned into a path only
 * with the help of the tree's first node, so the tree has to live until printing ends.
 */
#include "app/ReclaimMode.h"

#include <unistd.h>

#include <ctime>
#include <ostream>

#include "app/PrintMode.h"
#include "app/SnapshotMode.h"
#include "core/PathQuote.h"
#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/snapshot/SnapshotReader.h"
#include "platform/RemoteCommand.h"
#include "platform/Settings.h"
#include "platform/System.h"
#include "platform/SnapshotFile.h"

namespace varnelok {

namespace {

// A rule without arguments has no command, and Trash picks the fixed word. Otherwise the words are
// quoted one by one and joined with blanks; with Root the text starts non-empty, so words a and b
// give "as root: a b".
std::string CommandText(const TReclaimRule& rule, const std::string& path) {
  const std::optional<std::vector<std::string>> args = ReclaimArguments(rule, path);
  if (!args) return rule.Trash ? "(trash)" : "(keep)";
  std::string text = rule.Root ? "as root:" : "";
  for (const std::string& word : *args) text.append(text.empty() ? "" : " ").append(TerminalQuoted(word));
  return text;
}

// With file names present folder must not be empty, as its last character is read. "/a" with x and
// y gives "/a/{x,y}", and "/" with x alone gives "/x".
std::string ShownPath(const TReclaimMatch& match, const std::string& folder) {
  if (match.FileNames.empty()) return folder;
  std::string path = folder + (folder.back() == '/' ? "" : "/");
  if (match.FileNames.size() == 1) return path + match.FileNames.front();
  path += '{';
  for (size_t i = 0; i < match.FileNames.size(); ++i) path.append(i > 0 ? "," : "").append(match.FileNames[i]);
  return path + '}';
}

// The absolute path of the directory the command line names.
std::string AbsolutePath(const std::string& directory) {
  if (!directory.empty() && directory.front() == '/') return directory;
  char here[4096];
  // If getcwd fails, the name is returned as given, still relative.
  return getcwd(here, sizeof here) != nullptr ? std::string(here) + "/" + directory : directory;
}

}  // namespace

void PrintReclaimable(const std::vector<TReclaimMatch>& matches, const TNode& top, const std::string& topPath,
                      std::ostream& out) {
  struct TTotal {
    std::string Category;
    int64_t Size = 0;
    int64_t Count = 0;
  };
  std::vector<TTotal> totals;
  // Kept out of totals until the loop is over, so that totals.back() is the current category all
  // along.
  TTotal all{"(all)"};
  for (const TReclaimMatch& match : matches) {
    const TReclaimRule& rule = *match.Rule;
    const std::string folder = ReclaimPath(match, top, topPath);
    const char* state = !rule.Project ? "-" : match.InUse ? "in use" : "unused";
    out << PrintableText(rule.Category) << '\t' << match.Size << '\t' << PrintableText(ShownPath(match, folder)) << '\t'
        << state << '\t' << PrintableText(rule.Note) << '\t' << PrintableText(CommandText(rule, folder)) << '\n';
    // Only the last total is compared, so a category gets one total only while its matches stand
    // next to each other; the caller sorts them first.
    if (totals.empty() || totals.back().Category != rule.Category) totals.push_back({rule.Category});
    // The pointer into totals is taken after push_back, which may move the elements.
    for (TTotal* total : {&totals.back(), &all}) total->Size = AddSizes(total->Size, match.Size), ++total->Count;
  }
  out << '\n';
  totals.push_back(all);
  for (const TTotal& total : totals) {
    out << "Total\t" << PrintableText(total.Category) << '\t' << total.Size << '\t' << total.Count
        << (total.Count == 1 ? " match\n" : " matches\n");
  }
  out.flush();
}

int RunReclaimable(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  if (IsRemoteAddress(line.Directory)) {
    err << "varnelok: --reclaimable knows the paths of this machine: it takes a folder of it, not "
        << PrintableText(line.Directory) << '\n';
    return 2;
  }
  std::vector<TReclaimRule> rules;
  // The command line's rules file wins over the stored setting, and that over the default path.
  const std::string shipped = !line.RulesFile.empty() ? line.RulesFile
                              : TSettingsStore().ReadText("Reclaimable", "Rules").value_or(ShippedRulesPath());
  if (!LoadReclaimRules(UserRulesPath(), shipped, rules, err)) return 2;
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  state.ShowType = line.ShowType;
  const bool imported = !line.ImportFile.empty();
  if (imported) {
    if (!ShowImported(line, tree, text, state, err)) return 2;
    err << "varnelok: a saved scan: its files are elsewhere, the commands are for the machine it was made on, and "
           "rules that read a file's signature are left out\n";
  } else if (!ScanForText(line, fs, tree, text, state, err)) {
    return 2;
  }
  const TNode& top = *tree.First();
  const std::string shown(top.NameView());
  // Rules are matched on the absolute path, while the rows show the root as the tree names it. A
  // saved scan keeps its own root name and passes no file system.
  std::vector<TReclaimMatch> matches =
      MatchReclaimable(top, imported ? shown : AbsolutePath(shown), rules, ThisMachine(), imported ? nullptr : &fs,
                       static_cast<int64_t>(std::time(nullptr)), tree.Measure(),
                       static_cast<size_t>(line.Threads > 0 ? line.Threads : AvailableCpus()));
  SortReclaimMatches(matches);
  PrintReclaimable(matches, top, shown, out);
  if (imported) return 0;
  return ReportUnreadable(tree, fs, err) > 0 ? 1 : 0;
}

}  // namespace varnelok
