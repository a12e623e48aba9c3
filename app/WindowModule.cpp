#include "app/WindowModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>
#include <vector>

namespace varnelok {

namespace {

std::string ExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  // readlink writes no terminating zero, so the length must come from n.
  const std::string exe(path, static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/'));
}

// Loads the module file from beside the executable or the library folder and runs its
// entry; what is printed when it cannot be loaded names what.
int RunModule(const std::string& file, const char* entry, const char* what, int argc, char** argv) {
  const std::string folder = ExecutableFolder();
  const std::vector<std::string> places = {folder + "/" + file,
                                           folder + "/../" VARNELOK_LIBDIR "/varnelok/modules/" + file};
  std::string problems;
  for (const std::string& place : places) {
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      problems += std::string("\n  ") + dlerror();
      continue;
    }
    using TRunWindow = int (*)(int*, char**);
    auto run = reinterpret_cast<TRunWindow>(dlsym(module, entry));
    if (run == nullptr) {
      problems += "\n  " + place + ": no " + entry;
      continue;
    }
    return run(&argc, argv);   // the module stays loaded until the program ends
  }
  std::cerr << "varnelok: cannot load the " << what << " module:" << problems << "\n";
  return 1;
}

}  // namespace

int RunWindowModule(int argc, char** argv) {
  return RunModule("varnelok-window.so", "VarnelokRunWindow", "window", argc, argv);
}

int RunTerminalModule(int argc, char** argv) {
  return RunModule("varnelok-tui.so", "VarnelokRunTerminal", "terminal interface", argc, argv);
}

}  // namespace varnelok
