#include "PrintMode.h"

#include <ostream>

#include "../core/Scan.h"
#include "../core/TextReport.h"
#include "../platform/IcuCollator.h"
#include "../platform/System.h"
#include "SnapshotMode.h"

namespace varnelok {

int RunPrint(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  if (!line.ImportFile.empty()) return RunPrintImport(line, out, err);
  if (!line.CompareFile.empty()) return RunPrintCompare(line, fs, out, err);
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  state.ShowType = line.ShowType;
  state.SortType = line.SortType;
  TScanEnv env{tree, fs, text, state};
  TScanOptions options;
  options.Threads = line.Threads > 0 ? line.Threads : DefaultThreads(AvailableCpus());
  ScanDirectory(env, line.Directory, options);

  TIcuCollator collator;
  out << PrintableText(text.Caption) << '\n';
  PrintTree(tree, line.Depth, state.SortType, collator, out);
  out << text.Status[0] << '\n' << text.Status[1] << '\n';
  out.flush();
  return ReportUnreadable(tree, fs, err) > 0 ? 1 : 0;
}

}  // namespace varnelok
