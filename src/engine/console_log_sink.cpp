/*
 * Writes each entry as one line and flushes at once, so output survives a crash right after the
 * call.
 */
#include "engine/console_log_sink.h"

#include <fmt/format.h>

#include <cstdio>

namespace tide::engine {

void ConsoleLogSink::Write(const LogEntry& entry) {
  if (entry.context.empty()) {
    fmt::print("[{}] {}\n", LogLevelName(entry.level), entry.message);
  } else {
    fmt::print("[{}] {} ({})\n", LogLevelName(entry.level), entry.message, entry.context);
  }
  std::fflush(stdout);
}

}  // namespace tide::engine
