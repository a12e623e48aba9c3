#include "platform/RemoteCommand.h"

#include <charconv>

namespace varnelok {

namespace {

constexpr std::string_view Scheme = "ssh://";

// Brackets mark an IPv6 address, which needs colons and may carry a zone after "%".
bool HostCharacter(char c, bool bracketed) {
  const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '-' || c == '_';
  return plain || (bracketed && (c == ':' || c == '%'));
}

// The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would be negative
// and count as below 0x20.
bool ControlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// Splits host from port and returns the problem, or nullopt. "box:2222" gives Host "box" with end
// at 3; "[::1]:22" gives "::1" with end at 5, just past the bracket. The caller adds the address
// to the message.
std::optional<std::string> ParseHost(std::string_view text, TRemoteAddress& address) {
  const bool bracketed = !text.empty() && text.front() == '[';
  size_t end = 0;
  if (bracketed) {
    end = text.find(']');
    if (end == std::string_view::npos) return "no \"]\" after the IPv6 address";
    address.Host = text.substr(1, end - 1);
    ++end;
  } else {
    end = std::min(text.find(':'), text.size());
    address.Host = text.substr(0, end);
  }
  if (address.Host.empty()) return "no host named";
  if (address.Host.front() == '-') return "a host cannot begin with \"-\"";
  for (const char c : address.Host) {
    if (!HostCharacter(c, bracketed)) return "the host holds a character that no host name has";
  }
  if (end == text.size()) return std::nullopt;
  // Reached only after a bracket: without one, end is either the text's size or the place of a
  // colon.
  if (text[end] != ':') return "the host holds a character that no host name has";
  const std::string_view port = text.substr(end + 1);
  const auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), address.Port);
  // The pointer test refuses "22x", where from_chars stops early, and ec refuses numbers too large
  // for the type. Port 0 is refused too; SshArguments reads 0 as no port given.
  if (port.empty() || ec != std::errc() || ptr != port.data() + port.size() || address.Port < 1 ||
      address.Port > 65535) {
    return "bad port \"" + std::string(port) + "\": give a number from 1 to 65535";
  }
  return std::nullopt;
}

// One branch of the remote script: when program is there, refuse with why, or run the
// commands of prelude and then program.
std::string Branch(const char* program, const std::string& run, const std::string& refusal,
                   const char* prelude = "") {
  // The text starts after "if" or "elif", which the caller puts in front. Both forms end in exit,
  // so the first program found decides: an ncdu that must refuse does not give way to gdu.
  std::string text = "command -v " + std::string(program) + " >/dev/null 2>&1; then\n";
  // A path that is no folder there is said so in one way after the program's own words,
  // whatever they are (some end well having sent nothing).
  if (refusal.empty()) return text + prelude + "  " + run + "\n  s=$?; [ -d \"$p\" ] || printf '%s\\n' \"$m\" >&2; exit $s\n";
  return text + "  printf '%s\\n' " + ShellQuoted("varnelok: " + refusal) + " >&2; exit 2\n";
}

std::string ExcludeWords(const TRemoteScanOptions& options, const char* head) {
  std::string words;
  for (const std::string& pattern : options.Excludes) {
    // Option and pattern are quoted as one word, so the remote shell does not expand the pattern:
    // *.o gives '--exclude=*.o', with a space in front so that it can be appended as it is.
    std::string word = head;
    word += pattern;
    words += ' ';
    words += ShellQuoted(word);
  }
  return words;
}

std::string OursRun(const TRemoteScanOptions& options) {
  // Four threads and one file system give: varnelok --export=- --threads=4 -x -- "$p". The "--"
  // ends the options before the path.
  std::string run = "varnelok --export=-";
  if (options.Threads > 0) run += " --threads=" + std::to_string(options.Threads);
  if (options.HardLinksOnce) run += " --hard-links=once";
  if (options.OneFileSystem) run += " -x";
  return run + ExcludeWords(options, "--exclude=") + " -- \"$p\"";
}

// ncdu's export names the inode of every file of several names, so counting them once is
// done here, on our side.
std::string NcduRefusal(const TRemoteScanOptions& options, const std::string& host) {
  for (const std::string& pattern : options.Excludes) {
    if (!NcduTakesPattern(pattern)) {
      return "ncdu on " + host + " matches patterns against whole paths: --exclude=" + pattern +
             " would leave out other entries there (only a name, or * and the end of a name, means the same)";
    }
  }
  return {};
}

