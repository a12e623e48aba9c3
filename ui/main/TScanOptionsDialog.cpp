/*
 * Edits scan settings in a dialog: the constructor fills the widgets from the settings given,
 * Settings reads them back into a new value, and accept closes the dialog once no pattern has a
 * syntax problem. The settings passed in stay unchanged, so the caller has to fetch the result
 * with Settings.
 */
#include "ui/main/TScanOptionsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/base/ErrorBox.h"
#include "platform/GlobExcluder.h"

namespace varnelok {

TScanOptionsDialog::TScanOptionsDialog(const TScanSettings& settings, QWidget* parent) : QDialog(parent) {
  setObjectName("ScanOptions");
  setWindowTitle(tr("Scan Options"));
  HardLinks = new QCheckBox(tr("Count &hard-linked files once"), this);
  HardLinks->setObjectName("HardLinksOnce");
  HardLinks->setChecked(settings.HardLinksOnce);
  OneFileSystem = new QCheckBox(tr("Stay on &one file system"), this);
  OneFileSystem->setObjectName("OneFileSystem");
  OneFileSystem->setChecked(settings.OneFileSystem);
  auto* label = new QLabel(tr("&Exclude entries that match these shell patterns, one per line (a pattern with\n"
                              "\"/\" is matched against the path below the scanned folder):"),
                           this);
  Patterns = new QPlainTextEdit(this);
  Patterns->setObjectName("ExcludePatterns");
  QStringList lines;
  // Pairs with toStdString in Settings, which gives UTF-8 back.
  for (const std::string& pattern : settings.Excludes) lines << QString::fromUtf8(pattern.c_str());
  Patterns->setPlainText(lines.join('\n'));
  label->setBuddy(Patterns);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // accept is virtual, so OK runs the override below with its pattern check.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(HardLinks);
  layout->addWidget(OneFileSystem);
  layout->addWidget(label);
  layout->addWidget(Patterns);
  layout->addWidget(buttons);
}

TScanSettings TScanOptionsDialog::Settings() const {
  TScanSettings settings;
  settings.HardLinksOnce = HardLinks->isChecked();
  settings.OneFileSystem = OneFileSystem->isChecked();
  for (const QString& line : Patterns->toPlainText().split('\n')) {
    // Empty lines are dropped but blanks are kept: "*.o", an empty line and " tmp" give two
    // patterns, the second with its leading space.
    if (!line.isEmpty()) settings.Excludes.push_back(line.toStdString());
  }
  return settings;
}

// Stops at the first bad pattern, leaving the text as typed for the user to correct.
void TScanOptionsDialog::accept() {
  for (const std::string& pattern : Settings().Excludes) {
    if (std::optional<std::string> problem = GlobSyntaxProblem(pattern)) {
      ShowErrorBox(this, tr("Bad pattern '%1': %2").arg(QString::fromStdString(pattern), QString::fromStdString(*problem)));
      return;
    }
  }
  QDialog::accept();
}

}  // namespace varnelok
