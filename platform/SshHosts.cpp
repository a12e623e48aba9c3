/*
 * Turns ssh client configuration text into a list of host names, with the parsing kept apart from
 * finding and reading the user's file.
 */
#include "platform/SshHosts.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace varnelok {

namespace {

// Sizes are compared first because std::equal takes its length from a alone. The casts matter
// because tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::vector<std::string> SshConfigHosts(std::string_view configText) {
  std::vector<std::string> hosts;
  std::istringstream lines{std::string(configText)};
  for (std::string line; std::getline(lines, line);) {
    // The keyword ends at a blank or at "=", as ssh reads it.
    std::replace(line.begin(), line.end(), '=', ' ');
    std::replace(line.begin(), line.end(), '\t', ' ');
    std::istringstream words(line);
    std::string keyword;
    // Blank lines give no keyword, and "HostName" fails on its length.
    if (!(words >> keyword) || !SameLetters(keyword, "Host")) continue;
    for (std::string host; words >> host;) {
      if (host.front() == '#') break;
      // Drops this word alone: "Host web *.lan db # old" still gives web and db.
      if (host.find_first_of("*?!") != std::string::npos) continue;
      if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(host);
    }
  }
  return hosts;
}

std::vector<std::string> ReadSshConfigHosts() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  std::ifstream in(std::string(home) + "/.ssh/config");
  if (!in) return {};
  return SshConfigHosts(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace varnelok
