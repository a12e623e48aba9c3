// Scans over ssh against a real sshd on 127.0.0.1: what the remote programs send prints
// as a local scan of the same tree prints, and every way of failing ends with a message.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "app/TreemapMode.h"
#include "tests/platform/RunMode.h"
#include "tests/platform/TempTree.h"
#include "tests/remote/SshServer.h"

namespace varnelok {
namespace {

using testing::Invoke;
using testing::TRun;
using testing::TSshServer;
using testing::TTempTree;
using testing::WriteText;

// The lines of a print: all of them, or all but the caption.
std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
// Without the caption and the free space, which changes while other programs write.
std::string WithoutCaption(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  std::string kept;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (i + 2 != lines.size()) kept += lines[i] + "\n";
  }
  return kept;
}
// Only the folders.
std::string FolderLines(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  std::string kept;
  for (size_t i = 1; i + 2 < lines.size(); ++i) kept += lines[i] + "\n";
  return kept;
}

std::string Which(const char* program) {
  const std::string command = std::string("command -v ") + program;
  FILE* pipe = popen(command.c_str(), "r");
  char path[4096] = "";
  if (pipe == nullptr) return {};
  if (fgets(path, sizeof path, pipe) == nullptr) path[0] = '\0';
  pclose(pipe);
  std::string found = path;
  if (!found.empty() && found.back() == '\n') found.pop_back();
  return found;
}

void Written(const std::string& path, size_t size) { std::ofstream(path, std::ios::binary) << std::string(size, 'x'); }

// In the folder base: folders whose totals differ in every measure, a file of two names,
// a sparse file, a link, and, when odd, names holding quotes, blanks, a line end and bytes
// that are not UTF-8.
void Fixture(const std::string& base, bool odd) {
  const auto at = [&](const std::string& relative) { return base + "/" + relative; };
  Written(at("top.bin"), 3000);
  mkdir(at("sub").c_str(), 0755);
  Written(at("sub/a.txt"), 5000);
  mkdir(at("sub/nested").c_str(), 0755);
  Written(at("sub/nested/huge.img"), 0);
  if (truncate(at("sub/nested/huge.img").c_str(), 5LL << 30) != 0) {}   // sparse: no blocks
  Written(at("sub/nested/small"), 123);
  mkdir(at(".hidden").c_str(), 0755);
  Written(at(".hidden/x"), 200000);
  if (symlink("sub", at("link-to-sub").c_str()) != 0) {}
  mkdir(at("empty").c_str(), 0755);
  link(at("top.bin").c_str(), at("sub/second name").c_str());
  if (odd) {
    mkdir(at("it's \"$x\" `y`\n").c_str(), 0755);
    Written(at("it's \"$x\" `y`\n/f"), 7000);
    mkdir(at("bad\xff\xfe").c_str(), 0755);
    Written(at("bad\xff\xfe/q"), 77777);
  }
}

class RemoteScanTest : public ::testing::Test {
 protected:
  TTempTree Programs;   // the PATH of what the server runs
  TSshServer Server{Programs.Path};
  std::string SavedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";

  void SetUp() override {
    if (!Server.Ready()) GTEST_SKIP() << Server.Why;
    UseClient(Server.Folder());
  }
  void TearDown() override { setenv("PATH", SavedPath.c_str(), 1); }

  // Our ssh runs the ssh found first on PATH.
  void UseClient(const std::string& folder) { setenv("PATH", (folder + ":" + SavedPath).c_str(), 1); }

