/*
 * Matches reclaim rules against the scanned tree, lists the matches by category and frees the
 * chosen one by a command or through the trash. Fill rebuilds Rules, Found and the rows together;
 * a row stores only an index into Found, and a match points at a folder of the window's tree. So
 * the rows and matches are dropped when the window signals that the tree is about to change, and
 * made anew after it if the pane is visible. FreeCurrent picks the way of freeing, and a finished
 * command leads to a refresh of the folder around the match.
 */
#include "ui/main/TReclaimPane.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>
#include <map>
#include <sstream>

#include "core/LargestFiles.h"
#include "core/PathQuote.h"
#include "core/TextReport.h"
#include "platform/ReclaimRulesFile.h"
#include "platform/System.h"
#include "ui/base/BytesText.h"
#include "ui/actions/TCleanupOutput.h"
#include "ui/actions/TCleanups.h"
#include "ui/actions/TFileActions.h"
#include "ui/main/TMainForm.h"
#include "ui/panes/TWindowPanes.h"
#include "ui/panes/TTreemapView.h"

namespace varnelok {

namespace {

// The order is that of the header labels and of the string lists Fill builds its rows from; change
// all three together.
enum TColumn { ColumnSize, ColumnPath, ColumnState, ColumnNote, ColumnCommand, ColumnCount };
constexpr int MatchRole = Qt::UserRole;   // a match's index in Found; none on a category's row

// The names from below the root down to node.
std::vector<std::string> NamesBelowRoot(const TNode& node) {
  std::vector<std::string> names;
  // The root's own name is left out: for a root /data, the node /data/a/b gives {a, b}, and the
  // root itself gives an empty list.
  for (const TNode* at = &node; at->Parent != nullptr; at = at->Parent) names.emplace(names.begin(), at->NameView());
  return names;
}

// The way back from NamesBelowRoot, for use after the tree may have changed. An empty list gives
// the root; an empty tree or a name that is no longer there gives null.
TNode* FolderOfNames(TFolderTree& tree, const std::vector<std::string>& names) {
  TNode* node = tree.Empty() ? nullptr : tree.First();
  for (const std::string& name : names) {
    TNode* found = nullptr;
    for (uint32_t i = 0; node != nullptr && i < node->ChildCount && found == nullptr; ++i) {
      if (node->Children[i]->NameView() == name) found = node->Children[i];
    }
    node = found;
  }
  return node;
}

// For display only: the words are quoted and joined here, while the command itself is started from
// the separate arguments.
std::string CommandText(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& word : args) text.append(text.empty() ? "" : " ").append(TerminalQuoted(word));
  return text;
}

QString StateText(const TReclaimMatch& match) {
  return !match.Rule->Project ? QString() : match.InUse ? TReclaimPane::tr("in use") : TReclaimPane::tr("unused");
}

QString FreeingText(const TReclaimRule& rule, const std::string& path) {
  // A command comes before the trash, the same order FreeCurrent follows, so the column tells what
  // the button will do.
  if (const std::optional<std::vector<std::string>> args = ReclaimArguments(rule, path)) {
    const QString command = FromBytes(PrintableText(CommandText(*args)));
    return rule.Root ? TReclaimPane::tr("as root: %1").arg(command) : command;
  }
  return rule.Trash ? TReclaimPane::tr("move to the trash") : TReclaimPane::tr("only listed");
}

}  // namespace

TReclaimPane::TReclaimPane(TMainForm& form) : QDockWidget(tr("Reclaimable Space"), &form), Form(form) {
  setObjectName("ReclaimPane");
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  Status = new QLabel(body);
  Status->setObjectName("ReclaimStatus");
  Status->setWordWrap(true);
  Rows = new QTreeWidget(body);
  Rows->setObjectName("ReclaimList");
  Rows->setColumnCount(ColumnCount);
  Rows->setHeaderLabels({tr("Size"), tr("Path"), tr("State"), tr("Note"), tr("Command")});
  Rows->setRootIsDecorated(true);
  Free = new QPushButton(tr("&Free This"), body);
  Free->setObjectName("ReclaimFree");
  Free->setEnabled(false);
  layout->addWidget(Status);
  layout->addWidget(Rows);
  layout->addWidget(Free);
  setWidget(body);
  connect(Rows, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { CurrentChanged(item); });
  // Form.RunCommand is the window's wrapper around a callback, not this class's method of the same
  // name.
  connect(Free, &QPushButton::clicked, this, [this] { Form.RunCommand([this] { FreeCurrent(); }); });
  connect(&Form, &TMainForm::TreeClearing, this, &TReclaimPane::Clear);
  // A hidden pane does no matching; ShowReclaimable fills it when it is next asked for.
  connect(&Form, &TMainForm::TreeChanged, this, [this] {
    if (isVisible()) Fill();
  });
}

const TReclaimMatch* TReclaimPane::MatchOf(const QTreeWidgetItem* item) const {
  const QVariant index = item != nullptr ? item->data(ColumnSize, MatchRole) : QVariant();
  // A category's row has no index and gives null. The pointer is into Found, so it lasts only
  // until the next Clear or Fill.
  return index.isValid() && index.toULongLong() < Found.size() ? &Found[index.toULongLong()] : nullptr;
}

