#include "core/SortOrder.h"

#include <algorithm>
#include <thread>

#include "core/Threads.h"
#include <vector>

namespace varnelok {

int CompareNodes(const TNode& a, const TNode& b, int32_t sortType, const TCollator& collator) {
  if (sortType == SortByName) {
    return collator.Compare(TFolderTree::Name(a, SortNameChars), TFolderTree::Name(b, SortNameChars));
  }
  if (sortType == SortBySize) {
    // In the growth view the size order is the order of growth.
    const bool growth = a.Prefix == TPrefixKind::Change && b.Prefix == TPrefixKind::Change;
    const int64_t x = growth ? a.Change : a.Size, y = growth ? b.Change : b.Size;
    return x < y ? 1 : (x > y ? -1 : 0);
  }
  return 0;
}

namespace {

// A child with its name's sort key; the first eight key bytes as a number, so most
// comparisons are one integer comparison.
struct TKeyed {
  uint64_t Head;
  std::string_view Key;
  TNode* Node;
};

uint64_t KeyHead(std::string_view key) {
  uint64_t head = 0;
  for (size_t i = 0; i < 8; ++i) head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return head;
}

// Makes the keys of nodes[begin, end) into keyed[begin, end), their bytes kept in store.
void MakeKeys(TNode* const* nodes, size_t begin, size_t end, const TCollator& collator, std::string& store,
              std::vector<TKeyed>& keyed) {
  std::vector<size_t> ends;
  ends.reserve(end - begin);
  for (size_t i = begin; i < end; ++i) {
    collator.AppendSortKey(TFolderTree::Name(*nodes[i], SortNameChars), store);
    ends.push_back(store.size());
  }
  size_t from = 0;
  for (size_t i = begin; i < end; ++i) {
    const std::string_view key(store.data() + from, ends[i - begin] - from);
    keyed[i] = {KeyHead(key), key, nodes[i]};
    from = ends[i - begin];
  }
}

constexpr size_t KeysPerThread = 8192;

}  // namespace

void SortChildren(TNode& node, int32_t sortType, const TCollator& collator) {
  const size_t count = node.ChildCount;
  if (count < 2 || (sortType != SortByName && sortType != SortBySize)) return;
  std::vector<TNode*> order(node.Children, node.Children + count);
  if (sortType == SortBySize) {
    std::stable_sort(order.begin(), order.end(),
                     [&collator](const TNode* x, const TNode* y) { return CompareNodes(*x, *y, SortBySize, collator) < 0; });
    TFolderTree::Reorder(&node, order);
    return;
  }
  // One collation key per child instead of a collation per comparison.
  std::vector<TKeyed> keyed(count);
  const size_t chunks = std::clamp<size_t>(count / KeysPerThread, 1, std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::string> stores(chunks);
  TThreads workers;
  std::vector<std::unique_ptr<TCollator>> clones;
  size_t c = 1;
  for (; c < chunks; ++c) {
    clones.push_back(collator.Clone());
    const bool started = workers.Start([&, c, clone = clones.back().get()] {
      MakeKeys(node.Children, count * c / chunks, count * (c + 1) / chunks, *clone, stores[c], keyed);
    });
    if (!started) break;
  }
  // What no thread could be started for is done here.
  MakeKeys(node.Children, 0, count / chunks, collator, stores[0], keyed);
  for (; c < chunks; ++c) MakeKeys(node.Children, count * c / chunks, count * (c + 1) / chunks, collator, stores[c], keyed);
  workers.JoinAll();
  std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& x, const TKeyed& y) {
    return x.Head != y.Head ? x.Head < y.Head : x.Key < y.Key;
  });
  for (size_t i = 0; i < count; ++i) order[i] = keyed[i].Node;
  TFolderTree::Reorder(&node, order);
}

}  // namespace varnelok
