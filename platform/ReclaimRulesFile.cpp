/*
 * Finds the two rule files, reads them and gathers their parsed rules in one list, the user's
 * ahead of the shipped ones. LoadReclaimRules takes both paths from its caller, which can get them
 * from UserRulesPath and ShippedRulesPath. ThisMachine supplies the facts about the machine
 * separately.
 */
#include "platform/ReclaimRulesFile.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

#include "core/TextReport.h"
#include "platform/Settings.h"

namespace varnelok {

namespace {

// The text of the file at path; false with errno's text in problem when it cannot be read.
bool ReadWhole(const std::string& path, std::string& text, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = std::strerror(errno);
    return false;
  }
  std::ostringstream data;
  // An empty file sets the failbit of data here, but the text is then simply empty and the read
  // still counts as a success.
  data << in.rdbuf();
  text = data.str();
  return true;
}

void TakeRules(const std::string& text, const std::string& source, std::vector<TReclaimRule>& rules,
               std::ostream& err) {
  std::vector<TRuleProblem> problems;
  // Good rules are appended even when others in the same text are bad; the bad ones are only
  // reported.
  for (TReclaimRule& rule : ParseReclaimRules(text, source, problems)) rules.push_back(std::move(rule));
  for (const TRuleProblem& problem : problems) {
    err << "varnelok: " << PrintableText(problem.Source) << ':' << problem.Line << ": " << PrintableText(problem.Text)
        << '\n';
  }
}

}  // namespace

std::string ShippedRulesPath() {
  // Beside the program in its build folder, then installed beside it (a prefix moved as a
  // whole), then where the build was configured to install it.
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    // readlink adds no terminating zero, so the length comes from n. For /opt/v/bin/varnelok the
    // places tried are /opt/v/bin/reclaimable.rules and
    // /opt/v/bin/../share/varnelok/reclaimable.rules.
    const std::string path(exe, static_cast<size_t>(n));
    const std::string folder = path.substr(0, path.rfind('/'));
    for (const std::string& place : {folder + "/reclaimable.rules", folder + "/../share/varnelok/reclaimable.rules"}) {
      if (access(place.c_str(), R_OK) == 0) return place;
    }
  }
  return VARNELOK_RULES_FILE;
}

std::string UserRulesPath() {
  const std::string settings = SettingsPath();
  // Swaps the last part of the settings path: /a/b/c gives /a/b/reclaimable.rules. Without a
  // slash, npos + 1 is 0 and the bare file name remains.
  return settings.substr(0, settings.rfind('/') + 1) + "reclaimable.rules";
}

bool LoadReclaimRules(const std::string& userPath, const std::string& shippedPath, std::vector<TReclaimRule>& rules,
                      std::ostream& err) {
  std::string text, problem;
  if (ReadWhole(userPath, text, problem)) TakeRules(text, userPath, rules, err);
  if (!ReadWhole(shippedPath, text, problem)) {
    err << "varnelok: cannot read the rules '" << PrintableText(shippedPath) << "': " << problem << '\n';
    // Rules from the user's file are already in the list at this point and stay there.
    return false;
  }
  TakeRules(text, shippedPath, rules, err);
  return true;
}

TReclaimPlace ThisMachine() {
  TReclaimPlace place;
  // getenv returns null when HOME is unset, and a string cannot be built from null; Home then
  // keeps its initial value.
  if (const char* home = std::getenv("HOME")) place.Home = home;
  place.Uid = std::to_string(getuid());
  utsname name{};
  if (uname(&name) == 0) place.Kernel = name.release;
  return place;
}

}  // namespace varnelok
