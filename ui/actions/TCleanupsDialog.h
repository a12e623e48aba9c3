#pragma once

#include <QDialog>
#include <vector>

#include "core/Cleanup.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace varnelok {

// Clean Up > Configure: the list of cleanups, and the fields of the one selected: name,
// command line, where it runs, what it applies to, what a folder must hold, and whether it
// asks first, refreshes afterwards and runs in a terminal. OK checks every command line.
class TCleanupsDialog : public QDialog {
  Q_OBJECT
 public:
  TCleanupsDialog(std::vector<TCleanup> cleanups, QWidget* parent);

  const std::vector<TCleanup>& Cleanups() const { return List; }
  QListWidget* Names() const { return Items; }
  void accept() override;

 private:
  std::vector<TCleanup> List;
  QListWidget* Items = nullptr;
  QLineEdit* Name = nullptr;
  QLineEdit* Command = nullptr;
  QLineEdit* WorkDir = nullptr;
  QLineEdit* Needs = nullptr;
  QCheckBox* Checks[5] = {};
  int Shown = -1;   // the row the fields show
  bool Filling = false;

  void ShowRow(int row);
  void KeepFields();
  void Add();
  void RemoveRow();
  void MoveRow(int by);
  void FillList();
};

}  // namespace varnelok
