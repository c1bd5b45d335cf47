#include "play/trace.h"

#include "play/frame_clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace tide::play {
namespace {

// What a trace wrote to a file, read back whole.
std::string Written(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[256];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  return text;
}

// Each line as either format writes it: its frame, source, level and context; texts from content
// and hosts (object names, log lines) are written so that no terminal obeys them.
TEST(Trace, WritesEachLineWithAllItsPartsAndNothingATerminalObeys) {
  const std::string title = "\x1b]0;pwned\x07\x1b[2J";
  struct Case {
    const char* what;
    TraceFormat format;
    bool logLine;  // an engine log line with a context, else an inspect line
    std::string text;
    std::string context;
    std::string line;
  };
  const Case cases[] = {
      {"an inspect line", TraceFormat::Text, false, "Quay/Crate in Harbour", "", "   12 inspect    Quay/Crate in Harbour\n"},
      {"a log line with its context", TraceFormat::Text, true, "Cannot run", "Door",
       "   12 engine     [warning] Cannot run (Door)\n"},
      {"a name that would retitle and clear the terminal", TraceFormat::Text, false, title + " in Harbour", "",
       "   12 inspect    \\x1b]0;pwned\\x07\\x1b[2J in Harbour\n"},
      {"a context that would", TraceFormat::Text, true, "Cannot run", "\xc2\x9b" "2J",
       "   12 engine     [warning] Cannot run (\\u{9b}2J)\n"},
      {"a JSON line", TraceFormat::JsonLines, false, "Quay/Crate in Harbour", "",
       R"({"frame":12,"source":"inspect","text":"Quay/Crate in Harbour"})" "\n"},
      {"a JSON log line keeps its context", TraceFormat::JsonLines, true, "Cannot run", "Door",
       R"({"frame":12,"source":"engine","level":"warning","text":"Cannot run","context":"Door"})" "\n"},
      {"a JSON line escapes every control", TraceFormat::JsonLines, true, title + "\x7f", "\xc2\x9b" "2J",
       R"({"frame":12,"source":"engine","level":"warning","text":"\u001b]0;pwned\u0007\u001b[2J\u007f",)"
       R"("context":"\u009b2J"})" "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(file);
    Trace trace(c.format, engine::LogLevel::Info);
    trace.Outputs(nullptr, file);
    auto clock = std::make_shared<FrameClock>();
    clock->Begin(12);
    trace.StampWith(clock);
    if (c.logLine)
      trace.Add(engine::LogLine{engine::LogLevel::Warning, c.text, c.context});
    else
      trace.Add(Source::Inspect, c.text);
    EXPECT_EQ(Written(file), c.line);
    std::fclose(file);
  }
}

}  // namespace
}  // namespace tide::play
