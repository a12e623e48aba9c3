#include "ui/actions/TCleanupsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/base/BytesText.h"
#include "ui/base/CoreTexts.h"
#include "ui/base/ErrorBox.h"

namespace varnelok {

namespace {

// The check boxes and the flags they show.
struct TCheck {
  const char* Name;
  const char* Caption;
  // A pointer to member, so that one loop can read the flag in ShowRow and another write it in
  // KeepFields.
  bool TCleanup::*Field;
};
constexpr TCheck CheckRows[] = {
    {"CleanupFolders", QT_TRANSLATE_NOOP("varnelok::TCleanupsDialog", "Applies to &folders"), &TCleanup::Folders},
    {"CleanupFiles", QT_TRANSLATE_NOOP("varnelok::TCleanupsDialog", "Applies to f&iles"), &TCleanup::Files},
    {"CleanupConfirm", QT_TRANSLATE_NOOP("varnelok::TCleanupsDialog", "&Asks first"), &TCleanup::Confirm},
    {"CleanupRefresh", QT_TRANSLATE_NOOP("varnelok::TCleanupsDialog", "&Refreshes the folder afterwards"), &TCleanup::Refresh},
    {"CleanupTerminal", QT_TRANSLATE_NOOP("varnelok::TCleanupsDialog", "Runs in a &terminal"), &TCleanup::Terminal}};

std::string ToBytes(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

TCleanupsDialog::TCleanupsDialog(std::vector<TCleanup> cleanups, QWidget* parent)
    : QDialog(parent), List(std::move(cleanups)) {
  setObjectName("CleanupsDialog");
  setWindowTitle(tr("Cleanups"));
  Items = new QListWidget(this);
  Items->setObjectName("CleanupList");
  Items->setAccessibleName(tr("Cleanups"));
  auto* add = new QPushButton(tr("&New"), this);
  auto* remove = new QPushButton(tr("Re&move"), this);
  auto* up = new QPushButton(tr("&Up"), this);
  auto* down = new QPushButton(tr("&Down"), this);
  auto* listButtons = new QHBoxLayout;
  for (QPushButton* button : {add, remove, up, down}) listButtons->addWidget(button);

  auto* fields = new QFormLayout;
  const struct {
    QLineEdit** Edit;
    const char* Name;
    const char* Caption;
  } edits[] = {{&Name, "CleanupName", QT_TR_NOOP("&Name:")},
               {&Command, "CleanupCommand", QT_TR_NOOP("&Command line:")},
               {&WorkDir, "CleanupWorkDir", QT_TR_NOOP("&Runs in:")},
               {&Needs, "CleanupNeeds", QT_TR_NOOP("Folder &holds one of:")}};
  for (const auto& edit : edits) {
    *edit.Edit = new QLineEdit(this);
    (*edit.Edit)->setObjectName(edit.Name);
    fields->addRow(tr(edit.Caption), *edit.Edit);
    connect(*edit.Edit, &QLineEdit::textEdited, this, [this] { KeepFields(); });
  }
  Command->setToolTip(tr("Split into words as a shell splits them, but never run by a shell. %p: the path, "
                         "%n: the name, %d: the folder; each is one word, whatever it holds."));
  Needs->setToolTip(tr("Names separated by |, of which a folder must hold one; empty for any folder"));
  for (size_t i = 0; i < std::size(CheckRows); ++i) {
    Checks[i] = new QCheckBox(tr(CheckRows[i].Caption), this);
    Checks[i]->setObjectName(CheckRows[i].Name);
    fields->addRow(Checks[i]);
    connect(Checks[i], &QCheckBox::toggled, this, [this] { KeepFields(); });
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Items);
  layout->addLayout(listButtons);
  layout->addLayout(fields);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(add, &QPushButton::clicked, this, [this] { Add(); });
  connect(remove, &QPushButton::clicked, this, [this] { RemoveRow(); });
  connect(up, &QPushButton::clicked, this, [this] { MoveRow(-1); });
  connect(down, &QPushButton::clicked, this, [this] { MoveRow(1); });
  connect(Items, &QListWidget::currentRowChanged, this, [this](int row) { ShowRow(row); });
  FillList();
}

void TCleanupsDialog::FillList() {
  Filling = true;
  Items->clear();
  for (const TCleanup& cleanup : List) Items->addItem(FromBytes(PlainCaption(cleanup.Name)));
  // Clearing and adding items can move the current row; ShowRow ignores that until here.
  Filling = false;
  Shown = -1;
  Items->setCurrentRow(List.empty() ? -1 : 0);
  // An empty list is already at row -1, so no signal comes and the fields are emptied and disabled
  // by hand.
  if (List.empty()) ShowRow(-1);
}

void TCleanupsDialog::ShowRow(int row) {
  if (Filling) return;
  Shown = row;
  const bool any = row >= 0 && row < static_cast<int>(List.size());
  const TCleanup shown = any ? List[static_cast<size_t>(row)] : TCleanup();
  // Without this, the first check box to change would call KeepFields, which would write the boxes
  // still showing the previous row into this entry.
  Filling = true;
  Name->setText(FromBytes(shown.Name));
  Command->setText(FromBytes(shown.Command));
  WorkDir->setText(FromBytes(shown.WorkDir));
  Needs->setText(FromBytes(shown.Needs));
  for (size_t i = 0; i < std::size(CheckRows); ++i) Checks[i]->setChecked(shown.*CheckRows[i].Field);
  for (QWidget* field : std::initializer_list<QWidget*>{Name, Command, WorkDir, Needs}) field->setEnabled(any);
  for (QCheckBox* check : Checks) check->setEnabled(any);
  Filling = false;
}

void TCleanupsDialog::KeepFields() {
  if (Filling || Shown < 0 || Shown >= static_cast<int>(List.size())) return;
  TCleanup& cleanup = List[static_cast<size_t>(Shown)];
  cleanup.Name = ToBytes(Name->text());
  cleanup.Command = ToBytes(Command->text());
  cleanup.WorkDir = ToBytes(WorkDir->text());
  cleanup.Needs = ToBytes(Needs->text());
  for (size_t i = 0; i < std::size(CheckRows); ++i) cleanup.*CheckRows[i].Field = Checks[i]->isChecked();
  if (QListWidgetItem* item = Items->item(Shown)) item->setText(FromBytes(PlainCaption(cleanup.Name)));
}

void TCleanupsDialog::Add() {
  TCleanup cleanup;
  cleanup.Name = ToBytes(tr("New Cleanup"));
  cleanup.Command = "true %p";
  List.push_back(cleanup);
  FillList();
  Items->setCurrentRow(static_cast<int>(List.size()) - 1);
  Name->setFocus();
  Name->selectAll();
}

void TCleanupsDialog::RemoveRow() {
  if (Shown < 0 || Shown >= static_cast<int>(List.size())) return;
  // FillList resets Shown, so the row is kept here.
  const int row = Shown;
  List.erase(List.begin() + row);
  FillList();
  // The entry that moved up is selected, or the new last one: removing row 2 of three selects row
  // 1, and removing the sole entry gives -1.
  Items->setCurrentRow(std::min(row, static_cast<int>(List.size()) - 1));
}

void TCleanupsDialog::MoveRow(int by) {
  const int to = Shown + by;
  // Shown needs its own test: with no row shown, -1 + 1 gives 0, which may be a valid target.
  if (Shown < 0 || to < 0 || to >= static_cast<int>(List.size())) return;
  std::swap(List[static_cast<size_t>(Shown)], List[static_cast<size_t>(to)]);
  FillList();
  Items->setCurrentRow(to);
}

void TCleanupsDialog::accept() {
  for (size_t i = 0; i < List.size(); ++i) {
    std::string problem;
    const TCleanup& cleanup = List[i];
    const std::optional<std::vector<std::string>> words = SplitWords(cleanup.Command, &problem);
    QString what = CoreWordText(problem);
    if (cleanup.Name.empty()) what = tr("no name");
    else if (words && words->empty()) what = tr("no command");
    if (!what.isEmpty()) {
      Items->setCurrentRow(static_cast<int>(i));
      ShowErrorBox(this, tr("Cleanup %1 has %2").arg(i + 1).arg(what));
      return;
    }
  }
  QDialog::accept();
}

}  // namespace varnelok
