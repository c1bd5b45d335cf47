#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tide::engine {

// Opens web addresses in the system's browser. Only absolute http and https addresses are
// opened; the address goes to the opener as one argument, never through a shell. The opener
// can be replaced (tests do, so that no browser starts).
class WebBrowser {
 public:
  // Answers whether the system took the address.
  using Opener = std::function<bool(const std::string& address)>;

  // An absolute http or https address with a host, and no spaces or control characters.
  static bool IsWebAddress(std::string_view address);

  // False, without calling the opener, when the address is not a web address.
  bool Open(std::string_view address);

  // An empty opener puts back the system's.
  void opener(Opener opener) { opener_ = opener ? std::move(opener) : Opener(&OpenWithSystem); }

  // The desktop's opener, "xdg-open", started directly with the address as its one argument.
  static bool OpenWithSystem(const std::string& address);

 private:
  Opener opener_ = &OpenWithSystem;
};

}  // namespace tide::engine
