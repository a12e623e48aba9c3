/*
 * Prints the groups of identical files below a local folder, either as blocks of paths or as
 * tab-separated rows. ScanForText first builds the folder tree, FindDuplicates then compares the
 * files below its root, and the groups go to out in the order it returned them. Files left out,
 * unreadable folders and the totals follow on err once out is flushed. Findings are printed even
 * when the status ends up as 1.
 */
#include "app/DuplicatesMode.h"

#include <ostream>

#include "core/Scan.h"
#include "core/TextReport.h"
#include "core/discover/Duplicates.h"
#include "platform/RemoteCommand.h"
#include "platform/System.h"
#include "app/PrintMode.h"

namespace varnelok {

int RunDuplicates(const TCommandLine& line, TFileSystem& fs, std::ostream& out, std::ostream& err) {
  // The search reads the files' bytes, and those of another machine are not here.
  if (IsRemoteAddress(line.Directory)) {
    err << "varnelok: --duplicates reads the files themselves: it takes a folder of this machine, not "
        << PrintableText(line.Directory) << '\n';
    return 2;
  }
  TFolderTree tree;
  TTextOutput text;
  TProgramState state;
  if (!ScanForText(line, fs, tree, text, state, err)) return 2;
  const TNode& root = *tree.First();
  TDuplicateOptions options;
  options.MinSize = line.MinSize;
  options.Threads = line.Threads > 0 ? line.Threads : DefaultThreads(AvailableCpus());
  const TDuplicateResult result = FindDuplicates(fs, root, options);
  if (result.RootError != 0) {
    err << "varnelok: cannot read '" << PrintableText(line.Directory) << "': " << fs.ErrorText(result.RootError) << '\n';
    return 1;
  }

  // Goes in front of each path: "/a" becomes "/a/", while "/" and "/a/" stay as they are, so no
  // slash is doubled.
  std::string prefix = line.Directory;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  int64_t files = 0, bytes = 0;
  std::string block;
  TDuplicatePaths paths(root);
  int64_t number = 0;
  for (const TDuplicateGroup& group : result.Groups) {
    block.clear();
    ++number;
    for (const TDuplicateFile& file : group.Files) {
      // Each row repeats its group's number, counted from 1, and the file size, so the
      // tab-separated form needs no blank line to part the groups.
      if (line.Tsv) block.append(std::to_string(number)).append("\t").append(std::to_string(group.Size)).append("\t");
      block.append(PrintableText(prefix + paths.Of(file))).append("\n");
    }
    if (!line.Tsv) block += '\n';
    out << block;
    files += static_cast<int64_t>(group.Files.size());
    bytes = AddSizes(bytes, group.Reclaimable());
  }
  out.flush();
  for (const TSkippedFile& skipped : result.Skipped) {
    // An Error of 0 means there is no errno to explain: the file was left out because it changed.
    err << "varnelok: left out '" << PrintableText(prefix + paths.Of(skipped.File)) << "': "
        << (skipped.Error != 0 ? fs.ErrorText(skipped.Error) : "changed since the scan or while it was read") << '\n';
  }
  const int64_t unreadable = ReportUnreadable(tree, fs, err);
  err << result.Groups.size() << " groups, " << files << " files, " << bytes << " bytes in copies\n";
  return unreadable > 0 || !result.Skipped.empty() ? 1 : 0;
}

}  // namespace varnelok
