#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace varnelok {

// The About box: the program's icon, name and version. Made once, hidden, and reused.
// OK and Enter close it with Accepted, Esc and the close box with Rejected.
class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* ProgramIcon = nullptr;
  QPushButton* OKButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool ShownOnce = false;
  void FormCreate();
};

}  // namespace varnelok
