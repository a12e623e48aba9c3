// What the window does with what it found: rescan one folder, copy a path, move a folder
// or a file to the trash, and the scan options that the walks use.
#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <stdexcept>

#include "ui/main/TMainForm.h"
#include "ui/main/TScanOptionsDialog.h"
#include "core/TextReport.h"
#include "core/TreeEdit.h"
#include "platform/Trash.h"
#include "ui/BytesText.h"
#include "ui/panes/TFilesPane.h"

namespace varnelok {

void TMainForm::SetScanOptions(const TScanSettings& settings) {
  ScanSettings = settings;
  Excluder = std::make_unique<TGlobExcluder>();
  // A pattern the settings file holds that is not a good glob is left out.
  for (const std::string& pattern : settings.Excludes) Excluder->Add(pattern);
}

void TMainForm::ScanOptionsClick(QAction&) {
  TScanOptionsDialog dialog(ScanSettings, this);
  if (dialog.exec() != QDialog::Accepted || dialog.Settings() == ScanSettings) return;
  SetScanOptions(dialog.Settings());
  ScanStored = true;
  // The figures shown were made with the old options.
  Update1Click();
}

void TMainForm::RefreshClick(QAction&) {
  TNode* node = SelectedNode;
  if (Scanning || node == nullptr || Folders.Empty() || FolderModel->Scanning() || OpenedScan || ShowsGrowth()) return;
  TFreshFolder fresh;
  const int64_t base = ProgramState.ObjectCount - ListedBelow(*node);
  RunWalk(base, [&](TScanEnv& env, TScanOptions& options) { fresh = ScanFolderAgain(env, *node, options); });
  if (!fresh.Aborted) {
    const std::unique_ptr<TScanOutput> output = WindowOutput();
    TScanEnv env{Folders, *Services.Fs, *output, ProgramState};
    const std::string path = NodePath(*node);
    if (fresh.Gone && node->Parent != nullptr) {
      emit TreeClearing();
      FolderModel->RemoveNode(*node, [&] { RemoveFolder(env, *node, ScanFilter()); });
      SelectedNode = nullptr;
    } else {
      emit TreeClearing();
      FolderModel->ReplaceSubtree(*node, [&] { PutInPlace(env, *node, fresh, ScanFilter()); }, ProgramState.SortType,
                                  Collator);
    }
    FolderModel->LabelsChanged();
    emit TreeChanged();
    EndWalk();
    if (fresh.Gone) {
      // The root stays, empty; any other folder that is gone leaves the tree.
      const bool root = Folders.First() == node;
      ShowError(this, FromBytes("Cannot refresh '" + path + "': " + Services.Fs->ErrorText(fresh.Node->Error) +
                                (root ? "" : ", so it is taken out of the tree")));
    }
    return;
  }
  EndWalk();
}

void TMainForm::CopyPathClick(QAction&) { CopyPathToClipboard(SelectedPathText, DesktopPath(SelectedPathText)); }

// The question before anything goes to the trash: what it is, how much it holds.
bool TMainForm::ConfirmTrash(const std::string& path, int64_t size, int64_t entries) {
  const std::string prefix = ProgramState.ShowType == ShowPercent ? SizeLabel(size, ShowBytes).Prefix
                                                                  : SizeLabel(size, ProgramState.ShowType).Prefix;
  // Control characters of a name would break the lines of the question.
  QString text = "Move this to the trash?\n\n" + FromBytes(PrintableText(path)) + "\n\n" + QString::fromStdString(prefix).trimmed();
  if (entries > 0) text += " in " + QLocale().toString(static_cast<qlonglong>(entries)) + (entries == 1 ? " entry" : " entries");
  QMessageBox box(QMessageBox::Question, "Varnelok", text, QMessageBox::Cancel, this);
  QPushButton* move = box.addButton("Move to &Trash", QMessageBox::AcceptRole);
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == move;
}

void TMainForm::TrashClick(QAction&) {
  TNode* node = SelectedNode;
  if (Scanning || node == nullptr || !CanTrash(*node) || OpenedScan || ShowsGrowth()) return;
  const std::string path = NodePath(*node);
  if (!ConfirmTrash(path, node->Size, node->Entries)) return;
  if (std::optional<std::string> problem = MoveToTrash(DesktopPath(path))) throw std::runtime_error(*problem);
  const std::unique_ptr<TScanOutput> output = WindowOutput();
  TScanEnv env{Folders, *Services.Fs, *output, ProgramState};
  emit TreeClearing();
  FolderModel->RemoveNode(*node, [&] { RemoveFolder(env, *node, ScanFilter()); });
  SelectedNode = nullptr;
  FolderModel->LabelsChanged();
  emit TreeChanged();
}

void TMainForm::TrashFile(const TFileRef& ref) {
  if (Scanning) return;
  if (OpenedScan) throw std::runtime_error("A saved scan shows its files as they were; use Update to see them as they are");
  std::string path = NodePath(*ref.Folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += ref.Entry.Name;
  if (!ConfirmTrash(path, ref.Measured, 0)) return;
  if (std::optional<std::string> problem = MoveToTrash(DesktopPath(path))) throw std::runtime_error(*problem);
  const std::unique_ptr<TScanOutput> output = WindowOutput();
  TScanEnv env{Folders, *Services.Fs, *output, ProgramState};
  TNode* folder = const_cast<TNode*>(ref.Folder);
  const size_t offset = ref.Offset;
  emit TreeClearing();
  RemoveFile(env, *folder, offset, ScanFilter());
  FolderModel->LabelsChanged();
  emit TreeChanged();
}

bool TMainForm::CanTrash(const TNode& node) {
  return node.Parent != nullptr && !(node.Flags & (NodeMountPoint | NodeNotWalked));
}

}  // namespace varnelok
