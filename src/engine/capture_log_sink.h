/*
 * Stores a copy of each log entry in memory, so that callers can look at what was logged
 * afterwards, by text or by level.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/log_sink.h"

namespace tide::engine {

// Keeps every line, for tests.
class CaptureLogSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override { entries.push_back(entry); }

  std::vector<std::string> Messages() const;
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(std::string_view message) const;
  int Count(std::string_view message) const;
  void Clear() { entries.clear(); }

  // Grows with every write until Clear is called.
  std::vector<LogEntry> entries;
};

}  // namespace tide::engine
