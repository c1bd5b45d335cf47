#include "engine/console_log_sink.h"

#include <fmt/format.h>

#include <cstdio>

namespace tide::engine {

void ConsoleLogSink::Write(const LogLine& line) {
  if (line.context.empty()) {
    fmt::print("[{}] {}\n", LogLevelName(line.level), line.message);
  } else {
    fmt::print("[{}] {} ({})\n", LogLevelName(line.level), line.message, line.context);
  }
  std::fflush(stdout);
}

}  // namespace tide::engine
