#include "engine/web/web_browser.h"

#include <gtest/gtest.h>

#include <string>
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
  EXPECT_EQ(opened, expected);
}

}  // namespace
}  // namespace tide::engine
