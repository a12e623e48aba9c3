#include "core/FolderColumns.h"

#include <algorithm>
#include <atomic>

#include "core/FolderShare.h"
#include "core/Threads.h"
#include "core/TreeVisit.h"

namespace varnelok {

int32_t OtherMeasure(int32_t measure) { return measure == ShowAllocated ? ShowBytes : ShowAllocated; }

namespace {

// Lists top and every folder below it, parents first; when small is given, a folder below
// top for which it says yes is left out with everything below it, and handed to small with
// the list's place of its parent.
template <typename Small>
void ListInto(TFolderList& list, TNode& top, Small&& small) {
  std::vector<int32_t> path;   // the list's place of each folder on the way down to the current one
  VisitTree(top, [&](TNode& node, size_t depth) {
    if (depth > 0 && small(node, path[depth - 1])) return TVisit::Skip;
    path.resize(depth + 1);
    path[depth] = static_cast<int32_t>(list.Folders.size());
    list.Folders.push_back(&node);
    list.Parents.push_back(depth == 0 ? -1 : path[depth - 1]);
    return TVisit::Descend;
  });
}

}  // namespace

TFolderList ListFolders(TNode& top) {
  TFolderList list;
  const size_t threads = ThreadsFor(top, 200000);
  if (threads <= 1) {
    ListInto(list, top, [](TNode&, int32_t) { return false; });
    return list;
  }
  // The large folders near the top are listed here; each of their other subfolders is
  // listed whole by one of the threads into a list of its own, and those lists are joined
  // on after them, so that parents still come first.
  struct TPart {
    TNode* Top;
    int32_t Parent;   // its parent's place in the whole list
    TFolderList List;
  };
  const int64_t most = std::max<int64_t>(top.Entries / static_cast<int64_t>(threads * 16), 4096);
  std::vector<TPart> parts;
  ListInto(list, top, [&](TNode& node, int32_t parent) {
    if (node.Entries > most) return false;
    parts.push_back({&node, parent, {}});
    return true;
  });
  std::vector<size_t> order(parts.size());   // largest first, so that the small ones even out the end
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return parts[a].Top->Entries > parts[b].Top->Entries; });
  std::atomic<size_t> next{0};
  RunOnThreads(threads, [&](size_t) {
    for (size_t at; (at = next.fetch_add(1)) < order.size();) {
      TPart& part = parts[order[at]];
      ListInto(part.List, *part.Top, [](TNode&, int32_t) { return false; });
    }
  });
  size_t count = list.Folders.size();
  for (const TPart& part : parts) count += part.List.Folders.size();
  list.Folders.reserve(count);
  list.Parents.reserve(count);
  list.Parts.reserve(parts.size());
  for (TPart& part : parts) {
    const auto offset = static_cast<int32_t>(list.Folders.size());
    list.Parts.push_back(list.Folders.size());
    list.Folders.insert(list.Folders.end(), part.List.Folders.begin(), part.List.Folders.end());
    for (const int32_t parent : part.List.Parents) list.Parents.push_back(parent < 0 ? part.Parent : parent + offset);
    part.List = {};
  }
  return list;
}

