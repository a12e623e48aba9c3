#pragma once

#include <QString>
#include <QWidget>

namespace varnelok {

// Gives a control its object name (what the settings and the tests find it by) and the name
// that assistive technology reads out for it.
inline void SetControlNames(QWidget& control, const char* objectName, const QString& accessibleName) {
  control.setObjectName(objectName);
  control.setAccessibleName(accessibleName);
}

}  // namespace varnelok
