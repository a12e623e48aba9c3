#include "Scan.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <vector>

namespace varnelok {

namespace {

std::string RootName(const std::string& scanPath) {
  std::string name = scanPath.substr(0, scanPath.size() - 1);
  return name.empty() ? std::string("/") : name;
}

}  // namespace

TScanResult ScanDirectory(TScanEnv& env, const std::string& path, const TScanOptions& options) {
  TProgramState& state = env.State;
  env.Out.SetCaption(ScanCaption(path, state.ShowType));
  env.Out.SetStatusText(0, "Scanning Directories ... ");
  std::string scanPath = path;
  if (scanPath.empty() || scanPath.back() != '/') scanPath += '/';

  TDiskSpace disk;
  if (env.Fs.QueryDiskSpace(scanPath, disk)) state.Disk = disk;
  state.ClusterSize = state.Disk.ClusterSize;

  TScanProgress ownProgress;
  TScanProgress& progress = options.Progress != nullptr ? *options.Progress : ownProgress;
  progress.ObjectCount = 1;

  env.Out.TreeClearing();
  env.Tree.Clear();
  env.Out.TreeCleared();
  env.Tree.SetMeasure(state.ShowType);
  TNode* root = env.Tree.AddRoot(RootName(scanPath));
  ScanFolder(env, scanPath, *root, options, progress);

  TScanResult result;
  result.ObjectCount = progress.ObjectCount.load();
  result.Aborted = progress.Abort.load();
  if (result.Aborted) return result;

  env.Out.SetStatusText(0, "Free Space: " + std::to_string(state.Disk.FreeBytes / 1024 / 1024) + " MB");
  env.Out.SetStatusText(1, std::to_string(result.ObjectCount) + " Objects");
  if (state.ShowType == ShowPercent) PercentLabels(*root);
  env.Out.ExpandRoot(*root);
  return result;
}

int64_t RoundHalfEven(long double value) {
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const long double rounded = std::nearbyintl(value);
  std::fesetround(saved);
  return static_cast<int64_t>(rounded);
}

int64_t PercentOf(int64_t part, int64_t whole) {
  const long double share = static_cast<long double>(part) / (static_cast<long double>(whole) + 0.001L);
  return RoundHalfEven(share * 100.0L);
}

void PercentLabels(TNode& top) {
  // An explicit stack: trees may be far deeper than the call stack allows.
  std::vector<TNode*> stack{&top};
  while (!stack.empty()) {
    TNode* node = stack.back();
    stack.pop_back();
    const int64_t percent = node->Parent == nullptr ? 100 : PercentOf(node->Size, node->Parent->Size);
    node->Percent = static_cast<uint8_t>(std::clamp<int64_t>(percent, 0, 255));
    node->Prefix = TPrefixKind::Percent;
    node->NamePos = PercentLabel(node->Percent).NamePos;
    for (uint32_t i = node->ChildCount; i-- > 0;) stack.push_back(node->Children[i]);
  }
}

}  // namespace varnelok
