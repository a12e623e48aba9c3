#include "ui/base/ErrorBox.h"

#include <QMessageBox>

namespace varnelok {

void ShowErrorBox(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Critical, "Varnelok", text + ".", QMessageBox::Ok, owner);
  box.exec();
}

}  // namespace varnelok
