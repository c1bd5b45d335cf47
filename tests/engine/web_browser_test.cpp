/*
 * Checks which addresses the browser class accepts, and that an accepted one reaches the opener
 * unchanged. The first test swaps in a recording opener, so no real browser starts; the second
 * runs the system path against a script placed on a narrowed PATH.
 */
#include "engine/web/web_browser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tide::engine {
namespace {

TEST(WebBrowser, OpensOnlyAbsoluteWebAddressesAndHandsThemOnWhole) {
  struct Case {
    std::string address;
    bool opens;
  };
  const Case cases[] = {
      {"https://store.example.com/app/123/Tidewater/", true},
      {"http://example.com", true},
      {"HTTPS://example.com/?q=a&b=c#top", true},
      {"https://", false},
      {"https:///path", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"example.com", false},
      {"", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--new-window", false},
      {"javascript:alert(1)", false},
      {" https://example.com", false},
  };
  WebBrowser browser;
  std::vector<std::string> opened;
  // Returning true makes the result of Open depend on the address check alone.
  browser.opener([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(WebBrowser::IsWebAddress(c.address), c.opens) << c.address;
    EXPECT_EQ(browser.Open(c.address), c.opens) << c.address;
    if (c.opens) expected.push_back(c.address);
  }
  // Comparing the whole list also proves that no refused address reached the opener.
  EXPECT_EQ(opened, expected);
}

// The system's opener is found on PATH and started directly: a stand-in "xdg-open" records the
// arguments it got, and an address full of shell syntax arrives as one untouched argument.
TEST(WebBrowser, TheSystemsOpenerGetsTheAddressAsItsOneArgumentWithoutAShell) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tidewater-opener-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path out = dir / "arguments";
  const fs::path marker = dir / "ran-a-shell";
  {
    std::ofstream script(dir / "xdg-open");
    // The script writes the argument count, then each argument on its own line, into a ".part"
    // file and renames it, so the wait below never sees a half-written result. "command -p" finds
    // mv although PATH holds just this directory.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << ".part' && command -p mv '"
           << out.string() << ".part' '" << out.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);

  const char* oldPath = std::getenv("PATH");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string keptPath = oldPath ? oldPath : "";
  ::setenv("PATH", dir.c_str(), 1);
  const std::string address = "https://store.example.com/app/1/?a=1&b=$(touch " + marker.string() + ");c='d' `x` | y";
  const bool started = WebBrowser::OpenWithSystem(address);
  ::setenv("PATH", (dir / "none").c_str(), 1);
  const bool startedWithoutOpener = WebBrowser::OpenWithSystem(address);
  ::setenv("PATH", keptPath.c_str(), 1);

  // PATH is restored before this check, because a failed ASSERT leaves the test at once.
  ASSERT_TRUE(started);
  EXPECT_FALSE(startedWithoutOpener);
  // The opener runs on its own; give it a moment to write what it got.
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // If nothing was written after 500 waits of 10 ms, the stream reads as empty and the comparison
  // fails.
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "1\n" + address + "\n");
  EXPECT_FALSE(fs::exists(marker));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tide::engine
