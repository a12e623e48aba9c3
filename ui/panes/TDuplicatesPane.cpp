/*
 * Shows a duplicate search's result with a status line, and turns the check marks into a removal
 * plan that the host carries out. Show writes the status and passes the result to the model, which
 * keeps the marks; the buttons set those marks or collect them. The commands report trouble by
 * throwing, inside Host.RunCommand. The result and top point into the tree, so the pane has to be
 * cleared before those nodes go.
 */
#include "ui/panes/TDuplicatesPane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/SizeLabel.h"
#include "core/TextReport.h"
#include "ui/base/BytesText.h"

namespace varnelok {

namespace {

// Files named in the status line itself; all of them are in its tooltip.
constexpr size_t NamedInStatus = 3;

// Gives the first file the same signature as NewestFile and OldestFile, so that CheckAllBut can
// take any of the three.
size_t FirstFile(const TDuplicateGroup&) { return 0; }

}  // namespace

TDuplicatesPane::TDuplicatesPane(TDuplicatesPaneHost host, QWidget* parent) : QWidget(parent), Host(std::move(host)) {
  setObjectName("DuplicatesPane");
  setAccessibleName(tr("Duplicates pane"));
  Groups = new TDuplicatesModel(this);
  List = new QTreeView(this);
  List->setObjectName("DuplicatesList");
  List->setAccessibleName(tr("Duplicate files"));
  List->setModel(Groups);
  List->setUniformRowHeights(true);
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  // One width per column in TColumn's order; a new column needs one here too, as the loop runs to
  // ColumnCount.
  const int widths[] = {200, 160, 80, 60, 90};
  for (int column = 0; column < TDuplicatesModel::ColumnCount; ++column) List->header()->resizeSection(column, widths[column]);
  StatusLine = new QLabel(this);
  StatusLine->setObjectName("DuplicatesStatus");
  StatusLine->setWordWrap(true);
  // File names go into this text, and plain text keeps one that looks like markup from being
  // rendered.
  StatusLine->setTextFormat(Qt::PlainText);

  auto* buttons = new QHBoxLayout;
  const struct {
    const char* Name;
    const char* Caption;
    void (TDuplicatesPane::*Command)();
  } rows[] = {
      {"AllButFirst", QT_TR_NOOP("All but &First"), &TDuplicatesPane::CheckAllButFirst},
      {"AllButNewest", QT_TR_NOOP("All but &Newest"), &TDuplicatesPane::CheckAllButNewest},
      {"AllButOldest", QT_TR_NOOP("All but &Oldest"), &TDuplicatesPane::CheckAllButOldest},
      {"TrashChecked", QT_TR_NOOP("Move Checked to &Trash..."), &TDuplicatesPane::TrashChecked},
  };
  for (const auto& row : rows) {
    auto* button = new QPushButton(tr(row.Caption), this);
    button->setObjectName(row.Name);
    // Copied into the lambda, because rows is gone by the time a button is clicked.
    const auto command = row.Command;
    connect(button, &QPushButton::clicked, this, [this, command] { Host.RunCommand([this, command] { (this->*command)(); }); });
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  auto* close = new QPushButton(tr("&Close"), this);
  close->setObjectName("CloseDuplicates");
  connect(close, &QPushButton::clicked, this, [this] {
    if (Host.Closed) Host.Closed();
  });
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(StatusLine);
  layout->addWidget(List, 1);
  layout->addLayout(buttons);
}

// result must not be null, as it is read at once; Clear empties the pane. top is needed as soon as
// a file was skipped.
void TDuplicatesPane::Show(std::shared_ptr<const TDuplicateResult> result, const TNode* top) {
  int64_t files = 0, bytes = 0;
  for (const TDuplicateGroup& group : result->Groups) {
    files += static_cast<int64_t>(group.Files.size());
    bytes = AddSizes(bytes, group.Reclaimable());
  }
  // tr takes its number as an int, so a larger count is capped: 3,000,000,000 would show as
  // 2,147,483,647.
  const auto count = [](auto n) { return static_cast<int>(std::min<int64_t>(static_cast<int64_t>(n), INT32_MAX)); };
  QString status = tr("%Ln groups of identical files", nullptr, count(result->Groups.size())) + ", " +
                   tr("%Ln files", nullptr, count(files)) + ", " + tr("%1 in copies").arg(SizeText(bytes));
  QString tip;
  if (!result->Skipped.empty()) {
    status += tr("; %Ln left out:", nullptr, count(result->Skipped.size()));
    TDuplicatePaths paths(*top);
    for (size_t i = 0; i < result->Skipped.size(); ++i) {
      const TSkippedFile& skipped = result->Skipped[i];
      const QString why = skipped.Error != 0 ? FromBytes(Host.ErrorText(skipped.Error)) : tr("changed");
      const QString line = FromBytes(PrintableText(paths.Of(skipped.File))) + " (" + why + ")";
      // With five files skipped, the status names three and ends in ", ...", while the tooltip has
      // a line for all five.
      if (i < NamedInStatus) status += (i == 0 ? " " : ", ") + line;
      tip += (i == 0 ? "" : "\n") + line;
    }
    if (result->Skipped.size() > NamedInStatus) status += ", ...";
  }
  StatusLine->setText(status);
  StatusLine->setToolTip(tip);
  // Comes last because it moves result away, which the text above is built from.
  Groups->Show(std::move(result), top);
}

void TDuplicatesPane::Clear() {
  Groups->Clear();
  StatusLine->clear();
  StatusLine->setToolTip({});
}

int TDuplicatesPane::CurrentGroup() const { return Groups->GroupOf(List->currentIndex()); }

// keep returns the index of the file to leave unchecked. A selected file row stands for its group,
// and no selection gives -1 and the error.
void TDuplicatesPane::CheckAllBut(size_t (*keep)(const TDuplicateGroup&)) {
  const int group = CurrentGroup();
  if (group < 0) throw std::runtime_error(tr("Choose a group of identical files first").toStdString());
  Groups->CheckAllBut(group, static_cast<int>(keep(Groups->Result()->Groups[static_cast<size_t>(group)])));
  // Opens the group so that the new marks can be seen.
  List->expand(Groups->index(group, 0));
}

void TDuplicatesPane::CheckAllButFirst() { CheckAllBut(FirstFile); }
void TDuplicatesPane::CheckAllButNewest() { CheckAllBut(NewestFile); }
void TDuplicatesPane::CheckAllButOldest() { CheckAllBut(OldestFile); }

void TDuplicatesPane::TrashChecked() {
  const TDuplicateResult* result = Groups->Result();
  if (result == nullptr) return;
  // Copies the marks into the same shape as Groups, one list per group and one entry per file, for
  // PlanRemoval to read side by side.
  std::vector<std::vector<bool>> checked;
  for (size_t g = 0; g < result->Groups.size(); ++g) {
    checked.emplace_back();
    for (size_t f = 0; f < result->Groups[g].Files.size(); ++f) checked.back().push_back(Groups->Checked(static_cast<int>(g), static_cast<int>(f)));
  }
  std::vector<TDuplicateFile> refused;
  const std::vector<TCopyToRemove> plan = PlanRemoval(result->Groups, checked, refused);
  // Tested before the plan is used, so one fully checked group holds back the removal in the
  // others too. The message names the first refused file.
  if (!refused.empty()) {
    throw std::runtime_error(tr("Every file of a group is checked: leave one of '%1' and its copies unchecked")
                                 .arg(FromBytes(PrintableText(DuplicatePath(*Groups->Top(), refused.front()))))
                                 .toStdString());
  }
  if (plan.empty()) throw std::runtime_error(tr("No file is checked").toStdString());
  // Passing the shared pointer lets the host hold on to the result even if the pane shows another
  // one meanwhile.
  Host.TrashCopies(plan, Groups->Shared(), Groups->Top());
}

}  // namespace varnelok
