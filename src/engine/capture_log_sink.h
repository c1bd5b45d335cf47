#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/log_sink.h"

namespace tide::engine {

// Keeps every line, for tests that log from one thread.
class CaptureLogSink : public LogSink {
 public:
  void Write(const LogLine& line) override { entries.emplace_back(line); }

  std::vector<std::string> Messages() const;
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(std::string_view message) const;
  int Count(std::string_view message) const;
  void Clear() { entries.clear(); }

  std::vector<LogEntry> entries;
};

}  // namespace tide::engine
