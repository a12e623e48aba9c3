#include "core/discover/Reclaimable.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <map>

#include "core/Threads.h"
#include "core/TreeVisit.h"

namespace varnelok {

namespace {

std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  for (size_t at = 0; at <= path.size();) {
    const size_t slash = std::min(path.find('/', at), path.size());
    const std::string_view part = path.substr(at, slash - at);
    if (part == ".." && !parts.empty()) {
      parts.pop_back();
    } else if (!part.empty() && part != "." && part != "..") {
      parts.emplace_back(part);
    }
    at = slash + 1;
  }
  return parts;
}

void ReplaceAll(std::string& text, std::string_view word, const std::string& by) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size())) {
    text.replace(at, word.size(), by);
  }
}

std::string Substituted(std::string text, const TReclaimPlace& place) {
  ReplaceAll(text, "{uid}", place.Uid);
  ReplaceAll(text, "{kernel}", place.Kernel);
  return text;
}

// The names from below top down to node, each after a "/"; empty for top itself.
std::string PathBelow(const TNode& node, const TNode& top) {
  std::vector<std::string_view> names;
  for (const TNode* at = &node; at != &top && at != nullptr; at = at->Parent) names.push_back(at->NameView());
  std::string path;
  for (auto name = names.rbegin(); name != names.rend(); ++name) path.append("/").append(*name);
  return path;
}

// One name of a pattern: "**", a plain name, or a pattern of one name.
struct TPart {
  std::string Text;
  bool Any = false;    // "**"
  bool Wild = false;   // holds * ? or [
  bool Matches(std::string_view name) const { return Wild ? MatchName(Text, name) : name == Text; }
};

// A rule with its pattern made absolute and split into names.
struct TCompiled {
  const TReclaimRule* Rule = nullptr;
  std::vector<TPart> Parts;
  std::vector<std::string> FileGlobs;
  std::string Unless;
};

std::optional<TCompiled> Compile(const TReclaimRule& rule, const TReclaimPlace& place) {
  const bool home = rule.Path.rfind("~/", 0) == 0;
  if (home && place.Home.empty()) return std::nullopt;
  // A rule that names the user or the kernel says nothing where they are not known.
  for (const std::string* text : {&rule.Path, &rule.Unless}) {
    if ((place.Uid.empty() && text->find("{uid}") != std::string::npos) ||
        (place.Kernel.empty() && text->find("{kernel}") != std::string::npos)) {
      return std::nullopt;
    }
  }
  TCompiled compiled;
  compiled.Rule = &rule;
  std::vector<std::string> names = SplitPath(home ? place.Home : place.Root);
  for (std::string& name : SplitPath(Substituted(rule.Path.substr(home ? 2 : 1), place))) {
    names.push_back(std::move(name));
  }
  for (std::string& name : names) {
    const bool any = name == "**";
    const bool wild = name.find_first_of("*?[") != std::string::npos;
    compiled.Parts.push_back({std::move(name), any, wild});
  }
  for (size_t at = 0; !rule.Files.empty() && at <= rule.Files.size();) {
    const size_t bar = std::min(rule.Files.find('|', at), rule.Files.size());
    if (bar > at) compiled.FileGlobs.push_back(rule.Files.substr(at, bar - at));
    at = bar + 1;
  }
  compiled.Unless = rule.Unless.empty() ? std::string() : Substituted(rule.Unless, place);
  return compiled;
}

// Where a rule's pattern stands at a folder: Pos names matched so far.
struct TState {
  uint32_t Rule = 0;
  uint32_t Pos = 0;
  bool operator==(const TState&) const = default;
};

using TStates = std::vector<TState>;

class TMatcher {
 public:
  TMatcher(const std::vector<TCompiled>& rules, TFileSystem* fs, const TNode& top, int64_t now, int32_t showType)
      : Rules(rules), Fs(fs), Top(top), Now(now), ShowType(showType) {}
  ~TMatcher() {
    if (RootHandle >= 0) Fs->Close(RootHandle);
  }

  // The states of a folder at the top of the walk, whose absolute path has names.
  TStates StartStates(const std::vector<std::string>& names) const {
    TStates states;
    for (uint32_t rule = 0; rule < Rules.size(); ++rule) Add(states, {rule, 0});
    TStates next;
    for (const std::string& name : names) {
      Step(states, name, next);
      states.swap(next);
    }
    return states;
  }

