/*
 * Finds files of equal content below a folder and moves picked copies to the trash; both long jobs
 * run on another thread while a nested event loop serves the progress box. Search hands a shared
 * result out through Found, and TrashCopies takes such a result back, compares and moves the
 * copies, then sends a reduced copy of it through the same signal. The progress object is shared
 * by both threads: it carries the byte counts and the cancel flag. The tree is edited on the
 * window's thread, after the worker has been joined.
 */
#include "ui/actions/TDuplicateFinder.h"

#include <QEventLoop>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/SizeLabel.h"
#include "core/TextReport.h"
#include "core/TreeEdit.h"
#include "platform/System.h"
#include "platform/Trash.h"
#include "ui/base/BytesText.h"
#include "ui/base/TAsideWork.h"
#include "ui/tree/TWaitedRead.h"
#include "ui/actions/TFileActions.h"
#include "ui/actions/TScanRunner.h"
#include "ui/tree/TFolderModel.h"

namespace varnelok {

namespace {


std::string FilePath(const TDuplicateFile& file) {
  std::string path = NodePath(*file.Folder);
  // A path that ends in a slash gets no second one: '/' and 'a' give '/a', '/home' and 'a' give
  // '/home/a'. An empty path gives '/a' too.
  if (path.empty() || path.back() != '/') path += '/';
  return path.append(file.Name());
}

// text, translated, with the kept copy's path for its %1.
std::string Said(const char* text, const std::string& kept) {
  return TDuplicateFinder::tr(text).arg(FromBytes(kept)).toStdString();
}

// Why a copy stays, after its byte check.
std::string Refusal(const TByteCheck& check, const std::string& kept, TFileSystem& fs) {
  // An empty answer means that the copy may go: Same leaves the switch for it, and TrashCopies
  // tests for it before the move.
  switch (check.Verdict) {
    case TSameBytes::Different:
      return Said(QT_TRANSLATE_NOOP("varnelok::TDuplicateFinder", "its bytes differ from those of '%1'"), kept);
    case TSameBytes::Changed:
      return Said(QT_TRANSLATE_NOOP("varnelok::TDuplicateFinder",
                                    "it or '%1' changed or was replaced by another file since the search"),
                  kept);
    case TSameBytes::SameFile:
      return Said(QT_TRANSLATE_NOOP("varnelok::TDuplicateFinder", "it and '%1' are names of one file"), kept);
    case TSameBytes::Unreadable: return fs.ErrorText(check.Error);
    case TSameBytes::Same: break;
  }
  return {};
}

}  // namespace

TDuplicateFinder::TDuplicateFinder(TActionHost host, const TFileActions& files, int threads, QObject* parent)
    : TWindowAction(std::move(host), parent), Files(files), Threads(threads) {}

// Returns after work has ended, also when the user cancels, so work may hold references to the
// caller's locals.
void TDuplicateFinder::RunWithProgress(const QString& text, TDuplicateProgress& progress, const std::function<void()>& work) {
  QProgressDialog box(text, tr("Cancel"), 0, 1000, Host.Window);
  box.setObjectName("DuplicateProgress");
  box.setWindowTitle("Varnelok");
  box.setWindowModality(Qt::WindowModal);
  // By default the box resets and hides itself at its maximum; the bytes can reach the total while
  // the work still has something to finish.
  box.setAutoClose(false);
  box.setAutoReset(false);
  // Cancel just sets the flag. The loop below goes on until the work has noticed it and ended.
  QObject::connect(&box, &QProgressDialog::canceled, [&progress] { progress.Abort = true; });
  // Shown at once: while it is up the window takes no input, so nothing changes the tree
  // that the work reads.
  emit Starting();
  box.show();
  TAsideWork aside(work);
  const TWaitedRead reading(&Host.Model->Readers(), aside);
  QEventLoop loop;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    const int64_t total = progress.BytesToRead.load(), read = progress.BytesRead.load();
    box.setLabelText(text + "\n" + tr("%1 of %2").arg(SizeText(read), SizeText(total)));
    // Thousandths of the total: 3 MiB read of 12 MiB sets 250. A total of zero, as before it is
    // known, sets 0 instead of dividing by it, and the cap keeps the value at 1000 or less.
    box.setValue(total > 0 ? static_cast<int>(std::min<int64_t>(read, total) * 1000 / total) : 0);
    if (aside.Done()) loop.quit();
  });
  timer.start(50);
  // Work that is done by now needs no loop; otherwise the timer looks every 50 ms and ends it.
  if (!aside.Done()) loop.exec();
  aside.Join();
  aside.RethrowFailure();
}

