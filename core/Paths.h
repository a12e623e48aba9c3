#pragma once

#include <string>

namespace varnelok {

// path made absolute against folder: path itself when it starts with "/", folder and path
// joined otherwise. Steps of "." and doubled separators are dropped; ".." stays, since
// a link on the way decides where it leads.
std::string AbsolutePath(const std::string& path, const std::string& folder);

}  // namespace varnelok
