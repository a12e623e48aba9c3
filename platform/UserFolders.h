#pragma once

#include <string>

namespace varnelok {

// A folder of the user's named by an XDG variable: its value when it is an absolute path,
// otherwise $HOME/fallback (such as ".config" or ".local/state").
std::string UserFolder(const char* variable, const char* fallback);

// Makes dir and any missing parent, each private to the user. 0 when dir is a folder
// afterwards, or the errno that says why not.
int MakeFolders(const std::string& dir);

}  // namespace varnelok
