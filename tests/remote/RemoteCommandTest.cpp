// The address of a remote folder, and the command that ssh runs there: every word must
// reach the remote program as it was, whatever bytes it holds.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Process.h"
#include "platform/RemoteCommand.h"
#include "platform/SshHosts.h"
#include "tests/platform/TempTree.h"
#include "tests/remote/SshServer.h"

namespace varnelok {
namespace {

using testing::TTempTree;
using testing::WriteText;

// ParseRemoteAddress returns no value on success and a message otherwise. A missing user comes
// back empty and a missing port as 0. The user ends at the last "@" before the path, so
// "a@b@alias_2" gives user "a@b" and host "alias_2". The path starts at the first slash after the
// host, so a later "@", ":" or "[" splits nothing.
TEST(RemoteAddressTest, GoodAddresses) {
  struct TCase {
    const char* Text;
    const char* User;
    const char* Host;
    int Port;
    const char* Path;
  } cases[] = {
      {"ssh://host/", "", "host", 0, "/"},
      {"ssh://me@web-1.example.org:2222/var/log", "me", "web-1.example.org", 2222, "/var/log"},
      {"ssh://[::1]:22/srv", "", "::1", 22, "/srv"},
      {"ssh://a@b@alias_2/x y/'q'$z", "a@b", "alias_2", 0, "/x y/'q'$z"},
      {"ssh://h/%20:@[]", "", "h", 0, "/%20:@[]"},   // the path is taken as written
  };
  for (const TCase& c : cases) {
    TRemoteAddress address;
    EXPECT_EQ(ParseRemoteAddress(c.Text, address), std::nullopt) << c.Text;
    EXPECT_EQ(address.Given, c.Text);
    EXPECT_EQ(address.User, c.User) << c.Text;
    EXPECT_EQ(address.Host, c.Host) << c.Text;
    EXPECT_EQ(address.Port, c.Port) << c.Text;
    EXPECT_EQ(address.Path, c.Path) << c.Text;
  }
}

// The port cases 0 and 65536 lie just outside the range 1 to 65535. A user or host that begins
// with "-" must be refused, because ssh could read it as an option, and -oProxyCommand names a
// command to run on this machine. Just a part of each message is compared, so the wording around
// it may change.
TEST(RemoteAddressTest, BadAddressesSayWhy) {
  struct TCase {
    const char* Text;
    const char* Says;
  } cases[] = {
      {"ssh://host", "no folder named"},
      {"ssh:///srv", "no host named"},
      {"ssh://-oProxyCommand=x/srv", "cannot begin with \"-\""},
      {"ssh://-l@host/srv", "cannot begin with \"-\""},
      {"ssh://@host/srv", "no user named"},
      {"ssh://ho st/srv", "no host name has"},
      {"ssh://host;rm/srv", "no host name has"},
      {"ssh://host:0/srv", "bad port"},
      {"ssh://host:65536/srv", "bad port"},
      {"ssh://host:22x/srv", "bad port"},
      {"ssh://host:/srv", "bad port"},
      {"ssh://[::1/srv", "no \"]\""},
      {"ssh://[::1]x/srv", "no host name has"},
      {"ssh://u\nv@host/srv", "no user name has"},
  };
  for (const TCase& c : cases) {
    TRemoteAddress address;
    const std::optional<std::string> problem = ParseRemoteAddress(c.Text, address);
    // This must end the test on failure, since the next line reads the message out of problem.
    ASSERT_TRUE(problem.has_value()) << c.Text;
    EXPECT_NE(problem->find(c.Says), std::string::npos) << c.Text << ": " << *problem;
  }
}

// The "--" keeps ssh from taking the host for an option. The flag true adds BatchMode=yes, with
// which ssh fails rather than ask for a password. The command stays one argument at the end.
TEST(RemoteAddressTest, SshArgumentsEndOptionsBeforeTheHost) {
  TRemoteAddress address;
  ASSERT_EQ(ParseRemoteAddress("ssh://me@host:2200/srv", address), std::nullopt);
  const std::vector<std::string> batch = SshArguments(address, true, "CMD");
  EXPECT_EQ(batch, (std::vector<std::string>{"ssh", "-T", "-x", "-a", "-o", "BatchMode=yes", "-p", "2200", "-l", "me",
                                              "--", "host", "CMD"}));
  // The same object is parsed into again: port 2200 and user "me" must not survive from the first
  // address, or -p and -l would show up below.
  ASSERT_EQ(ParseRemoteAddress("ssh://host/srv", address), std::nullopt);
  EXPECT_EQ(SshArguments(address, false, "CMD"), (std::vector<std::string>{"ssh", "-T", "-x", "-a", "--", "host", "CMD"}));
}

TEST(RemoteAddressTest, PatternsNcduMeansAlike) {
  // A pattern passes when it is plain text, perhaps after one leading star. A slash, a star
  // further on, "?", brackets, a backslash or an empty pattern makes it fail.
  for (const char* same : {"cache", "*.log", "*~", "it's $x `y`"}) EXPECT_TRUE(NcduTakesPattern(same)) << same;
  for (const char* other : {"a/b", "/a", "cache*", "*.l?g", "[ab]", "a\\*", "**", ""}) {
    EXPECT_FALSE(NcduTakesPattern(other)) << other;
  }
}

// A path and a pattern holding every byte a shell could make something of (the pattern
// without the glob's own special characters, which ncdu would read otherwise).
const std::string HostilePath = "/srv/a b\t'q' \"d\" $HOME ${x} `id` $(id) \\ ;&|<>*?[!] ~ #\n\xff\xfe-end";
const std::string HostilePattern = "it's \"$x\" `y` $(z) ;&|<> ~ #\n\xff";

// What the fake program got: its arguments, each ended by a zero byte.
std::vector<std::string> Words(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> words;
  // Splitting at the zero byte keeps line ends inside a word, which the hostile path and pattern
  // contain. A file that was never written gives an empty list, so the comparison fails instead of
  // the reading.
  for (std::string word; std::getline(in, word, '\0');) words.push_back(word);
  return words;
}

// Runs command in sh as sshd would, with PATH the folder bin, and gathers its standard
// error. Returns the exit status.
int RunInShell(const std::string& command, const std::string& bin, std::string& err) {
  TProcess sh;
  // env and sh are named by full path because PATH is replaced for the command alone; the test's
  // own environment stays as it was. If nothing could be started the result is -1, which no test
  // expects.
  if (!sh.Start({"/usr/bin/env", "PATH=" + bin, "/bin/sh", "-c", command}, false)) return -1;
  sh.CloseOutput();
  char buffer[4096];
  // Standard error is read to its end before Wait: a child blocked on a full pipe would never
  // exit. An error from read ends the loop as well.
  for (ssize_t got; (got = read(sh.ErrorFd(), buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<size_t>(got));
  return sh.Wait();
}

TEST(RemoteCommandTest, EachProgramGetsEveryWordAsItWas) {
  TRemoteAddress address;
  ASSERT_EQ(ParseRemoteAddress("ssh://host" + HostilePath, address), std::nullopt);
  ASSERT_EQ(address.Path, HostilePath);
  TRemoteScanOptions options;
  options.OneFileSystem = true;
  options.Excludes = {HostilePattern, "*.log"};
  // The command is built once, before any program is put in place, so the same text has to find
  // out there which program exists and give it the arguments it understands.
  const std::string command = RemoteScanCommand(address, options);
  struct TCase {
    const char* Program;
    // The two ncdu cases differ in this text alone: -e is expected when the help lists it and left
    // out when it does not.
    const char* Help;   // what the fake answers to -h
    std::vector<std::string> Expected;
  } cases[] = {
      {"varnelok", "", {"--export=-", "-x", "--exclude=" + HostilePattern, "--exclude=*.log", "--", HostilePath}},
      {"ncdu", "  -e                         Enable extended information\n",
       {"-e", "-o-", "-x", "--exclude=" + HostilePattern, "--exclude=*.log", HostilePath}},
      {"ncdu", "  -x                         Same filesystem\n",
       {"-o-", "-x", "--exclude=" + HostilePattern, "--exclude=*.log", HostilePath}},
  };
  for (const TCase& c : cases) {
    // A fresh folder for each case leaves one program to be found.
    TTempTree bin;
    const std::string words = bin.At("words");
    // The fake answers -h and exits before it writes anything, so the file holds the words of the
    // scan and not of the question. The help text stands between single quotes in the script and
    // so must contain none.
    WriteText(bin.At(c.Program),
              "#!/bin/sh\nif [ \"$1\" = -h ]; then printf '%s' '" + std::string(c.Help) +
                  "'; exit 0; fi\nfor w in \"$@\"; do printf '%s\\0' \"$w\"; done > '" + words + "'\n",
              true);
    std::string err;
    EXPECT_EQ(RunInShell(command, bin.Path, err), 0) << c.Program << ": " << err;
    EXPECT_EQ(Words(words), c.Expected) << c.Program << " " << c.Help;
  }
  // gdu takes no pattern; without them it gets the path as it is.
  options.Excludes.clear();
  TTempTree bin;
  // This fake has no answer to -h. Each run writes the file anew, so it holds the words of the
  // last run.
  WriteText(bin.At("gdu"), "#!/bin/sh\nfor w in \"$@\"; do printf '%s\\0' \"$w\"; done > '" + bin.At("words") + "'\n", true);
  std::string err;
  EXPECT_EQ(RunInShell(RemoteScanCommand(address, options), bin.Path, err), 0) << err;
  EXPECT_EQ(Words(bin.At("words")), (std::vector<std::string>{"-n", "-o-", "-x", HostilePath}));
}

// The refusal comes from the command itself, as it runs in the shell there: it ends with status 2
// and names the host from the address, here "web".
TEST(RemoteCommandTest, WhatTheProgramThereCannotDoIsRefused) {
  TRemoteAddress address;
  ASSERT_EQ(ParseRemoteAddress("ssh://web/srv", address), std::nullopt);
  struct TCase {
    // With null the folder stays empty, which is how a machine without a usable program looks.
    const char* Program;   // the only one there, or none
    std::vector<std::string> Excludes;
    bool HardLinksOnce;
    const char* Says;
  } cases[] = {
      {nullptr, {}, false, "varnelok: web has none of varnelok, ncdu or gdu\n"},
      {"gdu", {"*.o"}, false, "varnelok: gdu on web cannot leave out entries by a pattern (--exclude)\n"},
      {"gdu", {}, true, "varnelok: gdu on web does not save which files have several names (--hard-links=once)\n"},
      {"ncdu", {"*.o", "build/*.o"}, false, "varnelok: ncdu on web matches patterns against whole paths: --exclude=build/*.o"},
  };
  for (const TCase& c : cases) {
    TTempTree bin;
    if (c.Program != nullptr) WriteText(bin.At(c.Program), "#!/bin/sh\ntouch '" + bin.At("ran") + "'\n", true);
    TRemoteScanOptions options;
    options.Excludes = c.Excludes;
    options.HardLinksOnce = c.HardLinksOnce;
    std::string err;
    EXPECT_EQ(RunInShell(RemoteScanCommand(address, options), bin.Path, err), 2);
    EXPECT_EQ(err.rfind(c.Says, 0), 0u) << err;
    EXPECT_NE(access(bin.At("ran").c_str(), F_OK), 0) << "the program ran anyway";
  }
}

// The hosts a configuration offers: every name of its Host lines, however written, once,
// and no pattern.
TEST(SshHostsTest, HostLinesWithoutPatterns) {
  // Keywords count in any case and may be followed by "=" or blanks, while HostName is a different
  // keyword. From the line "nas *.lan !evil web # the rest" just "nas" is new: "*.lan" is a
  // pattern, "!evil" a negation, "web" is already listed and the rest is a comment. Brackets are
  // no wildcard in ssh's patterns, so "[ip]" is a name.
  const char* config =
      "# Host commented\n"
      "Host web db.example.org\n"
      "  HostName 10.0.0.5\n"
      "  User me\n"
      "host=backup\n"
      "\tHOST  nas  *.lan   !evil web  # the rest\n"
      "Host *\n"
      "Hostname not-a-host\n"
      "Match host x\n"
      "Host a?c [ip]\n";
  EXPECT_EQ(SshConfigHosts(config), (std::vector<std::string>{"web", "db.example.org", "backup", "nas", "[ip]"}));
  EXPECT_TRUE(SshConfigHosts("").empty());
}

}  // namespace
}  // namespace varnelok
