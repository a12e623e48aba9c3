/*
 * Brackets a change of the tree with the model's ScanStarting and ScanEnded, and emits TreeChanged
 * once the rows are back.
 */
#include "ui/actions/TWindowAction.h"

#include <QTreeView>

#include "ui/tree/TFolderModel.h"

namespace varnelok {

TWindowAction::TWindowAction(TActionHost host, QObject* parent) : QObject(parent), Host(std::move(host)) {}

void TWindowAction::ResetView(const std::function<void()>& change) {
  Host.Model->ScanStarting();
  change();
  Host.Model->ScanEnded();
  // An empty tree has no root to expand.
  if (!Host.Tree->Empty()) Host.View->expand(Host.Model->index(0, 0));
  emit TreeChanged();
}

}  // namespace varnelok
