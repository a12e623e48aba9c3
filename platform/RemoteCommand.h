#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnelok {

// A folder on another machine, named "ssh://[USER@]HOST[:PORT]/PATH".
struct TRemoteAddress {
  std::string Given;   // the address as written
  std::string User;    // empty: whoever ssh logs in as
  std::string Host;    // a name, an address, or an ssh configuration alias; IPv6 without brackets
  int Port = 0;        // 0: ssh's choice
  std::string Path;    // absolute, its bytes as written (no %-decoding)
};

// Whether text names a remote folder (begins with "ssh://").
bool IsRemoteAddress(std::string_view text);

// Splits an address. Returns why it is bad (no path, an empty or odd host, a user or host
// that ssh would take for an option, a bad port), or nothing.
std::optional<std::string> ParseRemoteAddress(const std::string& text, TRemoteAddress& address);

// word as one word for a POSIX shell, whatever bytes it holds: in single quotes, each
// quote in it written as '\''.
std::string ShellQuoted(std::string_view word);

// What the scan on the other side is asked for.
struct TRemoteScanOptions {
  bool OneFileSystem = false;
  bool HardLinksOnce = false;
  std::vector<std::string> Excludes;   // shell patterns, in order
  int Threads = 0;                     // 0: the remote program's choice
};

// What is said when address.Path is no folder there: "no folder PATH on HOST". The remote
// command writes it, after "varnelok: ", on standard error when its program failed so.
std::string NoFolderText(const TRemoteAddress& address);

// The shell command run on the far side: our own export if the machine has varnelok, else
// ncdu's (extended when that ncdu has -e), else gdu's, each writing a saved scan of
// address.Path to standard output; otherwise a message on standard error and status 2.
// Options the program found cannot honour end it the same way, with a message that says
// which. After the program, a path that is no folder there adds "varnelok: " and
// NoFolderText on standard error. Every word from outside is quoted with ShellQuoted.
std::string RemoteScanCommand(const TRemoteAddress& address, const TRemoteScanOptions& options);

// Whether ncdu's own --exclude leaves out what ours does for pattern: ncdu also matches it
// against every tail of the whole path, so only a plain name, or "*" and a plain end,
// means the same to both.
bool NcduTakesPattern(std::string_view pattern);

// The arguments of the ssh client (the first is "ssh") that runs command at address: no
// terminal, no forwarding, and no questions when batch (nobody there to answer them).
std::vector<std::string> SshArguments(const TRemoteAddress& address, bool batch, const std::string& command);

}  // namespace varnelok
