#include "PrintMode.h"

#include <ostream>

#include "../core/LargestFiles.h"
#include "../core/Scan.h"
#include "../core/TextReport.h"
#include "../platform/IcuCollator.h"
#include "../platform/System.h"

namespace varnelok {

namespace {

// Scans the command line's directory into tree as the window would.
void ScanForText(const TCommandLine& line, TFileSystem& fs, TFolderTree& tree, TTextOutput& text, TProgramState& state) {
  state.ShowType = line.ShowType;
  state.SortType = line.SortType;
  TScanEnv env{tree, fs, text, state};
  TScanOptions options;
  options.Threads = line.Threads > 0 ? line.Threads : DefaultThreads(AvailableCpus());
  ScanDirectory(env, line.Directory, options);
}

}  // namespace

int RunLargest(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  ScanForText(line, fs, tree, text, state);
  const TNode& root = *tree.First();
  std::string row;
  for (const TFileRef& ref : LargestBelow(root, static_cast<size_t>(line.Largest), tree.Measure())) {
    row = state.ShowType == ShowPercent ? PercentLabel(PercentOf(ref.Measured, root.Size)).Prefix
                                        : SizeLabel(ref.Measured, state.ShowType).Prefix;
    row += PrintableText(RelativePath(root, ref));
    row += '\n';
    out << row;
  }
  out.flush();
  return ReportUnreadable(tree, fs, err) > 0 ? 1 : 0;
}

int RunPrint(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  ScanForText(line, fs, tree, text, state);

  TIcuCollator collator;
  out << PrintableText(text.Caption) << '\n';
  PrintTree(tree, line.Depth, state.SortType, collator, out);
  out << text.Status[0] << '\n' << text.Status[1] << '\n';
  out.flush();
  return ReportUnreadable(tree, fs, err) > 0 ? 1 : 0;
}

}  // namespace varnelok
