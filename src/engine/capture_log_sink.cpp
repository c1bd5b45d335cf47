/*
 * Queries over the captured entries; each scans the whole list and returns copies or counts, in
 * the order written.
 */
#include "engine/capture_log_sink.h"

#include <algorithm>

namespace tide::engine {

std::vector<std::string> CaptureLogSink::Messages() const {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.message);
  return out;
}

std::vector<std::string> CaptureLogSink::Messages(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& e : entries)
    if (e.level == level) out.push_back(e.message);
  return out;
}

// Matches the whole message, as Count does, not a part of it: "disk" does not find "disk full".
bool CaptureLogSink::Contains(std::string_view message) const { return Count(message) > 0; }

int CaptureLogSink::Count(std::string_view message) const {
  return static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.message == message; }));
}

}  // namespace tide::engine
