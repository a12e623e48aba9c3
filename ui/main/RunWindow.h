#pragma once

namespace varnelok {

// Starts the window program: the application, the main window, the About box, and the
// event loop. Returns the program's exit status.
int RunWindow(int& argc, char** argv);

}  // namespace varnelok
