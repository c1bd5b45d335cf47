#include "engine/log.h"

#include <algorithm>

#include "engine/log_sink.h"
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

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  if (!wanted()) return;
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
  sinkCount_.store(sinks_.size(), std::memory_order_relaxed);
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(mutex_);
  std::erase(sinks_, sink);
  sinkCount_.store(sinks_.size(), std::memory_order_relaxed);
}

}  // namespace tide::engine
