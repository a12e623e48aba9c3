/*
 * Drives a scan from the first caption to the last label, and corrects totals and labels once a
 * tree has been walked. ScanDirectory empties the tree, adds a root and leaves the walk to
 * ScanFolder. CountHardLinksOnce collects names from an existing tree and lets CountLinksOnce
 * choose among them; both change folder totals through TTouched, which relabels when it is
 * destroyed. Percent labels come last, since they need final totals.
 */
#include "core/Scan.h"
#include "core/WalkWatch.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "core/TreeBuilder.h"
#include "core/TreeVisit.h"

namespace varnelok {

namespace {

// scanPath must end in a slash, which is dropped: "/usr/" gives "/usr", while "/" would leave
// nothing and is kept.
std::string RootName(const std::string& scanPath) {
  std::string name = scanPath.substr(0, scanPath.size() - 1);
  return name.empty() ? std::string("/") : name;
}

}  // namespace

std::string TreeCaption(const std::string& directory, const TProgramState& state) {
  std::string caption = ScanCaption(directory, state.ShowType);
  if (state.Filtered) caption += FilteredSuffix;
  return caption;
}

TScanResult ScanDirectory(TScanEnv& env, const std::string& path, const TScanOptions& options) {
  TProgramState& state = env.State;
  state.Filtered = options.Filter.Active();
  env.Out.SetCaption(TreeCaption(path, state));
  env.Out.SetStatusText(0, "Scanning Directories ... ");
  std::string scanPath = path;
  if (scanPath.empty() || scanPath.back() != '/') scanPath += '/';

  TDiskSpace disk;
  // The query fills a local, so a failed one leaves the previous figures in state, and ClusterSize
  // is then taken from those.
  if (QueryDiskSpaceWithin(env.Fs, scanPath, disk, std::chrono::milliseconds(options.TimeoutMs))) state.Disk = disk;
  state.ClusterSize = state.Disk.ClusterSize;

  TScanProgress ownProgress;
  TScanProgress& progress = options.Progress != nullptr ? *options.Progress : ownProgress;
  // The scanned folder itself is the first object. Abort is not reset, so a stop asked for earlier
  // still ends the walk.
  progress.ObjectCount = 1;
  progress.Unreadable = 0;

  env.Out.TreeClearing();
  env.Tree.Clear();
  env.Out.TreeCleared();
  env.Tree.SetMeasure(state.ShowType);
  TNode* root = TStoreBuilder(env.Tree).AddRoot(RootName(scanPath));
  ScanFolder(env, scanPath, *root, options, progress);

  TScanResult result;
  result.ObjectCount = progress.ObjectCount.load();
  result.Aborted = progress.Abort.load();
  // Must be read before FinishStoppedWalk, which sets the same flag on the root after any stop.
  result.OutOfMemory = (root->Flags & NodeIncomplete) != 0;
  result.Unreadable = progress.Unreadable.load();
  if (result.Aborted) {
    // What was walked is shown, marked as such; the status stays as it was.
    FinishStoppedWalk(*root, state.ShowType);
    env.Out.SetCaption(TreeCaption(path, state) + IncompleteSuffix);
    env.Out.ExpandRoot(*root);
    return result;
  }

  env.Out.SetStatusText(0, "Free Space: " + std::to_string(state.Disk.FreeBytes / 1024 / 1024) + " MB");
  state.ObjectCount = result.ObjectCount;
  env.Out.SetStatusText(1, std::to_string(result.ObjectCount) + " Objects");
  if (state.ShowType == ShowPercent) PercentLabels(*root);
  env.Out.ExpandRoot(*root);
  return result;
}

namespace {

// Folders whose totals changed, to be labelled once at the end.
class TTouched {
 public:
  explicit TTouched(int32_t showType) : ShowType(showType) {}
  ~TTouched() {
    for (TNode* node : Nodes) {
      node->Flags &= static_cast<uint8_t>(~NodeTouched);
      SetSizeData(*node, node->Size, ShowType);
    }
  }
  // Adds change to the total of folder and of every folder above it, saturating.
  void Change(TNode* folder, int64_t change) {
    for (TNode* node = folder; node != nullptr; node = node->Parent) {
      node->Size = ChangeSize(node->Size, change);
      // The flag stands for membership in Nodes, so a folder changed many times is listed and
      // relabelled once.
      if (!(node->Flags & NodeTouched)) {
        node->Flags |= NodeTouched;
        Nodes.push_back(node);
      }
    }
  }

