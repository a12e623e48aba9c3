#include "TextReport.h"

#include <utility>
#include <vector>

namespace varnelok {

std::string PrintableText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = '?';
  }
  return out;
}

void PrintTree(TFolderTree& tree, int64_t maxDepth, int32_t sortType, const TCollator& collator, std::ostream& out) {
  if (tree.Empty()) return;
  std::vector<std::pair<TNode*, int64_t>> stack{{tree.First(), 0}};
  std::string line;
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    line.assign(static_cast<size_t>(2 * depth), ' ');
    line += PrintableText(TFolderTree::Label(*node));
    line += '\n';
    out << line;
    if (depth >= maxDepth) continue;
    SortChildren(*node, sortType, collator);
    for (uint32_t i = node->ChildCount; i-- > 0;) stack.emplace_back(node->Children[i], depth + 1);
  }
}

int64_t ReportUnreadable(const TFolderTree& tree, TFileSystem& fs, std::ostream& err) {
  if (tree.Empty()) return 0;
  int64_t count = 0;
  std::vector<const TNode*> stack{tree.First()};
  while (!stack.empty()) {
    const TNode* node = stack.back();
    stack.pop_back();
    if (node->Error != 0) {
      err << "varnelok: cannot read '" << PrintableText(NodePath(*node)) << "': " << fs.ErrorText(node->Error) << '\n';
      ++count;
    }
    for (uint32_t i = node->ChildCount; i-- > 0;) stack.push_back(node->Children[i]);
  }
  return count;
}

}  // namespace varnelok