void TReclaimPane::Clear() {
  // Rows go before Found, so that no row is left with an index to a match that is gone.
  Rows->clear();
  Found.clear();
  Free->setEnabled(false);
}

std::vector<TReclaimRule> WindowReclaimRules(const TMainForm& form, std::ostream& problems) {
  std::vector<TReclaimRule> rules;
  const TSettingsStore& settings = form.SettingsFile();
  // Settings at /x/y.ini give /x/reclaimable.rules. Without a slash rfind gives npos, npos + 1
  // wraps to 0, and the bare file name is left, relative to the working directory.
  const std::string user = settings.Path().substr(0, settings.Path().rfind('/') + 1) + "reclaimable.rules";
  LoadReclaimRules(user, settings.ReadText("Reclaimable", "Rules").value_or(ShippedRulesPath()), rules, problems);
  return rules;
}

std::string ReclaimRefusal(const TMainForm& form) {
  if (!form.FileActions().Live()) {
    return QCoreApplication::translate("varnelok::TReclaimPane", "The tree shown is a saved scan: its files are elsewhere, and nothing is freed here.")
        .toStdString();
  }
  // DiskRefusal may be unset, which counts as no objection. An empty result means that freeing is
  // allowed.
  const std::string other = form.Cleanups().DiskRefusal ? form.Cleanups().DiskRefusal() : std::string();
  if (other.empty()) return other;
  return other + QCoreApplication::translate("varnelok::TReclaimPane", " Nothing is freed here.").toStdString();
}

std::string TReclaimPane::Refusal() const { return ReclaimRefusal(Form); }

void TReclaimPane::Fill() {
  // Found is emptied before Rules is replaced, since the matches refer to rules.
  Clear();
  TFolderTree& tree = Form.FolderTree();
  if (Form.IsScanning() || tree.Empty()) {
    Status->setText(Form.IsScanning() ? tr("The scan is still running.") : tr("Nothing is scanned yet."));
    return;
  }
  std::ostringstream problems;
  Rules = WindowReclaimRules(Form, problems);
  const TNode& root = *tree.First();
  // With a refusal the matches are still listed, but the matcher gets no file system to look at,
  // because the paths do not belong to this machine's files.
  const bool here = Refusal().empty();
  Found = MatchReclaimable(root, Form.DesktopPath(NodePath(root)), Rules, ThisMachine(), here ? &Fs : nullptr,
                           static_cast<int64_t>(std::time(nullptr)), tree.Measure(),
                           static_cast<size_t>(AvailableCpus()));
  // The grouping below relies on this order: it opens a new group whenever the category differs
  // from the previous match's, so unsorted matches would repeat a category.
  SortReclaimMatches(Found);
  // Summed beforehand, because a group's row shows its total before its matches are added. Matches
  // of 5 and 3 bytes in one category give {8, 2}.
  std::map<std::string, std::pair<int64_t, int>> totals;
  for (const TReclaimMatch& match : Found) {
    auto& [size, count] = totals[match.Rule->Category];
    size = AddSizes(size, match.Size), ++count;
  }
  QTreeWidgetItem* group = nullptr;
  for (size_t i = 0; i < Found.size(); ++i) {
    const TReclaimMatch& match = Found[i];
    const TReclaimRule& rule = *match.Rule;
    if (group == nullptr || group->text(ColumnPath) != FromBytes(rule.Category)) {
      const auto& [size, count] = totals[rule.Category];
      group = new QTreeWidgetItem(Rows, {SizeText(size), FromBytes(rule.Category)});
      group->setToolTip(ColumnPath, tr("%n matches", nullptr, count));
    }
    std::string path = Form.DesktopPath(NodePath(*match.Folder));
    // The plain folder is kept for the command's arguments, while path grows into display text:
    // files a and b in /p become "/p/a, b".
    const std::string folder = path;
    for (size_t f = 0; f < match.FileNames.size(); ++f) path.append(f == 0 ? "/" : ", ").append(match.FileNames[f]);
    auto* row = new QTreeWidgetItem(group, {SizeText(match.Size), FromBytes(PrintableText(path)),
                                            StateText(match), FromBytes(rule.Note), FreeingText(rule, folder)});
    row->setData(ColumnSize, MatchRole, QVariant::fromValue<qulonglong>(i));
    for (int column = 0; column < ColumnCount; ++column) row->setToolTip(column, FromBytes(rule.Note));
  }
  Rows->expandAll();
  for (int column = 0; column < ColumnCount; ++column) Rows->resizeColumnToContents(column);
  QString status = Found.empty() ? tr("Nothing the rules know of was found.") : tr("%n matches.", nullptr, static_cast<int>(Found.size()));
  if (!here) status += " " + FromBytes(Refusal());
  if (!problems.str().empty()) status += "\n" + FromBytes(problems.str()).trimmed();
  Status->setText(status);
}

