/*
 * Joins and tidies paths as text alone, without asking the file system.
 */
#include "core/Paths.h"

#include <string_view>

namespace varnelok {

std::string AbsolutePath(const std::string& path, const std::string& folder) {
  const std::string joined = !path.empty() && path.front() == '/' ? path : folder + "/" + path;
  std::string out;
  for (size_t at = 0; at < joined.size();) {
    size_t end = joined.find('/', at);
    if (end == std::string::npos) end = joined.size();
    const std::string_view step(joined.data() + at, end - at);
    // Each kept step brings its own '/', so "/a//./b/" gives "/a/b", while "/." leaves out empty
    // until the return.
    if (!step.empty() && step != ".") {
      out += '/';
      out.append(step);
    }
    at = end + 1;
  }
  return out.empty() ? std::string("/") : out;
}

}  // namespace varnelok
