/*
 * Shows what is known of one folder or file as text in a fixed set of rows. The constructor makes
 * a value label for each entry of Rows, with the untranslated row name as its object name, and Set
 * and Value find the label by that name. ShowFolder and ShowFile each fill only some of the rows,
 * so both call Clear first, or texts of the item shown before would stay.
 */
#include "ui/panes/TPropertiesPane.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>

#include "core/FileModes.h"
#include "core/TreeVisit.h"
#include "core/discover/Statistics.h"
#include "platform/OwnerNames.h"
#include "ui/base/BytesText.h"
#include "ui/base/CoreTexts.h"

namespace varnelok {

namespace {

// These words are keys as well as captions: Set and Value must be given them in exactly this
// English form, while the caption is translated when the row is made. For a name not listed here,
// Set does nothing and Value returns an empty text.
constexpr const char* Rows[] = {
    QT_TRANSLATE_NOOP("TPropertiesPane", "Path"),        QT_TRANSLATE_NOOP("TPropertiesPane", "Type"),
    QT_TRANSLATE_NOOP("TPropertiesPane", "Size"),        QT_TRANSLATE_NOOP("TPropertiesPane", "Allocated"),
    QT_TRANSLATE_NOOP("TPropertiesPane", "Entries"),     QT_TRANSLATE_NOOP("TPropertiesPane", "Files"),
    QT_TRANSLATE_NOOP("TPropertiesPane", "Folders"),     QT_TRANSLATE_NOOP("TPropertiesPane", "Owner"),
    QT_TRANSLATE_NOOP("TPropertiesPane", "Group"),       QT_TRANSLATE_NOOP("TPropertiesPane", "Permissions"),
    QT_TRANSLATE_NOOP("TPropertiesPane", "Last change"), QT_TRANSLATE_NOOP("TPropertiesPane", "Links"),
    QT_TRANSLATE_NOOP("TPropertiesPane", "Own size")};

QString Bytes(int64_t bytes) { return SizeText(bytes) + " (" + ExactBytesText(bytes) + ")"; }

QString Time(int64_t seconds) {
  if (seconds == UnknownTime) return QCoreApplication::translate("varnelok::TPropertiesPane", "unknown");
  return QDateTime::fromSecsSinceEpoch(seconds).toString("yyyy-MM-dd hh:mm:ss");
}

// A mode of 0 tells no file type, so Kind decides then. The English words returned are turned into
// the user's language by CoreWordText in ShowFile.
const char* FileKind(const TFileEntry& file) {
  if (file.Mode != 0) return ModeKind(file.Mode);
  return file.Kind == TFileKind::Symlink ? "symbolic link" : file.Kind == TFileKind::Other ? "special file" : "regular file";
}

}  // namespace

TPropertiesPane::TPropertiesPane(QWidget* parent) : QWidget(parent), Names(std::make_unique<TSystemOwnerNames>()) {
  setObjectName("PropertiesPane");
  setAccessibleName(tr("Properties pane"));
  Form = new QFormLayout(this);
  for (const char* row : Rows) {
    auto* value = new QLabel(this);
    value->setObjectName(row);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Form->addRow(tr("%1:").arg(QCoreApplication::translate("TPropertiesPane", row)), value);
  }
}

// The header only declares TOwnerNames, so the unique_ptr's delete has to be compiled here, where
// the type is complete.
TPropertiesPane::~TPropertiesPane() = default;

void TPropertiesPane::Set(const char* name, const QString& value) {
  if (auto* label = findChild<QLabel*>(name)) label->setText(value);
}

QString TPropertiesPane::Value(const char* name) const {
  const auto* label = findChild<QLabel*>(name);
  return label != nullptr ? label->text() : QString();
}

void TPropertiesPane::Clear() {
  for (const char* row : Rows) Set(row, {});
}

void TPropertiesPane::SetOwners(uint32_t uid, uint32_t gid, uint32_t mode) {
  Set("Owner", uid == UnknownId ? CoreWordText("unknown") : FromBytes(UserLabel(*Names, uid)));
  Set("Group", gid == UnknownId ? CoreWordText("unknown") : FromBytes(GroupLabel(*Names, gid)));
  Set("Permissions", QString::fromStdString(ModeText(mode)));
}

// Size, allocated, files and folders are summed by a walk of the tree on each call, so a large
// folder takes longer. Entries and own size are read from the node as they stand.
void TPropertiesPane::ShowFolder(const TNode& folder) {
  Clear();
  int64_t size = 0, allocated = 0, files = 0, folders = -1;   // folder itself is no folder below it
  VisitTree(folder, [&](const TNode& node) {
    ++folders;
    EachFile(node, [&](const TFileEntry& file, size_t) {
      // Files with either mark add to neither the number nor the sizes.
      if (file.Marks & (FileUncounted | FileExcluded)) return;
      ++files;
      size = AddSizes(size, file.Size);
      allocated = AddSizes(allocated, file.Allocated);
    });
  });
  Set("Path", FromBytes(NodePath(folder)));
  Set("Type", folder.Growth == GrowthGone ? tr("folder (gone)") : tr("folder"));
  Set("Size", Bytes(size));
  Set("Allocated", Bytes(allocated));
  Set("Entries", QString::number(folder.Entries));
  Set("Files", QString::number(files));
  Set("Folders", QString::number(folders));
  SetOwners(folder.Uid, folder.Gid, folder.Mode);
  Set("Last change", Time(folder.Mtime));
  Set("Own size", Bytes(folder.OwnSize));
}

// The path is joined from the two arguments, so folder must be the one that holds file.
void TPropertiesPane::ShowFile(const TNode& folder, const TFileEntry& file) {
  Clear();
  Set("Path", FromBytes(NodePath(folder) + "/" + std::string(file.Name)));
  Set("Type", CoreWordText(FileKind(file)));
  Set("Size", Bytes(file.Size));
  Set("Allocated", Bytes(file.Allocated));
  SetOwners(file.Uid, file.Gid, file.Mode);
  Set("Last change", Time(file.Mtime));
  Set("Links", QString::number(file.Links));
}

}  // namespace varnelok
