#pragma once

#include <QString>

class QWidget;

namespace varnelok {

// The standard error box that ends a command: the text, ".", caption "Varnelok", a stop
// icon and OK. Returns when the user has answered it.
void ShowErrorBox(QWidget* owner, const QString& text);

}  // namespace varnelok
