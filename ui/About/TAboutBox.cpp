/*
 * Builds a small modal box of fixed size with the program's icon, name and version. The
 * constructor places the widgets by hand and ends with FormCreate, which fills in the labels made
 * empty before. The first showEvent centres the box, and later ones leave its position alone.
 */
#include "ui/About/TAboutBox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "ui/base/Resources.h"

namespace varnelok {

namespace {

// The label belongs to parent, which deletes it, and takes the size of its text.
QLabel* Label(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(x, y);
  label->adjustSize();
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  // The resources must be registered before FormCreate loads the icon from its ":/" path.
  InitResources();
  setObjectName("AboutBox");
  setWindowTitle("Info");
  setFixedSize(318, 209);
  setModal(true);

  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(8, 8, 305, 161);

  ProgramIcon = new QLabel(panel);
  ProgramIcon->setObjectName("ProgramIcon");
  ProgramIcon->setGeometry(16, 16, 41, 41);
  ProductName = Label(panel, "ProductName", QString(), 88, 16);
  Version = Label(panel, "Version", QString(), 88, 40);
  Label(panel, "CreditLabel", "Written by the Varnelok developers", 8, 72);
  QLabel* contact = Label(panel, "ContactLabel", "Questions: see the README", 8, 96);
  contact->setWordWrap(true);
  // This replaces the size that Label took from the text, so the label has a fixed width to wrap
  // in.
  contact->resize(185, 17);
  Label(panel, "Label2", "URL for Varnelo2:", 8, 120);
  Label(panel, "Label1", "README.md in the Varnelok sources", 8, 136);

  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(118, 178, 65, 26);
  OKButton->setDefault(true);
  OKButton->setFocus();
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  // FormCreate uses the label pointers set above, so it has to come after them.
  FormCreate();
}

void TAboutBox::FormCreate() {
  ProductName->setText("Varnelok");
  // The label was sized for an empty text and is not in a layout, so it must be sized again to
  // show the name.
  ProductName->adjustSize();
  Version->setText("Version 0.4");
  Version->adjustSize();
  ProgramIcon->setPixmap(QIcon(":/icons/varnelok.svg").pixmap(32, 32));
  ProgramIcon->setAlignment(Qt::AlignCenter);
}

void TAboutBox::showEvent(QShowEvent* event) {
  if (!ShownOnce) {
    // Centred on the screen the first time; afterwards where the user left it.
    ShownOnce = true;
    if (QScreen* screen = QApplication::primaryScreen()) {
      // The frame, not the client area, is centred, and move() also places the frame. A frame of
      // 318 by 209 on a free area of 1920 by 1080 at the origin goes to 801, 435.
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  QDialog::showEvent(event);
}

}  // namespace varnelok
