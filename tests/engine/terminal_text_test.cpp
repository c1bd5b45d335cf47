#include "engine/terminal_text.h"

#include "engine/console_log_sink.h"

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
      {"the C1 CSI as UTF-8",
       "\xc2\x9b"
       "2J",
       "\\u{9b}2J"},
      {"U+00A0 is no control", "\xc2\xa0", "\xc2\xa0"},
      {"a byte that is no UTF-8",
       "a\x9b"
       "b\xff",
       "a\\x9bb\\xff"},
      {"a sequence cut short", "a\xe2\x9a", "a\\xe2\\x9a"},
      {"a backslash is a backslash (JSON in a line keeps its escapes)", "{\"a\":\"\\\"\"}", "{\"a\":\"\\\"\"}"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalText(c.in), c.out) << c.what;
}

// The console's log lines carry names from content: they reach the terminal escaped.
TEST(TerminalText, TheConsoleLogWritesItsLinesEscaped) {
  ConsoleLogSink sink;
  testing::internal::CaptureStdout();
  sink.Write(LogLine{LogLevel::Warning, "Cannot run \x1b]0;pwned\x07", "\x1b[2JDoor"});
  sink.Write(LogLine{LogLevel::Info, "Plain", ""});
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[warning] Cannot run \\x1b]0;pwned\\x07 (\\x1b[2JDoor)\n[info] Plain\n");
}

// JSON text keeps what JSON escapes already and reads back the same; DEL and the C1 controls,
// which a JSON writer leaves raw, are escaped its way.
TEST(TerminalText, JsonTextEscapesWhatItsWriterLeftRaw) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {R"({"a":"\u001b]0;x\u0007","b":"\"\\"})", R"({"a":"\u001b]0;x\u0007","b":"\"\\"})"},
      {"{\"a\":\"\x7f\xc2\x9b"
       "2J\xc2\xa0\xc3\xa9\"}",
       R"({"a":"\u007f\u009b2J)"
       "\xc2\xa0\xc3\xa9\"}"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonTerminalText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tide::engine
