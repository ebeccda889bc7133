/*
 * Checks a web address and hands it to xdg-open as a child process. open() first reaps finished
 * children, then refuses a bad address, then starts the program through the given launcher or,
 * without one, spawn(). Only spawn() records children for reap(); true means the program started,
 * not that a page appeared.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

extern char** environ;

namespace platform {

bool isOpenableUrl(std::string_view url) {
  constexpr std::size_t kMaxLength = 2048;
  if (url.empty() || url.size() > kMaxLength) return false;
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F) return false;  // spaces, control characters, DEL, non-ASCII
  }
  auto startsWithNoCase = [&](std::string_view prefix) {
    return url.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), url.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
  };
  std::size_t hostAt = 0;
  if (startsWithNoCase("https://"))
    hostAt = 8;
  else if (startsWithNoCase("http://"))
    hostAt = 7;
  else
    return false;
  // The host runs to the first '/', '?' or '#'; it must have at least one character.
  const std::size_t hostEnd = url.find_first_of("/?#", hostAt);
  // With http the host starts at 7, so a '/' at 10 gives a host of three characters. A '/' at 7
  // leaves it empty, and the address is refused.
  const std::string_view host = url.substr(hostAt, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - hostAt);
  if (host.empty() || host.front() == '@' || host.front() == ':') return false;
  return true;
}

DesktopUrlOpener::DesktopUrlOpener(engine::DebugLog& log, Launcher launcher) : log_(log), launcher_(std::move(launcher)) {}

DesktopUrlOpener::~DesktopUrlOpener() { reap(); }

void DesktopUrlOpener::reap() {
  std::erase_if(children_, [](int pid) {
    int status = 0;
    // With WNOHANG, 0 means the child still runs, which keeps it; a finished child, or an error,
    // drops the pid.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool DesktopUrlOpener::spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers stay valid because argv outlives the call; posix_spawnp takes char* but does not
  // change the strings.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  children_.push_back(pid);
  return true;
}

bool DesktopUrlOpener::open(std::string_view url) {
  reap();
  if (!isOpenableUrl(url)) {
    log_.write("url: refused to open \"" + std::string(url.substr(0, 200)) + "\" (only plain http and https addresses open)");
    return false;
  }
  const std::vector<std::string> argv{"xdg-open", std::string(url)};
  const bool started = launcher_ ? launcher_(argv) : spawn(argv);
  if (!started) log_.write("url: could not start xdg-open for " + std::string(url));
  return started;
}

}  // namespace platform
