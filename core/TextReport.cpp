/*
 * Writes a folder tree as text: an indented listing, tab-separated rows, or a message for each
 * unreadable folder. Each printer makes one depth-first VisitTree pass and sends names through
 * PrintableText before they reach the stream. The two listings sort a node's children inside the
 * enter callback, which works because VisitTree reads them only after it returns.
 */
#include "core/TextReport.h"

#include <vector>

#include "core/TreeVisit.h"
#include "core/Utf8.h"

namespace varnelok {

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      out += byte < 0x20 || byte == 0x7f ? '?' : text[at];
      ++at;
      continue;
    }
    uint32_t point = 0;
    const size_t length = Utf8Sequence(text, at, point);
    if (length == 0) {
      // A byte outside any valid sequence: the terminal may take 0x80..0x9f as C1 controls.
      out += byte <= 0x9f ? '?' : text[at];
      ++at;
      continue;
    }
    if (point <= 0x9f) {
      out += '?';
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}

void PrintTree(TFolderTree& tree, int64_t maxDepth, int32_t sortType, const TCollator& collator, std::ostream& out) {
  if (tree.Empty()) return;
  std::string line;
  VisitTree(*tree.First(), [&](TNode& node, size_t depth) {
    line.assign(2 * depth, ' ');
    line += PrintableText(TFolderTree::Label(node));
    line += '\n';
    out << line;
    if (!out) return TVisit::Stop;   // the output is gone: nothing more can reach it
    // The node at maxDepth is already printed, so a maxDepth of 0 or less still prints the root;
    // its children stay unsorted.
    if (static_cast<int64_t>(depth) >= maxDepth) return TVisit::Skip;
    SortChildren(node, sortType, collator);
    return TVisit::Descend;
  });
}

void PrintTreeRows(TFolderTree& tree, int64_t maxDepth, int32_t sortType, int32_t showType, const TCollator& collator,
                   std::ostream& out) {
  if (tree.Empty()) return;
  // Decided once from the root, so that all rows have the same columns.
  const bool growth = tree.First()->Prefix == TPrefixKind::Change;
  std::string path, line;
  std::vector<size_t> lengths;   // of path at each depth, before that level's name
  VisitTree(*tree.First(), [&](TNode& node, size_t depth) {
    lengths.resize(depth + 1);
    // Cuts path back to the parent's: after "a/b", a sibling "c" at depth 1 resizes it to
    // lengths[0] = 1, giving "a/c".
    path.resize(depth == 0 ? 0 : lengths[depth - 1]);
    if (depth > 0) path += '/';
    // A tab or line break in a name becomes "?", so it cannot split the row.
    path += PrintableText(node.NameView());
    lengths[depth] = path.size();
    line = std::to_string(showType == ShowPercent ? int64_t{node.Percent} : node.Size);
    if (growth) line.append("\t").append(std::to_string(node.Change));
    line.append("\t").append(std::to_string(depth)).append("\t").append(path).append("\n");
    out << line;
    if (!out) return TVisit::Stop;
    if (static_cast<int64_t>(depth) >= maxDepth) return TVisit::Skip;
    SortChildren(node, sortType, collator);
    return TVisit::Descend;
  });
}

int64_t ReportUnreadable(const TFolderTree& tree, TFileSystem& fs, std::ostream& err) {
  if (tree.Empty()) return 0;
  int64_t count = 0;
  VisitTree(*tree.First(), [&](const TNode& node) {
    // Returning nothing means descend, so folders below an unreadable one are still checked.
    if (node.Error == 0) return;
    err << "varnelok: cannot read '" << PrintableText(NodePath(node)) << "': " << fs.ErrorText(node.Error) << '\n';
    ++count;
  });
  return count;
}

}  // namespace varnelok
