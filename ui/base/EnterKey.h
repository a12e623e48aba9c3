#pragma once

#include <QModelIndex>
#include <functional>

class QAbstractItemView;

namespace varnelok {

// Calls chosen with the view's current row when Return, Enter or Space is pressed in it: the
// keyboard's way to what a click on a row does. (Not the view's activated signal, which some
// desktops also send on a single click, so that a click would count twice.)
void OnEnterKey(QAbstractItemView& view, std::function<void(const QModelIndex&)> chosen);

}  // namespace varnelok
