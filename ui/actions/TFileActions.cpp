/*
 * Refreshes folders from disk and moves folders or files to the trash, keeping the tree in step
 * with what happened. The single commands ask, check that the path still names what the scan saw,
 * move it and then edit the tree, all on the window's thread. Selections are first reduced to a
 * list of items; TrashItems moves these on a worker, which queues its outcomes under a lock, while
 * a tick on the window's thread takes them and edits the tree. Items found replaced are not moved,
 * and the folders holding them are read again through Refresh.
 */
#include "ui/actions/TFileActions.h"

#include <QCoreApplication>
#include <QLocale>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QTreeView>
#include <QPushButton>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "core/SizeLabel.h"
#include "core/TextReport.h"
#include "core/TreeEdit.h"
#include "core/TreeVisit.h"
#include "platform/Trash.h"
#include "ui/base/BytesText.h"
#include "ui/base/CoreTexts.h"
#include "ui/actions/TSavedScans.h"
#include "ui/actions/TScanRunner.h"
#include "ui/tree/TFolderModel.h"

namespace varnelok {

TFileActions::TFileActions(TActionHost host, const TSavedScans& scans, QObject* parent)
    : TWindowAction(std::move(host), parent), Scans(scans) {}

QStringList TrashProgressTexts(size_t handled, size_t total) {
  const QLocale locale;
  const QString count = QCoreApplication::translate("TFileActions", "%1 of %2")
                            .arg(locale.toString(static_cast<qulonglong>(handled)), locale.toString(static_cast<qulonglong>(total)));
  // For 3 of 12 these are 'Moving to trash: 3 of 12', 'To trash: 3 of 12' and '3 of 12', all
  // around the same count so that a shorter one loses no numbers.
  return {QCoreApplication::translate("TFileActions", "Moving to trash: %1").arg(count),
          QCoreApplication::translate("TFileActions", "To trash: %1").arg(count), count};
}

QString TrashSummary(size_t moved, int64_t movedSize, size_t left, int64_t leftSize, bool stopped) {
  // The English texts choose their number here; a translation chooses its own plural forms.
  const int n = static_cast<int>(moved);
  // The plural text serves zero as well. With 3 moved and 2 left the whole reads 'Moved 3 items
  // (...) to the trash; 2 items (...) were not moved'; with none left the second part is absent.
  QString text = stopped ? (moved == 1 ? QCoreApplication::translate("TFileActions", "Stopped: moved %Ln item (%1) to the trash", nullptr, n)
                                       : QCoreApplication::translate("TFileActions", "Stopped: moved %Ln items (%1) to the trash", nullptr, n))
                         : (moved == 1 ? QCoreApplication::translate("TFileActions", "Moved %Ln item (%1) to the trash", nullptr, n)
                                       : QCoreApplication::translate("TFileActions", "Moved %Ln items (%1) to the trash", nullptr, n));
  text = text.arg(SizeText(movedSize));
  const int l = static_cast<int>(left);
  if (left == 1) text += QCoreApplication::translate("TFileActions", "; %Ln item (%1) was not moved", nullptr, l).arg(SizeText(leftSize));
  if (left > 1) text += QCoreApplication::translate("TFileActions", "; %Ln items (%1) were not moved", nullptr, l).arg(SizeText(leftSize));
  return text;
}

QString TFileActions::EntriesText(int64_t entries) {
  // tr takes an int for its plural, so a larger count is capped at INT32_MAX rather than wrapped.
  const int n = static_cast<int>(std::min<int64_t>(entries, INT32_MAX));
  if (entries <= 0) return {};
  return entries == 1 ? tr(" in %Ln entry", nullptr, n) : tr(" in %Ln entries", nullptr, n);
}

bool TFileActions::CanTrash(const TNode& node) {
  // Folders flagged NodeNotWalked are refused along with the root and mount points.
  return node.Parent != nullptr && !(node.Flags & (NodeMountPoint | NodeNotWalked));
}

bool TFileActions::Live() const { return !Scans.ShowsSavedScan() && !Scans.ShowsGrowth(); }

void TFileActions::Remove(TNode& node) {
  const std::unique_ptr<TScanOutput> output = Host.Output();
  TScanEnv env{*Host.Tree, *Host.Fs, *output, *Host.State};
  // Sent before the model and the tree change, while node and its place in the tree can still be
  // read by those who hold it.
  emit FolderRemoving(&node);
  // The tree edit runs inside the model's call, so that the model can frame it for its views.
  // After this line node must not be used.
  Host.Model->RemoveNode(node, [&] { RemoveFolder(env, node, Host.Runner->Filter()); });
}

void TFileActions::Refresh(TNode& node) {
  // Does nothing while other work runs or the tree does not show the disk. Callers that have just
  // finished work of the runner must end it first, or this returns here.
  if (Host.Runner->Running() || Host.Tree->Empty() || Host.Model->Scanning() || !Live()) return;
  TFreshFolder fresh;
  // The objects outside this folder: of 1000 with 200 listed below node, 800 are the base for the
  // new walk, so the old entries are not counted twice.
  const int64_t base = Host.State->ObjectCount - ListedBelow(node);
  Host.Runner->RunWalk(base, [&](TScanEnv& env, TScanOptions& options) { fresh = ScanFolderAgain(env, node, options); });
  // The new walk was gathered in fresh, apart from the tree, so an aborted one is dropped and the
  // old subtree stays.
  if (fresh.Aborted) return Host.Runner->End();
  // The path and the root test are taken now because Remove below can end node, and the error text
  // still needs them.
  const std::string path = NodePath(node);
  const bool root = Host.Tree->First() == &node;
  // The root has no parent to be taken out of, so even when gone it goes through the other branch
  // and is replaced by what the walk gave.
  if (fresh.Gone && node.Parent != nullptr) {
    Remove(node);
  } else {
    const std::unique_ptr<TScanOutput> output = Host.Output();
    TScanEnv env{*Host.Tree, *Host.Fs, *output, *Host.State};
    Host.Model->ReplaceSubtree(node, [&] { PutInPlace(env, node, fresh, Host.Runner->Filter()); }, Host.State->SortType,
                               *Host.Collator);
  }
  Host.Model->LabelsChanged();
  emit TreeChanged();
  Host.Runner->End();
  if (fresh.Gone) {
    // The root stays, empty; any other folder that is gone leaves the tree.
    const QString error = FromBytes(Host.Fs->ErrorText(fresh.Node->Error));
    Host.ShowError(root ? tr("Cannot refresh '%1': %2").arg(FromBytes(path), error)
                        : tr("Cannot refresh '%1': %2, so it is taken out of the tree").arg(FromBytes(path), error));
  }
}

int32_t TFileActions::ShownMeasure() const {
  return Host.State->ShowType == ShowPercent ? ShowBytes : Host.State->ShowType;
}

bool TFileActions::ConfirmTrash(const std::string& path, int64_t size, int64_t entries) {
  // Control characters of a name would break the lines of the question.
  QString text = tr("Move this to the trash?") + "\n\n" + FromBytes(PrintableText(path)) + "\n\n" + SizeText(size);
  text += EntriesText(entries);
  QMessageBox box(QMessageBox::Question, "Varnelok", text, QMessageBox::Cancel, Host.Window);
  QPushButton* move = box.addButton(tr("Move to &Trash"), QMessageBox::AcceptRole);
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  // Closing the box or pressing Escape leaves another button or none as the clicked one, which
  // counts as a refusal.
  return box.clickedButton() == move;
}

// A folder is noted by device and inode alone; its size and time are left at their defaults.
TSeenEntry TFileActions::SeenFolder(const TNode& node) {
  TSeenEntry seen;
  seen.Folder = true;
  seen.Dev = node.Dev;
  seen.Ino = node.Ino;
  return seen;
}

TSeenEntry TFileActions::SeenFile(const TNode& folder, const TFileEntry& entry) {
  TSeenEntry seen;
  // Which device is noted depends on the link count: an entry with 2 links brings its own, one
  // with 1 link takes that of the folder holding it.
  seen.Dev = entry.Links > 1 ? entry.Dev : folder.Dev;
  seen.Ino = entry.Ino;
  seen.Kind = entry.Kind;
  seen.Size = entry.Size;
  seen.Mtime = entry.Mtime;
  seen.MtimeNs = entry.MtimeNs;
  return seen;
}

namespace {

// Why an item stays where it is when its path names something else now.
std::string ReplacedText(const std::string& what) {
  // Written as a fragment, since it is used in two sentences: after '%1 is' in RefusedAsReplaced,
  // and after the path and a colon in the list of failures.
  return QCoreApplication::translate("varnelok::TFileActions",
                                     "not what the scan saw (%1 is there now), so nothing was moved to the trash")
      .arg(CoreWordText(what))
      .toStdString();
}

}  // namespace

// On true the caller must stop and leave its node or file reference alone: the refresh of holder
// may have replaced what they point to.
bool TFileActions::RefusedAsReplaced(const std::string& path, const TSeenEntry& seen, TNode& holder) {
  const std::optional<std::string> replaced = ReplacedSince(Host.DesktopPath(path), seen);
  if (!replaced) return false;
  // The folder that holds it is read again, so that the tree shows what is there now.
  const std::string folder = NodePath(holder);
  Refresh(holder);
  Host.ShowError(tr("%1 is %2; '%3' was read again")
                     .arg(FromBytes(PrintableText(path)), FromBytes(ReplacedText(*replaced)), FromBytes(PrintableText(folder))));
  return true;
}

void TFileActions::TrashFolder(TNode& node) {
  if (Host.Runner->Running() || !CanTrash(node) || !Live()) return;
  const std::string path = NodePath(node);
  if (!ConfirmTrash(path, node.Size, node.Entries)) return;
  // Checked after the question, not before it, because the box can stay open for long while the
  // disk changes.
  if (RefusedAsReplaced(path, SeenFolder(node), *node.Parent)) return;
  // A failed move throws before the tree is touched, so the folder stays shown as it stays on
  // disk.
  if (std::optional<std::string> problem = MoveToTrash(Host.DesktopPath(path))) throw std::runtime_error(*problem);
  Remove(node);
  Host.Model->LabelsChanged();
  emit TreeChanged();
}

void TFileActions::TrashFile(const TFileRef& ref) {
  if (Host.Runner->Running()) return;
  if (Scans.ShowsSavedScan()) {
    throw std::runtime_error(tr("A saved scan shows its files as they were; use Update to see them as they are").toStdString());
  }
  std::string path = NodePath(*ref.Folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += ref.Entry.Name;
  // Zero entries leave the ' in N entries' part out of the question, as a file has none.
  if (!ConfirmTrash(path, ref.Measured, 0)) return;
  if (RefusedAsReplaced(path, SeenFile(*ref.Folder, ref.Entry), *const_cast<TNode*>(ref.Folder))) return;
  if (std::optional<std::string> problem = MoveToTrash(Host.DesktopPath(path))) throw std::runtime_error(*problem);
  const std::unique_ptr<TScanOutput> output = Host.Output();
  TScanEnv env{*Host.Tree, *Host.Fs, *output, *Host.State};
  TNode* folder = const_cast<TNode*>(ref.Folder);
  const size_t offset = ref.Offset;
  Host.Model->ChangeTree(TTreeChange::Contents, [&] { RemoveFile(env, *folder, offset, Host.Runner->Filter()); });
  Host.Model->LabelsChanged();
  emit TreeChanged();
}

namespace {

// Whether node is below one of folders.
bool Below(const TNode* node, const std::set<const TNode*>& folders) {
  // The walk starts at node itself, so a member of folders counts as below. Callers that mean
  // strictly below pass the parent; a null parent gives false.
  for (const TNode* up = node; up != nullptr; up = up->Parent) {
    if (folders.count(up) != 0) return true;
  }
  return false;
}

std::string FilePath(const TNode& folder, std::string_view name) {
  std::string path = NodePath(folder);
  if (path.empty() || path.back() != '/') path += '/';
  return path.append(name);
}

}  // namespace

std::vector<TNode*> TFileActions::SelectionWith(TNode* node) const {
  QItemSelectionModel* selection = Host.View->selectionModel();
  const QModelIndex at = Host.Model->IndexOf(node);
  // A command on a row outside the selection is meant for that row, and the selection is not
  // touched by it.
  if (!at.isValid() || !selection->isSelected(at)) return {node};
  std::vector<TNode*> nodes;
  for (const QModelIndex& row : selection->selectedRows(TFolderModel::ColumnLabel)) {
    if (TNode* selected = TFolderModel::NodeOf(row)) nodes.push_back(selected);
  }
  return nodes;
}

void TFileActions::TrashFolders(const std::vector<TNode*>& nodes) {
  if (Host.Runner->Running() || !Live()) return;
  // All choices are gathered before items are built, so that the order of the selection does not
  // matter: with '/a/b' listed before '/a', the second pass still drops '/a/b' and keeps '/a'.
  std::set<const TNode*> chosen;
  bool leftOut = false;
  for (TNode* node : nodes) {
    if (CanTrash(*node)) {
      chosen.insert(node);
    } else {
      leftOut = true;
    }
  }
  std::vector<TTrashItem> items;
  std::set<const TNode*> taken;
  int64_t entries = 0;
  for (TNode* node : nodes) {
    // Skips what cannot be trashed, what goes along with a chosen folder above it, and a node
    // listed twice. Without this the sizes would be counted double and a later move would find its
    // path gone.
    if (chosen.count(node) == 0 || Below(node->Parent, chosen) || !taken.insert(node).second) continue;
    items.push_back({node, {}, NodePath(*node), node->Size, SeenFolder(*node)});
    entries += node->Entries;
  }
  TrashItems(std::move(items), entries, leftOut);
}

void TFileActions::TrashFiles(const std::vector<TFileRef>& refs) {
  if (Host.Runner->Running()) return;
  if (Scans.ShowsSavedScan()) {
    throw std::runtime_error(tr("A saved scan shows its files as they were; use Update to see them as they are").toStdString());
  }
  std::vector<TTrashItem> items;
  // A file is known by its folder and name here, so one that is listed twice is moved and counted
  // once.
  std::set<std::pair<const TNode*, std::string_view>> seen;
  for (const TFileRef& ref : refs) {
    if (!seen.emplace(ref.Folder, ref.Entry.Name).second) continue;
    items.push_back({const_cast<TNode*>(ref.Folder), std::string(ref.Entry.Name), FilePath(*ref.Folder, ref.Entry.Name),
                     ref.Measured, SeenFile(*ref.Folder, ref.Entry)});
  }
  TrashItems(std::move(items), 0, false);
}

bool TFileActions::ConfirmTrash(const std::vector<TTrashItem>& items, int64_t entries, bool leftOut) {
  constexpr size_t Shown = 5;
  int64_t size = 0;
  for (const TTrashItem& item : items) size += item.Size;
  QString text = tr("Move these %Ln items to the trash?", nullptr, static_cast<int>(items.size())) + "\n";
  for (size_t i = 0; i < items.size() && i < Shown; ++i) text += "\n" + FromBytes(PrintableText(items[i].Path));
  // Of 8 items 5 paths are shown, followed by 'and 3 more'; the size below still covers all 8.
  if (items.size() > Shown) text += "\n" + tr("and %Ln more", nullptr, static_cast<int>(items.size() - Shown));
  text += "\n\n" + SizeText(size);
  text += EntriesText(entries);
  if (leftOut) text += "\n\n" + tr("The root and mount points of the selection stay where they are.");
  QMessageBox box(QMessageBox::Question, "Varnelok", text, QMessageBox::Cancel, Host.Window);
  QPushButton* move = box.addButton(tr("Move to &Trash"), QMessageBox::AcceptRole);
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == move;
}

void TFileActions::TrashItems(std::vector<TTrashItem> items, int64_t entries, bool leftOut) {
  if (items.empty()) {
    if (leftOut) throw std::runtime_error(tr("The root and mount points cannot go to the trash").toStdString());
    return;
  }
  // With leftOut set even one item takes the longer question, since that is the one which says
  // that the root and mount points stay.
  if (items.size() == 1 && !leftOut) {
    // One item asks as the single commands ask.
    if (!items[0].File.empty()) {
      if (!ConfirmTrash(items[0].Path, items[0].Size, 0)) return;
    } else if (!ConfirmTrash(items[0].Path, items[0].Size, entries)) {
      return;
    }
  } else if (!ConfirmTrash(items, entries, leftOut)) {
    return;
  }
  std::vector<std::string> paths;
  int64_t totalSize = 0;
  for (const TTrashItem& item : items) {
    // The paths are built before the worker starts, so that it needs neither the host nor the
    // tree, just the paths and what the scan saw.
    paths.push_back(Host.DesktopPath(item.Path));
    totalSize += item.Size;
  }
  // What the mover has done, handed to the window's thread: the item and why it failed.
  std::mutex lock;
  std::vector<std::pair<size_t, std::optional<std::string>>> done;
  std::vector<bool> replaced(items.size(), false);   // written by the mover, read after it
  size_t moved = 0, handled = 0;
  int64_t movedSize = 0;
  std::vector<std::string> failures;
  TReadProgress progress;
  TAsideHooks hooks;
  hooks.Stoppable = true;
  hooks.ChangesTree = true;
  // Takes over the outcomes since the last tick. The swap keeps the lock short, so the worker does
  // not wait while the tree is edited.
  hooks.Tick = [&] {
    std::vector<std::pair<size_t, std::optional<std::string>>> now;
    {
      std::lock_guard<std::mutex> guard(lock);
      now.swap(done);
    }
    if (now.empty()) return;
    std::vector<const TTrashItem*> gone;
    for (auto& [index, problem] : now) {
      if (problem) {
        failures.push_back(PrintableText(items[index].Path) + ": " + *problem);
      } else {
        // These pointers stay good because items is not resized while the worker and the ticks use
        // it.
        gone.push_back(&items[index]);
        ++moved;
        movedSize += items[index].Size;
      }
    }
    handled += now.size();
    RemoveGone(gone);
    Host.Runner->SetStatus(TrashProgressTexts(handled, items.size()));
  };
  Host.Runner->RunAside(tr("Moving to trash"), progress, [&] {
    for (size_t i = 0; i < paths.size() && !progress.Abort.load(); ++i) {
      std::optional<std::string> problem = ReplacedSince(paths[i], items[i].Seen);
      if (problem) {
        problem = ReplacedText(*problem);
        // Marked for RefreshReplaced. The outcome still goes into the queue with its reason, so
        // the item is also listed as a failure.
        replaced[i] = true;
      } else {
        problem = MoveToTrash(paths[i]);
      }
      // Taken after the move, so a slow move does not hold up the window's tick.
      std::lock_guard<std::mutex> guard(lock);
      done.emplace_back(i, std::move(problem));
    }
  }, hooks);
  emit TreeChanged();
  // Refresh returns at once while the runner is running, so the run ends before the replaced
  // items' folders are read again.
  Host.Runner->End();
  RefreshReplaced(items, replaced);
  // What stays is the total less what moved, so it covers failures and items not reached. With 10
  // items, 4 handled and one of them failed, 3 moved and 7 are left. A stop that comes when all
  // are handled is not called one.
  Host.Runner->ShowNote(TrashSummary(moved, movedSize, items.size() - moved, totalSize - movedSize,
                                     progress.Abort.load() && handled < items.size()));
  ShowFailures(failures);
}

void TFileActions::RefreshReplaced(const std::vector<TTrashItem>& items, const std::vector<bool>& replaced) {
  // Each folder once: those below another of them go with it.
  std::set<const TNode*> holders;
  for (size_t i = 0; i < items.size(); ++i) {
    // A folder item is held by its parent, a file item by the folder it names.
    if (replaced[i]) holders.insert(items[i].File.empty() ? items[i].Folder->Parent : items[i].Folder);
  }
  for (const TNode* holder : holders) {
    if (!Below(holder->Parent, holders)) Refresh(*const_cast<TNode*>(holder));
  }
}

void TFileActions::ShowFailures(const std::vector<std::string>& failures) {
  if (failures.empty()) return;
  constexpr size_t Listed = 20;
  const int count = static_cast<int>(failures.size());
  QString text = (count == 1 ? tr("%n item could not be moved to the trash:", nullptr, count)
                             : tr("%n items could not be moved to the trash:", nullptr, count)) + "\n";
  for (size_t i = 0; i < failures.size() && i < Listed; ++i) text += "\n" + FromBytes(failures[i]);
  // With 25 failures 20 are listed, then 'and 5 more'.
  if (failures.size() > Listed) text += "\n" + tr("and %n more", nullptr, static_cast<int>(failures.size() - Listed));
  Host.ShowError(text);
}

void TFileActions::RemoveGone(const std::vector<const TTrashItem*>& gone) {
  if (gone.empty()) return;
  // One change around the whole batch, so the removal of many items is a single change of contents
  // for the model.
  Host.Model->ChangeTree(TTreeChange::Contents, [&] {
    std::map<TNode*, std::vector<std::string_view>> files;
    for (const TTrashItem* item : gone) {
      if (item->File.empty()) {
        // Folders leave at once, while files are gathered by folder and removed together below.
        Remove(*item->Folder);
      } else {
        files[item->Folder].push_back(item->File);
      }
    }
    const std::unique_ptr<TScanOutput> output = Host.Output();
    TScanEnv env{*Host.Tree, *Host.Fs, *output, *Host.State};
    for (auto& [folder, names] : files) {
      // Offsets change with every rewrite of a table: found by name, all of a folder at once.
      std::unordered_map<std::string_view, size_t> offsets;
      EachFile(*folder, [&](const TFileEntry& entry, size_t offset) { offsets.emplace(entry.Name, offset); });
      std::vector<size_t> at;
      for (std::string_view name : names) {
        // A name that the table no longer has is passed over.
        if (auto found = offsets.find(name); found != offsets.end()) at.push_back(found->second);
      }
      // All offsets go in one call, as they were read from the same state of the table and would
      // be stale after a first removal.
      RemoveFiles(env, *folder, std::move(at), Host.Runner->Filter());
    }
  });
  Host.Model->LabelsChanged();
}

}  // namespace varnelok