 private:
  int32_t ShowType;
  std::vector<TNode*> Nodes;
};

}  // namespace

void CountLinksOnce(std::vector<THardLink>& links, int32_t measure, int32_t showType) {
  // Brings all names of one file together, so each file is a run from begin to end.
  std::sort(links.begin(), links.end(), [](const THardLink& a, const THardLink& b) {
    return a.Dev != b.Dev ? a.Dev < b.Dev : a.Ino < b.Ino;
  });
  std::unordered_map<const TNode*, std::string> folderPaths;
  std::vector<TFileEntry> entries;
  std::string best, path;
  TTouched touched(showType);
  for (size_t begin = 0; begin < links.size();) {
    size_t end = begin + 1;
    while (end < links.size() && links[end].Dev == links[begin].Dev && links[end].Ino == links[begin].Ino) ++end;
    if (end - begin > 1) {
      entries.resize(end - begin);
      size_t counted = begin;
      for (size_t i = begin; i < end; ++i) {
        const THardLink& link = links[i];
        TFileTableReader table(link.Folder->Files + link.Offset, link.Folder->FileBytes - link.Offset);
        table.Next(entries[i - begin]);
        auto [at, made] = folderPaths.try_emplace(link.Folder);
        if (made) at->second = NodePath(*link.Folder) + "/";
        path.assign(at->second).append(entries[i - begin].Name);
        // With /d/a/y and /d/b/x, the first stays counted; the second is marked and its size
        // leaves /d/b, /d and the folders above.
        if (i == begin || path < best) {
          best.swap(path);
          counted = i;
        }
      }
      for (size_t i = begin; i < end; ++i) {
        if (i == counted) continue;
        TFileEntry& entry = entries[i - begin];
        SetFileMarks(links[i].Folder->Files, links[i].Offset, static_cast<uint8_t>(entry.Marks | FileUncounted));
        touched.Change(links[i].Folder, -MeasuredSize(entry, measure));
      }
    }
    begin = end;
  }
}

void CountHardLinksOnce(TFolderTree& tree, int32_t showType) {
  if (tree.Empty()) return;
  std::vector<THardLink> links;
  // Outlives the call to CountLinksOnce: folders already flagged here are not listed again there,
  // and get their label from this object at the end, with both changes in their totals.
  TTouched touched(showType);
  VisitFiles(*tree.First(), [&](TNode& folder, TFileEntry entry, size_t offset) {
    if (entry.Links < 2 || (entry.Marks & FileExcluded)) return;
    // If the counted name has been removed, the one left gets its size back here, and as a run of
    // one it stays counted.
    if (entry.Marks & FileUncounted) {
      // Counted again first; CountLinksOnce then decides anew.
      SetFileMarks(folder.Files, offset, static_cast<uint8_t>(entry.Marks & ~FileUncounted));
      entry.Marks &= static_cast<uint8_t>(~FileUncounted);
      touched.Change(&folder, MeasuredSize(entry, tree.Measure()));
    }
    links.push_back({&folder, offset, entry.Dev, entry.Ino});
  });
  CountLinksOnce(links, tree.Measure(), showType);
}

int64_t RoundHalfEven(long double value) {
  // nearbyintl follows the thread's rounding mode, so that is set for the call and put back: 2.5
  // gives 2, 3.5 gives 4.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const long double rounded = std::nearbyintl(value);
  std::fesetround(saved);
  return static_cast<int64_t>(rounded);
}

int64_t PercentOf(int64_t part, int64_t whole) {
  // The small addend keeps an empty whole from dividing by zero. It also pulls exact halves down
  // in small wholes: 3 of 8 is about 37.495 and gives 37.
  const long double share = static_cast<long double>(part) / (static_cast<long double>(whole) + 0.001L);
  return RoundHalfEven(share * 100.0L);
}

void PercentLabels(TNode& top) {
  VisitTree(top, [](TNode& node) {
    const int64_t percent = node.Parent == nullptr ? 100 : PercentOf(node.Size, node.Parent->Size);
    // Clamped before the cast, as Percent holds one byte: a share of 300 is stored as 255 instead
    // of wrapping to 44.
    node.Percent = static_cast<uint8_t>(std::clamp<int64_t>(percent, 0, 255));
    node.Prefix = TPrefixKind::Percent;
    node.NamePos = static_cast<int16_t>(PercentLabel(node.Percent).NamePos);
  });
}

}  // namespace varnelok