void TDuplicateFinder::Search(TNode* top) {
  if (top == nullptr || Host.Runner->Running() || Host.Model->Scanning() || Host.Tree->Empty()) return;
  if (!Files.Live()) {
    throw std::runtime_error(tr("A saved scan shows files as they were, and a search reads them as they are: "
                                "use Update to scan the folder, then search it")
                                 .toStdString());
  }
  TDuplicateProgress progress;
  TDuplicateOptions options;
  // A Threads of zero or less leaves the number to DefaultThreads.
  options.Threads = Threads > 0 ? Threads : DefaultThreads(AvailableCpus());
  options.Progress = &progress;
  auto result = std::make_shared<TDuplicateResult>();
  const TNode& folder = *top;
  RunWithProgress(tr("Looking for duplicate files below %1").arg(FromBytes(PrintableText(NodePath(folder)))), progress,
                  [&] { *result = FindDuplicates(*Host.Fs, folder, options); });
  // A cancelled search sends no signal, so whoever listens to Found keeps what it had.
  if (result->Aborted) return;
  if (result->RootError != 0) {
    throw std::runtime_error(tr("Cannot read '%1': %2")
                                 .arg(FromBytes(PrintableText(NodePath(*Host.Tree->First()))),
                                      FromBytes(Host.Fs->ErrorText(result->RootError)))
                                 .toStdString());
  }
  emit Found(result, top);
}

bool TDuplicateFinder::ConfirmTrash(const std::vector<TCopyToRemove>& copies) {
  int64_t bytes = 0;
  for (const TCopyToRemove& copy : copies) bytes = AddSizes(bytes, copy.Size);
  const int n = static_cast<int>(copies.size());
  const QString text = (n == 1 ? tr("Move %Ln copy (%1) to the trash?", nullptr, n) : tr("Move %Ln copies (%1) to the trash?", nullptr, n))
                           .arg(SizeText(bytes)) +
                       "\n\n" + tr("Each is first compared byte for byte with the file of its group that stays.");
  QMessageBox box(QMessageBox::Question, "Varnelok", text, QMessageBox::Cancel, Host.Window);
  QPushButton* move = box.addButton(tr("Move to &Trash"), QMessageBox::AcceptRole);
  // Enter cancels, so a hasty key press moves nothing.
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == move;
}

void TDuplicateFinder::TrashCopies(const std::vector<TCopyToRemove>& copies,
                                   const std::shared_ptr<const TDuplicateResult>& shown, const TNode* top) {
  if (copies.empty() || !shown || Host.Runner->Running() || Host.Model->Scanning() || !Files.Live()) return;
  if (!ConfirmTrash(copies)) return;
  TDuplicateProgress progress;
  // A comparison reads the copy and the file that stays, so copies of 5 and 7 bytes make a total
  // of 24.
  for (const TCopyToRemove& copy : copies) progress.BytesToRead += 2 * copy.Size;
  // Both lists are filled by the worker and read here after RunWithProgress has joined it, so they
  // need no lock.
  std::vector<TDuplicateFile> moved;
  std::vector<std::string> kept;
  RunWithProgress(tr("Comparing copies before they go to the trash"), progress, [&] {
    for (const TCopyToRemove& copy : copies) {
      // Copies not reached after a cancel land in neither list: they stay on disk, in the tree and
      // in their groups, and are not reported as refused.
      if (progress.Abort) break;
      const std::string path = FilePath(copy.Copy);
      const TByteCheck check = CheckSameBytes(*Host.Fs, copy.Kept, copy.Copy, copy.Size, &progress);
      progress.BytesRead += 2 * copy.Size;
      std::string why = Refusal(check, PrintableText(FilePath(copy.Kept)), *Host.Fs);
      if (why.empty()) {
        if (std::optional<std::string> problem = MoveToTrash(Host.DesktopPath(path))) why = *problem;
      }
      if (why.empty()) moved.push_back(copy.Copy);
      else kept.push_back(PrintableText(path) + ": " + why);
    }
  });
  if (!moved.empty()) {
    // The result shown is shared and const, so the groups are edited in a copy that Found then
    // hands out.
    auto left = std::make_shared<TDuplicateResult>(*shown);
    const std::unique_ptr<TScanOutput> output = Host.Output();
    TScanEnv env{*Host.Tree, *Host.Fs, *output, *Host.State};
    RemoveFromGroups(left->Groups, moved, [&] {
      // From the end of each folder's table, so the offsets still to come stay where they are.
      std::vector<TDuplicateFile> order = moved;
      // Files of one folder must be adjacent and go by falling offset: 200, 120, 40. Taking 40
      // first would move the entries behind it. The order of the folders themselves does not
      // matter.
      std::sort(order.begin(), order.end(), [](const TDuplicateFile& a, const TDuplicateFile& b) {
        return a.Folder != b.Folder ? a.Folder < b.Folder : a.Offset > b.Offset;
      });
      Host.Model->ChangeTree(TTreeChange::Contents, [&] {
        for (const TDuplicateFile& file : order) RemoveFile(env, *const_cast<TNode*>(file.Folder), file.Offset, Host.Runner->Filter());
      });
    });
    Host.Model->LabelsChanged();
    emit TreeChanged();
    emit Found(left, top);
  }
  if (!kept.empty()) {
    const int n = static_cast<int>(kept.size());
    QString text = n == 1 ? tr("One copy stays where it is:") : tr("%n copies stay where they are:", nullptr, n);
    for (size_t i = 0; i < kept.size() && i < 10; ++i) text += "\n" + FromBytes(kept[i]);
    if (kept.size() > 10) text += "\n...";
    Host.ShowError(text);
  }
}

}  // namespace varnelok
