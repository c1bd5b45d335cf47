/*
 * Checks that a text is an absolute http or https address and hands it to the opener, which by
 * default starts xdg-open as a child process. The check comes first, so a refused address reaches
 * no opener.
 */
#include "engine/web/web_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

extern char** environ;

namespace tide::engine {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // Only the text is lowered, so the prefix must be given in lower case.
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool WebBrowser::IsWebAddress(std::string_view address) {
  size_t rest = 0;
  if (StartsWithNoCase(address, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(address, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  for (unsigned char c : address)
    if (c <= ' ' || c == 0x7f) return false;
  const size_t hostEnd = address.find_first_of("/?#", rest);
  const std::string_view host = address.substr(rest, hostEnd == std::string_view::npos ? hostEnd : hostEnd - rest);
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool WebBrowser::Open(std::string_view address) {
  if (!IsWebAddress(address)) return false;
  return opener_(std::string(address));
}

bool WebBrowser::OpenWithSystem(const std::string& address) {
#ifdef __EMSCRIPTEN__
  // WebAssembly starts no programs; a page that wants addresses opened sets its own opener.
  (void)address;
  return false;
#else
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // The opener hands the address on and exits; reap it off the main thread.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  // True says the program started; its exit status is not looked at.
  return true;
#endif
}

}  // namespace tide::engine
