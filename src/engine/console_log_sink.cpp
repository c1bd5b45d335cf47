#include "engine/console_log_sink.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/terminal_text.h"

namespace tide::engine {

// Messages and contexts carry names from content: nothing of theirs may command the terminal.
void ConsoleLogSink::Write(const LogLine& line) {
  if (line.context.empty()) {
    fmt::print("[{}] {}\n", LogLevelName(line.level), TerminalText(line.message));
  } else {
    fmt::print("[{}] {} ({})\n", LogLevelName(line.level), TerminalText(line.message), TerminalText(line.context));
  }
  std::fflush(stdout);
}

}  // namespace tide::engine
