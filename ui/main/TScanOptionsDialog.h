#pragma once

#include <QDialog>

#include "ui/base/ScanSettings.h"

class QCheckBox;
class QPlainTextEdit;

namespace varnelok {

// File > Scan Options: hard links once, one file system, and exclude patterns, one per line.
// OK keeps the dialog open while a pattern is not a well-formed glob, and says why.
class TScanOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TScanOptionsDialog(const TScanSettings& settings, QWidget* parent = nullptr);
  TScanSettings Settings() const;
  void accept() override;

 private:
  QCheckBox* HardLinks = nullptr;
  QCheckBox* OneFileSystem = nullptr;
  QPlainTextEdit* Patterns = nullptr;
};

}  // namespace varnelok