TFolderFactsTable::TFolderFactsTable(std::vector<std::pair<const TNode*, TFolderFacts>> facts) : Facts(std::move(facts)) {
  std::sort(Facts.begin(), Facts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

const TFolderFacts* TFolderFactsTable::Find(const TNode* node) const {
  const auto at = std::lower_bound(Facts.begin(), Facts.end(), node, [](const auto& entry, const TNode* n) { return entry.first < n; });
  return at != Facts.end() && at->first == node ? &at->second : nullptr;
}

namespace {

// What the files of one user below a folder add up to.
struct TOwnerTally {
  uint32_t Uid;
  int64_t Bytes;
  int64_t Files;
};

// Adds from (sorted by uid) into into (sorted by uid), through scratch; from is left with
// no use.
void MergeTallies(std::vector<TOwnerTally>& into, std::vector<TOwnerTally>& from, std::vector<TOwnerTally>& scratch) {
  if (from.empty()) return;
  if (into.empty()) {
    into.swap(from);
    return;
  }
  scratch.clear();
  auto a = into.begin(), b = from.begin();
  while (a != into.end() || b != from.end()) {
    if (b == from.end() || (a != into.end() && a->Uid < b->Uid)) {
      scratch.push_back(*a++);
    } else if (a == into.end() || b->Uid < a->Uid) {
      scratch.push_back(*b++);
    } else {
      scratch.push_back({a->Uid, AddSizes(a->Bytes, b->Bytes), a->Files + b->Files});
      ++a, ++b;
    }
  }
  into.swap(scratch);
}

// The owner of a folder from the tallies of everything below it.
void PickOwner(const TNode& node, const std::vector<TOwnerTally>& tallies, TFolderFacts& facts) {
  int64_t bytes = 0, files = 0;
  const TOwnerTally* best = nullptr;
  for (const TOwnerTally& t : tallies) {
    bytes = AddSizes(bytes, t.Bytes);
    files += t.Files;
    if (best == nullptr || t.Bytes > best->Bytes || (t.Bytes == best->Bytes && t.Files > best->Files)) best = &t;
  }
  if (best == nullptr || files == 0) {
    facts.Owner = node.Uid;
    facts.OwnerShare = 1.0f;
    return;
  }
  facts.Owner = best->Uid;
  facts.OwnerShare = bytes > 0 ? static_cast<float>(static_cast<double>(best->Bytes) / static_cast<double>(bytes))
                               : static_cast<float>(static_cast<double>(best->Files) / static_cast<double>(files));
}

}  // namespace

TFolderFactsTable ComputeFolderFacts(const TFolderList& list, int32_t measure, const std::atomic<bool>* stop) {
  const size_t count = list.Folders.size();
  const int32_t other = OtherMeasure(measure);
  std::vector<TFolderFacts> facts(count);
  std::vector<std::vector<TOwnerTally>> below(count);   // of the children done so far
  // Hands what folder i adds up to on to its parent.
  auto passUp = [&](size_t i, std::vector<TOwnerTally>& scratch) {
    const int32_t up = list.Parents[i];
    if (up < 0) return;
    const TFolderFacts& f = facts[i];
    TFolderFacts& p = facts[static_cast<size_t>(up)];
    p.Files += f.Files;
    p.Folders += f.Folders;
    p.Other = AddSizes(p.Other, f.Other);
    MergeTallies(below[static_cast<size_t>(up)], below[i], scratch);
    std::vector<TOwnerTally>().swap(below[i]);
  };
  // Backwards through folders [from, to) of a list of parents before children: every child
  // comes before its parent. The first folder's own figures go up only when whole is set;
  // false when stopped.
  auto run = [&](size_t from, size_t to, bool whole) {
    std::vector<TOwnerTally> own, scratch;
    for (size_t i = to; i-- > from;) {
      if ((i & 255) == 0 && stop != nullptr && stop->load(std::memory_order_relaxed)) return false;
      const TNode& node = *list.Folders[i];
      TFolderFacts& f = facts[i];
      f.Files += node.FileCount;
      f.Folders += node.ChildCount;
      own.clear();
      EachFile(node, [&](const TFileEntry& entry, size_t) {
        f.Other = AddSizes(f.Other, MeasuredSize(entry, other));
        if (entry.Marks & (FileExcluded | FileUncounted)) return;
        const int64_t bytes = MeasuredSize(entry, measure);
        auto at = std::find_if(own.begin(), own.end(), [&](const TOwnerTally& t) { return t.Uid == entry.Uid; });
        if (at == own.end()) {
          own.push_back({entry.Uid, bytes, 1});
        } else {
          at->Bytes = AddSizes(at->Bytes, bytes);
          ++at->Files;
        }
      });
      std::sort(own.begin(), own.end(), [](const TOwnerTally& a, const TOwnerTally& b) { return a.Uid < b.Uid; });
      MergeTallies(below[i], own, scratch);
      PickOwner(node, below[i], f);
      if (i > from || whole) passUp(i, scratch);
    }
    return true;
  };
  if (list.Parts.empty()) {
    if (!run(0, count, true)) return {};
  } else {
    // The subtrees listed whole are done by threads, largest first, each on its own folders
    // alone; what their tops add up to goes up here, before the large folders above them.
    const size_t parts = list.Parts.size();
    auto endOf = [&](size_t k) { return k + 1 < parts ? list.Parts[k + 1] : count; };
    std::vector<size_t> order(parts);
    for (size_t k = 0; k < parts; ++k) order[k] = k;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return endOf(a) - list.Parts[a] > endOf(b) - list.Parts[b]; });
    std::atomic<size_t> next{0};
    std::atomic<bool> stopped{false};
    RunOnThreads(std::min<size_t>(parts, static_cast<size_t>(AffinityCpus())), [&](size_t) {
      for (size_t at; !stopped.load() && (at = next.fetch_add(1)) < parts;) {
        if (!run(list.Parts[order[at]], endOf(order[at]), false)) stopped = true;
      }
    });
    if (stopped) return {};
    std::vector<TOwnerTally> scratch;
    for (const size_t top : list.Parts) passUp(top, scratch);
    if (!run(0, list.Parts[0], true)) return {};
  }
  std::vector<std::pair<const TNode*, TFolderFacts>> table;
  table.reserve(count);
  for (size_t i = 0; i < count; ++i) table.emplace_back(list.Folders[i], facts[i]);
  return TFolderFactsTable(std::move(table));
}

}  // namespace varnelok
