#include "ui/actions/TFileActions.h"

#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>

#include "core/SizeLabel.h"
#include "core/TextReport.h"
#include "core/TreeEdit.h"
#include "platform/Trash.h"
#include "ui/BytesText.h"
#include "ui/actions/TSavedScans.h"
#include "ui/actions/TScanRunner.h"
#include "ui/main/TFolderModel.h"

namespace varnelok {

TFileActions::TFileActions(TActionHost host, const TSavedScans& scans, QObject* parent)
    : TWindowAction(std::move(host), parent), Scans(scans) {}

bool TFileActions::CanTrash(const TNode& node) {
  return node.Parent != nullptr && !(node.Flags & (NodeMountPoint | NodeNotWalked));
}

bool TFileActions::Live() const { return !Scans.ShowsSavedScan() && !Scans.ShowsGrowth(); }

void TFileActions::Remove(TNode& node) {
  const std::unique_ptr<TScanOutput> output = Host.Output();
  TScanEnv env{*Host.Tree, *Host.Fs, *output, *Host.State};
  emit FolderRemoving(&node);
  emit TreeClearing();
  Host.Model->RemoveNode(node, [&] { RemoveFolder(env, node, Host.Runner->Filter()); });
}

void TFileActions::Refresh(TNode& node) {
  if (Host.Runner->Running() || Host.Tree->Empty() || Host.Model->Scanning() || !Live()) return;
  TFreshFolder fresh;
  const int64_t base = Host.State->ObjectCount - ListedBelow(node);
  Host.Runner->RunWalk(base, [&](TScanEnv& env, TScanOptions& options) { fresh = ScanFolderAgain(env, node, options); });
  if (fresh.Aborted) return Host.Runner->End();
  const std::string path = NodePath(node);
  const bool root = Host.Tree->First() == &node;
  if (fresh.Gone && node.Parent != nullptr) {
    Remove(node);
  } else {
    const std::unique_ptr<TScanOutput> output = Host.Output();
    TScanEnv env{*Host.Tree, *Host.Fs, *output, *Host.State};
    emit TreeClearing();
    Host.Model->ReplaceSubtree(node, [&] { PutInPlace(env, node, fresh, Host.Runner->Filter()); }, Host.State->SortType,
                               *Host.Collator);
  }
  Host.Model->LabelsChanged();
  emit TreeChanged();
  Host.Runner->End();
  if (fresh.Gone) {
    // The root stays, empty; any other folder that is gone leaves the tree.
    Host.ShowError(FromBytes("Cannot refresh '" + path + "': " + Host.Fs->ErrorText(fresh.Node->Error) +
                             (root ? "" : ", so it is taken out of the tree")));
  }
}

bool TFileActions::ConfirmTrash(const std::string& path, int64_t size, int64_t entries) {
  const int32_t showType = Host.State->ShowType == ShowPercent ? ShowBytes : Host.State->ShowType;
  const std::string prefix = SizeLabel(size, showType).Prefix;
  // Control characters of a name would break the lines of the question.
  QString text = "Move this to the trash?\n\n" + FromBytes(PrintableText(path)) + "\n\n" + QString::fromStdString(prefix).trimmed();
  if (entries > 0) text += " in " + QLocale().toString(static_cast<qlonglong>(entries)) + (entries == 1 ? " entry" : " entries");
  QMessageBox box(QMessageBox::Question, "Varnelok", text, QMessageBox::Cancel, Host.Window);
  QPushButton* move = box.addButton("Move to &Trash", QMessageBox::AcceptRole);
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == move;
}

void TFileActions::TrashFolder(TNode& node) {
  if (Host.Runner->Running() || !CanTrash(node) || !Live()) return;
  const std::string path = NodePath(node);
  if (!ConfirmTrash(path, node.Size, node.Entries)) return;
  if (std::optional<std::string> problem = MoveToTrash(Host.DesktopPath(path))) throw std::runtime_error(*problem);
  Remove(node);
  Host.Model->LabelsChanged();
  emit TreeChanged();
}

void TFileActions::TrashFile(const TFileRef& ref) {
  if (Host.Runner->Running()) return;
  if (Scans.ShowsSavedScan()) {
    throw std::runtime_error("A saved scan shows its files as they were; use Update to see them as they are");
  }
  std::string path = NodePath(*ref.Folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += ref.Entry.Name;
  if (!ConfirmTrash(path, ref.Measured, 0)) return;
  if (std::optional<std::string> problem = MoveToTrash(Host.DesktopPath(path))) throw std::runtime_error(*problem);
  const std::unique_ptr<TScanOutput> output = Host.Output();
  TScanEnv env{*Host.Tree, *Host.Fs, *output, *Host.State};
  TNode* folder = const_cast<TNode*>(ref.Folder);
  const size_t offset = ref.Offset;
  emit TreeClearing();
  RemoveFile(env, *folder, offset, Host.Runner->Filter());
  Host.Model->LabelsChanged();
  emit TreeChanged();
}

}  // namespace varnelok
