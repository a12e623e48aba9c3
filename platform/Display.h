#pragma once

namespace varnelok {

// Whether a window could be opened: QT_QPA_PLATFORM names a platform that needs no display
// server (offscreen, vnc...), or DISPLAY or WAYLAND_DISPLAY names a server whose socket
// accepts a connection now. Connects and hangs up at once; sends nothing.
bool DisplayReachable();

}  // namespace varnelok