  // The states of a folder called name inside a folder of states from, into next.
  void Step(const TStates& from, std::string_view name, TStates& next) const {
    next.clear();
    for (const TState& state : from) {
      const std::vector<TPart>& parts = Rules[state.Rule].Parts;
      if (state.Pos >= parts.size()) continue;
      const TPart& part = parts[state.Pos];
      if (part.Any) {
        Add(next, state);
      } else if (part.Matches(name)) {
        Add(next, {state.Rule, state.Pos + 1});
      }
    }
  }

  // Records what the rules whose patterns end at node find there. Skip when a rule took
  // the whole folder.
  TVisit Visit(const TNode& node, const TStates& states) {
    if (node.Flags & NodeNotWalked) return TVisit::Skip;
    Candidates.clear();
    for (const TState& state : states) {
      if (state.Pos == Rules[state.Rule].Parts.size()) Candidates.push_back(state.Rule);
    }
    if (Candidates.empty()) return TVisit::Descend;
    std::sort(Candidates.begin(), Candidates.end());
    FindInside(node);
    bool filesTaken = false;
    for (const uint32_t index : Candidates) {
      const TCompiled& rule = Rules[index];
      if (!rule.Unless.empty() && node.NameView() == rule.Unless) continue;
      if (!MarkersHold(node, *rule.Rule)) continue;
      if (!rule.FileGlobs.empty()) {
        if (!filesTaken) filesTaken = TakeFiles(node, rule);
        continue;
      }
      // The folder holds the files a rule took before.
      if (filesTaken) Found.pop_back();
      if (node.Size > 0) Found.push_back(MatchOf(node, *rule.Rule));
      return TVisit::Skip;
    }
    return TVisit::Descend;
  }

  std::vector<TReclaimMatch> Take() { return std::move(Found); }

 private:
  // Adds state and, while the pattern goes on with "**", the states that skip it. A
  // folder's states come rule by rule, in the order of the rules, so a state can only be
  // there already among the last ones, of its own rule.
  void Add(TStates& states, TState state) const {
    const std::vector<TPart>& parts = Rules[state.Rule].Parts;
    for (;;) {
      auto same = states.rbegin();
      while (same != states.rend() && same->Rule == state.Rule && !(*same == state)) ++same;
      if (same == states.rend() || same->Rule != state.Rule) states.push_back(state);
      if (state.Pos >= parts.size() || !parts[state.Pos].Any) return;
      ++state.Pos;
    }
  }

  static bool HoldsRegular(const TNode& node, std::string_view name) {
    TFileTableReader table = node.FileTable();
    TFileEntry entry;
    while (table.Next(entry)) {
      if (entry.Name == name) return entry.Kind == TFileKind::Regular;
    }
    return false;
  }

  // Looks up, in one pass over node's files, the inside markers of the candidates.
  void FindInside(const TNode& node) {
    Inside.clear();
    for (const uint32_t index : Candidates) {
      const std::string& name = Rules[index].Rule->Inside;
      if (!name.empty() && std::find(Inside.begin(), Inside.end(), name) == Inside.end()) Inside.push_back(name);
    }
    Present.assign(Inside.size(), false);
    // The names are stored as they are in the table's bytes: a table that holds none of
    // them needs no decoding, which is nearly every table.
    const std::string_view bytes(reinterpret_cast<const char*>(node.Files), node.FileBytes);
    const auto holds = [&](std::string_view name) { return bytes.find(name) != std::string_view::npos; };
    if (std::none_of(Inside.begin(), Inside.end(), holds)) return;
    TFileTableReader table = node.FileTable();
    TFileEntry entry;
    while (table.Next(entry)) {
      for (size_t i = 0; i < Inside.size(); ++i) {
        if (entry.Name == Inside[i]) Present[i] = entry.Kind == TFileKind::Regular;
      }
    }
  }

  bool InsidePresent(std::string_view name) const {
    for (size_t i = 0; i < Inside.size(); ++i) {
      if (Inside[i] == name) return Present[i];
    }
    return false;
  }

  bool MarkersHold(const TNode& node, const TReclaimRule& rule) {
    if (!rule.Beside.empty() && (&node == &Top || node.Parent == nullptr || !HoldsRegular(*node.Parent, rule.Beside))) {
      return false;
    }
    if (!rule.Inside.empty() && !InsidePresent(rule.Inside)) return false;
    return rule.Signature.empty() || BeginsWith(node, rule.Inside, rule.Signature);
  }

