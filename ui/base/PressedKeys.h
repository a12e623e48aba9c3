#pragma once

#include <QKeyEvent>
#include <QKeySequence>

namespace varnelok {

// The keys of a key press as a menu item's shortcut names them: the keypad's Enter counts
// as Return, and the keypad itself is not told apart.
inline QKeySequence PressedKeys(const QKeyEvent& key) {
  const int code = key.key() == Qt::Key_Enter ? Qt::Key_Return : key.key();
  return QKeySequence(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(code)));
}

}  // namespace varnelok
