#pragma once

// The window program lives in a module of its own, varnelok-window.so, which the
// executable loads only for the window: the headless mode then starts without loading Qt.
extern "C" {
// Starts the window program: the application, the main window, the About box, and the
// event loop. Returns the program's exit status.
int VarnelokRunWindow(int* argc, char** argv);
}
