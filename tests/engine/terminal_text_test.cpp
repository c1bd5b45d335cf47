#include "engine/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tide::engine {
namespace {

TEST(TerminalText, WhatATerminalWouldObeyIsWrittenAsEscapes) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"a plain name", "Quay/Crate", "Quay/Crate"},
      {"letters past ASCII", "Caf\xc3\xa9 \xe2\x9a\x93", "Caf\xc3\xa9 \xe2\x9a\x93"},
      {"a title and a clear", "\x1b]0;pwned\x07\x1b[2J", "\\x1b]0;pwned\\x07\\x1b[2J"},
      {"a line break, a tab, a carriage return", "a\nb\tc\rd", "a\\x0ab\\x09c\\x0dd"},
      {"a NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"the C1 CSI as UTF-8", "\xc2\x9b" "2J", "\\u{9b}2J"},
      {"U+00A0 is no control", "\xc2\xa0", "\xc2\xa0"},
      {"a byte that is no UTF-8", "a\x9b" "b\xff", "a\\x9bb\\xff"},
      {"a sequence cut short", "a\xe2\x9a", "a\\xe2\\x9a"},
      {"a backslash, so that escapes stay unambiguous", "a\\x1b", "a\\\\x1b"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalText(c.in), c.out) << c.what;
}

}  // namespace
}  // namespace tide::engine