  // Makes program, at target, the only one the server finds.
  void Offer(const std::string& program, const std::string& target) {
    std::system(("rm -f '" + Programs.Path + "'/*").c_str());
    ASSERT_FALSE(target.empty()) << program << " is not installed";
    ASSERT_EQ(symlink(target.c_str(), Programs.At(program).c_str()), 0);
  }
  // Makes a script the only program called name there.
  void OfferScript(const std::string& program, const std::string& text) {
    std::system(("rm -f '" + Programs.Path + "'/*").c_str());
    WriteText(Programs.At(program), text, true);
  }
};

const char* Shows[] = {"--show=1", "--show=2", "--show=3", "--show=4"};

TEST_F(RemoteScanTest, EachRemoteProgramPrintsAsALocalScan) {
  struct TCase {
    const char* Program;
    std::string Target;
    bool Odd;   // gdu writes names that are not UTF-8 with U+FFFD in place of their bytes
  } cases[] = {{"varnelok", VARNELOK_BINARY, true}, {"ncdu", Which("ncdu"), true}, {"gdu", Which("gdu"), false}};
  for (const TCase& c : cases) {
    if (c.Target.empty()) {
      ADD_FAILURE() << c.Program << " is not installed";
      continue;
    }
    TTempTree t;
    Fixture(t.Path, c.Odd);
    Offer(c.Program, c.Target);
    const std::string address = Server.Address(t.Path);
    for (const char* show : Shows) {
      for (const char* sort : {"--sort=1", "--sort=2"}) {
        const TRun local = Invoke({"--print", show, sort, t.Path});
        const TRun remote = Invoke({"--print", show, sort, address});
        ASSERT_EQ(remote.Status, 0) << c.Program << ": " << remote.Err;
        EXPECT_EQ(FolderLines(remote.Out), FolderLines(local.Out)) << c.Program << " " << show << sort;
        EXPECT_EQ(Lines(remote.Out).back(), Lines(local.Out).back()) << c.Program << ": the object count";
      }
    }
    const TRun remote = Invoke({"--print", address});
    EXPECT_EQ(Lines(remote.Out).front(), "Varnelok - " + address);
    // Only our own export tells the free space.
    const bool ours = std::string(c.Program) == "varnelok";
    EXPECT_EQ(Lines(remote.Out).end()[-2] == "Free Space: unknown", !ours) << Lines(remote.Out).end()[-2];
    EXPECT_EQ(Lines(remote.Out).end()[-2].rfind("Free Space: ", 0), 0u);
  }
}

TEST_F(RemoteScanTest, HostileBytesInThePathAndThePatternsArriveAsTheyAre) {
  const std::string odd = "a b\t'q' \"d\" $HOME `id` $(id) \\ ;&|<>*?[!] ~ #\n";
  const std::string dropped = "it's \"$x\" `y`\n";
  struct TCase {
    const char* Program;
    std::string Target;
    std::string Root;
    std::vector<std::string> Options;
  } cases[] = {
      {"varnelok", VARNELOK_BINARY, odd + "\xff\xfe", {"--exclude=" + dropped, "--exclude=*.log"}},
      {"ncdu", Which("ncdu"), odd + "\xff\xfe", {"--exclude=" + dropped, "--exclude=*.log"}},
      {"gdu", Which("gdu"), odd, {}},
  };
  for (const TCase& c : cases) {
    TTempTree t;
    t.Dir(c.Root);
    Fixture(t.At(c.Root), false);
    // Files: ncdu does not say whether an entry it left out is a folder.
    Written(t.At(c.Root) + "/" + dropped, 50000);
    Written(t.At(c.Root) + "/sub/x.log", 9000);
    Offer(c.Program, c.Target);
    std::vector<std::string> local{"--print", "--sort=2", "--show=2"}, remote = local, whole = local;
    local.insert(local.end(), c.Options.begin(), c.Options.end());
    remote.insert(remote.end(), c.Options.begin(), c.Options.end());
    local.push_back(t.At(c.Root));
    whole.push_back(t.At(c.Root));
    remote.push_back(Server.Address(t.At(c.Root)));
    const TRun scanned = Invoke(local), fetched = Invoke(remote);
    ASSERT_EQ(fetched.Status, 0) << c.Program << ": " << fetched.Err;
    EXPECT_EQ(FolderLines(fetched.Out), FolderLines(scanned.Out)) << c.Program;
    if (!c.Options.empty()) {
      EXPECT_NE(FolderLines(fetched.Out), FolderLines(Invoke(whole).Out)) << "nothing was left out";
    }
  }
}

TEST_F(RemoteScanTest, EveryModeThatScansTakesAnAddress) {
  TTempTree t, files;
  Fixture(t.Path, true);
  Offer("varnelok", VARNELOK_BINARY);
  const std::string address = Server.Address(t.Path);
  for (const char* mode : {"--largest=3", "--print"}) {
    const TRun remote = Invoke({mode, "--show=3", address});
    ASSERT_EQ(remote.Status, 0) << mode << ": " << remote.Err;
    const TRun local = Invoke({mode, "--show=3", t.Path});
    EXPECT_EQ(WithoutCaption(remote.Out), WithoutCaption(local.Out)) << mode;
    if (std::string(mode) != "--print") {
      EXPECT_EQ(remote.Out, local.Out) << mode;
    }
  }
  // Saved on this side, the remote tree opens as the local one.
  const TRun saved = Invoke({"--export=" + files.At("remote.json"), address});
  ASSERT_EQ(saved.Status, 0) << saved.Err;
  EXPECT_EQ(FolderLines(Invoke({"--print", "--import=" + files.At("remote.json")}).Out), FolderLines(Invoke({"--print", t.Path}).Out));
  // Compared with a saved scan taken before something grew.
  ASSERT_EQ(Invoke({"--export=" + files.At("before.json"), t.Path}).Status, 0);
  Written(t.At("sub/grown"), 40000);
  const TRun growth = Invoke({"--print", "--compare=" + files.At("before.json"), address});
  ASSERT_EQ(growth.Status, 0) << growth.Err;
  EXPECT_EQ(WithoutCaption(growth.Out), WithoutCaption(Invoke({"--print", "--compare=" + files.At("before.json"), t.Path}).Out));
  EXPECT_NE(growth.Out.find("sub"), std::string::npos);
  // The treemap of the remote tree.
  TLinuxFileSystem fs;
  std::ostringstream err;
  EXPECT_EQ(RunTreemap(ParseCommandLine({"--treemap=" + files.At("map.png"), "--geometry=64x48", address}), fs, err), 0)
      << err.str();
  std::ifstream png(files.At("map.png"), std::ios::binary);
  std::string magic(8, '\0');
  png.read(magic.data(), 8);
  EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
}

TEST_F(RemoteScanTest, ACompressedStreamIsUnpacked) {
  TTempTree t;
  Fixture(t.Path, true);
  OfferScript("varnelok", "#!/bin/sh\n'" VARNELOK_BINARY "' \"$@\" | /bin/gzip -1\n");
  const TRun remote = Invoke({"--print", Server.Address(t.Path)});
  ASSERT_EQ(remote.Status, 0) << remote.Err;
  EXPECT_EQ(WithoutCaption(remote.Out), WithoutCaption(Invoke({"--print", t.Path}).Out));
}

TEST_F(RemoteScanTest, FailuresEndWithTheirMessage) {
  TTempTree t;
  Fixture(t.Path, false);
  const std::string address = Server.Address(t.Path);
  const std::string gone = Server.Address(t.Path + "/gone");
  const std::string closed = "ssh://127.0.0.1:" + std::to_string(testing::FreePort()) + t.Path;
  // A stream that is killed in the middle of an entry.
  const std::string killed = "#!/bin/sh\nprintf '[1,2,{\"progname\":\"ncdu\"},\\n[{\"name\":\"/r\"},\\n{\"name\":\"a\",\"as'\nkill -9 $$\n";
  struct TCase {
    const char* What;
    std::function<void()> Prepare;
    std::vector<std::string> Args;
    std::string Says;
  } cases[] = {
      {"no program", [&] { std::system(("rm -f '" + Programs.Path + "'/*").c_str()); }, {"--print", address},
       "varnelok: 127.0.0.1 has none of varnelok, ncdu or gdu\n"},
      {"a refused key", [&] { Offer("varnelok", VARNELOK_BINARY), UseClient(Server.Refused()); }, {"--print", address},
       "Permission denied (publickey)"},
      {"no server", [&] { UseClient(Server.Folder()); }, {"--largest=1", closed}, "Connection refused"},
      {"a killed stream", [&] { OfferScript("ncdu", killed); }, {"--print", address},
       "varnelok: " + address + ":3:"},
      {"gdu and a pattern", [&] { Offer("gdu", Which("gdu")); }, {"--print", "--exclude=*.o", address},
       "varnelok: gdu on 127.0.0.1 cannot leave out entries by a pattern (--exclude)\n"},
      {"a bad address", [] {}, {"--export=-", "ssh://-oProxyCommand=touch/x"}, "varnelok: a host cannot begin with \"-\""},
      {"an unknown host", [&] { UseClient(Server.Unknown()); }, {"--print", address},
       "varnelok: 127.0.0.1 is not a known host yet: connect once with `ssh -p " + std::to_string(Server.Port) +
           " 127.0.0.1` to check its key\n"},
      {"no folder, varnelok there", [&] { UseClient(Server.Folder()), Offer("varnelok", VARNELOK_BINARY); },
       {"--print", gone}, "varnelok: no folder " + t.Path + "/gone on 127.0.0.1\n"},
      {"no folder, ncdu there", [&] { Offer("ncdu", Which("ncdu")); }, {"--print", gone},
       "varnelok: no folder " + t.Path + "/gone on 127.0.0.1\n"},
      {"no folder, gdu there", [&] { Offer("gdu", Which("gdu")); }, {"--largest=1", gone},
       "varnelok: no folder " + t.Path + "/gone on 127.0.0.1\n"},
      {"the duplicates", [] {}, {"--duplicates", address}, "varnelok: --duplicates reads the files themselves"},
  };
  for (const TCase& c : cases) {
    c.Prepare();
    const TRun run = Invoke(c.Args);
    EXPECT_EQ(run.Status, 2) << c.What;
    EXPECT_EQ(run.Out, "") << c.What;
    EXPECT_NE(run.Err.find(c.Says), std::string::npos) << c.What << ": " << run.Err;
    EXPECT_EQ(run.Err.find("not a saved scan"), std::string::npos) << c.What << ": " << run.Err;
  }
}

// Remote programs that misbehave: each ends in time, with the exit status and the words
// it deserves, and a whole scan is printed whatever the program does after it.
TEST_F(RemoteScanTest, HostileProgramsEndInTimeWithTheirWords) {
  TTempTree t;
  const std::string address = Server.Address(t.Path);
  const std::string scan = "printf '%s\\n' '[1,2,{\"progname\":\"ncdu\"},[{\"name\":\"/r\"},{\"name\":\"a\",\"asize\":5000}]]'\n";
  const std::string half = "printf '[1,2,{\"progname\":\"ncdu\"},\\n[{\"name\":\"/r\"}'\n";
  struct TCase {
    const char* What;
    std::string Script;
    int Status;
    std::vector<std::string> Says;   // each on standard error
    bool Printed;                    // the tree was printed
    int MinMs, MaxMs;                // how long the scan takes
  } cases[] = {
      {"a whole scan, then a sleep", scan + "exec /bin/sleep 60\n", 0, {}, true, 0, 8000},
      {"a whole scan, then stdout closed and a sleep", scan + "exec >&-\n/bin/sleep 60\n", 0, {}, true, 0, 8000},
      {"a whole scan and a failure", scan + "echo warn >&2\nexit 3\n", 1, {"warn\n"}, true, 0, 8000},
      {"a whole scan and a silent failure", scan + "exit 3\n", 1, {"ssh ended with status 3\n"}, true, 0, 8000},
      {"a whole scan and a warning", scan + "echo note >&2\n", 0, {"note\n"}, true, 0, 8000},
      {"nothing, then a sleep", "exec /bin/sleep 60\n", 2, {address + ":1:", ": nothing came for 2 s (--timeout)\n"}, false,
       1900, 10000},
      {"half a scan, then a sleep", half + "exec /bin/sleep 60\n", 2, {address + ":2:", "nothing came for 2 s"}, false, 1900,
       10000},
      // sshd ends the stream when both standard output and error are closed.
      {"half a scan, then stdout closed and a sleep", half + "exec >&-\n/bin/sleep 60\n", 2,
       {address + ":2:", "nothing came for 2 s"}, false, 1900, 10000},
      {"half a scan and a failure", half + "echo broken >&2\nexit 3\n", 2, {"broken\n", address + ":2:"}, false, 0, 8000},
  };
  // What the login shell there says on every command, such as its start files.
  OfferScript("varnelok", "#!/bin/sh\n" + scan);
  const TRun clean = Invoke({"--print", address});
  ASSERT_EQ(clean.Status, 0) << clean.Err;
  for (const TCase& c : cases) {
    OfferScript("varnelok", "#!/bin/sh\n" + c.Script);
    const auto begin = std::chrono::steady_clock::now();
    const TRun run = Invoke({"--print", "--timeout=2", address});
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(run.Status, c.Status) << c.What << ": " << run.Err;
    for (const std::string& words : c.Says) EXPECT_NE(run.Err.find(words), std::string::npos) << c.What << ": " << run.Err;
    if (c.Says.empty()) {
      EXPECT_EQ(run.Err, clean.Err) << c.What;
    }
    EXPECT_EQ(run.Out.rfind("Varnelok - " + address + "\n", 0) == 0, c.Printed) << c.What << ": " << run.Out;
    EXPECT_GE(ms, c.MinMs) << c.What;
    EXPECT_LT(ms, c.MaxMs) << c.What;
  }
}

// A login shell that runs no commands says why, in its own words.
TEST_F(RemoteScanTest, ARefusingLoginShellGivesItsWords) {
  if (access("/usr/sbin/nologin", X_OK) != 0) GTEST_SKIP() << "no /usr/sbin/nologin";
  TSshServer refusing(Programs.Path, "ForceCommand /usr/sbin/nologin\n");
  ASSERT_TRUE(refusing.Ready()) << refusing.Why;
  UseClient(refusing.Folder());
  Offer("varnelok", VARNELOK_BINARY);
  TTempTree t;
  const std::string address = refusing.Address(t.Path);
  const TRun run = Invoke({"--print", address});
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("This account is currently not available.\n"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("varnelok: " + address + ": the remote side sent no saved scan"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Err.find("expected '['"), std::string::npos) << run.Err;
}

}  // namespace
}  // namespace varnelok