std::string GduRefusal(const TRemoteScanOptions& options, const std::string& host) {
  if (!options.Excludes.empty()) return "gdu on " + host + " cannot leave out entries by a pattern (--exclude)";
  if (options.HardLinksOnce) {
    return "gdu on " + host + " does not save which files have several names (--hard-links=once)";
  }
  return {};
}

}  // namespace

bool IsRemoteAddress(std::string_view text) { return text.substr(0, Scheme.size()) == Scheme; }

std::optional<std::string> ParseRemoteAddress(const std::string& text, TRemoteAddress& address) {
  // Clears what an earlier call left; after a failure the fields parsed so far remain set.
  address = TRemoteAddress{};
  address.Given = text;
  if (!IsRemoteAddress(text)) return "not an ssh:// address";
  const std::string_view rest = std::string_view(text).substr(Scheme.size());
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return "no folder named in " + text + ": give ssh://HOST/PATH";
  std::string_view authority = rest.substr(0, slash);
  // The last "@" separates, so a user name may itself contain one.
  const size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    address.User = authority.substr(0, at);
    authority.remove_prefix(at + 1);
    if (address.User.empty()) return "no user named before \"@\" in " + text;
    // A leading "-" could be taken for an option by ssh.
    if (address.User.front() == '-') return "a user cannot begin with \"-\" in " + text;
    for (const char c : address.User) {
      if (ControlCharacter(c) || c == ':') return "the user in " + text + " holds a character no user name has";
    }
  }
  if (std::optional<std::string> problem = ParseHost(authority, address)) return *problem + " in " + text;
  address.Path = rest.substr(slash);
  return std::nullopt;
}

std::string ShellQuoted(std::string_view word) {
  std::string quoted = "'";
  for (const char c : word) {
    // Nothing but the quote itself is special between single quotes, so it closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'. An empty word becomes '' and
    // still counts as a word.
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  quoted += '\'';
  return quoted;
}

bool NcduTakesPattern(std::string_view pattern) {
  // One leading star may go; what remains must be plain text. "*.o" and "build" pass, while "*",
  // "a*b" and "src/x" do not.
  if (!pattern.empty() && pattern.front() == '*') pattern.remove_prefix(1);
  return !pattern.empty() && pattern.find_first_of("/\\*?[") == std::string_view::npos;
}

std::string NoFolderText(const TRemoteAddress& address) { return "no folder " + address.Path + " on " + address.Host; }

std::string RemoteScanCommand(const TRemoteAddress& address, const TRemoteScanOptions& options) {
  const std::string x = options.OneFileSystem ? " -x" : "";
  // $e stays unquoted so that it vanishes when empty; in quotes it would pass ncdu an empty
  // argument.
  const std::string ncdu = "ncdu $e -o-" + x + ExcludeWords(options, "--exclude=") + " \"$p\"";
  const std::string gdu = "gdu -n -o-" + x + " \"$p\"";
  // p and m are set before the branches, which all refer to them: the path is quoted once here and
  // used as "$p" afterwards.
  std::string script = "p=" + ShellQuoted(address.Path) + "\nm=" + ShellQuoted("varnelok: " + NoFolderText(address)) + "\n";
  script += "if " + Branch("varnelok", OursRun(options), {});
  // -e adds the modification times; its help says whether this ncdu has it.
  script += "elif " + Branch("ncdu", ncdu, NcduRefusal(options, address.Host),
                             "  e=; case $(ncdu -h 2>&1) in *' -e '*|*' -e,'*) e=-e;; esac\n");
  script += "elif " + Branch("gdu", gdu, GduRefusal(options, address.Host));
  script += "else\n  printf '%s\\n' " + ShellQuoted("varnelok: " + address.Host + " has none of varnelok, ncdu or gdu") +
            " >&2; exit 2\nfi\n";
  return script;
}

std::vector<std::string> SshArguments(const TRemoteAddress& address, bool batch, const std::string& command) {
  // No terminal, no X11 forwarding and no agent forwarding.
  std::vector<std::string> args{"ssh", "-T", "-x", "-a"};
  // In batch mode ssh fails instead of asking for a password or passphrase.
  if (batch) args.insert(args.end(), {"-o", "BatchMode=yes"});
  if (address.Port != 0) args.insert(args.end(), {"-p", std::to_string(address.Port)});
  if (!address.User.empty()) args.insert(args.end(), {"-l", address.User});
  // The script goes as a single argument, which ssh hands to the remote user's shell.
  args.insert(args.end(), {"--", address.Host, command});
  return args;
}

}  // namespace varnelok