void TReclaimPane::CurrentChanged(QTreeWidgetItem* item) {
  const TReclaimMatch* match = MatchOf(item);
  // A refusal does not disable the button; FreeCurrent shows the reason on a click instead.
  const bool freeable = match != nullptr && (!match->Rule->Command.empty() || match->Rule->Trash);
  Free->setEnabled(freeable);
  Free->setToolTip(match != nullptr && !freeable ? tr("Only listed: %1").arg(FromBytes(match->Rule->Note)) : QString());
  if (match != nullptr) Form.SelectFolder(const_cast<TNode*>(match->Folder));
}

void TReclaimPane::FreeCurrent() {
  const TReclaimMatch* match = MatchOf(Rows->currentItem());
  if (match == nullptr) return;
  // Asked again at the click, before either way of freeing, rather than relying on what Fill saw.
  if (const std::string refusal = Refusal(); !refusal.empty()) {
    QMessageBox::information(&Form, "Varnelok", FromBytes(refusal));
    return;
  }
  const std::string path = Form.DesktopPath(NodePath(*match->Folder));
  if (!match->Rule->Command.empty()) return RunCommand(*match, path);
  if (match->Rule->Trash) MoveToTrash(*match);
}

void TReclaimPane::RunCommand(const TReclaimMatch& match, const std::string& path) {
  const TReclaimRule& rule = *match.Rule;
  // Only for a rule with a command, which FreeCurrent checks: the dereference needs
  // ReclaimArguments to give a value.
  std::vector<std::string> args = *ReclaimArguments(rule, path);
  QString text = tr("Free %1 in %2?").arg(SizeText(match.Size), FromBytes(PrintableText(path))) + "\n\n" + FromBytes(rule.Note) +
                 "\n\n" + tr("This runs: %1").arg(FromBytes(PrintableText(CommandText(args))));
  if (match.InUse) text += "\n\n" + tr("In use: the project changed in the last 30 days.");
  if (rule.Root) text += "\n\n" + tr("The command needs root: it runs with pkexec, which asks for the password.");
  QMessageBox box(QMessageBox::Question, "Varnelok", text, QMessageBox::Cancel, &Form);
  QPushButton* run = box.addButton(rule.Root ? tr("Run as &Root") : tr("&Free"), QMessageBox::AcceptRole);
  // Enter alone cancels, and closing the box any other way than with the run button also returns
  // below.
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  if (box.clickedButton() != run) return;
  // Added after the question, so the command text shown there is without pkexec; the root notice
  // mentions it instead.
  if (rule.Root) args.insert(args.begin(), "pkexec");
  // The folder the command may have removed is walked again from its parent, which stays.
  const TNode& affected = match.Folder->Parent != nullptr ? *match.Folder->Parent : *match.Folder;
  // Names are captured instead of the node, because the tree may be rebuilt while the command runs
  // and the node would then dangle.
  const std::vector<std::string> names = NamesBelowRoot(affected);
  const std::string workDir = Form.DesktopPath(NodePath(affected));
  auto* output = new TCleanupOutput(FromBytes(rule.Name), &Form);
  // The output window deletes itself on closing, so no pointer to it is kept.
  output->setAttribute(Qt::WA_DeleteOnClose);
  output->show();
  // Connected before Start, so that even a command that ends at once is noticed. With this as
  // context, the connection ends with the pane.
  connect(output, &TCleanupOutput::Finished, this, [this, names] {
    TNode* node = FolderOfNames(Form.FolderTree(), names);
    // No refresh if the folder is gone from the tree, a scan is running, or a saved scan is now
    // shown.
    if (node != nullptr && !Form.IsScanning() && Form.FileActions().Live()) Form.FileActions().Refresh(*node);
  });
  // The folder the rule matched must still be the one the scan saw, or the command does not run.
  output->Start({{std::move(args), workDir, FromBytes(PrintableText(path)), Form.DesktopPath(NodePath(*match.Folder)),
                  TFileActions::SeenFolder(*match.Folder)}});
}

void TReclaimPane::MoveToTrash(const TReclaimMatch& match) {
  TNode* folder = const_cast<TNode*>(match.Folder);
  // No file names means that the rule matched the folder as a whole.
  if (match.FileNames.empty()) return Form.FileActions().TrashFolders({folder});
  std::vector<TFileRef> files;
  for (TFileRef& ref : FilesOf(*folder, Form.FolderTree().Measure())) {
    // The binary search needs FileNames sorted ascending. With {a.o, b.o} and a folder holding a.o
    // and c.o, only a.o is passed on.
    if (std::binary_search(match.FileNames.begin(), match.FileNames.end(), std::string(ref.Entry.Name))) {
      files.push_back(ref);
    }
  }
  Form.FileActions().TrashFiles(files);
}

void ShowReclaimable(TMainForm& form) {
  // Found by the object name the constructor sets, so the two must stay equal; a second call
  // reuses the pane.
  auto* pane = form.findChild<TReclaimPane*>("ReclaimPane", Qt::FindDirectChildrenOnly);
  if (pane == nullptr) pane = new TReclaimPane(form);
  // Among the tabs beside the tree, with room for them within the screen.
  form.Panes().AddTab(pane);
  // Filled on each call, since a pane that was hidden has missed the tree's changes.
  pane->Fill();
}

}  // namespace varnelok