  // Whether the file called name in node begins with signature, read through the file
  // system below the top folder; false when it cannot be read.
  bool BeginsWith(const TNode& node, const std::string& name, const std::string& signature) {
    if (Fs == nullptr) return false;
    int err = 0;
    if (RootHandle < 0 && !RootTried) {
      RootTried = true;
      TDirInfo info;
      RootHandle = Fs->OpenRoot(std::string(Top.NameView()), info, err);
    }
    if (RootHandle < 0) return false;
    std::string relative = PathBelow(node, Top);
    if (!relative.empty()) relative.erase(0, 1).append("/");
    relative.append(name);
    TFileState state;
    const int file = Fs->OpenFile(RootHandle, relative, TReadPattern::Once, state, err);
    if (file < 0) return false;
    std::string head(signature.size(), '\0');
    size_t got = 0;
    while (state.Regular && got < head.size()) {
      const int64_t read = Fs->ReadFile(file, static_cast<int64_t>(got), head.data() + got, head.size() - got, err);
      if (read <= 0) break;
      got += static_cast<size_t>(read);
    }
    Fs->Close(file);
    return got == head.size() && head == signature;
  }

  bool TakeFiles(const TNode& node, const TCompiled& rule) {
    TReclaimMatch match = MatchOf(node, *rule.Rule);
    match.Size = 0;
    EachFile(node, [&](const TFileEntry& entry, size_t) {
      if (entry.Kind != TFileKind::Regular || (entry.Marks & FileExcluded)) return;
      for (const std::string& glob : rule.FileGlobs) {
        if (!MatchName(glob, entry.Name)) continue;
        match.FileNames.emplace_back(entry.Name);
        match.Size = AddSizes(match.Size, MeasuredSize(entry, ShowType));
        return;
      }
    });
    if (match.Size <= 0) return false;
    std::sort(match.FileNames.begin(), match.FileNames.end());
    Found.push_back(std::move(match));
    return true;
  }

  TReclaimMatch MatchOf(const TNode& node, const TReclaimRule& rule) const {
    TReclaimMatch match;
    match.Rule = &rule;
    match.Folder = &node;
    match.Size = node.Size;
    if (rule.Project) {
      const TNode& project = &node != &Top && node.Parent != nullptr ? *node.Parent : node;
      match.Changed = project.Newest;
      match.InUse = Now - match.Changed < RecentProjectSeconds;
    }
    return match;
  }

  const std::vector<TCompiled>& Rules;
  TFileSystem* Fs;
  const TNode& Top;
  int64_t Now;
  int32_t ShowType;
  int RootHandle = -1;
  bool RootTried = false;
  std::vector<uint32_t> Candidates;
  std::vector<std::string_view> Inside;   // the inside markers of the candidates at a folder
  std::vector<bool> Present;              //   and whether the folder holds each
  std::vector<TReclaimMatch> Found;
};

// A folder whose visit is left to a worker, with its states.
struct TPiece {
  const TNode* Node = nullptr;
  TStates States;
};

// Visits node and everything below it that the rules can still reach; levels[0] holds
// node's states.
void VisitBelow(TMatcher& matcher, const TNode& node, std::vector<TStates>& levels) {
  VisitTree(node, [&](const TNode& at, size_t depth) {
    if (depth > 0) {
      if (levels.size() <= depth) levels.resize(depth + 1);
      matcher.Step(levels[depth - 1], at.NameView(), levels[depth]);
    }
    // A folder no pattern can reach any more has nothing below to match either.
    if (levels[depth].empty()) return TVisit::Skip;
    return matcher.Visit(at, levels[depth]);
  });
}

// Visits the top levels of the tree with matcher, level by level, until there are enough
// folders below them to share among threads, and returns those, not yet visited.
std::vector<TPiece> SplitTop(TMatcher& matcher, const TNode& top, TStates states, size_t threads) {
  constexpr int MaxLevels = 6;
  std::vector<TPiece> pieces;
  pieces.push_back({&top, std::move(states)});
  for (int level = 0; level < MaxLevels && threads > 1 && pieces.size() < 16 * threads; ++level) {
    std::vector<TPiece> below;
    bool deeper = false;
    for (TPiece& piece : pieces) {
      if (piece.States.empty() || matcher.Visit(*piece.Node, piece.States) != TVisit::Descend) continue;
      for (uint32_t i = 0; i < piece.Node->ChildCount; ++i) {
        const TNode& child = *piece.Node->Children[i];
        TPiece part{&child, {}};
        matcher.Step(piece.States, child.NameView(), part.States);
        deeper = deeper || child.ChildCount > 0;
        below.push_back(std::move(part));
      }
    }
    pieces.swap(below);
    if (!deeper) break;
  }
  return pieces;
}

}  // namespace

