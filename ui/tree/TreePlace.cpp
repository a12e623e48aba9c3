/*
 * Records the open folders, the cursor and the top row as lists of names, and finds them again in
 * a tree whose nodes and rows may differ. SaveTreePlace turns indexes into names with NamesOf;
 * RestoreTreePlace turns them back with Find.
 */
#include "ui/tree/TreePlace.h"

#include <QScrollBar>
#include <QTreeView>

#include "ui/tree/TFolderModel.h"

namespace varnelok {

namespace {

TTreePlace::TNames NamesOf(const QModelIndex& index) {
  TTreePlace::TNames names;
  for (const TNode* node = TFolderModel::NodeOf(index); node != nullptr && node->Parent != nullptr; node = node->Parent) {
    names.emplace_back(node->NameView());
  }
  // The walk goes upwards, so for a/b/c it collects c, b, a and is reversed here. The root's own
  // name is left out, which gives the root an empty list.
  return {names.rbegin(), names.rend()};
}

// The index that names leads to from the root, or the deepest one on the way that exists.
QModelIndex Find(const TFolderModel& model, const TTreePlace::TNames& names, bool* whole = nullptr) {
  QModelIndex at = model.index(0, 0);
  if (whole != nullptr) *whole = at.isValid();
  for (const std::string& name : names) {
    QModelIndex next;
    for (int row = 0; row < model.rowCount(at) && !next.isValid(); ++row) {
      const QModelIndex child = model.index(row, 0, at);
      if (TFolderModel::NodeOf(child)->NameView() == name) next = child;
    }
    if (!next.isValid()) {
      if (whole != nullptr) *whole = false;
      break;
    }
    at = next;
  }
  return at;
}

// Every expanded folder below index, parents first.
void CollectExpanded(const QTreeView& view, const TFolderModel& model, const QModelIndex& index,
                     std::vector<TTreePlace::TNames>& out) {
  for (int row = 0; row < model.rowCount(index); ++row) {
    const QModelIndex child = model.index(row, 0, index);
    // Open folders inside a closed one are not recorded.
    if (!view.isExpanded(child)) continue;
    out.push_back(NamesOf(child));
    CollectExpanded(view, model, child, out);
  }
}

}  // namespace

TTreePlace SaveTreePlace(const QTreeView& view, const TFolderModel& model) {
  TTreePlace place;
  const QModelIndex root = model.index(0, 0);
  if (!root.isValid()) return place;
  CollectExpanded(view, model, root, place.Expanded);
  const QModelIndex current = view.currentIndex();
  // The flag tells a cursor on the root, whose list is empty, from no cursor at all.
  place.HasCurrent = current.isValid();
  place.Current = NamesOf(current);
  const QModelIndex top = view.indexAt(QPoint(1, 1));
  place.HasTop = top.isValid();
  place.Top = NamesOf(top);
  return place;
}

void RestoreTreePlace(QTreeView& view, const TFolderModel& model, const TTreePlace& place) {
  const QModelIndex root = model.index(0, 0);
  if (!root.isValid()) return;
  view.expand(root);
  for (const TTreePlace::TNames& names : place.Expanded) {
    bool whole = false;
    const QModelIndex index = Find(model, names, &whole);
    // Only an exact match is opened; otherwise a removed folder would open its nearest remaining
    // parent.
    if (whole) view.expand(index);
  }
  // Here the nearest folder will do: if a/b/c is gone, the cursor goes to a/b.
  if (place.HasCurrent) view.setCurrentIndex(Find(model, place.Current));
  // Comes last, because expanding folders and setting the cursor can move the view.
  if (place.HasTop) view.scrollTo(Find(model, place.Top), QAbstractItemView::PositionAtTop);
}

}  // namespace varnelok
