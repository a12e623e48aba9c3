#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "core/FileSystem.h"
#include "core/Scan.h"
#include "core/SortOrder.h"

namespace varnelok {

// A scan output that keeps the texts a window would show.
class TTextOutput : public TScanOutput {
 public:
  std::string Caption;
  std::string Status[2];
  void SetCaption(const std::string& caption) override { Caption = caption; }
  void SetStatusText(int panel, const std::string& text) override {
    if (panel == 0 || panel == 1) Status[panel] = text;
  }
};

// text with every control character replaced by one '?': bytes below 0x20 and 0x7f, the
// C1 controls U+0080..U+009F written in UTF-8, and bytes 0x80..0x9f that are not part of
// a valid UTF-8 sequence. Other bytes, valid UTF-8 or not, stay as they are.
std::string PrintableText(std::string_view text);

// Prints one line per folder in depth-first order, down to maxDepth (the root is depth 0),
// each indented by two blanks per level. The children of every node printed above maxDepth
// are first sorted as expanding that node in the window sorts them.
void PrintTree(TFolderTree& tree, int64_t maxDepth, int32_t sortType, const TCollator& collator, std::ostream& out);

// PrintTree's folders as rows for scripts, one a line: VALUE, in the growth view the change
// in bytes, DEPTH and PATH, separated by tabs. VALUE is exact: the total in bytes of the tree's
// measure, or the share of the parent in percent when showType is percent. PATH is the root's
// name and the names below it joined with "/", control characters printed as "?".
void PrintTreeRows(TFolderTree& tree, int64_t maxDepth, int32_t sortType, int32_t showType, const TCollator& collator,
                   std::ostream& out);

// One line on err for every folder that could not be read, naming it and the reason.
// Returns how many there were.
int64_t ReportUnreadable(const TFolderTree& tree, TFileSystem& fs, std::ostream& err);

}  // namespace varnelok
