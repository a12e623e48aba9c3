#include "ui/base/Resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitVarnelokResources() { Q_INIT_RESOURCE(resources); }

namespace varnelok {

void InitResources() {
  static const bool done = (InitVarnelokResources(), true);
  (void)done;
}

}  // namespace varnelok
