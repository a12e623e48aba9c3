#pragma once

namespace varnelok {

// Loads the window module from beside the executable, or from the library folder it is
// installed to, and runs the window program. Returns its exit status, or 1 with a message
// on standard error when the module cannot be loaded.
int RunWindowModule(int argc, char** argv);

// Loads the terminal interface's module as RunWindowModule loads the window's, and runs it.
int RunTerminalModule(int argc, char** argv);

}  // namespace varnelok
