#include "engine/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/object.h"

namespace tide::engine {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void ConsoleLogSink::Write(const LogEntry& entry) {
  if (entry.context.empty()) {
    fmt::print("[{}] {}\n", LogLevelName(entry.level), entry.message);
  } else {
    fmt::print("[{}] {} ({})\n", LogLevelName(entry.level), entry.message, entry.context);
  }
  std::fflush(stdout);
}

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

bool CaptureLogSink::Contains(std::string_view message) const { return Count(message) > 0; }

int CaptureLogSink::Count(std::string_view message) const {
  return static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.message == message; }));
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  if (!enabled()) return;
  LogEntry entry{level, std::string(message), context ? context->name() : std::string()};
  std::lock_guard lock(mutex_);
  if (!hadSink_) {
    if (early_.size() < kEarlyLines) early_.push_back(std::move(entry));
    return;
  }
  for (const auto& sink : sinks_) sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(mutex_);
  if (!hadSink_) {
    hadSink_ = true;
    for (const auto& entry : early_) sink->Write(entry);
    early_ = {};
  }
  sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(mutex_);
  std::erase(sinks_, sink);
}

}  // namespace tide::engine