bool MatchName(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++, starN = n;
      continue;
    }
    if (p < pattern.size() && pattern[p] == '[') {
      const size_t close = pattern.find(']', p + 2);
      if (close != std::string_view::npos) {
        const bool negate = pattern[p + 1] == '!' || pattern[p + 1] == '^';
        bool in = false;
        for (size_t i = p + 1 + (negate ? 1 : 0); i < close; ++i) {
          if (i + 2 < close && pattern[i + 1] == '-') {
            in = in || (name[n] >= pattern[i] && name[n] <= pattern[i + 2]);
            i += 2;
          } else {
            in = in || name[n] == pattern[i];
          }
        }
        if (in != negate) {
          p = close + 1, ++n;
          continue;
        }
      } else if (name[n] == '[') {
        ++p, ++n;
        continue;
      }
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p, ++n;
      continue;
    }
    if (starP == std::string_view::npos) return false;
    p = starP + 1, n = ++starN;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<TReclaimMatch> MatchReclaimable(const TNode& top, const std::string& topPath,
                                            const std::vector<TReclaimRule>& rules, const TReclaimPlace& place,
                                            TFileSystem* fs, int64_t now, int32_t showType, size_t threads) {
  std::vector<TCompiled> compiled;
  for (const TReclaimRule& rule : rules) {
    if (std::optional<TCompiled> one = Compile(rule, place)) compiled.push_back(std::move(*one));
  }
  TMatcher first(compiled, fs, top, now, showType);
  std::vector<TPiece> pieces = SplitTop(first, top, first.StartStates(SplitPath(topPath)), threads);
  std::vector<std::vector<TReclaimMatch>> found(pieces.size());
  std::atomic<size_t> next = 0;
  RunOnThreads(std::min(threads, pieces.size()), [&](size_t) {
    TMatcher matcher(compiled, fs, top, now, showType);
    std::vector<TStates> levels(1);
    for (size_t piece; (piece = next++) < pieces.size();) {
      levels[0].swap(pieces[piece].States);
      VisitBelow(matcher, *pieces[piece].Node, levels);
      found[piece] = matcher.Take();
    }
  });
  std::vector<TReclaimMatch> matches = first.Take();
  for (std::vector<TReclaimMatch>& some : found) std::move(some.begin(), some.end(), std::back_inserter(matches));
  return matches;
}

void SortReclaimMatches(std::vector<TReclaimMatch>& matches) {
  std::map<std::string, int64_t> totals;
  for (const TReclaimMatch& match : matches) {
    int64_t& total = totals[match.Rule->Category];
    total = AddSizes(total, match.Size);
  }
  std::vector<std::pair<TReclaimMatch, std::string>> keyed;
  for (TReclaimMatch& match : matches) {
    std::string path = NodePath(*match.Folder);
    keyed.emplace_back(std::move(match), std::move(path));
  }
  std::sort(keyed.begin(), keyed.end(), [&](const auto& x, const auto& y) {
    const TReclaimMatch &a = x.first, &b = y.first;
    const int64_t ta = totals[a.Rule->Category], tb = totals[b.Rule->Category];
    if (ta != tb) return ta > tb;
    if (a.Rule->Category != b.Rule->Category) return a.Rule->Category < b.Rule->Category;
    if (a.Size != b.Size) return a.Size > b.Size;
    return x.second < y.second;
  });
  matches.clear();
  for (auto& [match, path] : keyed) matches.push_back(std::move(match));
}

std::string ReclaimPath(const TReclaimMatch& match, const TNode& top, const std::string& topPath) {
  const std::string below = PathBelow(*match.Folder, top);
  if (below.empty()) return topPath;
  return topPath.size() > 1 && topPath.back() == '/' ? topPath.substr(0, topPath.size() - 1) + below
         : topPath == "/"                            ? below
                                                     : topPath + below;
}

}  // namespace varnelok
